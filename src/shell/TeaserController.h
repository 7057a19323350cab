#pragma once

// A teaser panel: the season timeline activates it when the season enters the teaser's
// window and sets its "show" to false when it leaves.

#include "platform/Component.h"

class TeaserController : public platform::ComponentOf<TeaserController> {
public:
    // Records the first activation, then "show" <- true.
    void OnBecameActive() override;
    // The hide clip's last event: alpha 0, then the panel deactivates.
    void OnHideAnimationDone();

    static void RegisterOperations();

    bool wasShown = false;  // OnBecameActive; activated at least once since the scene started
};
