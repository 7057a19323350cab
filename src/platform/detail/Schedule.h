#pragma once

// Delayed calls and routines: the work of components that waits for time or frames.
//
// Both lists hold component handles, not pointers: a delayed call of a destroyed component is
// dropped when its time comes; routines of a component are stopped eagerly when it is
// destroyed or its object becomes inactive, since their frames hold `this`. Entries are
// marked dead in place and swept after each pass, so a call or routine may cancel, stop or
// start others while the pass runs.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Operations.h"
#include "platform/Routine.h"

namespace platform {
class Component;
}

namespace platform::detail {

class World;

class Schedule {
public:
    explicit Schedule(World& world) : world_(world) {}
    ~Schedule();
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    // ---- Delayed calls.
    void CallLater(Component& component, const Operation& operation, double dueAt);
    // Cancels the component's calls; `name` nullptr = all of them.
    void Cancel(const Component& component, const std::string_view* name);
    bool IsPending(const Component& component, const std::string_view* name) const;
    // Runs every call due at `now` (scaled seconds), earliest first, then scheduling order.
    void RunDueCalls(double now);

    // ---- Routines.
    RoutineId Start(Component& component, Routine routine);
    void Stop(Component& component, RoutineId id);
    void StopAll(Component& component);
    // Resumes the routines waiting for the next frame or for seconds elapsed by `now`.
    void ResumeFrameRoutines(int64_t frame, double now);
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrameRoutines();

    // Drops everything (scene load, engine teardown).
    void Clear();

private:
    struct DelayedCall {
        Handle component;            // none = cancelled or done
        const Operation* operation;  // registry entry; addresses are stable
        double dueAt;                // scaled seconds
        uint64_t order;              // scheduling order, breaks ties
    };
    struct RunningRoutine {
        Routine::HandleType coroutine;   // owned; destroyed when the routine ends or stops
        Handle component;                // owner
        RoutineId id;                    // for Stop
        bool dead = false;               // ended or stopped; swept after the pass
        bool stopWhenSuspended = false;  // stopped from inside its own resume
    };

    void Resume(size_t index);
    void Finish(size_t index);
    void SweepRoutines();
    bool IsRunning(Routine::HandleType coroutine) const;

    World& world_;
    std::vector<DelayedCall> calls_;  // in scheduling order
    std::vector<size_t> dueScratch_;  // indices of due calls, reused each frame
    uint64_t nextCallOrder_ = 0;
    std::vector<RunningRoutine> routines_;       // in start order
    std::vector<Routine::HandleType> resuming_;  // stack of routines being resumed now
    RoutineId nextRoutineId_ = 0;
    bool sweepNeeded_ = false;  // a routine died since the last sweep
};

}  // namespace platform::detail
