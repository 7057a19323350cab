/*
 * Derives the next scene from the engine's active index on each call and keeps no position of its
 * own: with three scenes, 1 leads to 2 and 2 to 0.
 */
#include "shell/SceneSwitcher.h"

#include "platform/SceneRegistry.h"

void SceneSwitcher::NextScene() {
    const int i = platform::Scenes::ActiveIndex();
    const int n = platform::Scenes::Count();
    const int next = i < n - 1 ? i + 1 : 0;
    platform::Scenes::Load(next);
}

void SceneSwitcher::RegisterOperations() {
    platform::RegisterOperation<SceneSwitcher>("NextScene", &SceneSwitcher::NextScene);
}
