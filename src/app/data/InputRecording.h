#pragma once
// A recorded game session: every input event with the frame it entered, each frame's step,
// the phone's pose and the screen size when they changed, the clock the plant read, and the
// end state's digest. Written by `coffee-ar play --record FILE`, played back by `--replay
// FILE` (app/play/InputReplay.h does the recording and the playing; this file is the format).
//
// The file is text, one record a line, numbers written so that reading them back gives the
// very same float (the shortest decimal that does), so a replay is exact to the bit:
//
//     coffee-ar-recording 1 version=0.1.0 command=play scene=Game seed=7 screen=540x1170 strategy=-
//     phone 0 1.4 -0.6 0 30            what stands before frame 1 (pose: x y z yaw pitch)
//     frame 1 0.016666668              frame number, its step in seconds
//     hover 270 585                    the frame's events, in the order they were queued:
//     press 0 270 585                    press / move / release FINGER X Y, cancel FINGER,
//     release 0 270 585                  hover X Y, hover-end (screen pixels, origin bottom-left)
//     phone 0.1 1.4 -0.6 0 30          the phone's pose, when it changed
//     screen 540 1100                  the screen size in pixels, when it changed
//     clock 1772355600007              the local time the game read, ms since the epoch
//     frame 2 0.016666668
//     end frames=2 digest=9f3a0c4e12b7d805 header=5b1d0e7f9a2c4e60
//
// Header fields come in that order; seed is the --seed that fixed the clock or "clock" for the
// real one (the clock records carry what the plant then read); strategy is autoplay's, "-"
// for none. Lines that start with '#' and blank lines are skipped.
//
// A file is refused whole, with the file, the line and what was expected there, when it is
// not a recording, has another format number, was recorded by another version of the game
// (its inputs would not mean the same), has a malformed line, a number out of range, frames
// out of order, ends without its end line (cut off), holds more than one game could make
// (frames, events, bytes, a line's length) or has a header other than the one it was made with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/math/Clock.h"
#include "platform/math/Vector.h"

namespace app {

inline constexpr std::string_view kRecordingMagic = "coffee-ar-recording";
inline constexpr int kRecordingFormat = 1;

// The time a seed fixes the clock at (app/scenes/SeasonClock.h): 1 March 2026, 9:00, and the
// seed's millisecond.
inline platform::LocalTime SeededTime(int seed) { return platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, seed); }

// The game's version, as the build gives it ("0.1.0").
std::string_view GameVersion();

// The phone in the simulated room (backends::arsim::SimulatedARWorld's pose).
struct RecordedPhone {
    platform::Vector3 position;  // metres, room space
    float yaw = 0.0f;            // degrees
    float pitch = 0.0f;          // degrees, positive looks down; within +-89
    friend bool operator==(const RecordedPhone&, const RecordedPhone&) = default;
};

struct ScreenSize {
    int width = 0;  // pixels
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// One frame, or (number 0) what stands before the first one.
struct RecordedFrame {
    int64_t number = 0;                         // 1, 2, ...; 0: before the first frame
    float seconds = 0.0f;                       // the frame's unscaled step; 0 before the first
    std::vector<platform::QueuedInput> inputs;  // queued for this frame, in order
    std::optional<RecordedPhone> phone;         // set before the frame, when it changed
    std::optional<ScreenSize> screen;           // when it changed
    std::optional<int64_t> clock;               // the local time read in this frame (ms since epoch)
    friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

struct RecordingHeader {
    std::string version{GameVersion()};  // the game that recorded it
    std::string command = "play";        // play or autoplay
    std::string scene = "Game";          // the game scene
    std::optional<int> seed;             // 0..999 the fixed clock's millisecond; none: the real clock
    ScreenSize screen{1080, 2340};       // at the start
    std::string strategy;                // autoplay's strategy; "" for none
    friend bool operator==(const RecordingHeader&, const RecordingHeader&) = default;
};

struct Recording {
    RecordingHeader header;
    RecordedFrame start;                // number 0
    std::vector<RecordedFrame> frames;  // numbered 1, 2, ... in order
    uint64_t digest = 0;                // the end state (app/play/GameDigest.h)
    friend bool operator==(const Recording&, const Recording&) = default;
};

// The hash of the header line as written, which the end line carries ("header=HEX"): a
// header changed afterwards (another seed or strategy on the same inputs) is refused.
uint64_t HeaderHash(std::string_view line);

// The whole file's text.
std::string FormatRecording(const Recording& recording);

// Reads a recording's text; `file` names it in messages. Throws ConfigError
// "<file>: line <n>: expected <what>, found <text>" (and the like) on anything amiss.
Recording ParseRecording(std::string_view text, const std::string& file);

// Reads and parses the file. Throws ConfigError as above, or when the file cannot be read.
Recording ReadRecording(const std::string& file);

// Writes the file through platform::WriteFileAtomic. false and `error` on failure.
bool WriteRecording(const std::string& file, const Recording& recording, std::string& error);

}  // namespace app
