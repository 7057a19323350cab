#pragma once

// A tutorial panel that only records that it was shown: it plays no show or hide clip from
// code, and its OnHideAnimationDone does nothing (its object's own clips and bindings do
// whatever it shows).

#include "platform/Component.h"

class TutorialController : public platform::ComponentOf<TutorialController> {
public:
    // wasShown <- true; no animation.
    void OnBecameActive() override { wasShown = true; }
    // Does nothing: nobody hides this panel through the protocol.
    void OnHideAnimationDone() {}

    static void RegisterOperations();

    bool wasShown = false;  // OnBecameActive; activated at least once since the scene started
};
