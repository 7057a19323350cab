/*
 * Owns the scene objects and takes their components through creation, activity, frames and
 * destruction. Objects and clones first get their data and links; RefreshActivity then works out
 * the activity flags, and DeliverActivity turns the changes into call-ins through Activate and
 * Deactivate. Step runs one frame in a fixed order of hooks, starts, ticks, scheduled work and
 * queued destroys, with a requested scene load near its end. Call-ins may create, destroy or
 * deactivate other objects, so the code mostly keeps handles across them and resolves these again,
 * and lists are compacted only between walks.
 */
#include "platform/detail/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Console.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/detail/RefTracking.h"
#include "platform/effects/ParticleSystem.h"

// Index
//   [SECTION] Current world
//   [SECTION] Objects and clones
//   [SECTION] Lifecycle of components
//   [SECTION] Destroying
//   [SECTION] The frame
//   [SECTION] Scenes

namespace platform::detail {
namespace {

World* g_current = nullptr;  // the live engine's world

SceneObject* ResolveObject(Handle handle) {
    return static_cast<SceneObject*>(ResolveHandle(handle, SlotKind::Object));
}

Component* ResolveComponent(Handle handle) {
    return static_cast<Component*>(ResolveHandle(handle, SlotKind::Component));
}

// Lists the root first, then the subtree of each child in turn. It gives handles, because
// DestroyNow runs call-ins between collecting and using them, and an object may be gone by then.
void CollectSubtree(const SceneObject& root, std::vector<Handle>& out) {
    out.push_back(root.GetHandle());
    for (const Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->Object(), out);
    }
}

// A snapshot in component order, so that call-ins may add or remove components while the caller
// goes through it.
void CollectComponents(const SceneObject& object, std::vector<Handle>& out) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        out.push_back(object.GetComponentAt(i).GetHandle());
    }
}

const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::Input:
            return "Input";
        case Stage::Animation:
            return "Animation";
        case Stage::Render:
            return "Render";
        case Stage::FrameEnd:
            return "FrameEnd";
    }
    return "?";
}

}  // namespace

// ============================================================================================
// [SECTION] Current world
// ============================================================================================

World::World() : schedule_(*this) { callStack_.reserve(64); }

World::~World() = default;

// For callers that cannot work without a world: the exception names the caller and tells how to
// get one. TryCurrent returns null instead.
World& World::Current(std::string_view caller) {
    if (g_current == nullptr) {
        throw std::logic_error(std::string(caller) +
                               " needs a live platform::Engine, which owns the scene objects: make "
                               "one first (in a test, a platform::Engine member of the fixture)");
    }
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

void World::SetCurrent(World* world) { g_current = world; }

// ============================================================================================
// [SECTION] Objects and clones
// ============================================================================================

SceneObject& World::NewObject(std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    // Objects and components draw from the same rising counter. As objects are only ever appended
    // here, objects_ stays sorted by this index, which DeleteSubtree needs for its binary search.
    object->creationIndex_ = nextCreationIndex_++;
    SceneObject& made = *object;
    objects_.push_back({made.creationIndex_, std::move(object)});
    return made;
}

// Appends the child as the last one of its parent, or makes it a root when parent is null. It does
// not take the child out of a former parent's list, so the child must be unlinked when it comes
// here.
void World::LinkChild(Transform& child, Transform* parent) {
    child.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&child);
    }
    child.MarkWorldDirty();
}

SceneObject* World::CreateObject(std::string name, Transform* parent, bool templateRoot) {
    SceneObject& object = NewObject(std::move(name));
    object.isTemplateRoot_ = templateRoot;
    LinkChild(object.transform_, parent);
    // A template root is inactive whatever its parent is, which makes everything below it inactive
    // too. Activate then returns early for those components, so templates get no call-ins.
    object.activeInHierarchy_ = !templateRoot && (parent == nullptr || parent->Object().activeInHierarchy_);
    return &object;
}

// Gives each nesting level of Instantiate its own lists. A call-in delivered at the end of one
// clone may instantiate again while the outer clone's changed list is still being walked: the
// outer one uses slot 0, the inner one slot 1. The slots are held by pointer, so adding one does
// not move those in use.
World::CloneScratch& World::TakeCloneScratch() {
    if (cloneDepth_ == cloneScratch_.size()) {
        cloneScratch_.push_back(std::make_unique<CloneScratch>());
    }
    CloneScratch& scratch = *cloneScratch_[cloneDepth_];
    scratch.map.clear();
    scratch.refs.clear();
    scratch.changed.clear();
    return scratch;
}

