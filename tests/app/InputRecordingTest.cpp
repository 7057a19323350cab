// Recorded sessions: the file keeps every value exactly, a bad file is refused with its line and
// what was expected there, and a session of the game played headless, recorded and played
// back ends in the very same state, while a recording with one event moved does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/ConfigError.h"
#include "app/data/InputRecording.h"
#include "app/play/GameDigest.h"
#include "app/play/GameReplay.h"
#include "app/play/GameSession.h"
#include "app/play/InputReplay.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/SeasonClock.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/compat/BitCast.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/ui/Ui.h"

#include "ScriptedSession.h"

namespace {

using scripted::Assets;
using scripted::RecordedSession;
using scripted::RecordSession;
using Kind = platform::QueuedInput::Kind;

// ---- The format

app::Recording Sample() {
    app::Recording r;
    r.header.scene = "Game";
    r.header.seed = 7;
    r.header.screen = {540, 1170};
    r.start.phone = app::RecordedPhone{{0.0f, 1.35f, -0.5f}, 0.0f, 35.0f};
    // The last three digits, 007, are the seed: a fixed clock carries it as its milliseconds. The
    // parser compares the two, so this number and the seed in the header can only be changed
    // together.
    r.start.clock = 1772355600007;
    app::RecordedFrame& one = r.frames.emplace_back();
    one.number = 1;
    one.seconds = 1.0f / 60.0f;
    one.inputs = {{Kind::Hover, 0, {270.5f, 585.25f}}, {Kind::Press, 0, {270.5f, 585.25f}}};
    app::RecordedFrame& two = r.frames.emplace_back();
    two.number = 2;
    two.seconds = 0.1f;  // no short decimal is this float exactly
    // The values are picked for the number formatting: a tiny one, a negative zero, and one that
    // is written out as 340000 rather than with an exponent.
    two.inputs = {{Kind::Move, 0, {1.0e-7f, -0.0f}},
                  {Kind::Release, 0, {3.4e5f, 7.0f}},
                  {Kind::Cancel, 3, {}},
                  {Kind::HoverEnd, 0, {}}};
    // The turn of -721.5 degrees is beyond two full circles and has to come back unwrapped, while
    // the pitch sits just inside its limit of 89.
    two.phone = app::RecordedPhone{{0.1f, 1.3500001f, -0.51f}, -721.5f, 88.99999f};
    two.screen = app::ScreenSize{1080, 2340};
    two.clock = 1772355600007;  // a seed stands the clock still
    app::RecordedFrame& three = r.frames.emplace_back();
    three.number = 3;
    // A step of zero is the lower end of the accepted range of 0 to 1 second.
    three.seconds = 0.0f;
    // Nothing plays this sample, so the digest need not belong to a real game; it only has to come
    // back from the text as the same 16 hexadecimal digits.
    r.digest = 0x9f3a0c4e12b7d805ull;
    return r;
}

TEST(RecordingFormat, KeepsEveryValueToTheBit) {
    const app::Recording sample = Sample();
    const std::string text = app::FormatRecording(sample);
    const app::Recording back = app::ParseRecording(text, "sample.rec");
    EXPECT_EQ(back, sample);
    // == takes -0 for 0: the bits of the awkward ones, too.
    EXPECT_EQ(platform::BitCast<uint32_t>(back.frames[1].inputs[0].position.y),
              platform::BitCast<uint32_t>(-0.0f));
    EXPECT_EQ(platform::BitCast<uint32_t>(back.frames[1].seconds), platform::BitCast<uint32_t>(0.1f));
    // Writing the parsed recording again must give the same text, which also catches a difference
    // in the written form that == would let pass.
    EXPECT_EQ(app::FormatRecording(back), text);
    // The sample sets no strategy, and the header writes that as a dash, so the field is there in
    // either case.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "coffee-ar-recording 1 version=" + std::string(app::GameVersion()) +
                  " command=play scene=Game seed=7 screen=540x1170 strategy=-");
    // Only the start of the header's hash is looked for, not its value, because the hashed header
    // includes the game's version and changes with it.
    EXPECT_NE(text.find("\nend frames=3 digest=9f3a0c4e12b7d805 header="), std::string::npos) << text;
}

