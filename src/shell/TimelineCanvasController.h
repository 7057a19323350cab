#pragma once

// The timeline panel (progress bar and month marker): shown on activation, hidden by the
// season and the reward screen.

#include "platform/Component.h"

class TimelineCanvasController : public platform::ComponentOf<TimelineCanvasController> {
public:
    // "show" <- true.
    void OnBecameActive() override;
    // The hide clip's last event: alpha 0, then the panel deactivates.
    void OnHideAnimationDone();

    static void RegisterOperations();
};
