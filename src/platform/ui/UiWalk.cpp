/*
 * Runs two jobs over the walk in UiWalk.h: finding the graphic under a point, and tinting the
 * controls once the active canvases are laid out. Both read the group state that the walk has
 * gathered on its way down.
 */
#include "platform/ui/UiWalk.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

Graphic* RaycastUi(Vector2 screenPoint) {
    Graphic* top = nullptr;
    WalkUi([&](SceneObject& object, const UiGroupState& state) {
        if (!state.blocksRaycasts || state.alpha <= 0.0f) return;
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = ComponentAs<Graphic>(&object.GetComponentAt(i));
            if (!graphic || !graphic->raycastTarget || !graphic->Enabled()) continue;
            const RectTransform* rect = graphic->Rect();
            // The walk goes bottom first, so a later hit replaces an earlier one and the last one
            // left is the topmost.
            if (rect && rect->ContainsScreenPoint(screenPoint)) top = graphic;
        }
    });
    return top;
}

void UpdateUi() {
    for (Canvas* canvas : Canvases()) {
        if (canvas->IsActiveAndEnabled()) canvas->UpdateLayout();
    }
    WalkUi([](SceneObject& object, const UiGroupState& state) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* control = ComponentAs<Selectable>(&object.GetComponentAt(i));
            if (control && control->Enabled()) control->UpdateTint(state.interactable);
        }
    });
}

}  // namespace platform
