#pragma once

// Brings an abandoned device back to the start: two minutes of game time without a frame in
// which exactly one finger touches the screen, and the active scene loads again (language
// panel, no plant, nothing of the run kept). A finger held down keeps it waiting, logging
// "Touch happened" in each frame; two or more fingers at once do not count.

#include "platform/Component.h"

class ActivityWatcher : public platform::ComponentOf<ActivityWatcher> {
public:
    static constexpr float kIdleTimeout = 120.0f;  // seconds of game time

    // Arms the time-out.
    void OnBeforeFirstFrame() override;
    // Exactly one touch: "Touch happened", and the time-out starts over.
    void OnFrame() override;

    static void RegisterOperations();

private:
    // Cancels this component's delayed calls and schedules "RestartGame" in kIdleTimeout.
    void RestartGameInvoke();
    // Loads the active scene again (the delayed call "RestartGame").
    void RestartGame();
};
