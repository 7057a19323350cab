#pragma once

// The engine: owns the world of scene objects and runs frames.
//
// One frame (Step), in this order:
//   1. the Input stage hooks    input and AR backends update; their events fire
//   2. pending OnBeforeFirstFrame calls, in the order the components became active
//   3. OnFrame of every active ticking component, in creation order
//   4. delayed calls whose time has come; routines waiting for the next frame or seconds
//   5. animators (platform/anim; their events fire), particle systems (platform/effects),
//      then the Animation stage hooks
//   6. OnAfterFrame of every active ticking component, in creation order
//   7. the Render stage hooks
//   8. routines waiting for the end of the frame
//   9. deferred destroys (platform::Destroy)
//  10. a requested scene load (platform::Scenes::Load)
//  11. the FrameEnd stage hooks (present, pacing, screen capture bookkeeping)
//
// Backends plug in through stage hooks, so the core never knows about windows, GL or AR.
//
// Only one Engine lives at a time; constructing one starts from a clean world, default time
// and an empty scene registry, so tests make one per fixture:
//
//     class MyTest : public ::testing::Test {
//         std::vector<std::string> calls;  // declared before the engine: probes write to it
//         platform::Engine engine;         //   until the engine's teardown call-ins are done
//     };
//
// Destroying the Engine destroys every object with its call-ins (like a scene unload).

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

namespace detail {
class World;
}

enum class Stage {
    Input,      // before anything else in the frame
    Animation,  // after delayed calls and routines, before OnAfterFrame
    Render,     // after OnAfterFrame, before the end-of-frame routines
    FrameEnd,   // last, after destroys and a scene load
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or nullptr.
    static Engine* Current();

    // One whole frame lasting 1 / Time::TargetFrameRate() unscaled seconds (headless).
    void Step();
    // One whole frame lasting `unscaledSeconds` (a real-time loop measures it).
    void Step(float unscaledSeconds);
    void RunFrames(int count);
    // True while Step is running (call-ins of a frame are executing).
    bool InFrame() const;

    // Adds a hook; hooks of one stage run in the order they were added. Returns a token for
    // RemoveStageHook. An exception from a hook is logged like one from a call-in.
    int AddStageHook(Stage stage, std::function<void()> hook);
    void RemoveStageHook(int token);
    // Replaces every hook of `stage` by this one.
    void SetStageHook(Stage stage, std::function<void()> hook);

    // Destroys every object (with call-ins), drops delayed calls and routines, resets time and
    // the scene registry: the state of a new Engine. Not allowed during a frame.
    void Reset();

    detail::World& GetWorld() { return *world_; }

private:
    std::unique_ptr<detail::World> world_;  // every object, the frame lists, the schedule
};

}  // namespace platform
