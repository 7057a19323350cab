/*
 * Delayed calls wait in one list and running coroutines in another until World's frame step runs
 * the passes here. A routine enters through Start, which resumes it at once; later passes resume
 * it again according to what it waits for, and every end goes through Finish, which destroys the
 * frame and marks the entry dead. Component code runs in the middle of these passes and may add,
 * cancel or stop entries, so the passes work by index and erase only once nothing depends on those
 * indices.
 */
#include "platform/detail/Schedule.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/detail/World.h"

namespace platform::detail {
namespace {

Component* ResolveComponent(Handle handle) {
    return static_cast<Component*>(ResolveHandle(handle, SlotKind::Component));
}

}  // namespace

// Coroutine handles do not destroy their frames by themselves, so Clear has to.
Schedule::~Schedule() { Clear(); }

// ---- Delayed calls ---------------------------------------------------------------------------

void Schedule::CallLater(Component& component, const Operation& operation, double dueAt) {
    // Nothing runs here, even if dueAt has already passed; the call waits for the next
    // RunDueCalls. The rising order number keeps calls with equal dueAt in the order they were
    // scheduled.
    calls_.push_back({component.GetHandle(), &operation, dueAt, nextCallOrder_++});
}

void Schedule::Cancel(const Component& component, const std::string_view* name) {
    for (DelayedCall& call : calls_) {
        if (call.component == component.GetHandle() && (name == nullptr || call.operation->name == *name)) {
            // Only the handle is emptied. Erasing the entry would shift the indices that
            // RunDueCalls holds while a call cancels others.
            call.component = {};
        }
    }
}

// A cancelled call has no handle left and so never matches. The same goes for a call that is
// running now, since RunDueCalls empties its handle first.
bool Schedule::IsPending(const Component& component, const std::string_view* name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return call.component == component.GetHandle() && (name == nullptr || call.operation->name == *name);
    });
}

void Schedule::RunDueCalls(double now) {
    dueScratch_.clear();
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].component && calls_[i].dueAt <= now) {
            dueScratch_.push_back(i);
        }
    }
    if (dueScratch_.empty()) {
        return;
    }
    // With dueAt 3, 1, 1 in scheduling order and now at 3, indices 0, 1, 2 are sorted to 1, 2, 0.
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](size_t a, size_t b) {
        const DelayedCall& x = calls_[a];
        const DelayedCall& y = calls_[b];
        return x.dueAt != y.dueAt ? x.dueAt < y.dueAt : x.order < y.order;
    });
    // Calls scheduled by these calls land behind the indices taken here: next frame at the earliest.
    for (size_t index : dueScratch_) {
        // Copied, because the operation may call CallLater and make calls_ reallocate.
        const DelayedCall call = calls_[index];
        if (!call.component) {
            continue;  // cancelled by an earlier call of this pass
        }
        // Emptied before the call runs, so the operation can schedule itself again and the new
        // entry survives the sweep below.
        calls_[index].component = {};
        Component* component = ResolveComponent(call.component);
        if (component == nullptr) {
            continue;  // destroyed: the call is dropped
        }
        world_.Invoke(*component, call.operation->name.c_str(),
                      [&] { call.operation->call(*component, OperationArg{}); });
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return !call.component; });
}

// ---- Routines --------------------------------------------------------------------------------

RoutineId Schedule::Start(Component& component, Routine routine) {
    Routine::HandleType coroutine = routine.Release();
    if (!coroutine) {
        // Ids start at 1, so 0 can stand for no routine.
        return 0;
    }
    const RoutineId id = ++nextRoutineId_;
    // The entry must exist before the first Resume, which finds the routine by index and may
    // finish it on the spot.
    routines_.push_back({coroutine, component.GetHandle(), id});
    component.routineCount_ += 1;
    Resume(routines_.size() - 1);
    return id;
}

bool Schedule::IsRunning(Routine::HandleType coroutine) const {
    // Searches the whole stack, not just its top: a routine that starts another is still executing
    // while the inner one runs.
    return std::find(resuming_.begin(), resuming_.end(), coroutine) != resuming_.end();
}

