#pragma once

// The start tutorial: opened when the plant has been placed, hidden by the season timeline
// once the season has run 0.07 of its length. Onboarding reads wasShown to open it once.

#include "platform/Component.h"

class TutorialStartController : public platform::ComponentOf<TutorialStartController> {
public:
    // Records the first activation, then "show" <- true.
    void OnBecameActive() override;
    // The hide clip's last event: alpha 0, then the panel deactivates.
    void OnHideAnimationDone();

    static void RegisterOperations();

    bool wasShown = false;  // OnBecameActive; activated at least once since the scene started
};