SceneObject* World::Instantiate(const SceneObject& source, Transform* parent) {
    CloneScratch& scratch = TakeCloneScratch();
    // Raised until the function is left, also by an exception, so that clones made during the
    // delivery below take the next slot.
    ++cloneDepth_;
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{cloneDepth_};
    std::vector<std::pair<Handle, Handle>>& map = scratch.map;
    std::vector<RefBase*>& refs = scratch.refs;
    SceneObject* clone = nullptr;
    ++cloning_;
    try {
        // The scope ends with the try block, before any call-in is delivered, so Refs constructed
        // later by call-ins do not land in this clone's list.
        RefFixupScope scope(refs);
        clone = &NewObject(source.name_);
        CloneTree(source, *clone, map);
    } catch (...) {
        // A copy constructor that threw may have left its component named as the one under
        // construction, since attaching would have cleared it. Without this, the next Ref
        // constructed elsewhere would take it as owner.
        SetConstructingComponent({});
        if (clone != nullptr) {
            DestroyNow(*clone);  // nothing was delivered, so no call-ins run
        }
        --cloning_;
        throw;
    }
    --cloning_;

    // Point the clone's Refs into the clone where their targets were cloned.
    auto byIndex = [](const std::pair<Handle, Handle>& a, const std::pair<Handle, Handle>& b) {
        return a.first.index < b.first.index;
    };
    // Sorted by slot index so that each Ref is found by binary search instead of a scan through
    // the whole map.
    std::sort(map.begin(), map.end(), byIndex);
    for (RefBase* ref : refs) {
        const std::pair<Handle, Handle> key{ref->target_, {}};
        auto found = std::lower_bound(map.begin(), map.end(), key, byIndex);
        // The search matches only the slot index, so the whole handle is compared before the
        // target is replaced. Refs to things outside the source tree are not in the map and keep
        // their target, shared with the original.
        if (found != map.end() && found->first == ref->target_) {
            ref->target_ = found->second;
        }
    }

    // Linked only after copying. If parent lies inside the source tree, CloneTree would otherwise
    // meet the unfinished clone among the children it copies.
    LinkChild(clone->transform_, parent);
    std::vector<Handle>& changed = scratch.changed;
    RefreshActivity(*clone, changed);
    // While call-ins are held back, as when a scene builder runs, only the flags are set; LoadNow
    // activates the components once the scene is complete.
    if (DeliveringCallIns()) {
        DeliverActivity(changed);
    }
    return clone;
}

SceneObject& World::CloneTree(const SceneObject& source, SceneObject& clone,
                              std::vector<std::pair<Handle, Handle>>& map) {
    clone.activeSelf_ = source.activeSelf_;
    clone.layer_ = source.layer_;
    clone.isStatic_ = source.isStatic_;
    clone.transform_.localPosition_ = source.transform_.LocalPosition();  // worked out if marked
    clone.transform_.localRotation_ = source.transform_.localRotation_;
    clone.transform_.localScale_ = source.transform_.localScale_;
    // Objects and components both go into the map, so that Refs to either kind can be pointed into
    // the clone.
    map.push_back({source.handle_, clone.handle_});
    // Lists of the size they will have, in one pool block each.
    clone.components_.reserve(source.components_.size());
    clone.transform_.children_.reserve(source.transform_.children_.size());

    for (const auto& component : source.components_) {
        // Clone runs the copy constructor, and the Refs copied in it join the fix-up list of the
        // scope opened in Instantiate.
        std::unique_ptr<Component> copy = component->Clone();
        map.push_back({component->handle_, copy->handle_});
        clone.Attach(std::move(copy));
    }
    for (const Transform* child : source.transform_.children_) {
        // Made while iterating over the source's children, which stay unchanged because the new
        // child is linked under the clone.
        SceneObject& childClone = NewObject(child->Object().name_);
        LinkChild(childClone.transform_, &clone.transform_);
        CloneTree(child->Object(), childClone, map);
    }
    return clone;
}

