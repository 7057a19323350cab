// The plant lab through the real engine frame loop, headless, with the test panel's buttons
// pressed by a scripted pointer through the debug GUI (no picture is drawn: the GUI runs
// without a renderer). Also the test camera's framing and the slider's bounds.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tools/LabScript.h"
#include "app/tools/PlantLab.h"
#include "backends/render/GuiInput.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeTrunk.h"
#include "plant/debug/MinMaxSlider.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace app {
namespace {

using Quarnwell::Orvanta::TestCamera;
using Quarnwell::Orvanta::Debug::DebugGui;

constexpr float kFrame = 1.0f / 60.0f;  // the headless frame step

backends::render::GuiInput Pointer(float x, float y, bool down) {
    backends::render::GuiInput input;
    input.pointerX = x;
    input.pointerY = y;
    input.pointerDown = down;
    return input;
}

LabOptions Seeded(int seed, float fruitValue) {
    LabOptions options;
    options.seed = seed;
    options.fruitValue = fruitValue;
    return options;
}

class PlantLabTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(backends::render::InitGui("", 13.0f, error)) << error;
        lab.emplace(Seeded(7, 1.0f));
        Run(1);  // the plant starts, the panel is drawn once
    }
    void TearDown() override {
        lab.reset();
        backends::render::ShutdownGui();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) lab->Frame({}, kFrame);
    }
    // Presses the button `caption` with the pointer: over it, down, up (three frames).
    void Click(const std::string& caption) {
        const LabScript script({{caption, 2}});
        for (int frame = 2; frame <= 4; ++frame) {
            std::string missing;
            const backends::render::GuiInput input =
                script.InputFor(frame, lab->Panel().panel->lastRects, missing);
            ASSERT_TRUE(missing.empty()) << "no button " << missing;
            lab->Frame(input, kFrame);
        }
    }
    DebugGui& Gui() { return *lab->Panel().gui; }

    platform::Engine engine;
    std::optional<PlantLab> lab;
};

// What one button leaves behind: the speed, the health, and the plant time one frame adds.
struct ButtonCase {
    std::vector<std::string> clicks;
    int32_t growthFactor;
    int32_t health;
    float plantTimePerFrame;  // growthFactor x (frame time / 60), or 0 when stopped
};

class PlantLabButtonTest : public PlantLabTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PlantLabButtonTest, SetsSpeedAndHealthAndGrowsThePlantAtThatSpeed) {
    const ButtonCase& c = GetParam();
    for (const std::string& caption : c.clicks) Click(caption);
    EXPECT_EQ(Gui().growthFactor, c.growthFactor);
    EXPECT_EQ(Gui().health, c.health);

    const float before = lab->Plant().PlantTime();
    Run(29);
    // The read-out follows the trunks every frame, growing or not: written before the frame's
    // growth, it shows the plant as the frame found it.
    const std::string found = DebugGui::ReadOut(lab->Plant());
    Run(1);
    EXPECT_NEAR(lab->Plant().PlantTime() - before, 30 * c.plantTimePerFrame, 1e-5f);
    EXPECT_EQ(lab->Panel().output->text, found);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlantLabButtonTest,
                         ::testing::Values(ButtonCase{{}, -1, 1, 0.0f},  // the panel starts stopped
                                           ButtonCase{{"Grow x1"}, 1, 1, kFrame / 60.0f},
                                           ButtonCase{{"Grow x10"}, 10, 1, 10 * kFrame / 60.0f},
                                           ButtonCase{{"Bad x5"}, 5, 0, 5 * kFrame / 60.0f},
                                           ButtonCase{{"Bad x30", "Grow x30"}, 30, 1, 30 * kFrame / 60.0f},
                                           ButtonCase{{"Grow x10", "End"}, -1, 1, 0.0f},
                                           ButtonCase{{"Bad x10", "End"}, -1, 0, 0.0f}));

// A speed of 0 (a binding's StartGrow(0)) or below stops the growth like End does.
TEST_F(PlantLabTest, AGrowthFactorOfZeroOrLessGrowsNothing) {
    for (int32_t factor : {0, -1, -7}) {
        Gui().StartGrow(factor);
        const float before = lab->Plant().PlantTime();
        Run(10);
        EXPECT_FLOAT_EQ(lab->Plant().PlantTime(), before) << "factor " << factor;
    }
    Gui().StartGrow(1);
    const float before = lab->Plant().PlantTime();
    Run(10);
    EXPECT_GT(lab->Plant().PlantTime(), before);
}

// The lab opens on bare sand: the panel says to press Grow until the plant grows, and again
// after a reset.
TEST_F(PlantLabTest, ABarePlantSaysToPressGrow) {
    Run(1);
    EXPECT_NE(lab->Panel().hint->text.find("press Grow"), std::string::npos) << lab->Panel().hint->text;
    Click("Grow x1");
    Run(2);
    EXPECT_EQ(lab->Panel().hint->text, "");
    Click("End");
    Run(1);
    EXPECT_EQ(lab->Panel().hint->text, "") << "a grown plant needs no hint";
    Click("Reset");
    Run(1);
    EXPECT_NE(lab->Panel().hint->text.find("press Grow"), std::string::npos);
}

