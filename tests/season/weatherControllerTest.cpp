// The rain and sun controls: the held button moves the gauge per frame only while the game
// takes input, the rain and the clouds fade by 0.05 a frame, and the sun's light latches onto
// twice the gauge.

#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "platform/Light.h"
#include "season/weatherController.h"

namespace {

// Builds one weatherController of a chosen type together with its light, particle systems and
// button, then steps the engine by hand and checks what the frames do to the gauge, the alphas and
// the light. AddControl has to run first in a test, because the pointers below are null until
// then; the gauge and the engine come from the base fixture. Where a test wants input to count, it
// sets tutorialActive or gamePlayEnabled on the game, calls the press and release methods, and
// reads the state after a counted number of frames.
class WeatherControllerTest : public season_test::ScoringFixture {
protected:
    // The references are filled in before the Step, so the control's first frame already finds its
    // whole scene. That frame belongs to the setup, and the tests count their frames from after
    // it. Only "rain" and "sun" set one of the two flags handed to AddGame; another string leaves
    // both false.
    weatherController& AddControl(const char* type) {
        game = &AddGame(type, std::string(type) == "rain", std::string(type) == "sun");
        game->isCounting = false;
        light = platform::CreateObject("Light")->AddComponent<platform::Light>();
        clouds = platform::CreateObject("Clouds")->AddComponent<platform::ParticleSystem>();
        rain = platform::CreateObject("Rain")->AddComponent<platform::ParticleSystem>();
        held = platform::CreateObject("Held particles")->AddComponent<platform::ParticleSystem>();
        // Keeps these particles still until a press, so IsPlaying tells about the button and not
        // about the object's creation.
        held->main.playOnAwake = false;
        button = platform::CreateObject("Button");
        indicatorObject = platform::CreateObject("Button indicator");
        indicatorObject->AddComponent<platform::Animator>(season_test::FlagController({"active"}));
        auto* control = platform::CreateObject(type)->AddComponent<weatherController>();
        control->type = type;
        control->indicatorFill2D = gauge;
        control->mainLight = light;
        control->clouds = clouds;
        control->rain = rain;
        control->rainButton = button;
        control->rainButtonIndicator = indicatorObject;
        control->rainParticleSystem = held;
        control->gameLogicController = game;
        engine.Step();
        return *control;
    }

    bool ButtonAnimation() const {
        return indicatorObject->GetComponent<platform::Animator>()->GetBool("active");
    }

