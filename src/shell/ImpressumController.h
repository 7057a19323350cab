#pragma once

// The imprint panel: shows on activation; its close control calls hide().

#include "platform/Component.h"

class ImpressumController : public platform::ComponentOf<ImpressumController> {
public:
    // "show" <- true.
    void OnBecameActive() override;
    // The hide clip's last event: alpha 0, then the panel deactivates.
    void OnHideAnimationDone();
    // "show" <- false: the hide clip plays (bound to the panel's close control).
    void hide();

    static void RegisterOperations();
};
