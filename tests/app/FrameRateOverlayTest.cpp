// The frame-rate overlay of the window: fed frame times, it shows the frames per second, the
// mean, fastest and slowest frame and the busy part over the last 30 frames; it shows nothing
// until F, logs its figures when hidden again, changes its text at most four times a second,
// and comes back after a scene reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tools/FrameRateOverlay.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"

namespace app {
namespace {

struct Frame {
    int count;
    float frameMs, busyMs;
};

struct TextCase {
    const char* what;
    std::vector<Frame> frames;  // fed in order
    const char* text;
};

TEST(FrameRateTextTest, ShowsTheLastThirtyFrames) {
    const TextCase cases[] = {
        {"none yet", {}, "- fps  - ms\nmin -  max - ms\nbusy - ms"},
        {"steady 60", {{40, 1000.0f / 60.0f, 5.0f}}, "60.0 fps  16.7 ms\nmin 16.7  max 16.7 ms\nbusy 5.0 ms"},
        {"fewer than 30",
         {{1, 10.0f, 2.0f}, {1, 30.0f, 4.0f}},
         "50.0 fps  20.0 ms\nmin 10.0  max 30.0 ms\nbusy 3.0 ms"},
        // One slow frame among 29 quick ones: the mean moves, the maximum shows it.
        {"one stall",
         {{29, 10.0f, 8.0f}, {1, 40.0f, 38.0f}},
         "90.9 fps  11.0 ms\nmin 10.0  max 40.0 ms\nbusy 9.0 ms"},
        // Only the last 30 count: the slow frames before them are forgotten.
        {"older frames drop out",
         {{45, 50.0f, 45.0f}, {30, 25.0f, 20.0f}},
         "40.0 fps  25.0 ms\nmin 25.0  max 25.0 ms\nbusy 20.0 ms"},
        {"ring wraps mid-way",
         {{30, 20.0f, 1.0f}, {15, 10.0f, 1.0f}},
         "66.7 fps  15.0 ms\nmin 10.0  max 20.0 ms\nbusy 1.0 ms"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        FrameTimes times;
        for (const Frame& f : c.frames)
            for (int i = 0; i < f.count; ++i) times.Add(f.frameMs / 1000.0f, f.busyMs / 1000.0f);
        EXPECT_EQ(FrameRateText(times), c.text);
    }
}

class FrameRateOverlayTest : public ::testing::Test {
protected:
    platform::SceneObject* Canvas() {
        for (platform::SceneObject* object : platform::AllObjects())
            if (object->Name() == "FrameRateCanvas") return object;
        return nullptr;
    }
    void Feed(int frames, float frameMs) {
        for (int i = 0; i < frames; ++i) overlay.AddFrame(frameMs / 1000.0f, frameMs / 2000.0f);
    }

    platform::Engine engine;
    FrameRateOverlay overlay;
};

TEST_F(FrameRateOverlayTest, HiddenUntilToggledThenShowsTheFiguresOnItsOwnCanvas) {
    overlay.BeginFrame(0.02f);
    overlay.EndFrame();
    ASSERT_NE(Canvas(), nullptr);
    EXPECT_FALSE(Canvas()->ActiveSelf());
    EXPECT_FALSE(overlay.Shown());
    Feed(30, 20.0f);

    overlay.Toggle();
    EXPECT_TRUE(Canvas()->ActiveSelf());
    EXPECT_EQ(overlay.Text(), "50.0 fps  20.0 ms\nmin 20.0  max 20.0 ms\nbusy 10.0 ms");
    const platform::Canvas* canvas = Canvas()->GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder, 100) << "drawn over the game and the key help";

    // Hiding it leaves the figures on the console, one line: the last 30 frames, and the mean
    // over all the frames while it was shown (not those before).
    Feed(20, 40.0f);
    Feed(20, 10.0f);
    platform::ConsoleCapture console;
    overlay.Toggle();
    EXPECT_FALSE(Canvas()->ActiveSelf());
    EXPECT_EQ(console.Texts(),
              std::vector<std::string>{"frame rate: 50.0 fps  20.0 ms, min 10.0  max 40.0 ms, "
                                       "busy 10.0 ms; shown 1.0 s: 40 frames, 40.0 fps, busy 12.5 ms"});
}

TEST_F(FrameRateOverlayTest, TextChangesAtMostFourTimesASecond) {
    Feed(30, 10.0f);
    overlay.Toggle();
    const std::string at100 = "100.0 fps  10.0 ms\nmin 10.0  max 10.0 ms\nbusy 5.0 ms";
    EXPECT_EQ(overlay.Text(), at100);
    // 20 ms frames: the text holds until a quarter of a second of frames has gone by.
    Feed(12, 20.0f);
    EXPECT_EQ(overlay.Text(), at100);
    Feed(1, 20.0f);
    EXPECT_EQ(overlay.Text(), "69.8 fps  14.3 ms\nmin 10.0  max 20.0 ms\nbusy 7.2 ms");
}

TEST_F(FrameRateOverlayTest, ComesBackAfterTheSceneIsReloaded) {
    overlay.Toggle();
    Feed(30, 1000.0f / 60.0f);
    platform::DestroyImmediate(Canvas());
    EXPECT_EQ(Canvas(), nullptr);
    EXPECT_EQ(overlay.Text(), "");

    overlay.BeginFrame(1.0f / 60.0f);
    overlay.EndFrame();
    ASSERT_NE(Canvas(), nullptr);
    EXPECT_TRUE(Canvas()->ActiveSelf()) << "still shown, as before the reload";
    EXPECT_EQ(overlay.Text().substr(0, 17), "60.0 fps  16.7 ms");
}

}  // namespace
}  // namespace app
