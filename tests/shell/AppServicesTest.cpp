// The app's services on the real frame loop: the idle restart reloads the scene after 120 s of
// game time without a single-finger frame (more fingers do not count), the scene switcher
// wraps over the build, and the frame-rate target reaches the engine.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "shell/ActivityWatcher.h"
#include "shell/SceneSwitcher.h"
#include "shell/SetTargetFramerate.h"

namespace {

using platform::Time;

// 64 frames per second: every frame step is exact in binary, so game times compare exactly.
constexpr int kFrameRate = 64;

class ActivityWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTargetFrameRate(kFrameRate);
        platform::Screen::SetSize(1080, 2340);
        platform::InputSystem::Attach(engine);
        platform::Scenes::Register("Main", [this] {
            ++builds;
            platform::CreateObject("App")->AddComponent<ActivityWatcher>();
        });
        platform::Scenes::Load("Main");
        engine.Step();  // the watcher arms in its first frame
        armedAt = Time::ScaledTimeExact();
    }

    // Steps until the scene is built again, at most `limitSeconds` of game time; the game time
    // of the frame in which it was, or -1.
    double StepUntilRestart(double limitSeconds = 1000.0) {
        const int before = builds;
        const double start = Time::ScaledTimeExact();
        while (Time::ScaledTimeExact() - start < limitSeconds) {
            engine.Step();
            if (builds != before) return Time::ScaledTimeExact();
        }
        return -1.0;
    }

    void StepUntil(double gameTime) {
        while (Time::ScaledTimeExact() < gameTime) engine.Step();
    }

    platform::ConsoleCapture quiet;  // "Touch happened" stays off the test's output
    int builds = 0;
    double armedAt = 0.0;
    platform::Engine engine;
};

TEST_F(ActivityWatcherTest, RestartsTheSceneAfter120SecondsWithoutATouchAndNotBefore) {
    StepUntil(armedAt + 120.0 - 1.0 / kFrameRate);
    EXPECT_EQ(builds, 1) << "one frame before the time-out the run goes on";
    EXPECT_EQ(StepUntilRestart(), armedAt + 120.0);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(platform::Scenes::ActiveName(), "Main");

    // The new scene's watcher arms its own time-out in its first frame.
    engine.Step();
    const double rearmed = Time::ScaledTimeExact();
    EXPECT_EQ(StepUntilRestart(), rearmed + 120.0);
}

struct FingerCase {
    const char* name;
    int fingers;
    bool counts;  // re-arms the time-out
};

class ActivityWatcherFingers : public ActivityWatcherTest,
                               public ::testing::WithParamInterface<FingerCase> {};

