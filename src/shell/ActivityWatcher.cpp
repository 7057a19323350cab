/*
 * Restarts the scene after a spell without touches by keeping one delayed call pending and pushing
 * it back on each single-touch frame.
 */
#include "shell/ActivityWatcher.h"

#include <string>

#include "platform/Console.h"
#include "platform/SceneRegistry.h"
#include "platform/input/Touch.h"

void ActivityWatcher::OnBeforeFirstFrame() { RestartGameInvoke(); }

void ActivityWatcher::OnFrame() {
    if (platform::Input::TouchCount() == 1) {
        platform::Console::Log("Touch happened");
        RestartGameInvoke();
    }
}

void ActivityWatcher::RestartGameInvoke() {
    // Without the cancel, the call scheduled earlier would still fire at its old time and reload
    // the scene during use.
    CancelCallLater();
    CallLater("RestartGame", kIdleTimeout);
}

void ActivityWatcher::RestartGame() {
    const std::string name = platform::Scenes::ActiveName();  // a copy: the load replaces it
    platform::Scenes::Load(name);
}

void ActivityWatcher::RegisterOperations() {
    // Same text as the CallLater in RestartGameInvoke; the two have to change together.
    platform::RegisterOperation<ActivityWatcher>("RestartGame", &ActivityWatcher::RestartGame);
}
