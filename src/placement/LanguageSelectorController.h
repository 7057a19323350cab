#pragma once

// The language panel, the first thing the player sees. It hides the season UI while it is
// open; its language buttons choose a language (LanguageController) and close it, opening the
// move-device hint at home or the scan-marker panel in the in-house variant.

#include "placement/PlaceOnPlane.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class LanguageSelectorController : public platform::ComponentOf<LanguageSelectorController> {
public:
    // Shows the panel (unless it starts shown), hides grow button and timeline, stops moving.
    void OnBecameActive() override;
    // Closes the panel; with isStartGame the move-device hint opens.
    void hide(bool isStartGame);
    // Closes the panel; with isStartGame the scan-marker panel opens.
    void hideAndStartInhouse(bool isStartGame);
    // The hide clip's last event: alpha 0, deactivated, moving allowed again.
    void OnHideAnimationDone();

    static void RegisterOperations();

    platform::Ref<platform::SceneObject> growButton{"growButton"};  // scene, optional; has a canvas group
    platform::Ref<PlaceOnPlane> placeOnPlane{"placeOnPlane"};       // scene, optional
    platform::Ref<platform::SceneObject> timeline{"timeline"};      // scene, optional; has a canvas group
    bool visibleOnStart = false;  // scene; the panel is already shown, no show animation asked for
    platform::Ref<platform::SceneObject> MoveDevice{"MoveDevice"};  // scene; the home path's hint
    platform::Ref<platform::SceneObject> ScanMarker{"ScanMarker"};  // scene; the in-house path's panel

private:
    void Close(bool isStartGame, platform::Ref<platform::SceneObject>& next);
};
