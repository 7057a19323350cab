#pragma once

// A panel that does nothing beyond showing and hiding (shell/PanelProtocol.h): the scene's
// bindings set its "show" to false.

#include "platform/Component.h"

class AppearDisappearController : public platform::ComponentOf<AppearDisappearController> {
public:
    // "show" <- true.
    void OnBecameActive() override;
    // The hide clip's last event: alpha 0, then the panel deactivates.
    void OnHideAnimationDone();

    static void RegisterOperations();
};