    GameLogicController* game = nullptr;
    platform::Light* light = nullptr;
    platform::ParticleSystem* clouds = nullptr;
    platform::ParticleSystem* rain = nullptr;
    platform::ParticleSystem* held = nullptr;
    platform::SceneObject* button = nullptr;
    platform::SceneObject* indicatorObject = nullptr;
};

// In 20 held frames the gauge climbs from 0.2 to 0.3 and the alpha from 0 to 1; after 19 frames
// the alpha is still near 0.95, which pins the step size. The 20 released frames undo both.
TEST_F(WeatherControllerTest, HoldingRainInPracticeRaisesTheGaugeAndFadesTheRainIn) {
    weatherController& control = AddControl("rain");
    EXPECT_EQ(clouds->main.startColor.a, 0.5f);
    game->tutorialActive = true;
    gauge->SetFillAmount(0.2f);
    control.CallOperation("onRainPressed");
    EXPECT_TRUE(held->IsPlaying());
    EXPECT_TRUE(ButtonAnimation());
    engine.RunFrames(19);
    EXPECT_LT(control.rainAlpha, 1.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.2f + 20 * 0.005f);
    EXPECT_EQ(control.rainAlpha, 1.0f) << "20 held frames";
    EXPECT_EQ(rain->main.startColor.a, 1.0f);
    control.CallOperation("onRainReleased");
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_FALSE(ButtonAnimation());
    engine.RunFrames(20);
    EXPECT_NEAR(control.rainAlpha, 0.0f, 1e-6f) << "20 released frames";
    EXPECT_NEAR(gauge->FillAmount(), 0.2f, 1e-5f);
    EXPECT_EQ(clouds->main.startColor.a, 0.5f) << "the rain control leaves the clouds alone";
}

// The game ends under the finger: its button hides, and no release comes.
TEST_F(WeatherControllerTest, AButtonHiddenWhileHeldStopsTheHeldParticles) {
    weatherController& control = AddControl("rain");
    game->tutorialActive = true;
    control.onRainPressed();
    engine.RunFrames(5);
    ASSERT_TRUE(held->IsPlaying());
    // Only the active state changes here, so the single Step below must be enough for the control
    // to clear btn_pressed, the particles and the animator flag.
    button->SetActive(false);
    engine.Step();
    EXPECT_FALSE(held->IsPlaying()) << "the rain drops fall on after the rain game";
    EXPECT_FALSE(control.btn_pressed);
    EXPECT_FALSE(ButtonAnimation());
}

// Neither tutorialActive nor gamePlayEnabled is set, so the press counts as no press: ten frames
// take 10 * 0.005 off the gauge, from 0.5 to 0.45.
TEST_F(WeatherControllerTest, HoldingWhileTheGameTakesNoInputLetsTheGaugeSink) {
    weatherController& control = AddControl("rain");
    gauge->SetFillAmount(0.5f);
    control.onRainPressed();
    engine.RunFrames(10);
    EXPECT_NEAR(gauge->FillAmount(), 0.45f, 1e-5f);
    EXPECT_EQ(control.rainAlpha, 0.0f);
}

// At 0.005 a frame the 0.02 is gone after about four frames; the remaining ones show that the
// gauge stops at 0 and does not go negative.
TEST_F(WeatherControllerTest, AnUntouchedGaugeSinksToEmpty) {
    AddControl("rain");
    gauge->SetFillAmount(0.02f);
    engine.RunFrames(10);
    EXPECT_EQ(gauge->FillAmount(), 0.0f);
}

// Both calls come before the Step, so the frame sees only the released state and sinks the gauge
// once, from 0.5 to 0.495.
TEST_F(WeatherControllerTest, APressReleasedWithinTheFrameDoesNotRaiseTheGauge) {
    weatherController& control = AddControl("rain");
    game->tutorialActive = true;
    gauge->SetFillAmount(0.5f);
    control.onRainPressed();
    control.onRainReleased();
    engine.Step();
    EXPECT_NEAR(gauge->FillAmount(), 0.495f, 1e-6f);
}

TEST_F(WeatherControllerTest, TheSunsFirstFrameShowsTheCloudsWhole) {
    AddControl("sun");
    EXPECT_EQ(clouds->main.startColor.a, 1.0f);
}

TEST_F(WeatherControllerTest, TheLightLatchesOnceTheHeldGaugePassesHalfItsIntensity) {
    weatherController& control = AddControl("sun");
    game->gamePlayEnabled = true;
    gauge->SetFillAmount(0.45f);
    control.onRainPressed();
    // Stops just before the step that would lift the gauge over 0.5, half of the light's 1.0, so
    // each pass checks a frame in which the latch must still be open.
    while (gauge->FillAmount() + 0.005f <= 0.5f) {
        engine.Step();
        EXPECT_FALSE(control.doAffectLight);
        EXPECT_EQ(light->intensity, 1.0f);
    }
    // The first of these frames carries the gauge over 0.5 however the float sums have rounded.
    engine.RunFrames(2);
    EXPECT_TRUE(control.doAffectLight);
    EXPECT_EQ(light->intensity, gauge->FillAmount() * 2.0f);
    EXPECT_LT(control.cloudAlpha, 1.0f);
    control.onRainReleased();
    engine.RunFrames(5);
    EXPECT_EQ(light->intensity, gauge->FillAmount() * 2.0f)
        << "released, it still follows while the game runs";
    game->gamePlayEnabled = false;
    // Taken after the game has ended but before more frames run, so a light that still followed
    // the gauge would differ from it.
    const float intensity = light->intensity;
    engine.RunFrames(5);
    EXPECT_EQ(light->intensity, intensity) << "once the game ended the light stays";
    EXPECT_TRUE(control.doAffectLight) << "the latch is never cleared";
}

// With the gauge at 0.2, twice the gauge is below 1.0, so the reset value stays visible in place
// of 0.3. With the gauge put to 0.6 and held, the same frame resets the light and then overrides
// it with twice the gauge.
TEST_F(WeatherControllerTest, PracticeResetsTheLightEveryFrameBeforeTheGauge) {
    weatherController& control = AddControl("sun");
    game->tutorialActive = true;
    light->intensity = 0.3f;
    gauge->SetFillAmount(0.2f);
    engine.Step();
    EXPECT_EQ(light->intensity, 1.0f);
    control.onRainPressed();
    gauge->SetFillAmount(0.6f);
    engine.Step();
    EXPECT_EQ(light->intensity, gauge->FillAmount() * 2.0f);
}

// The gauge must stay at exactly 0.5: it neither rises with the press nor sinks by 0.005 a frame,
// as it would for a rain control.
TEST_F(WeatherControllerTest, AnotherTypeDoesNothing) {
    weatherController& control = AddControl("snow");
    gauge->SetFillAmount(0.5f);
    control.onRainPressed();
    engine.RunFrames(5);
    EXPECT_EQ(gauge->FillAmount(), 0.5f);
}

}  // namespace