// A file written before the end line carried the header's hash: "end frames=N digest=HEX".
void DropHeaderHash(std::string& text) {
    // Cuts from the space before the field up to the newline, which stays so that the end line is
    // still a whole line. A failed ASSERT leaves only this helper, not the test that called it; it
    // keeps npos away from erase, which would throw.
    const size_t at = text.find(" header=");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find('\n', at) - at);
}

TEST(RecordingFormat, SkipsCommentsAndBlankLinesAndReadsTheRealClock) {
    std::string text = app::FormatRecording(Sample());
    // The 8 is the length of " seed=7 " with both its spaces. The hash on the end line no longer
    // fits the edited header, so it has to be dropped as well, and the file is then read as one
    // without a hash.
    text.replace(text.find(" seed=7 "), 8, " seed=clock ");
    DropHeaderHash(text);
    text.insert(text.find("frame 2"), "# the finger lifts\n\n");
    const app::Recording back = app::ParseRecording(text, "sample.rec");
    EXPECT_FALSE(back.header.seed.has_value());
    // Only the frames are compared, as the header now differs on purpose. The comment and the
    // blank line inserted before frame 2 must leave no trace in them.
    EXPECT_EQ(back.frames, Sample().frames);
}

// One way to spoil the sample's text. The message is compared whole, so a change of wording in the
// parser has to be made here too.
struct BadFile {
    const char* name;
    std::function<void(std::string&)> edit;
    std::string message;  // the whole message after "bad.rec: "
};

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}
// The strings are captured by value because the returned function runs later, when these
// parameters are gone.
std::function<void(std::string&)> Replacing(std::string from, std::string to) {
    return [from, to](std::string& text) { Replace(text, from, to); };
}
// Cuts the text off right after the first `what` (or `extra` characters into it).
std::function<void(std::string&)> CutAfter(std::string what, size_t keep = std::string::npos) {
    return [what, keep](std::string& text) {
        const size_t at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        // The count starts at the beginning of the match, and the default keeps the whole of it.
        // With "release 0 340000 7" and 10 the text ends in "release 0 ", so the parser finds one
        // value of three; with 24 the end line stops after "digest=9f3a".
        text.resize(at + std::min(keep, what.size()));
    };
}

