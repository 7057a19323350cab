#pragma once

// Routines: work that waits across frames, written as a C++20 coroutine.
//
//     platform::Routine Fade() {
//         for (int i = 0; i < 10; ++i) {
//             alpha -= 0.1f;
//             co_await platform::NextFrame{};
//         }
//         co_await platform::Seconds{2.0f};     // scaled game time
//         co_await platform::EndOfFrame{};      // after this frame's render
//         Hide();
//     }
//     ...
//     StartRoutine(Fade());
//
// StartRoutine runs the body at once up to its first co_await. Where a routine resumes within
// the frame: NextFrame and Seconds with the delayed calls, after every component's OnFrame;
// EndOfFrame after the render. A routine stops (its frame is destroyed, locals and all) when
// its component's object becomes inactive, when the component is destroyed, on
// StopRoutine/StopAllRoutines, and at a scene load. An exception thrown by a routine is logged
// to the console as an error and ends that routine only.

#include <cstdint>
#include <exception>

#include "platform/compat/Coroutine.h"

namespace platform {

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, Seconds };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;  // what the routine waits for now
        double resumeAt = 0.0;                 // scaled seconds since start, for Seconds
        int64_t suspendedInFrame = 0;          // frame count when it suspended
        std::exception_ptr error;              // thrown by the body, rethrown by the resumer

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using HandleType = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever runs it (the engine); this object is then empty.
    HandleType Release() noexcept;

private:
    explicit Routine(HandleType handle) : handle_(handle) {}
    HandleType handle_;  // owned until Release
};

// Resume in the next frame, after every component's OnFrame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after the render.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resume once this many scaled game seconds have passed (never in the same frame).
struct Seconds {
    float seconds = 0.0f;  // scaled game seconds to wait

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType routine) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine for StopRoutine; 0 = none (the routine ended at once).
using RoutineId = uint64_t;

}  // namespace platform