void World::ReserveForClones(size_t objects, size_t components, size_t largestTree) {
    objects_.reserve(objects_.size() + objects);
    // A component may need a place in the tick list and one in the start queue, so both get room
    // for the full number.
    ticks_.Reserve(components);
    startQueue_.reserve(startQueue_.size() + components);
    // An Instantiate outside any other: its lists, and the activity delivery's.
    if (cloneScratch_.empty()) {
        cloneScratch_.push_back(std::make_unique<CloneScratch>());
    }
    CloneScratch& scratch = *cloneScratch_.front();
    // The map takes one pair per object and one per component, so largestTree has to count both if
    // the map is not to grow.
    scratch.map.reserve(largestTree);
    scratch.refs.reserve(4 * largestTree);  // a few Refs per component
    scratch.changed.reserve(largestTree);
    if (deliverScratch_.empty()) {
        deliverScratch_.push_back(std::make_unique<std::vector<Handle>>());
    }
    deliverScratch_.front()->reserve(largestTree);
}

std::vector<SceneObject*> World::AllObjects(bool includeTemplates) const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (const ObjectEntry& entry : objects_) {
        // Destroyed objects leave empty entries until CompactObjects runs, so these are skipped.
        if (entry.object != nullptr && (includeTemplates || !entry.object->IsTemplate())) {
            all.push_back(entry.object.get());
        }
    }
    return all;
}

// ============================================================================================
// [SECTION] Lifecycle of components
// ============================================================================================

void World::ComponentAttached(Component& component) {
    // Numbered when attached, not when created, so ticks follow the order in which components
    // joined their objects.
    component.creationIndex_ = nextCreationIndex_++;
    Activate(component);
}

// Brings a component as far along as its state allows: created once, then active, then queued for
// its first frame. Each step is guarded by its own flag, so calling this again on a component that
// is already live does nothing, and callers need not check first.
void World::Activate(Component& component) {
    SceneObject& object = *component.object_;
    if (!object.activeInHierarchy_ || !DeliveringCallIns()) {
        return;
    }
    // The component cannot be deleted under us: DestroyImmediate refuses a component (or
    // object) whose call-in runs, and scene loads wait while any call-in runs.
    if (!component.created_) {
        // Set before the call-in, so that an OnCreated that switches the component off and on does
        // not get a second OnCreated.
        component.created_ = true;
        const TickMask mask = component.TickCallIns();
        if (mask.frame || mask.afterFrame) {
            ticks_.Add(component, component.creationIndex_, mask.frame, mask.afterFrame);
            component.ticked_ = true;
        }
        Invoke(component, "OnCreated", [&component] { component.OnCreated(); });
    }
    // OnCreated may have disabled the component or deactivated its object.
    if (component.enabled_ && !component.active_ && object.activeInHierarchy_) {
        // Set before the call-in as well. If OnBecameActive disables the component, Deactivate
        // sees it as active and sends the matching OnBecameInactive.
        component.active_ = true;
        Invoke(component, "OnBecameActive", [&component] { component.OnBecameActive(); });
    }
    // OnBecameActive may have deactivated the component, hence the new look at active_.
    // startQueued_ keeps it from being queued twice when it is switched off and on before its
    // first frame.
    if (component.active_ && !component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(component.handle_);
    }
}

// Sends OnBecameInactive only to a component that got OnBecameActive, so the two always pair up.
// Routines are not stopped here: they go on in a disabled component and end when its object
// becomes inactive or is destroyed.
void World::Deactivate(Component& component) {
    if (!component.active_) {
        return;
    }
    component.active_ = false;
    Invoke(component, "OnBecameInactive", [&component] { component.OnBecameInactive(); });
}

void World::EnabledChanged(Component& component) {
    if (component.enabled_) {
        Activate(component);
    } else {
        Deactivate(component);
    }
}

// Only sets flags and notes the objects whose state changed, parents before children. No call-in
// runs during the walk, so the first one delivered afterwards finds the whole subtree up to date.
void World::RefreshActivity(SceneObject& root, std::vector<Handle>& changed) {
    const Transform* parent = root.transform_.parent_;
    const bool active = root.activeSelf_ && !root.isTemplateRoot_ &&
                        (parent == nullptr || parent->Object().activeInHierarchy_);
    if (active == root.activeInHierarchy_) {
        return;  // the subtree below depends only on this, so it is unchanged too
    }
    root.activeInHierarchy_ = active;
    changed.push_back(root.handle_);
    for (Transform* child : root.transform_.children_) {
        RefreshActivity(child->Object(), changed);
    }
}

