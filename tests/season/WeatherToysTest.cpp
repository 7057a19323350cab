// The three small weather controls: the sun / cloud switch easing a temperature gauge, the
// draining water gauge, and the temperature control that does nothing.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "season/MoveToggle.h"
#include "season/TemperatureController.h"
#include "season/WaterController.h"

namespace {

// Drives each weather control through named operations and frames, then checks the gauge images it
// writes to. An operation may act at once, as raising the water does, or only set a goal that
// later frames approach, as the toggle does. The tests therefore check some values straight after
// a call and others after a run of frames.
class WeatherToysTest : public ::testing::Test {
protected:
    platform::Engine engine;

    // Makes one stop of the toggle. The three stops differ only in x (0, 100, 200), so the knob's
    // x alone tells where it is.
    platform::Button* Position(const char* name, float x) {
        platform::SceneObject* object = platform::CreateObject(name);
        object->GetTransform().SetPosition({x, 100.0f, 0.0f});
        return object->AddComponent<platform::Button>();
    }
};

TEST_F(WeatherToysTest, TheToggleMovesTheKnobFastAndTheGaugeSlowly) {
    auto* toggle = platform::CreateObject("Toggle")->AddComponent<MoveToggle>();
    toggle->sun = Position("Sun", 0.0f);
    toggle->sunCloud = Position("Sun and cloud", 100.0f);
    toggle->cloud = Position("Cloud", 200.0f);
    toggle->knob = platform::CreateObject("Knob")->AddComponent<platform::UiImage>();
    toggle->temperatureFill = platform::CreateObject("Temperature")->AddComponent<platform::UiImage>();
    toggle->temperatureFill->SetFillAmount(0.0f);
    // The first frame selects the sun, with gauge goal 1. The current button and the destination
    // are static, shared by all toggles, so this selection also replaces whatever an earlier
    // toggle left there.
    engine.Step();
    EXPECT_EQ(toggle->newFillAmount, 1.0f);
    EXPECT_EQ(MoveToggle::currentButton, toggle->sun);

    toggle->CallOperation("MoveToCloud");
    EXPECT_EQ(toggle->newFillAmount, 0.0f);
    EXPECT_EQ(MoveToggle::currentButton, toggle->cloud);
    EXPECT_EQ(MoveToggle::destinationPosition.x, 200.0f);
    // Chosen before any frame ran towards the cloud, so the later call simply replaces the goal:
    // sun is 1, cloud 0 and the middle stop 0.5.
    toggle->CallOperation("MoveToSunCloud");
    EXPECT_EQ(toggle->newFillAmount, 0.5f);
    engine.RunFrames(60);  // one second: the knob has long arrived
    EXPECT_NEAR(toggle->knob->GetTransform().Position().x, 100.0f, 0.01f);
    const float fill = toggle->temperatureFill->FillAmount();
    EXPECT_GT(fill, 0.0f);
    // The bound is 0.1, a fifth of the goal of 0.5, while the knob has already arrived in the same
    // 60 frames.
    EXPECT_LT(fill, 0.5f * 0.2f) << "the gauge eases over several seconds";
    engine.RunFrames(60);
    EXPECT_GT(toggle->temperatureFill->FillAmount(), fill) << "it keeps easing after the knob arrived";
}

TEST_F(WeatherToysTest, WaterDrainsEveryFrameAndRisesInSteps) {
    auto* water = platform::CreateObject("Water")->AddComponent<WaterController>();
    water->waterFill = platform::CreateObject("Water gauge")->AddComponent<platform::UiImage>();
    water->waterFill->SetFillAmount(0.5f);
    water->mainLight = platform::CreateObject("Light")->AddComponent<platform::Light>();
    water->rain = platform::CreateObject("Rain")->AddComponent<platform::ParticleSystem>();
    water->rain->main.startColor = {1.0f, 1.0f, 1.0f, 0.25f};
    engine.RunFrames(10);
    // Ten frames at 0.001 each take 0.5 down to 0.49. The tolerance absorbs the rounding of
    // repeated subtraction.
    EXPECT_NEAR(water->waterFill->FillAmount(), 0.49f, 1e-5f);
    // No frame runs between this call and the checks, so no draining mixes in: 0.49 plus 0.1 is
    // 0.59, and the light and the rain's alpha must change at once as well.
    water->CallOperation("raiseWater");
    EXPECT_NEAR(water->waterFill->FillAmount(), 0.59f, 1e-5f);
    EXPECT_FLOAT_EQ(water->mainLight->intensity, 0.8f);
    EXPECT_FLOAT_EQ(water->rain->main.startColor.a, 0.75f);
}

TEST_F(WeatherToysTest, TheTemperatureControlsOperationsChangeNothing) {
    auto* temperature = platform::CreateObject("Temperature")->AddComponent<TemperatureController>();
    temperature->tempFill = platform::CreateObject("Gauge")->AddComponent<platform::UiImage>();
    temperature->tempFill->SetFillAmount(0.3f);
    for (const char* operation : {"raiseTemperature", "lowerTemperature", "setMediumTemperature"}) {
        temperature->CallOperation(operation);
    }
    // The frames catch an operation that would only set a goal and move the gauge later.
    engine.RunFrames(3);
    EXPECT_EQ(temperature->tempFill->FillAmount(), 0.3f);
}

}  // namespace