TEST(RecordingFormat, RefusesABadFileSayingWhereAndWhat) {
    // Taken from the game rather than written out, so the cases still hold when the version number
    // changes.
    const std::string version(app::GameVersion());
    const std::vector<BadFile> cases = {
        {"empty", [](std::string& t) { t.clear(); }, "empty: expected a coffee-ar recording"},
        {"cut before the end line", CutAfter("frame 3 0\n"),
         "ends after line 15 (frame 3) without its end line: the recording is incomplete, cut off while it "
         "was "
         "written or copied"},
        {"cut after a frame's event", CutAfter("release 0 340000 7\n"),
         "ends after line 9 (frame 2) without its end line: the recording is incomplete, cut off while it "
         "was "
         "written or copied"},
        {"cut inside a line", CutAfter("release 0 340000 7\n", 10),
         "line 9: expected release FINGER X Y (3 values), found 1 in \"release 0 \""},
        {"cut inside the end line", CutAfter("end frames=3 digest=9f3a0c4e", 24),
         "line 16: expected digest=<16 hexadecimal digits>, found \"digest=9f3a\""},
        {"cut inside the header", CutAfter(" scene=Game"),
         "line 1: expected seed=0..999 or clock, found \"the end of the line\""},
        {"not a recording", [](std::string& t) { t.replace(0, t.find('\n'), "hello world"); },
         "line 1: not a coffee-ar recording: expected it to start with \"coffee-ar-recording\", found "
         "\"hello "
         "world\""},
        {"another format", Replacing("coffee-ar-recording 1", "coffee-ar-recording 2"),
         "line 1: the recording has format 2, this game reads format 1"},
        {"another version", Replacing("version=" + version, "version=0.0.9"),
         "line 1: recorded by coffee-ar 0.0.9, this is " + version +
             ": its inputs may not mean the same here; record it again with this version"},
        {"another command", Replacing("command=play", "command=grow"),
         "line 1: expected command=play or command=autoplay, found \"command=grow\""},
        {"seed out of range", Replacing("seed=7", "seed=1000"),
         "line 1: expected seed=0..999 or seed=clock, found \"seed=1000\""},
        {"screen too small", Replacing("screen=540x1170", "screen=8x1170"),
         "line 1: expected screen=WIDTHxHEIGHT (16 to 8192 pixels each), found \"screen=8x1170\""},
        {"a word too many", Replacing("press 0 270.5 585.25", "press 0 270.5 585.25 1"),
         "line 6: expected press FINGER X Y (3 values), found 4 in \"press 0 270.5 585.25 1\""},
        {"a word too few", Replacing("press 0 270.5 585.25", "press 0 270.5"),
         "line 6: expected press FINGER X Y (3 values), found 2 in \"press 0 270.5\""},
        {"not a number", Replacing("press 0 270.5 585.25", "press 0 270.5 58x"),
         "line 6: expected y in pixels (a number from -1000000 to 1000000), found \"58x\""},
        {"a hexadecimal float", Replacing("press 0 270.5 585.25", "press 0 0x1p3 585.25"),
         "line 6: expected x in pixels (a number from -1000000 to 1000000), found \"0x1p3\""},
        {"nan", Replacing("frame 1 0.016666668", "frame 1 nan"),
         "line 4: expected the frame's step in seconds (a number from 0 to 1), found \"nan\""},
        {"beyond a float", Replacing("frame 1 0.016666668", "frame 1 1e999"),
         "line 4: expected the frame's step in seconds (a number from 0 to 1), found \"1e999\""},
        {"a step backwards", Replacing("frame 1 0.016666668", "frame 1 -0.1"),
         "line 4: expected the frame's step in seconds (a number from 0 to 1), found \"-0.1\""},
        {"a finger out of range", Replacing("cancel 3", "cancel 64"),
         "line 10: expected a finger id (a whole number from 0 to 63), found \"64\""},
        {"the phone looking past straight down", Replacing(" -721.5 88.99999", " -721.5 95"),
         "line 12: expected the pitch in degrees (a number from -89 to 89), found \"95\""},
        {"a frame missing", Replacing("frame 2 0.1", "frame 4 0.1"),
         "line 7: expected frame 2, found frame 4 (frames are numbered 1, 2, ... in order)"},
        {"an unknown record", Replacing("hover-end", "jump 3"),
         "line 11: expected a record: frame, press, move, release, cancel, hover, hover-end, phone, screen, "
         "clock "
         "or end, found \"jump\""},
        {"an event before the first frame",
         Replacing("clock 1772355600007\n", "clock 1772355600007\nhover-end\n"),
         "line 4: an input event before the first frame; events belong to a frame"},
        {"two poses in a frame", Replacing("screen 1080 2340", "phone 0 0 0 0 0"),
         "line 13: a second \"phone\" record in one frame"},
        {"the end line counting wrong", Replacing("end frames=3", "end frames=4"),
         "line 16: the end line counts 4 frames but the recording has 3"},
        {"something after the end", [](std::string& t) { t += "frame 4 0.1\n"; },
         "line 17: nothing may follow the end line"},
        // The header must be the data's: the same inputs under another seed or strategy are not
        // the game they were recorded in, and would replay as "same".
        {"the header changed after recording", Replacing("strategy=-", "strategy=poor"),
         "line 16: the header (line 1) is not the one this recording was made with: its seed, strategy, "
         "scene or screen was changed afterwards; its inputs belong to the header it was recorded with"},
        {"another seed than its clock read",
         [](std::string& t) {
             // With the hash gone, the clock alone still ties the file to its seed: the reading
             // ends in 007, whereas seed 8 would fix a time ending in 008.
             Replace(t, "seed=7", "seed=8");
             DropHeaderHash(t);
         },
         "line 3: the clock read 1772355600007, which is not the time seed=8 fixes: the recording was made "
         "with another seed than its header names"},
        {"a header hash that is no hash",
         [](std::string& t) {
             // The true hash goes first, so that the end line carries a single header field, with
             // five digits where sixteen are expected.
             DropHeaderHash(t);
             Replace(t, "digest=9f3a0c4e12b7d805", "digest=9f3a0c4e12b7d805 header=12345");
         },
         "line 16: expected header=<16 hexadecimal digits>, found \"header=12345\""},
        {"a line longer than any record", Replacing("hover-end", "hover-end" + std::string(300, ' ')),
         "line 11: a line of 309 bytes; expected lines of at most 256 (no record of the game is longer)"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case spoils a fresh copy, so no edit carries over into the next one.
        std::string text = app::FormatRecording(Sample());
        c.edit(text);
        try {
            app::ParseRecording(text, "bad.rec");
            // This failure is not fatal, so the remaining cases still run. An exception of another
            // type is not caught here and fails the test as a whole.
            ADD_FAILURE() << "accepted";
        } catch (const app::ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), "bad.rec: " + c.message);
        }
    }
}

