// The autopilot a frame at a time (Start, then Advance until it ends) plays the very game that
// Run() plays in one call: the same frames (each frame's phone pose and touches as the engine
// got them), the same progress lines, the same failure, result and end state; and each Advance
// that goes on steps exactly one frame, so a page can draw the game between any two of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScriptedSession.h"
#include "app/play/Autopilot.h"
#include "app/play/GameDigest.h"
#include "app/play/GameSession.h"
#include "platform/ConsoleCapture.h"
#include "platform/input/Touch.h"
#include "platform/io/Image.h"
#include "platform/io/ScreenCapture.h"
#include "platform/services/Share.h"

namespace {

// What one frame was stepped with.
struct FrameSeen {
    int64_t frame = 0;
    platform::Vector3 phone;
    float yaw = 0.0f, pitch = 0.0f;
    std::vector<platform::QueuedInput> touches;  // queued for the frame
    bool operator==(const FrameSeen& o) const {
        return frame == o.frame && phone.x == o.phone.x && phone.y == o.phone.y && phone.z == o.phone.z &&
               yaw == o.yaw && pitch == o.pitch && touches == o.touches;
    }
};

platform::ShareService* CurrentShareService() {
    platform::ShareService* current = platform::ShareRequest::SetService(nullptr);
    platform::ShareRequest::SetService(current);
    return current;
}

struct Played {
    bool ok = false;
    std::string failure;
    std::vector<FrameSeen> frames;
    std::vector<std::string> progress;
    app::AutopilotResult result;
    size_t samples = 0;
    uint64_t digest = 0;
    int64_t advances = 0;  // Advance calls that went on
};

struct StepsCase {
    const char* name;
    const char* scene;
    int seed;
    app::Strategy strategy;
    bool onlyPlace;
    float touchEverySeconds;  // more than 120: the idle restart fires while exploring
    const char* failure;      // the run's failure; "" when it plays to its end
};

Played Play(const StepsCase& c, bool stepwise) {
    Played played;
    app::GameSession session(scripted::Assets(),
                             {.seed = c.seed, .screen = {{540, 1170}}, .standInForDrawing = true});
    session.Load(c.scene);
    // The share button's screenshot: a plain picture of the screen's size (nothing is drawn).
    platform::ScreenCapture::SetFrameSource([](platform::Image& image, std::string&) {
        image.width = 540;
        image.height = 1170;
        image.rgb.assign(size_t{3} * 540 * 1170, 90);
        return true;
    });
    app::Autopilot pilot(session.Engine(), session.World(), session.Objects(),
                         {.strategy = c.strategy,
                          .inhouse = std::string(c.scene) == app::kInhouseGameScene,
                          .touchEverySeconds = c.touchEverySeconds,
                          .onlyPlace = c.onlyPlace,
                          .progress = [&](const std::string& line) { played.progress.push_back(line); }});
    backends::arsim::SimulatedARWorld& world = session.World();
    std::vector<platform::QueuedInput> queued;
    const platform::InputQueueObserver previous =
        platform::Input::SetQueueObserver([&](const platform::QueuedInput& input) {
            queued.push_back(input);
            return true;
        });
    pilot.beforeFrame = [&](int64_t frame) {
        played.frames.push_back({frame, world.PhonePosition(), world.PhoneYaw(), world.PhonePitch(), queued});
        queued.clear();
    };
    if (stepwise) {
        pilot.Start();
        EXPECT_TRUE(pilot.Started());
        for (;;) {
            const size_t before = played.frames.size();
            const bool goesOn = pilot.Advance();
            const size_t stepped = played.frames.size() - before;
            if (!goesOn) {
                // The frame a phase's budget ran out in is stepped, and the run ends with it.
                EXPECT_LE(stepped, 1u);
                break;
            }
            EXPECT_EQ(stepped, 1u) << "advance " << played.advances;
            EXPECT_FALSE(pilot.Ended());
            ++played.advances;
        }
        EXPECT_TRUE(pilot.Ended());
        played.ok = pilot.Succeeded();
        EXPECT_FALSE(pilot.Advance()) << "an ended run steps no frame more";
    } else {
        played.ok = pilot.Run();
    }
    played.failure = pilot.Failure();
    if (played.ok && !c.onlyPlace) played.result = pilot.Result();
    played.samples = pilot.Samples().size();
    played.digest = app::DigestGame(session.Objects(), world).digest;
    platform::Input::SetQueueObserver(previous);
    platform::ScreenCapture::SetFrameSource({});
    return played;
}

class AutopilotSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(AutopilotSteps, FrameByFrameIsTheGameRunPlays) {
    platform::ConsoleCapture console;
    const StepsCase& c = GetParam();
    platform::ShareService* const before = CurrentShareService();
    const Played run = Play(c, false);
    const Played steps = Play(c, true);
    EXPECT_EQ(CurrentShareService(), before) << "the share service is given back";

    EXPECT_EQ(run.ok, c.failure[0] == '\0') << run.failure;
    EXPECT_EQ(run.failure.rfind(c.failure, 0), 0u) << run.failure;
    EXPECT_EQ(steps.ok, run.ok);
    EXPECT_EQ(steps.failure, run.failure);
    ASSERT_EQ(steps.frames.size(), run.frames.size());
    for (size_t i = 0; i < run.frames.size(); ++i)
        ASSERT_TRUE(steps.frames[i] == run.frames[i]) << "frame " << i << " differs";
    EXPECT_EQ(steps.progress, run.progress);
    EXPECT_EQ(steps.samples, run.samples);
    EXPECT_EQ(steps.digest, run.digest);
    if (run.ok && !c.onlyPlace) {
        EXPECT_EQ(steps.result.frames, run.result.frames);
        EXPECT_EQ(steps.result.frames, static_cast<int64_t>(run.frames.size()));
        EXPECT_EQ(steps.advances, steps.result.frames);
        EXPECT_EQ(steps.result.overall, run.result.overall);
        EXPECT_EQ(steps.result.stars, run.result.stars);
        EXPECT_EQ(steps.result.grams, run.result.grams);
        EXPECT_EQ(steps.result.verdict, run.result.verdict);
        EXPECT_EQ(steps.result.sharedFile, run.result.sharedFile);
        EXPECT_FALSE(steps.result.sharedPng.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Games, AutopilotSteps,
                         ::testing::Values(StepsCase{"WholeGameAtHome", app::kHomeGameScene, 7,
                                                     app::Strategy::Perfect, false, 30.0f, ""},
                                           StepsCase{"PlacedOnTheMarker", app::kInhouseGameScene, 3,
                                                     app::Strategy::Good, true, 30.0f, ""},
                                           StepsCase{"IdleRestartWhileExploring", app::kHomeGameScene, 0,
                                                     app::Strategy::Poor, false, 140.0f,
                                                     "the game restarted itself while exploring"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run left mid-way gives the share service back when the autopilot goes.
TEST(AutopilotSteps, ARunLeftMidWayGivesTheShareServiceBack) {
    platform::ConsoleCapture console;
    platform::ShareService* const before = CurrentShareService();
    {
        app::GameSession session(scripted::Assets(),
                                 {.seed = 7, .screen = {{540, 1170}}, .standInForDrawing = true});
        session.Load(app::kHomeGameScene);
        app::Autopilot pilot(session.Engine(), session.World(), session.Objects(), {.progress = {}});
        pilot.Start();
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(pilot.Advance());
        EXPECT_NE(CurrentShareService(), before);
        EXPECT_FALSE(pilot.Ended());
    }
    EXPECT_EQ(CurrentShareService(), before);
}

}  // namespace
