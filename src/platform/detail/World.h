#pragma once

// The world behind platform::Engine: every scene object, the lifecycle of components, the
// frame's lists, clones, destroys and scene loads. Internal to the engine layer.
//
// Walks never hold raw pointers across call-ins: whoever walks takes a snapshot of handles
// first and re-resolves each one, so a call-in may create, destroy, reparent or (de)activate
// anything, and what it destroyed is simply skipped.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/detail/Schedule.h"
#include "platform/detail/TickList.h"

namespace platform::detail {

class RefBase;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the live engine; without one: std::logic_error saying to make an Engine.
    static World& Current(std::string_view caller);
    static World* TryCurrent();
    static void SetCurrent(World* world);

    // ---- Objects (platform/Scene.h).
    SceneObject* CreateObject(std::string name, Transform* parent, bool templateRoot);
    SceneObject* Instantiate(const SceneObject& source, Transform* parent);
    // Room for `objects` more objects and `components` more components in the world's lists,
    // and for clones of trees of up to `largestTree` objects and components (platform::CloneReserve).
    void ReserveForClones(size_t objects, size_t components, size_t largestTree);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    std::vector<SceneObject*> AllObjects(bool includeTemplates) const;
    // Destroys every object with its call-ins and drops the schedule.
    void DestroyAll();

    // ---- Lifecycle notifications from SceneObject, Transform and Component.
    void ComponentAttached(Component& component);
    // `object`'s own flag or parent changed: update the subtree and run the call-ins.
    void ActivityMayHaveChanged(SceneObject& object);
    void EnabledChanged(Component& component);

    // ---- The frame (platform/Engine.h).
    void Step(double unscaledSeconds);
    bool InFrame() const { return inFrame_; }
    int AddHook(Stage stage, std::function<void()> hook);
    void RemoveHook(int token);
    void ClearHooks(Stage stage);

    // ---- Scenes (platform/SceneRegistry.h).
    struct SceneEntry {
        std::string name;               // unique in the build
        std::function<void()> builder;  // makes and wires the scene
    };
    std::vector<SceneEntry>& SceneList() { return scenes_; }
    int ActiveScene() const { return activeScene_; }
    void RequestLoad(int index);

    // ---- Services for the rest of the engine layer.
    Schedule& GetSchedule() { return schedule_; }
    // Runs `call` as `callIn` of `component`, logging whatever it throws.
    template <class F>
    void Invoke(Component& component, const char* callIn, F&& call) {
        callStack_.push_back(&component);
        try {
            call();
        } catch (const std::exception& error) {
            ReportFailure(component, callIn, error.what());
        } catch (...) {
            ReportFailure(component, callIn, "an exception that is not a std::exception");
        }
        callStack_.pop_back();
    }
    void ReportFailure(const Component& component, std::string_view callIn, std::string_view what);
    // The component whose call-in runs now (innermost), or nullptr.
    Component* CurrentComponent() const { return callStack_.empty() ? nullptr : callStack_.back(); }
    // No call-ins while a scene builder runs or a clone is assembled.
    bool DeliveringCallIns() const { return !building_ && cloning_ == 0; }

private:
    struct ObjectEntry {
        uint64_t creationIndex;               // sort key, kept in holes
        std::unique_ptr<SceneObject> object;  // nullptr = hole left by a destroyed object
    };
    struct HookEntry {
        int token;                  // from AddHook
        Stage stage;                // when it runs
        std::function<void()> run;  // empty once removed
    };

    // What one Instantiate collects, kept from clone to clone (one set per nesting level: a
    // call-in delivered to a clone may clone again), so cloning a template allocates no lists.
    struct CloneScratch {
        std::vector<std::pair<Handle, Handle>> map;  // source handle -> clone handle
        std::vector<RefBase*> refs;                  // every Ref the clone constructed
        std::vector<Handle> changed;                 // objects whose activity changed
    };
    CloneScratch& TakeCloneScratch();

    SceneObject& NewObject(std::string name);
    // Copies `source`'s flags, transform, components and (recursively) children into `clone`.
    SceneObject& CloneTree(const SceneObject& source, SceneObject& clone,
                           std::vector<std::pair<Handle, Handle>>& map);
    void LinkChild(Transform& child, Transform* parent);

    // Lifecycle of one component whose object may be live.
    void Activate(Component& component);
    void Deactivate(Component& component);
    // Recomputes cached activity below `root`; appends objects that changed to `changed`.
    void RefreshActivity(SceneObject& root, std::vector<Handle>& changed);
    void DeliverActivity(const std::vector<Handle>& objects);

    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Forget(Component& component);
    void Forget(SceneObject& object);
    void DeleteSubtree(SceneObject& object);
    void RequireNotRunning(const SceneObject& object, std::string_view what) const;
    void RequireNotRunning(const Component& component, std::string_view what) const;

    void RunStarts(size_t count);
    // Destroy was asked for it, its object or an object above it; it goes at the end of the frame.
    bool IsOnItsWayOut(const Component& component) const;
    void WalkTicks(bool afterFrame);
    void RunHooks(Stage stage);
    void RunDestroys();
    void LoadNow(int index);
    void CompactObjects();

    std::vector<ObjectEntry> objects_;    // creation order; owns every object
    size_t objectHoles_ = 0;              // holes in objects_
    uint64_t nextCreationIndex_ = 1;      // shared by objects and components
    TickList ticks_;                      // components that override OnFrame/OnAfterFrame
    std::vector<Handle> startQueue_;      // waiting for OnBeforeFirstFrame, in queue order
    std::vector<Handle> destroyQueue_;    // objects and components for the end of the frame
    std::vector<Handle> destroyScratch_;  // the queue being processed
    std::vector<Component*> callStack_;   // components whose call-in runs now
    Schedule schedule_;                   // delayed calls and routines
    std::deque<HookEntry> hooks_;         // stage hooks in the order added
    int nextHookToken_ = 1;
    std::vector<SceneEntry> scenes_;  // the build
    int activeScene_ = -1;            // index into scenes_, -1 before any load
    int pendingLoad_ = -1;            // requested during this frame, -1 = none
    bool loading_ = false;            // a scene load runs (its builder may not load)
    bool building_ = false;           // a scene builder runs: call-ins wait
    int cloning_ = 0;                 // Instantiate assembling a clone: call-ins wait
    std::vector<std::unique_ptr<CloneScratch>> cloneScratch_;  // by Instantiate nesting level
    size_t cloneDepth_ = 0;                                    // Instantiate calls under way
    // DeliverActivity's list of an object's components, one per nesting level (a call-in it
    // delivers may change activity again), kept from call to call.
    std::vector<std::unique_ptr<std::vector<Handle>>> deliverScratch_;
    size_t deliverDepth_ = 0;
    bool inFrame_ = false;  // Step runs
};

}  // namespace platform::detail