void World::DeliverActivity(const std::vector<Handle>& objects) {
    // Each nested delivery has its own list, because a call-in that activates another object comes
    // back here while the outer loop is still walking its list.
    if (deliverDepth_ == deliverScratch_.size()) {
        deliverScratch_.push_back(std::make_unique<std::vector<Handle>>());
    }
    std::vector<Handle>& components = *deliverScratch_[deliverDepth_];
    ++deliverDepth_;
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{deliverDepth_};
    for (Handle handle : objects) {
        SceneObject* object = ResolveObject(handle);
        if (object == nullptr) {
            continue;
        }
        components.clear();
        CollectComponents(*object, components);
        for (Handle componentHandle : components) {
            Component* component = ResolveComponent(componentHandle);
            // An earlier call-in may have destroyed this component.
            if (component == nullptr || component->object_ != object) {
                continue;
            }
            // Uses the state as it is now, not as it was when the list was made. If an earlier
            // call-in has switched the object back, Activate and Deactivate see from their flags
            // what is left to do.
            if (object->activeInHierarchy_) {
                Activate(*component);
            } else {
                Deactivate(*component);
                // Covers components that were disabled but still had routines running, for which
                // Deactivate returns early.
                if (component->routineCount_ > 0) {
                    schedule_.StopAll(*component);
                }
            }
        }
    }
}

void World::ActivityMayHaveChanged(SceneObject& object) {
    std::vector<Handle> changed;
    RefreshActivity(object, changed);
    // When call-ins are held back the flags are still updated, so a scene builder can read the
    // right activity.
    if (!changed.empty() && DeliveringCallIns()) {
        DeliverActivity(changed);
    }
}

// ============================================================================================
// [SECTION] Destroying
// ============================================================================================

void World::Destroy(SceneObject& object) {
    // Queues the object once; it stays usable until RunDestroys at the end of the frame. Only this
    // object is marked, not its children, which is why IsOnItsWayOut looks upwards.
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.handle_);
}

void World::Destroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    destroyQueue_.push_back(component.handle_);
}

// Looks through every component whose call-in is on the stack, not just the innermost one.
// Deleting the tree would free a component whose method has yet to return.
void World::RequireNotRunning(const SceneObject& object, std::string_view what) const {
    for (const Component* running : callStack_) {
        if (running->object_->transform_.IsChildOf(object.transform_)) {
            throw std::logic_error(std::string(what) + ": '" + object.Path() + "' cannot go now, because " +
                                   std::string(running->TypeName()) + " on '" + running->object_->Path() +
                                   "' is inside one of its call-ins. Use platform::Destroy(...) to "
                                   "destroy it at the end of the frame.");
        }
    }
}

// Concerns only the component itself: a call-in may remove another component of the same object at
// once.
void World::RequireNotRunning(const Component& component, std::string_view what) const {
    for (const Component* running : callStack_) {
        if (running == &component) {
            throw std::logic_error(std::string(what) + ": " + std::string(component.TypeName()) + " on '" +
                                   component.object_->Path() +
                                   "' cannot go now, because it is inside one of its own call-ins. "
                                   "Use platform::Destroy(...) to destroy it at the end of the frame.");
        }
    }
}

void World::DestroyImmediate(SceneObject& object) {
    RequireNotRunning(object, "platform::DestroyImmediate");
    DestroyNow(object);
}

void World::DestroyImmediate(Component& component) {
    RequireNotRunning(component, "platform::DestroyImmediate");
    DestroyNow(component);
}

void World::DestroyNow(SceneObject& root) {
    std::vector<Handle> subtree;
    CollectSubtree(root, subtree);
    std::vector<Handle> components;
    for (Handle handle : subtree) {
        SceneObject* object = ResolveObject(handle);
        object->destroyRequested_ = true;
        // Cleared in the whole subtree before any call-in, so that a component enabled from
        // OnBecameInactive or OnDestroyed is not activated again by Activate.
        object->activeInHierarchy_ = false;
        CollectComponents(*object, components);
    }
    // Everything leaves the active hierarchy first, then everything is destroyed.
    for (Handle handle : components) {
        if (Component* component = ResolveComponent(handle)) {
            Deactivate(*component);
            if (component->routineCount_ > 0) {
                schedule_.StopAll(*component);
            }
        }
    }
    for (Handle handle : components) {
        Component* component = ResolveComponent(handle);
        // A component that never became live got no OnCreated and so gets no OnDestroyed either.
        // This is how a failed clone can be removed silently.
        if (component != nullptr && component->created_) {
            component->created_ = false;  // so a second destroy of the same one stays silent
            Invoke(*component, "OnDestroyed", [component] { component->OnDestroyed(); });
        }
    }
    // Resolved again, since the call-ins above may already have removed the root. Unlinking comes
    // first, so the parent keeps no pointer to a deleted child.
    if (SceneObject* object = ResolveObject(subtree.front())) {
        object->transform_.Unlink();
        DeleteSubtree(*object);
    }
}

