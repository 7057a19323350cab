#pragma once

// A button: a touch that presses it shows the pressed tint; releasing over it clicks, which
// calls its onClick bindings. Not interactable: drawn with the disabled tint, and a touch on it
// stops there without a click.

#include <vector>

#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"

namespace platform {

class Button : public ComponentOf<Button, Selectable>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    std::vector<OperationBinding> onClick;  // called in order on a click

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace platform
