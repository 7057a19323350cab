#pragma once

// UI events and their dispatch: a component handles an event kind by deriving from its
// handler interface (Button derives from PointerDownHandler, PointerUpHandler and
// PointerClickHandler). Dispatch calls the handlers of one kind that are active and enabled:
//
//   ExecuteEvent            on one object
//   ExecuteEventInSubtree   on an object and every object below it, pre-order (a panel's
//                           whole content: "hide every button of this panel")
//   ExecuteEventUpward      on the nearest object, from the given one up through its
//                           ancestors, that has such a handler (where a touch's events go)
//
// An exception thrown by a handler is written to the console as an error naming the
// component and its object, and dispatch goes on with the next handler, as in the frame loop.
// The same interfaces serve scene objects with a collider (platform/input/Collider.h):
// pointer enter, exit and click over the plant or the room.

#include <exception>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/math/Vector.h"

namespace platform {

struct PointerEventData {
    int pointerId = 0;               // the touch's id (the desktop mouse is touch 0)
    Vector2 position;                // screen pixels, origin bottom-left
    Vector2 delta;                   // movement since the last frame, pixels
    Vector2 pressPosition;           // where the press began
    SceneObject* pressed = nullptr;  // the object that got the press, while it is held
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

namespace detail {
// Writes the failure of a handler on `component` to the console.
void LogHandlerFailure(const Component& component, const char* what);

template <class Handler>
bool IsLiveHandler(const Component& component) {
    return ComponentAs<Handler>(&component) != nullptr && component.IsActiveAndEnabled();
}
}  // namespace detail

// True when `object` has an active, enabled handler of kind Handler.
template <class Handler>
bool HasEventHandler(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (detail::IsLiveHandler<Handler>(object.GetComponentAt(i))) return true;
    }
    return false;
}

// Calls `method` on every active, enabled handler of kind Handler on `object`, in component
// order. Returns whether there was one.
template <class Handler, class Event>
bool ExecuteEvent(SceneObject& object, Event& event, void (Handler::*method)(Event&)) {
    bool any = false;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!detail::IsLiveHandler<Handler>(component)) continue;
        any = true;
        try {
            (ComponentAs<Handler>(&component)->*method)(event);
        } catch (const std::exception& e) {
            detail::LogHandlerFailure(component, e.what());
        }
    }
    return any;
}

// ExecuteEvent on `object`, then on each object below it, pre-order in child order.
template <class Handler, class Event>
void ExecuteEventInSubtree(SceneObject& object, Event& event, void (Handler::*method)(Event&)) {
    ExecuteEvent<Handler>(object, event, method);
    // By index over the live list: a handler that reparents a child must not break the walk.
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        ExecuteEventInSubtree<Handler>(transform.GetChild(i)->Object(), event, method);
    }
}

// The nearest of `object` and its ancestors that has a handler of kind Handler, or nullptr.
template <class Handler>
SceneObject* FindEventHandler(SceneObject& object) {
    for (Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (HasEventHandler<Handler>(t->Object())) return &t->Object();
    }
    return nullptr;
}

// ExecuteEvent on FindEventHandler's object; returns that object, or nullptr.
template <class Handler, class Event>
SceneObject* ExecuteEventUpward(SceneObject& object, Event& event, void (Handler::*method)(Event&)) {
    SceneObject* target = FindEventHandler<Handler>(object);
    if (target) ExecuteEvent<Handler>(*target, event, method);
    return target;
}

}  // namespace platform