void World::DestroyNow(Component& component) {
    component.destroyRequested_ = true;
    // Taken before the call-ins, because afterwards the reference may no longer be valid and only
    // the handle can tell.
    const Handle handle = component.handle_;
    Deactivate(component);
    if (component.routineCount_ > 0) {
        schedule_.StopAll(component);
    }
    if (component.created_) {
        component.created_ = false;
        Invoke(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
    }
    if (ResolveComponent(handle) == nullptr) {
        return;  // its object went in one of those call-ins
    }
    // The tick list holds a raw pointer to the component, so it must let go before the erase below
    // deletes it.
    Forget(component);
    auto& list = component.object_->components_;
    std::erase_if(list, [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::Forget(Component& component) {
    // ticked_ is set only for components that were added to the tick list, which saves the search
    // for all others.
    if (component.ticked_) {
        ticks_.Remove(component, component.creationIndex_);
        component.ticked_ = false;
    }
    if (component.routineCount_ > 0) {
        schedule_.StopAll(component);
    }
    // Start queue and delayed calls hold handles and skip it once its handle is released.
}

// Deletes children before their parent and runs no call-ins; DestroyNow has delivered those
// already.
void World::DeleteSubtree(SceneObject& object) {
    auto& children = object.transform_.children_;
    while (!children.empty()) {
        // The child is taken out of the list and loses its parent before it is deleted, so neither
        // side is left with a pointer to the other.
        Transform* child = children.back();
        children.pop_back();
        child->parent_ = nullptr;
        DeleteSubtree(child->Object());
    }
    for (auto& component : object.components_) {
        Forget(*component);
    }
    auto entry =
        std::lower_bound(objects_.begin(), objects_.end(), object.creationIndex_,
                         [](const ObjectEntry& e, uint64_t index) { return e.creationIndex < index; });
    if (entry != objects_.end() && entry->object.get() == &object) {
        // Frees the object but leaves its entry in place, because LoadNow walks objects_ by index
        // while call-ins may destroy objects. CompactObjects removes the empty entries later.
        entry->object.reset();
        ++objectHoles_;
    }
}

void World::DestroyAll() {
    if (!callStack_.empty()) {
        throw std::logic_error(
            "the world cannot be cleared from inside a call-in; request a scene "
            "load (platform::Scenes::Load) instead");
    }
    std::vector<Handle> roots;
    // Call-ins may make new objects while the old ones go; keep going until none is left.
    for (int pass = 0; pass < 16; ++pass) {
        // Roots are gathered as handles first, since the call-ins of DestroyNow may append to
        // objects_ and one root may destroy another.
        roots.clear();
        for (const ObjectEntry& entry : objects_) {
            if (entry.object != nullptr && entry.object->transform_.parent_ == nullptr) {
                roots.push_back(entry.object->handle_);
            }
        }
        if (roots.empty()) {
            break;
        }
        for (Handle handle : roots) {
            if (SceneObject* object = ResolveObject(handle)) {
                DestroyNow(*object);
            }
        }
    }
    // What call-ins scheduled or queued during the passes belongs to the old world and must not
    // reach the next scene.
    schedule_.Clear();
    startQueue_.clear();
    destroyQueue_.clear();
    // Merged first, as Compact needs a moment when no walk is under way and the next scene then
    // begins with an empty pending list.
    ticks_.Merge();
    ticks_.Compact();
    CompactObjects();
}

void World::RunDestroys() {
    while (!destroyQueue_.empty()) {
        // Destroys requested by call-ins of this round go into the emptied queue and are handled
        // by the next turn of the outer loop, still in this frame.
        destroyScratch_.swap(destroyQueue_);
        for (Handle handle : destroyScratch_) {
            // The queue mixes objects and components; the handle resolves as one kind or the
            // other. If something else has already destroyed it, neither resolves and it is
            // skipped.
            if (SceneObject* object = ResolveObject(handle)) {
                DestroyNow(*object);
            } else if (Component* component = ResolveComponent(handle)) {
                DestroyNow(*component);
            }
        }
        destroyScratch_.clear();
    }
}

void World::CompactObjects() {
    if (objectHoles_ == 0) {
        return;
    }
    std::erase_if(objects_, [](const ObjectEntry& e) { return e.object == nullptr; });
    objectHoles_ = 0;
}

// ============================================================================================
// [SECTION] The frame
// ============================================================================================

void World::ReportFailure(const Component& component, std::string_view callIn, std::string_view what) {
    // Builds a line such as "Mover.OnFrame on 'Root/Arm' failed: out of range". A component
    // without an object has no path to show, hence the check below.
    std::string line(component.TypeName());
    line += '.';
    line += callIn;
    line += " on '";
    line += component.HasObject() ? component.Object().Path() : std::string("(no object)");
    line += "' failed: ";
    line += what;
    Console::LogError(line);
}

void World::Step(double unscaledSeconds) {
    if (inFrame_) {
        throw std::logic_error(
            "Engine::Step was called while a frame runs (from a call-in or a "
            "stage hook); let the frame end and step again from the loop");
    }
    if (!callStack_.empty()) {
        throw std::logic_error("Engine::Step was called from inside a call-in; step from the loop");
    }
    // Clears the flag on an exception too, for example from a scene builder; otherwise each later
    // Step would throw.
    struct FrameScope {
        bool& flag;
        ~FrameScope() { flag = false; }
    } scope{inFrame_};
    inFrame_ = true;

    const size_t startsBefore = startQueue_.size();  // later ones start next frame
    AdvanceTime(unscaledSeconds);
    RunHooks(Stage::Input);
    // Starts run before the ticks, so a component created during frame 7 gets OnBeforeFirstFrame
    // in frame 8 and its first OnFrame right after it.
    RunStarts(startsBefore);
    WalkTicks(false);
    schedule_.RunDueCalls(Time::ScaledTimeExact());
    schedule_.ResumeFrameRoutines(Time::FrameCount(), Time::ScaledTimeExact());
    AdvanceAnimators();         // platform/anim: their events fire here
    SimulateParticleSystems();  // platform/effects
    RunHooks(Stage::Animation);
    // Comes after routines, animators and the Animation hooks, so OnAfterFrame sees the results of
    // all of these.
    WalkTicks(true);
    RunHooks(Stage::Render);
    schedule_.ResumeEndOfFrameRoutines();
    // Destroys run after the last routines and before compaction, so the holes they leave are
    // removed in the same frame.
    RunDestroys();
    ticks_.Compact();
    CompactObjects();
    if (pendingLoad_ >= 0) {
        // Reset before loading, so that a load requested by the new scene's call-ins is kept and
        // runs at the end of the next frame.
        const int index = std::exchange(pendingLoad_, -1);
        LoadNow(index);
    }
    RunHooks(Stage::FrameEnd);
    // Hooks removed during the frame were only emptied, because RunHooks visits them by index.
    std::erase_if(hooks_, [](const HookEntry& h) { return !h.run; });
}

bool World::IsOnItsWayOut(const Component& component) const {
    if (component.destroyRequested_) {
        return true;
    }
    // Destroy marks only the object it was given, so a request further up is found by walking to
    // the root.
    for (const Transform* t = &component.Object().GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->Object().destroyRequested_) {
            return true;
        }
    }
    return false;
}

// Starts the first count entries of the queue and leaves those added meanwhile. With 3 waiting at
// the start of the frame and 2 more queued by an Input hook, 3 are handled and 2 stay for the next
// frame.
void World::RunStarts(size_t count) {
    count = std::min(count, startQueue_.size());
    for (size_t i = 0; i < count; ++i) {
        Component* component = ResolveComponent(startQueue_[i]);
        if (component == nullptr || !component->startQueued_) {
            continue;
        }
        // Cleared even if the component does not start now, so that Activate can queue it again
        // when it becomes active later.
        component->startQueued_ = false;
        // Not active any more: it starts when it becomes active again. Already on its way out
        // (destroyed before its first frame, itself or an object above it): it never starts, so
        // a plant reset between frames leaves the old plant's pending leaves unstarted.
        if (component->active_ && !component->started_ && !IsOnItsWayOut(*component)) {
            component->started_ = true;
            Invoke(*component, "OnBeforeFirstFrame", [component] { component->OnBeforeFirstFrame(); });
        }
    }
    // Erased after the loop, since the start call-ins may append to the queue while it runs.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void World::WalkTicks(bool afterFrame) {
    ticks_.Merge();
    // Nothing moves in the list during the walk (see TickList.h); re-read each entry anyway,
    // since a call-in may leave a hole at any index.
    const std::vector<TickEntry>& entries = ticks_.Entries();
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        const TickEntry& entry = entries[i];
        Component* component = entry.component;
        // A listed component is passed over until it has had OnBeforeFirstFrame, and whenever it
        // is inactive at this moment, even if a call-in earlier in this walk made it so.
        if (component == nullptr || !component->started_ || !component->active_) {
            continue;
        }
        if (afterFrame) {
            if (entry.afterFrame) {
                Invoke(*component, "OnAfterFrame", [component] { component->OnAfterFrame(); });
            }
        } else if (entry.frame) {
            Invoke(*component, "OnFrame", [component] { component->OnFrame(); });
        }
    }
}

int World::AddHook(Stage stage, std::function<void()> hook) {
    const int token = nextHookToken_++;
    hooks_.push_back({token, stage, std::move(hook)});
    return token;
}

void World::RemoveHook(int token) {
    for (HookEntry& hook : hooks_) {
        if (hook.token == token) {
            hook.run = nullptr;  // swept at the end of the frame
        }
    }
    // Outside a frame no RunHooks loop is counting on the indices, so the emptied entries can go
    // at once.
    if (!inFrame_) {
        std::erase_if(hooks_, [](const HookEntry& h) { return !h.run; });
    }
}

void World::ClearHooks(Stage stage) {
    for (HookEntry& hook : hooks_) {
        if (hook.stage == stage) {
            hook.run = nullptr;
        }
    }
    if (!inFrame_) {
        std::erase_if(hooks_, [](const HookEntry& h) { return !h.run; });
    }
}

void World::RunHooks(Stage stage) {
    // A hook may add hooks (std::deque keeps the running one in place); they run from the
    // next frame on, since only the hooks present now are visited.
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].stage != stage || !hooks_[i].run) {
            continue;
        }
        // Caught for each hook, so that one failing hook stops neither the others nor the frame.
        try {
            hooks_[i].run();
        } catch (const std::exception& error) {
            Console::LogError(std::string("Engine: a ") + StageName(stage) +
                              " stage hook failed: " + error.what());
        } catch (...) {
            Console::LogError(std::string("Engine: a ") + StageName(stage) +
                              " stage hook failed with an exception that is not a std::exception");
        }
    }
}

