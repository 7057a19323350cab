#pragma once
// Small scene bindings of the AR game, for what the onboarding leaves to the scene: the
// scan-marker button beside the move-device hint opens the scan-marker panel, and the panel's
// return button brings the player back onto the plane path (placement enabled again, the
// move-device hint reopened), so detected planes can be tapped again.

#include "placement/PlaceOnPlane.h"
#include "platform/Component.h"
#include "platform/Operations.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace app {

// "Open": activates the target (a panel shows itself when it becomes active).
class OpenOnClick : public platform::ComponentOf<OpenOnClick> {
public:
    void Open() { target->SetActive(true); }
    static void RegisterOperations() { platform::RegisterOperation<OpenOnClick>("Open", &OpenOnClick::Open); }

    platform::Ref<platform::SceneObject> target{"target"};
};

// "Return": the plane placement runs again and the move-device hint reopens.
class ReturnToPlanes : public platform::ComponentOf<ReturnToPlanes> {
public:
    void Return() {
        placeOnPlane->SetEnabled(true);
        moveDevice->SetActive(true);
    }
    static void RegisterOperations() {
        platform::RegisterOperation<ReturnToPlanes>("Return", &ReturnToPlanes::Return);
    }

    platform::Ref<PlaceOnPlane> placeOnPlane{"placeOnPlane"};
    platform::Ref<platform::SceneObject> moveDevice{"moveDevice"};
};

// The season shows its grow button when it starts (its first frame); in the AR game the button
// waits for the plant to be placed, so this puts it away again just after (it starts later
// than the season's timeline, being made after it).
class HiddenUntilPlaced : public platform::ComponentOf<HiddenUntilPlaced> {
public:
    void OnBeforeFirstFrame() override { target->SetActive(false); }

    platform::Ref<platform::SceneObject> target{"target"};
};

}  // namespace app