// No game makes half a million frames: such a file is refused as it is read, not played for an
// hour (nor held in memory a record at a time).
TEST(RecordingFormat, RefusesMoreFramesThanAGameMakes) {
    std::string text = app::FormatRecording(Sample());
    text.resize(text.find("frame 1 "));
    for (int frame = 1; frame <= 500001; ++frame) text += "frame " + std::to_string(frame) + " 0\n";
    try {
        app::ParseRecording(text, "long.rec");
        ADD_FAILURE() << "accepted";
    } catch (const app::ConfigError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "long.rec: line 500004: more than 500000 frames; expected a recording of one game (a whole "
                  "season is some 18000)");
    }
}

// ---- The input queue's observer

TEST(RecordingInputQueue, TheObserverSeesEachCallAndMayDropIt) {
    platform::Engine engine;
    platform::InputSystem::Attach(engine);
    std::vector<platform::QueuedInput> seen;
    // The observer's answer decides whether the input goes on into the queue: false drops it. It
    // is called for the dropped ones too, which is why finger 1 appears in the expected list but
    // not among the touches.
    platform::Input::SetQueueObserver([&](const platform::QueuedInput& input) {
        seen.push_back(input);
        return input.fingerId != 1;  // finger 1 is kept out
    });
    platform::Input::QueuePress(0, {10.0f, 20.0f});
    platform::Input::QueuePress(1, {30.0f, 40.0f});
    platform::Input::QueueHover({5.0f, 6.0f});
    engine.Step();
    // The observer holds a reference to the local list and is set through a static call, not on
    // the engine. It is taken off before the first ASSERT, which could leave the test early with
    // the reference still installed.
    platform::Input::SetQueueObserver({});
    const std::vector<platform::QueuedInput> expected = {
        {Kind::Press, 0, {10.0f, 20.0f}}, {Kind::Press, 1, {30.0f, 40.0f}}, {Kind::Hover, 0, {5.0f, 6.0f}}};
    EXPECT_EQ(seen, expected);
    // Fatal, because the next line reads touch 0 and needs one to be there. The hover does not
    // count as a touch.
    ASSERT_EQ(platform::Input::TouchCount(), 1);
    EXPECT_EQ(platform::Input::GetTouch(0).fingerId, 0);
}

// ---- Whole sessions of the game

app::GameEndState Replay(const app::Recording& recording) {
    // A replay is given the recording and the assets and nothing of the session that was recorded,
    // so an equal digest means that the recording holds what the end state depends on.
    platform::ConsoleCapture console;
    return app::ReplayHeadless(recording, Assets());
}

TEST(RecordedSession, ReplaysToTheSameEndStateThroughTheFile) {
    for (bool realClock : {false, true}) {
        SCOPED_TRACE(realClock ? "the real clock" : "seed 7");
        const RecordedSession session = RecordSession(realClock);
        // The session did what a player does: placed the plant and grew it.
        ASSERT_TRUE(session.placed);
        EXPECT_GT(session.progress, 0.0f);
        const std::string text = app::FormatRecording(session.recording);
        EXPECT_NE(text.find("\npress 0 270 500\n"), std::string::npos);
        EXPECT_NE(text.find("\nphone 0 1.3 0.35 0 45\n"), std::string::npos);
        // The plant read the clock when it was placed: what it read is in the file.
        EXPECT_NE(text.find("\nclock "), std::string::npos);

        // The replay runs from the parsed text and not from the recording in memory, so a value
        // lost in writing or reading would show up as another end state.
        const app::Recording read = app::ParseRecording(text, "session.rec");
        const app::GameEndState end = Replay(read);
        EXPECT_EQ(end.digest, session.recording.digest);
        // Exact equality of the progress is meant: the same steps and inputs must give the same
        // float, with no tolerance.
        EXPECT_EQ(end.progress, session.progress);
        EXPECT_EQ(end.frames, static_cast<int64_t>(read.frames.size()));
    }
}

