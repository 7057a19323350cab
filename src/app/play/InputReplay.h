#pragma once
// Recording a session's input and playing it back (the file: app/data/InputRecording.h).
//
// What makes a run of the game is its input and the time: the events queued into the
// engine's input (platform::Input::Queue*: the window's mouse, the autopilot's finger), each
// frame's step, the phone's pose in the room, the screen size, and the clock the plant seeds
// from. A recorder sees them all where they enter; a player puts them back frame by frame, so
// the same frames run on the same input and end in the same state. Fed once a frame:
//
//     InputRecorder recorder(header, PhoneOf(world));   // before the scene loads
//     ...load the scene...
//     each frame:  ...queue input, move the phone...
//                  recorder.BeginFrame(seconds, PhoneOf(world));
//                  engine.Step(seconds);
//     Recording recording = recorder.Finish(DigestGame(...));
//
//     InputPlayer player(recording);                    // before the scene loads
//     if (player.StartPhone()) SetPhone(world, *player.StartPhone());
//     ...load the scene...
//     while (!player.Done()) {
//         const RecordedFrame& frame = player.BeginFrame();   // queues its events
//         if (frame.phone) SetPhone(world, *frame.phone);
//         engine.Step(frame.seconds);
//     }
//
// BeginFrame goes right before the step: whatever queues input does so before it, never
// between it and the step. While one of them lives it is the input queue's observer and the
// clock (platform::SetClock); both come back as they were when it goes. The player shuts out
// every event it did not queue itself, so the live mouse of a window cannot change a replay.
// The clock stands still through a frame at the time read as the frame begins; the recorder
// writes it down in the frames in which the game read it.
//
// Drawing changes the scene a little (the interface's layout, the camera's pixel size): a run
// that draws nothing, recorded or replayed, adds app::StandInForDrawing (app/play/GameReplay.h) to
// its engine, so it goes as a drawn one, and a drawn one draws at the screen's size.
//
// A phone script (SimulatedARWorld::PlayScript) moves the phone inside the step, out of the
// recorder's sight: recorded sessions move the phone by setting its pose.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/data/InputRecording.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "platform/math/Clock.h"

namespace app {

// The phone's pose as recorded, and setting it back.
RecordedPhone PhoneOf(const backends::arsim::SimulatedARWorld& world);
void SetPhone(backends::arsim::SimulatedARWorld& world, const RecordedPhone& phone);

// A clock that stands at one time until told otherwise, and notes when it is read.
class FrameClock final : public platform::Clock {
public:
    platform::LocalTime Now() const override {
        read_ = true;
        return now_;
    }
    void Set(platform::LocalTime now) { now_ = now; }
    // Whether Now() was called since the last call of this.
    bool TakeRead() {
        const bool read = read_;
        read_ = false;
        return read;
    }

private:
    platform::LocalTime now_{};
    mutable bool read_ = false;
};

class InputRecorder {
public:
    // Starts watching: `header` as given except its screen, which is the screen's size now;
    // `phone` is where the phone stands before the first frame.
    InputRecorder(RecordingHeader header, const RecordedPhone& phone);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts the next frame, of `seconds`: the events queued since the last call are its
    // events, and the phone's pose and the screen's size are noted when they changed.
    void BeginFrame(float seconds, const RecordedPhone& phone);
    int64_t Frames() const;
    // The recording of every frame begun, with `digest` for its end state.
    Recording Finish(uint64_t digest);

private:
    struct State;
    std::unique_ptr<State> state_;
};

class InputPlayer {
public:
    // Sets the recorded screen size and clock for the scene's load; `recording` must outlive
    // the player.
    explicit InputPlayer(const Recording& recording);
    ~InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    const RecordingHeader& Header() const;
    // Where the phone stood before the first frame, if it was recorded.
    const std::optional<RecordedPhone>& StartPhone() const;
    bool Done() const;
    int64_t FramesPlayed() const;
    // Plays the next frame's input: queues its events, sets the screen's size (every frame,
    // over whatever a window set) and the clock. Returns the frame: its step, and the phone's
    // pose to set when it changed. Not to be called once Done().
    const RecordedFrame& BeginFrame();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
