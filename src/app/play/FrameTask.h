#pragma once
// Play that runs a frame at a time. A FrameTask is a coroutine that steps the game through a
// FrameDriver and pauses after every frame it stepped; a FrameRunner advances it one frame at
// a time, so its caller decides how many frames run before it looks at the game (a page draws
// the latest of them on each of the browser's animation frames; a command runs them all).
//
//     FrameTask TapAt(FrameDriver& finger, platform::Vector2 at) {
//         finger.Press(at);
//         if (const bool ok = co_await NextFrame(finger); !ok) co_return false;
//         finger.Release();
//         co_return co_await NextFrame(finger);
//     }
//
// A task's result is true when it did what it was for, false when it stopped (a frame the
// driver refused, a wait that ran out). A task awaits another (`co_await GrowingTo(0.54f)`);
// the awaited one runs then, each of its frames a pause of the whole chain. Tasks start only
// when awaited or run, so a task made and never awaited does nothing. An exception a task
// throws comes out of the co_await that awaited it, and out of FrameRunner::Advance at the top.
//
// GCC 12 builds a co_await that is itself an if's condition wrongly (the awaiting frame is
// corrupted): take the result first, `if (const bool ok = co_await NextFrame(driver); !ok)`.
//
// The runner keeps the chain of awaiting tasks itself (innermost last) and resumes the
// innermost each time, so no task resumes another on its own stack.

#include <exception>
#include <vector>

#include "platform/compat/Coroutine.h"
#include "platform/math/Vector.h"

namespace app {

// What play's finger and frames go through.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Touch 0 goes down at `at` (screen pixels) in the next frame.
    virtual void Press(platform::Vector2 at) = 0;
    // Touch 0 comes up where it is in the next frame.
    virtual void Release() = 0;
    // Runs one frame; false when no more frames may run (the driver's budget is spent).
    virtual bool Frame() = 0;
};

class FrameRunner;

class [[nodiscard]] FrameTask {
public:
    struct promise_type {
        FrameRunner* runner = nullptr;
        bool result = false;
        std::exception_ptr error;

        FrameTask get_return_object() {
            return FrameTask(platform::coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        platform::coro::suspend_always initial_suspend() noexcept { return {}; }
        platform::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_value(bool value) noexcept { result = value; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = platform::coro::coroutine_handle<promise_type>;

    FrameTask(FrameTask&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    FrameTask& operator=(FrameTask&& other) noexcept;
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask();

    // ---- Awaited by another task: runs this one to its end, then gives its result.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle awaiting);
    bool await_resume() const;

private:
    friend class FrameRunner;
    explicit FrameTask(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Runs one frame through `driver`, then pauses the task until the runner advances it again;
// gives the frame's result (false: the driver ran no frame more, and the task goes on at once).
class NextFrame {
public:
    explicit NextFrame(FrameDriver& driver) : driver_(driver) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(FrameTask::Handle task);
    bool await_resume() const noexcept { return stepped_; }

private:
    FrameDriver& driver_;
    bool stepped_ = false;
};

// Advances one task and the tasks it awaits, a frame at a time.
class FrameRunner {
public:
    explicit FrameRunner(FrameTask task);
    FrameRunner(const FrameRunner&) = delete;
    FrameRunner& operator=(const FrameRunner&) = delete;

    // Runs the task until it has stepped one more frame (true) or has ended (false, and no
    // frame more is stepped). Rethrows what the task threw.
    bool Advance();
    // Advances to the end; the task's result.
    bool RunToEnd();
    bool Ended() const { return chain_.empty(); }
    // The task's result, once it has ended.
    bool Result() const { return task_.handle_.promise().result; }

private:
    friend class FrameTask;
    friend class NextFrame;
    FrameTask task_;
    std::vector<platform::coro::coroutine_handle<>> chain_;  // the awaiting tasks, innermost last
    bool stepped_ = false;                                   // a frame was stepped in this Advance
};

// Runs `task` to its end at once: every frame in a row, as a blocking call.
bool RunToEnd(FrameTask task);

}  // namespace app
