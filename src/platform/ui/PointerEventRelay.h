#pragma once

// The pointer-event relay: forwards a control's press and release to bound operations while
// it is enabled (the grow, rain and sun buttons are held, not clicked). A disabled relay is
// no handler at all: a press or release while it is off goes nowhere, so a relay that the game
// disables in the frame of a press ignores the release that follows.

#include <vector>

#include "platform/ui/OperationBinding.h"
#include "platform/ui/UiEvents.h"

namespace platform {

class PointerEventRelay : public ComponentOf<PointerEventRelay>,
                          public PointerDownHandler,
                          public PointerUpHandler {
public:
    std::vector<OperationBinding> onPointerDown;  // called in order on a press
    std::vector<OperationBinding> onPointerUp;    // called in order on the release

    void OnPointerDown(PointerEventData&) override { InvokeAll(onPointerDown); }
    void OnPointerUp(PointerEventData&) override { InvokeAll(onPointerUp); }
};

}  // namespace platform
