#pragma once

// The walk over every UI element in draw order (see platform/ui/Ui.h) with what the canvas
// groups above each element say: the renderer draws along it, touches are hit-tested along it.

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/math/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

class Graphic;

// What the groups on an element and its ancestors (up to its canvas) make of it.
struct UiGroupState {
    const Canvas* canvas = nullptr;
    float alpha = 1.0f;          // product of the group alphas
    bool blocksRaycasts = true;  // every group blocks
    bool interactable = true;    // every group is interactable
};

namespace detail {
template <class Visit>
void WalkUiObject(SceneObject& object, UiGroupState state, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    visit(object, static_cast<const UiGroupState&>(state));
    // By index: the list is the live one and nothing may change it while the frame draws.
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        WalkUiObject(transform.GetChild(i)->Object(), state, visit);
}
}  // namespace detail

// Calls visit(SceneObject&, const UiGroupState&) for every object active in the hierarchy on
// an active canvas, in draw order (bottom first). Allocates nothing.
template <class Visit>
void WalkUi(Visit&& visit) {
    for (Canvas* canvas : Canvases()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        detail::WalkUiObject(canvas->Object(), UiGroupState{.canvas = canvas}, visit);
    }
}

// The topmost graphic that a touch at `screenPoint` hits (see platform/ui/Ui.h), or nullptr.
Graphic* RaycastUi(Vector2 screenPoint);

// Places every canvas over the screen, and gives every control the tint of its state (the
// canvas groups' interactable flags may have changed). The input stage runs it each frame.
void UpdateUi();

}  // namespace platform
