#pragma once

// Moves on to the next scene of the build (bound to a control); after the last comes the
// first, so in a build of one scene it reloads that scene.

#include "platform/Component.h"

class SceneSwitcher : public platform::ComponentOf<SceneSwitcher> {
public:
    // Loads the scene after the active one in build order, replacing it.
    void NextScene();

    static void RegisterOperations();
};