TEST_F(PlantLabTest, ResetStartsANewPlantAndLowQualityStaysOn) {
    Click("Grow x30");
    Run(40);
    ASSERT_GT(lab->Plant().Trunks().at(0)->Growth(), 0.0f);
    Click("End");
    Click("Low quality");
    EXPECT_TRUE(lab->Plant().IsLowQuality());
    Click("Reset");
    EXPECT_FLOAT_EQ(lab->Plant().PlantTime(), 0.0f);
    Run(1);
    EXPECT_EQ(lab->Plant().Trunks().size(), 3u);
    EXPECT_FLOAT_EQ(lab->Plant().Trunks().at(0)->Growth(), 0.0f);
    EXPECT_EQ(lab->Panel().output->text, "Trunk1Time:0\nTrunk2Time:0\nBranch1Time:0");
    EXPECT_TRUE(lab->Plant().IsLowQuality());
}

TEST_F(PlantLabTest, AWholeSeasonAtThirtyTimesSpeedShowsTheFruitFigures) {
    // The skipped count runs from program start; earlier seasons of this test program skipped some.
    Quarnwell::Orvanta::CoffeeFruitCluster::SkippedFruits = 0;
    Click("Grow x30");
    // 60 s / 30 = 2 s of frames, two more steps to announce the end.
    Run(125);
    const std::string& line = lab->Panel().fruitOutput->text;
    ASSERT_FALSE(line.empty()) << "the season did not end";
    // Every position kept at fruit value 1: all of them bear.
    EXPECT_EQ(line.rfind("Fruits:", 0), 0u) << line;
    EXPECT_NE(line.find(" ratio:1"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 8), " ratio:1");
}

TEST(DebugGuiText, FruitLineAndReadOutFormats) {
    EXPECT_EQ(DebugGui::FruitLine(30, 10), "Fruits:30 total:40 ratio:0.75");
    EXPECT_EQ(DebugGui::FruitLine(12, 0), "Fruits:12 total:12 ratio:1");
    EXPECT_EQ(DebugGui::FruitLine(0, 0), "Fruits:0 total:0 ratio:NaN");
}

TEST_F(PlantLabTest, FruitValueSliderStaysWithinItsBoundsAndShowsTwoDecimals) {
    auto& slider = *lab->Panel().fruitValueSlider;
    const struct {
        float set;
        float value;
        const char* shown;
    } cases[] = {{0.5f, 0.5f, "0.50"}, {0.125f, 0.125f, "0.13"}, {1.5f, 1.0f, "1.00"}, {-0.2f, 0.0f, "0.00"}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value, c.value);
        EXPECT_EQ(lab->Panel().fruitValueOutput->text, c.shown) << c.set;
    }

    // Dragged by the pointer far past its right end, it stops at 1.
    const platform::Rect r = lab->Panel().panel->lastRects.at("fruit value");
    const float y = r.y + r.height * 0.5f;
    lab->Frame(Pointer(r.x + 5.0f, y, false), kFrame);
    lab->Frame(Pointer(r.x + 5.0f, y, true), kFrame);
    lab->Frame(Pointer(r.x + r.width * 4.0f, y, true), kFrame);
    lab->Frame(Pointer(r.x + r.width * 4.0f, y, false), kFrame);
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    EXPECT_EQ(lab->Panel().fruitValueOutput->text, "1.00");
}

TEST_F(PlantLabTest, TheFruitRatioTheSeasonAsksForIsTheSliderValue) {
    lab->Panel().fruitValueSlider->SetValue(0.0f);
    Click("Grow x30");
    Run(125);
    EXPECT_FLOAT_EQ(lab->Plant().FruitFactor(), 0.0f);
    EXPECT_EQ(lab->Panel().fruitOutput->text.rfind("Fruits:0 total:", 0), 0u)
        << lab->Panel().fruitOutput->text;
}

// ---- The test camera ---------------------------------------------------------------------