// ============================================================================================
// [SECTION] Scenes
// ============================================================================================

void World::RequestLoad(int index) {
    // Loading destroys all objects, which must not happen under a walk or a running call-in. The
    // request then waits for the end of the current frame, or of the next one if no frame is
    // running.
    if (inFrame_ || !callStack_.empty()) {
        pendingLoad_ = index;  // the last request of the frame wins
        return;
    }
    LoadNow(index);
}

void World::LoadNow(int index) {
    if (loading_) {
        throw std::logic_error(
            "platform::Scenes::Load: a scene builder may not load a scene; "
            "load it from a call-in after the scene has started");
    }
    struct LoadScope {
        bool& flag;
        ~LoadScope() { flag = false; }
    } scope{loading_};
    loading_ = true;

    DestroyAll();
    activeScene_ = index;
    MarkSceneLoaded();
    // Holds back the call-ins while the builder runs, so that no component is created into a
    // half-built scene.
    building_ = true;
    try {
        scenes_.at(static_cast<size_t>(index)).builder();
    } catch (...) {
        // Reset on this path too, since otherwise later objects would get no call-ins.
        building_ = false;
        throw;
    }
    building_ = false;

    // The whole scene exists and is wired: now the call-ins, object by object.
    std::vector<Handle> components;
    // The size is read again each time, so objects made by these call-ins are visited as well.
    // Activate finds them live already and does nothing more.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* object = objects_[i].object.get();
        if (object == nullptr || !object->activeInHierarchy_) {
            continue;
        }
        components.clear();
        CollectComponents(*object, components);
        for (Handle handle : components) {
            // An earlier call-in may have destroyed the component since the list was made.
            if (Component* component = ResolveComponent(handle)) {
                Activate(*component);
            }
        }
    }
}

}  // namespace platform::detail