TEST_P(ActivityWatcherFingers, OnlyFramesWithExactlyOneTouchRearmTheTimeOut) {
    const FingerCase& c = GetParam();
    platform::ConsoleCapture console;
    StepUntil(armedAt + 100.0);
    for (int finger = 0; finger < c.fingers; ++finger) {
        platform::Input::QueuePress(finger, {100.0f + 200.0f * finger, 500.0f});
    }
    constexpr int kHeldFrames = 30;  // pressed, held, and the frame of the release
    for (int frame = 0; frame < kHeldFrames - 1; ++frame) engine.Step();
    for (int finger = 0; finger < c.fingers; ++finger) platform::Input::QueueRelease(finger, {0.0f, 0.0f});
    engine.Step();
    const double lastTouch = Time::ScaledTimeExact();
    ASSERT_EQ(builds, 1);

    const double restart = StepUntilRestart();
    const std::vector<std::string> texts = console.Texts();
    const auto logged = std::count(texts.begin(), texts.end(), "Touch happened");
    if (c.counts) {
        EXPECT_EQ(restart, lastTouch + 120.0) << "120 s after the last frame with one finger";
        EXPECT_EQ(logged, kHeldFrames) << "once in each frame the finger was down";
    } else {
        EXPECT_EQ(restart, armedAt + 120.0) << "the first time-out still ran out";
        EXPECT_EQ(logged, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivityWatcherFingers,
                         ::testing::Values(FingerCase{"OneFinger", 1, true},
                                           FingerCase{"TwoFingers", 2, false},
                                           FingerCase{"ThreeFingers", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityWatcherTest, ASecondFingerJoiningStopsTheFramesFromCounting) {
    StepUntil(armedAt + 50.0);
    platform::HeadlessInput first(0);
    platform::HeadlessInput second(1);
    first.Press({100.0f, 500.0f});
    engine.Step();  // one finger: the time-out starts over
    const double singleFinger = Time::ScaledTimeExact();
    second.Press({300.0f, 500.0f});  // both held from the next frame until the restart
    EXPECT_EQ(StepUntilRestart(), singleFinger + 120.0);
}

// Three scenes in the build, each with a switcher; `switcher` is the active scene's.
class SceneSwitcherTest : public ::testing::Test {
protected:
    void Register(const std::string& name) {
        platform::Scenes::Register(name, [this, name] {
            built.push_back(name);
            switcher = platform::CreateObject("Switcher")->AddComponent<SceneSwitcher>();
        });
    }
    // NextScene as the bound control calls it, by name during a frame.
    void PressNext() {
        switcher->CallLater("NextScene", 0.0f);
        engine.Step();
    }

    std::vector<std::string> built;
    SceneSwitcher* switcher = nullptr;
    platform::Engine engine;
};

TEST_F(SceneSwitcherTest, MovesToTheNextSceneAndAfterTheLastToTheFirst) {
    for (const char* name : {"Start", "Garden", "Credits"}) Register(name);
    platform::Scenes::Load(0);
    const std::vector<std::pair<int, std::string>> steps = {
        {1, "Garden"}, {2, "Credits"}, {0, "Start"}, {1, "Garden"}};
    for (const auto& [index, name] : steps) {
        PressNext();
        EXPECT_EQ(platform::Scenes::ActiveIndex(), index);
        EXPECT_EQ(built.back(), name);
    }
    EXPECT_EQ(built.size(), steps.size() + 1) << "one load per press";
}

TEST_F(SceneSwitcherTest, ReloadsTheOnlySceneOfTheBuild) {
    Register("Main");
    platform::Scenes::Load("Main");
    PressNext();
    EXPECT_EQ(built, (std::vector<std::string>{"Main", "Main"}));
    EXPECT_EQ(platform::Scenes::ActiveIndex(), 0);
}

class SetTargetFramerateTest : public ::testing::Test {
protected:
    void SetUp() override { Time::SetTargetFrameRate(30); }
    platform::Engine engine;
};

TEST_F(SetTargetFramerateTest, AppliesTheSceneValueBeforeTheFirstFrame) {
    for (const int value : {60, 24, 120}) {
        auto* target = platform::CreateObject("Frame rate")->AddComponent<SetTargetFramerate>();
        EXPECT_EQ(target->m_TargetFrameRate, 60) << "the default";
        target->m_TargetFrameRate = value;
        engine.Step();
        EXPECT_EQ(Time::TargetFrameRate(), value);
        platform::Destroy(&target->Object());
    }
}

TEST_F(SetTargetFramerateTest, WritingThePropertyAppliesAtOnceAndIsKeptForLaterApplies) {
    auto* target = platform::CreateObject("Frame rate")->AddComponent<SetTargetFramerate>();
    engine.Step();
    target->SetTargetFrameRate(90);
    EXPECT_EQ(Time::TargetFrameRate(), 90) << "at once, no frame needed";
    EXPECT_EQ(target->targetFrameRate(), 90);
    EXPECT_EQ(target->m_TargetFrameRate, 90);

    Time::SetTargetFrameRate(30);
    platform::Instantiate(*target);  // a copy applies the stored value at its first frame
    engine.Step();
    EXPECT_EQ(Time::TargetFrameRate(), 90);
}

}  // namespace
