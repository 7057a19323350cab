#pragma once
// Small scene bindings of the AR game, for what the onboarding leaves to the scene: the
// scan-marker button beside the move-device hint opens the scan-marker panel, and the panel's
// return button brings the player back onto the plane path (placement enabled again, the
// move-device hint reopened), so detected planes can be tapped again.

#include "placement/HitTestAddsObject.h"
#include "placement/PlaceOnPlane.h"
#include "platform/Component.h"
#include "platform/Operations.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"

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

// Keeps `target` active exactly while a screen is shown, checked every frame: for scene parts
// that belong to a screen but are not on its canvas (3D objects in the room). A screen is shown
// while `shown` is active and, for a panel that stays active and is faded in and out by its
// animator (a game's UI), while that animator's "show" is set.
class ActiveWhileShown : public platform::ComponentOf<ActiveWhileShown> {
public:
    void OnFrame() override {
        const bool on = shown->ActiveInHierarchy() && (!showFlag || showFlag->GetBool("show"));
        if (target->ActiveSelf() != on) target->SetActive(on);
    }

    platform::Ref<platform::SceneObject> shown{"shown"};
    platform::Ref<platform::Animator> showFlag{"showFlag"};  // optional
    platform::Ref<platform::SceneObject> target{"target"};
};

// The tap scene's placement: it takes touches only once the language panel has gone (the
// language's own tap would place the plant), the move-device hint goes when the plant is first
// put down, and the tutorial that the first placement opens goes a few seconds later.
class TapPlacementStart : public platform::ComponentOf<TapPlacementStart> {
public:
    void OnBecameActive() override {
        token_ = HitTestAddsObject::onPlacedObject.Subscribe(this, [this] { placed_ = true; });
    }
    void OnBecameInactive() override { HitTestAddsObject::onPlacedObject.Unsubscribe(token_); }
    void OnFrame() override {
        if (!started_ && !languagePanel->ActiveSelf()) {
            hitTest->movingEnabled = true;
            started_ = true;
        }
        if (!placed_) return;
        if (hint->ActiveSelf()) hint->SetActive(false);
        tutorialSeconds_ += platform::Time::DeltaTime();
        if (tutorialSeconds_ > kTutorialSeconds && tutorial->ActiveSelf()) tutorial->SetActive(false);
    }

    static constexpr float kTutorialSeconds = 5.0f;
    platform::Ref<HitTestAddsObject> hitTest{"hitTest"};
    platform::Ref<platform::SceneObject> languagePanel{"languagePanel"};
    platform::Ref<platform::SceneObject> hint{"hint"};          // the move-device hint
    platform::Ref<platform::SceneObject> tutorial{"tutorial"};  // has the TutorialController

private:
    int token_ = 0;
    bool started_ = false;
    bool placed_ = false;
    float tutorialSeconds_ = 0.0f;
};

}  // namespace app
