/*
 * Handles ownership of a coroutine's frame and notes, at each co_await, what the routine waits
 * for. The awaiters only fill in the promise; resuming is left to whoever took the handle through
 * Release, who must also destroy the frame.
 */
#include "platform/Routine.h"

#include "platform/Time.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();  // never started
    }
}

Routine::HandleType Routine::Release() noexcept {
    // Emptied so that the destructor leaves the caller's frame alone.
    HandleType handle = handle_;
    handle_ = {};
    return handle;
}

namespace {

void Wait(Routine::HandleType routine, RoutineWait wait, double resumeAt) {
    Routine::promise_type& promise = routine.promise();
    promise.wait = wait;
    promise.resumeAt = resumeAt;
    // Seconds{0} is due at once by resumeAt; only this tells that it suspended in the current
    // frame.
    promise.suspendedInFrame = Time::FrameCount();
}

}  // namespace

void NextFrame::await_suspend(Routine::HandleType routine) const noexcept {
    Wait(routine, RoutineWait::NextFrame, 0.0);
}

void EndOfFrame::await_suspend(Routine::HandleType routine) const noexcept {
    Wait(routine, RoutineWait::EndOfFrame, 0.0);
}

void Seconds::await_suspend(Routine::HandleType routine) const noexcept {
    Wait(routine, RoutineWait::Seconds, Time::ScaledTimeExact() + static_cast<double>(seconds));
}

}  // namespace platform
