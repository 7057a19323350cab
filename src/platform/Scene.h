#pragma once

// Making, cloning and destroying scene objects. Free functions, always called qualified
// (platform::Destroy(...)): game classes have members of the same names.
//
// All of them need a live platform::Engine (platform/Engine.h), which owns the objects.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {

// A new, active, empty object, appended to `parent`'s children (nullptr = a root).
SceneObject* CreateObject(std::string name, Transform* parent = nullptr);

// A new template root: outside the active hierarchy, so neither it nor anything made below it
// gets call-ins or ticks. Build the template tree under it, then Instantiate it.
SceneObject* CreateTemplate(std::string name);

// Clones `source`'s tree (a template or a live object): objects with their names, flags and
// local transforms, components with their field values. Refs pointing into the source tree
// are pointed at the matching clones; Refs outside stay. The clone is appended to `parent`
// (nullptr = a root), keeping the source's local values; it is never a template. When it is
// active in the hierarchy its components get OnCreated and OnBecameActive before this returns
// (OnBeforeFirstFrame at the start of the next frame).
SceneObject* Instantiate(const SceneObject& source, Transform* parent = nullptr);

// Clones the object `componentOnSource` sits on and returns the matching component of the clone.
template <class T>
T* Instantiate(const T& componentOnSource, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T>: T must be a component");
    SceneObject* clone = Instantiate(componentOnSource.Object(), parent);
    const SceneObject& source = componentOnSource.Object();
    for (size_t i = 0; i < source.ComponentCount(); ++i) {
        if (&source.GetComponentAt(i) == &componentOnSource) {
            return static_cast<T*>(&clone->GetComponentAt(i));
        }
    }
    return nullptr;  // unreachable: the component is on its own object
}

// Room for clones made later, reserved now: a frame that then clones the templates counted
// here takes the objects, their components and their lists from the engine's block pool
// (platform/detail/BlockPool.h), and the world's lists have room for them, so it makes no heap
// allocation. Add what will be cloned, then Reserve, outside the frames that matter (when the
// scene is built). Asking for more than is then made only costs memory; cloning more than was
// asked for works as before, the pool growing from the heap.
//
//     platform::CloneReserve room;
//     room.Add(*leafTemplate, 4000).AddChildren(64, 200);  // 4000 leaves, on 200 branches
//     room.Reserve();
class CloneReserve {
public:
    // `count` more clones of the tree `source` (a template or a live object) as it is now.
    CloneReserve& Add(const SceneObject& source, size_t count);
    // `count` objects that will get up to `most` children more than they have when cloned (a
    // parent the clones are put under).
    CloneReserve& AddChildren(size_t most, size_t count);
    // Reserves it all. Needs a live platform::Engine.
    void Reserve();

    // Objects and components counted so far.
    size_t Objects() const { return objects_; }
    size_t Components() const { return components_; }

private:
    // Adds one tree's room; returns its objects and components.
    size_t AddTree(const SceneObject& source, size_t count);

    detail::BlockTally tally_;
    size_t objects_ = 0;
    size_t components_ = 0;
    size_t largestTree_ = 0;  // objects and components of the largest tree added
};

// Destroys at the end of the frame (after the render and the end-of-frame routines). Until then
// the object stays where it is, a child of its parent, and its Refs still resolve. The object's
// whole subtree goes with it. nullptr or an object already going: nothing happens.
void Destroy(SceneObject* object);
void Destroy(Component* component);

// Destroys now: the call-ins run, the object leaves its parent and every Ref to it reads as
// none before this returns. Not allowed on an object or component whose own call-in is
// running (std::logic_error; use platform::Destroy for that).
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

// Every object of the world in creation order (templates only if asked for).
std::vector<SceneObject*> AllObjects(bool includeTemplates = false);

}  // namespace platform