TEST(RecordedSession, OneEventMovedEndsElsewhere) {
    const RecordedSession session = RecordSession(false);
    const app::GameEndState asRecorded = Replay(session.recording);
    // The unedited replay must match first; only then can a difference further down be put down to
    // the edit.
    ASSERT_EQ(asRecorded.digest, session.recording.digest);

    // The grow button let go ten frames later.
    app::Recording edited = session.recording;
    // Searching from the back finds the last frame that ends in a release. The iterator runs
    // backwards, so "released - 10" is ten frames later in the game, and the recording needs at
    // least that many frames after the release.
    auto released =
        std::find_if(edited.frames.rbegin(), edited.frames.rend(), [](const app::RecordedFrame& f) {
            return !f.inputs.empty() && f.inputs.back().kind == Kind::Release;
        });
    ASSERT_NE(released, edited.frames.rend());
    // Copied before pop_back destroys the original.
    const platform::QueuedInput release = released->inputs.back();
    released->inputs.pop_back();
    (released - 10)->inputs.push_back(release);
    const app::GameEndState later = Replay(edited);
    EXPECT_NE(later.digest, session.recording.digest);
    // The direction is checked as well as the difference: a button held ten frames longer must
    // have grown the plant further.
    EXPECT_GT(later.progress, asRecorded.progress);

    // The first tap (on a language) moved to the empty top of the screen: no language is
    // picked, so no plane is looked for and nothing is placed or grown.
    edited = session.recording;
    // Starts again from the untouched recording and searches forwards this time, for the first
    // frame that ends in a press. Only the position of that press is changed; all other events
    // keep their recorded places and times.
    auto tapped = std::find_if(edited.frames.begin(), edited.frames.end(), [](const app::RecordedFrame& f) {
        return !f.inputs.empty() && f.inputs.back().kind == Kind::Press;
    });
    ASSERT_NE(tapped, edited.frames.end());
    tapped->inputs.back().position = {270.0f, 1150.0f};
    const app::GameEndState unpicked = Replay(edited);
    EXPECT_NE(unpicked.digest, session.recording.digest);
    EXPECT_EQ(unpicked.progress, 0.0f);
}

TEST(RecordedSession, ReplayShutsOutLiveInput) {
    const RecordedSession session = RecordSession(false);
    platform::ConsoleCapture console;
    uint64_t digest = 0;
    {
        // No seed is passed, so the session itself does not fix the clock. The loop is written out
        // here instead of calling the headless replay, because the test has to queue its own input
        // between the frames.
        app::GameSession game(Assets(), {.standInForDrawing = true});
        backends::arsim::SimulatedARWorld& world = game.World();
        platform::Engine& engine = game.Engine();
        app::InputPlayer player(session.recording);
        // The phone takes its recorded starting pose before the scene loads, so that the scene
        // starts from the same view as in the recording.
        if (player.StartPhone()) app::SetPhone(world, *player.StartPhone());
        game.Load(app::kHomeGameScene);
        while (!player.Done()) {
            // A window's mouse, clicking away at the screen every frame.
            platform::Input::QueuePress(0, {270.0f, 100.0f});
            // Press and release are queued ahead of the recorded frame, where a real window's
            // events would arrive. If one of them got through, it would act on the game and change
            // the digest.
            platform::Input::QueueRelease(0, {270.0f, 100.0f});
            const app::RecordedFrame& frame = player.BeginFrame();
            // The pose has to be set before the step that belongs to it, and the step takes the
            // recorded seconds, so the speed of the machine running the test has no influence.
            if (frame.phone) app::SetPhone(world, *frame.phone);
            engine.Step(frame.seconds);
        }
        // Taken inside the block, while the session and the objects it refers to are still alive.
        digest = app::DigestGame(game.Objects(), world).digest;
    }
    EXPECT_EQ(digest, session.recording.digest);
}

}  // namespace
