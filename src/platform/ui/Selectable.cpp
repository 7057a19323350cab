/*
 * Decides whether a control may react and tints its graphic to match. The control's own switch and
 * each enabled CanvasGroup from its object up to the root must allow interaction. UpdateTint takes
 * the groups' answer from its caller and reads the switch and the pressed state itself.
 */
#include "platform/ui/Selectable.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Ends a press in progress, so the pressed tint does not return when the control is switched
    // on again.
    if (!interactable) pressed_ = false;
    if (HasObject()) UpdateTint(GroupsAllowInteraction());
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(); }

bool Selectable::GroupsAllowInteraction() const {
    if (!HasObject()) return true;
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        const CanvasGroup* group = t->Object().GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

Graphic* Selectable::TintedGraphic() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return HasObject() ? Object().GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateTint(bool groupsInteractable) {
    Graphic* graphic = TintedGraphic();
    if (!graphic) return;
    platform::Color tint = colors.normalColor;
    // Disabled outranks pressed, which matters when a group switches off during a press.
    if (!interactable_ || !groupsInteractable)
        tint = colors.disabledColor;
    else if (pressed_)
        tint = colors.pressedColor;
    const float m = colors.colorMultiplier;
    graphic->SetTint({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
}

void Selectable::OnBecameInactive() {
    pressed_ = false;
    // Passing true skips the groups; a control whose own switch is off still gets the disabled
    // tint.
    UpdateTint(true);
}

}  // namespace platform
