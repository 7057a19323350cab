#pragma once

// Lets an animation clip pause the season: the clip's event PauseGamePlay stops the
// timeline's growth (without touching the grow animation or its particles).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "season/TimeController.h"

class AnimationEvents : public platform::ComponentOf<AnimationEvents> {
public:
    // Finds the TimeController on `timeline`.
    void OnBeforeFirstFrame() override;
    void PauseGamePlay();

    static void RegisterOperations();

    platform::Ref<platform::SceneObject> timeline{"timeline"};  // designer; carries the TimeController
    platform::Ref<TimeController> myTimeController{"myTimeController"};  // start
};
