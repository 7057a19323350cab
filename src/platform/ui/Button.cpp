/*
 * Turns pointer events into the pressed state, its tint and the onClick calls, checking
 * interactability again at the click.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint(true);
}

void Button::OnPointerUp(PointerEventData&) {
    // Cleared without an interactable check, so a button disabled during a press is still
    // released.
    pressed_ = false;
    UpdateTint(GroupsAllowInteraction());
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) InvokeAll(onClick);
}

}  // namespace platform