void Schedule::Stop(Component& component, RoutineId id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& routine = routines_[i];
        if (routine.id == id && routine.component == component.GetHandle() && !routine.dead) {
            if (IsRunning(routine.coroutine)) {
                routine.stopWhenSuspended = true;  // its frame is executing: end it on suspension
            } else {
                Finish(i);
            }
        }
    }
}

void Schedule::StopAll(Component& component) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& routine = routines_[i];
        if (routine.component == component.GetHandle() && !routine.dead) {
            if (IsRunning(routine.coroutine)) {
                // A routine stopping all of its component's routines ends itself only when it next
                // suspends, in Resume; the others end at once.
                routine.stopWhenSuspended = true;
            } else {
                Finish(i);
            }
        }
    }
}

void Schedule::Resume(size_t index) {
    const Routine::HandleType coroutine = routines_[index].coroutine;
    Component* component = ResolveComponent(routines_[index].component);
    if (component == nullptr) {
        // The frame holds a pointer to the destroyed component, so it is ended without being
        // resumed.
        Finish(index);
        return;
    }
    // Reset so that an old wait cannot make a pass resume the routine again; the body sets a new
    // one when it suspends.
    coroutine.promise().wait = RoutineWait::None;
    resuming_.push_back(coroutine);
    // A copy of the handle that is not const: libc++ 13's resumes only so.
    world_.Invoke(*component, "routine", [handle = Routine::HandleType(coroutine)]() mutable {
        handle.resume();
        // Taken out of the promise and rethrown inside the callable, so Invoke meets it like an
        // exception from any other call-in.
        if (std::exception_ptr error = std::exchange(handle.promise().error, nullptr)) {
            std::rethrow_exception(error);
        }
    });
    resuming_.pop_back();
    // routines_ may have grown during the resume; the index still names this routine.
    if (coroutine.done() || routines_[index].stopWhenSuspended) {
        // Reached only after the resume has returned, since a frame cannot be destroyed while it
        // executes.
        Finish(index);
    }
}

void Schedule::Finish(size_t index) {
    RunningRoutine& routine = routines_[index];
    if (routine.dead) {
        return;
    }
    // Set before destroy, because destructors of the frame's locals may stop routines and come
    // back to this entry.
    routine.dead = true;
    routine.coroutine.destroy();
    if (Component* component = ResolveComponent(routine.component)) {
        component->routineCount_ -= 1;
    }
    sweepNeeded_ = true;
}

void Schedule::SweepRoutines() {
    // An outer Resume still relies on its index, so the sweep waits until no routine is being
    // resumed. The flag stays set for the next attempt.
    if (!sweepNeeded_ || !resuming_.empty()) {
        return;
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.dead; });
    sweepNeeded_ = false;
}

void Schedule::ResumeFrameRoutines(int64_t frame, double now) {
    // Routines started during the pass lie beyond this count; Start has already given them their
    // first resume.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) {
            continue;
        }
        const Routine::promise_type& promise = routines_[i].coroutine.promise();
        // A routine that suspended in frame 10 waits at least until frame 11, even if it asked for
        // zero seconds. With resumeAt 2.5 it stays suspended at 2.4 and goes on at 2.6.
        const bool earlierFrame = promise.suspendedInFrame < frame;
        const bool due = (promise.wait == RoutineWait::NextFrame && earlierFrame) ||
                         (promise.wait == RoutineWait::Seconds && earlierFrame && now >= promise.resumeAt);
        if (due) {
            Resume(i);
        }
    }
    SweepRoutines();
}

void Schedule::ResumeEndOfFrameRoutines() {
    const size_t count = routines_.size();
    // Each index is visited once, so a routine that waits for the end of the frame again is
    // resumed next frame, not in this pass.
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].dead && routines_[i].coroutine.promise().wait == RoutineWait::EndOfFrame) {
            Resume(i);
        }
    }
    SweepRoutines();
}

void Schedule::Clear() {
    calls_.clear();
    for (size_t i = 0; i < routines_.size(); ++i) {
        // A routine that is executing now is left alone, as its frame cannot be destroyed under
        // it.
        if (!routines_[i].dead && !IsRunning(routines_[i].coroutine)) {
            Finish(i);
        }
    }
    SweepRoutines();
}

}  // namespace platform::detail
