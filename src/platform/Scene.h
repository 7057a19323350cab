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