TEST_F(PlantLabTest, TestCameraSettlesWhereTheWholePlantIsFramedAndLooksAtItsMiddle) {
    Click("Grow x30");
    Run(60);
    Click("End");
    Run(900);  // 15 s: posTau 1 s has long settled (e^-15)
    const TestCamera& camera = lab->TestCamera();
    const platform::Bounds bounds = TestCamera::CalculateBounds(lab->Plant().Object());
    ASSERT_GT(bounds.Size().y, 0.2f) << "the plant should have grown";
    const platform::Vector3 expected = TestCamera::FramingPosition(bounds, lab->Camera().fieldOfView);
    const platform::Vector3 at = lab->Camera().GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    // Along (0, 1, 3) from the centre, as far as the largest side needs at this field of view.
    const platform::Vector3 offset = expected - bounds.center;
    const float largest = std::max({bounds.Size().x, bounds.Size().y, bounds.Size().z});
    EXPECT_NEAR(offset.Magnitude(),
                largest * 0.5f / std::sin(lab->Camera().fieldOfView * 0.017453292f * 0.5f), 1e-4f);
    EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.z / offset.y, 3.0f, 1e-4f);
    const platform::Vector3 forward = lab->Camera().GetTransform().Forward();
    const platform::Vector3 toCentre = (bounds.center - at).Normalized();
    EXPECT_GT(platform::Vector3::Dot(forward, toCentre), 0.99999f);
    EXPECT_NEAR((camera.lookAt - bounds.center).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(PlantLabTest, TestCameraGlidesTowardItsTargetByTheDecayOfOneFrame) {
    platform::Transform& transform = lab->Camera().GetTransform();
    transform.SetPosition({0.0f, 5.0f, 10.0f});
    const platform::Vector3 target = TestCamera::FramingPosition(
        TestCamera::CalculateBounds(lab->Plant().Object()), lab->Camera().fieldOfView);
    Run(1);
    // One frame of exponential decay with tau 1 s: a fraction 1 - e^(-dt) of the way.
    const float fraction = 1.0f - std::exp(-kFrame / lab->TestCamera().posTau);
    const platform::Vector3 expected =
        platform::Vector3{0.0f, 5.0f, 10.0f} * (1.0f - fraction) + target * fraction;
    EXPECT_NEAR((transform.Position() - expected).Magnitude(), 0.0f, 2e-3f);
}

TEST(TestCameraBounds, StartsFromAnEmptyBoxAtTheObjectAndTakesInItsRenderersOnly) {
    platform::Engine engine;
    platform::SceneObject* empty = platform::CreateObject("Empty");
    empty->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    const platform::Bounds bounds = TestCamera::CalculateBounds(*empty);
    EXPECT_FLOAT_EQ(bounds.center.x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.center.y, 2.0f);
    EXPECT_FLOAT_EQ(bounds.center.z, 3.0f);
    EXPECT_FLOAT_EQ(bounds.Size().Magnitude(), 0.0f);
}

// ---- The two-handled slider ----------------------------------------------------------------

TEST(MinMaxSlider, FractionAlongTheTrackIsClampedToTheBounds) {
    const Quarnwell::Orvanta::MinMaxSliderAttribute bounds(0.0f, 90.0f);
    EXPECT_FLOAT_EQ(Quarnwell::Orvanta::Debug::MinMaxSliderFraction(45.0f, bounds), 0.5f);
    EXPECT_FLOAT_EQ(Quarnwell::Orvanta::Debug::MinMaxSliderFraction(120.0f, bounds), 1.0f);
    EXPECT_FLOAT_EQ(Quarnwell::Orvanta::Debug::MinMaxSliderFraction(-5.0f, bounds), 0.0f);
    const Quarnwell::Orvanta::MinMaxSliderAttribute unit;
    EXPECT_FLOAT_EQ(unit.min, 0.0f);
    EXPECT_FLOAT_EQ(unit.max, 1.0f);
}

// Draws one slider in a window of its own for a frame with the given pointer.
class MinMaxSliderDrag : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(backends::render::InitGui("", 13.0f, error)) << error;
    }
    void TearDown() override { backends::render::ShutdownGui(); }
    bool Frame(float x, bool down) {
        backends::render::BeginGuiFrame(Pointer(x, y, down), 800, 600, kFrame);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 100));
        ImGui::Begin("slider");
        ImGui::SetNextItemWidth(300.0f);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        left = at.x;
        y = at.y + ImGui::GetFrameHeight() * 0.5f;
        const bool changed = Quarnwell::Orvanta::Debug::MinMaxSlider("range", range, bounds);
        ImGui::End();
        backends::render::EndGuiFrame();
        return changed;
    }
    Quarnwell::Orvanta::MinMaxSliderAttribute bounds{0.0f, 90.0f};
    platform::Vector2 range{15.0f, 45.0f};
    float left = 0.0f, y = 20.0f;
};

TEST_F(MinMaxSliderDrag, AHandleDraggedPastTheEndStopsAtTheBoundAndCannotPassTheOther) {
    Frame(-1.0f, false);  // lays the window out
    const float width = 300.0f;
    const float maxHandle = left + width * 45.0f / 90.0f;
    Frame(maxHandle, false);
    Frame(maxHandle, true);
    EXPECT_TRUE(Frame(left + width * 3.0f, true));  // far past the right end
    Frame(left + width * 3.0f, false);
    EXPECT_FLOAT_EQ(range.y, 90.0f);
    EXPECT_FLOAT_EQ(range.x, 15.0f);

    // The minimum dragged beyond the maximum stops at it.
    const float minHandle = left + width * 15.0f / 90.0f;
    Frame(minHandle, false);
    Frame(minHandle, true);
    Frame(left + width * 5.0f, true);
    Frame(left + width * 5.0f, false);
    EXPECT_FLOAT_EQ(range.x, 90.0f);
    EXPECT_FLOAT_EQ(range.y, 90.0f);
}

TEST_F(MinMaxSliderDrag, AValueOutsideTheBoundsIsKeptUntilDragged) {
    range = {-10.0f, 120.0f};
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Frame(-1.0f, false));
    EXPECT_FLOAT_EQ(range.x, -10.0f);
    EXPECT_FLOAT_EQ(range.y, 120.0f);
}

}  // namespace
}  // namespace app
