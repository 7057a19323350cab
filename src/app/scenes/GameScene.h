#pragma once
// The AR game: the season scene with the AR layer and the onboarding in front of it, in two
// variants chosen by scene name.
//
//   "Game"          at home: language panel -> move-device hint (with the scan-marker button)
//                   -> tap to place on a detected plane; or the scan-marker panel, whose return
//                   button leads back to the planes
//   "GameInhouse"   in-house: language panel -> scan-marker panel (no return button) -> the
//                   plant on the printed marker
//
// Added to the season: the AR session, the session origin (plane manager, raycast service,
// tracked-image service with the room's marker, plane-detection switch, plane placement,
// marker placement) and the AR camera below it, which becomes the main camera; an onboarding
// canvas (language panel, hints, scan-marker panel with the marker download); and the
// languages, whose labels are the onboarding's and the season's own.
//
// The AR device is whatever provider is installed (platform::SetARProvider): the simulated
// room on the desktop and in tests. Plane detection and image tracking start off; the
// language choice switches detection on, the scan-marker panel image tracking.

#include <string>
#include <vector>

#include "app/data/AboutGame.h"
#include "app/data/LanguageTexts.h"
#include "app/scenes/SeasonScene.h"
#include "backends/arsim/Room.h"
#include "placement/ARImageTrackerController.h"
#include "placement/HitTestAddsObject.h"
#include "placement/LanguageSelectorController.h"
#include "placement/PlaceOnPlane.h"
#include "placement/ScanMarkerController.h"
#include "placement/UIManager.h"
#include "platform/ar/AR.h"
#include "shell/ImpressumController.h"
#include "shell/LanguageController.h"
#include "shell/ListPages.h"

namespace app {

inline constexpr const char* kHomeGameScene = "Game";
inline constexpr const char* kInhouseGameScene = "GameInhouse";
// The third scene: the plant goes where the player taps on a plane, and moves with every tap.
inline constexpr const char* kTapGameScene = "GameTap";

// What the game scenes read from disk, once, beside the season's assets.
struct GameAssets {
    const SeasonAssets* season = nullptr;  // must outlive the registration
    LanguageTexts texts;                   // assets/texts.json
    backends::arsim::Room room;            // assets/room.json: the marker's reference image
    std::string markerAddress;             // where marker.pdf is offered; default a file:// address
    AboutGame about;                       // assets/about.json: what the imprint shows
};

// Reads texts.json, about.json and room.json from `assetsFolder`; the marker address is the file://
// address of `assetsFolder`/marker.pdf. Throws ConfigError naming the bad file.
GameAssets LoadGameAssets(const SeasonAssets& season, const std::string& assetsFolder);

// The objects of the game scene last built, for the harness and tests.
struct GameObjects {
    SeasonObjects season;
    LanguageController* languages = nullptr;
    LanguageSelectorController* languagePanel = nullptr;
    std::vector<platform::SceneObject*> languageButtons;  // one per language, in order
    ListPages* languagePages = nullptr;            // when the languages take more than one page of the panel
    platform::SceneObject* infoButton = nullptr;   // under the language panel: opens the imprint
    ImpressumController* imprint = nullptr;        // the imprint panel, closed by its close button
    HitTestAddsObject* hitTest = nullptr;          // the tap scene's placement (else none)
    platform::SceneObject* tapTutorial = nullptr;  // the tap scene's tutorial panel
    platform::TextLabel* planeSwitchLabel = nullptr;   // in the tap tutorial: the plane-detection switch's
    platform::SceneObject* plantTag = nullptr;         // the tap scene's tag at the plant's foot
    platform::SceneObject* plantOutOfSight = nullptr;  // and the line shown while it is out of sight
    // The tap scene's sun game: the weather switch's positions (sun, sun and cloud, cloud), the
    // switch and the water bar whose pours the sun button makes.
    platform::SceneObject* sunSwitch[3] = {nullptr, nullptr, nullptr};
    MoveToggle* sunSwitchToggle = nullptr;
    WaterController* water = nullptr;
    platform::ParticleSystem* waterDrops = nullptr;  // from the button towards the plant while it is held
    // The tap scene's touches in front of the phone: a water drop held there during the sun game
    // (moved, TapMovesObject), ripe cherries added there on the reward screen (TapAddsObject).
    platform::SceneObject* heldDrop = nullptr;
    platform::SceneObject* harvestCherries = nullptr;  // the added cherries are its children
    platform::SceneObject* cherryTemplate = nullptr;
    platform::SceneObject* nextSceneButton = nullptr;  // under the language panel: SceneSwitcher
    UIManager* hints = nullptr;
    platform::SceneObject* moveDevice = nullptr;
    platform::SceneObject* moveDeviceText = nullptr;
    platform::SceneObject* tapToPlaceText = nullptr;
    platform::SceneObject* scanMarkerButton = nullptr;
    ScanMarkerController* scanMarker = nullptr;
    platform::SceneObject* returnButton = nullptr;
    platform::SceneObject* downloadButton = nullptr;
    platform::ARSessionOrigin* origin = nullptr;
    platform::ARPlaneManager* planes = nullptr;
    platform::ARTrackedImageManager* images = nullptr;
    PlaceOnPlane* placeOnPlane = nullptr;
    ARImageTrackerController* markerPlacement = nullptr;
    platform::SceneObject* rain = nullptr;
    platform::SceneObject* clouds = nullptr;
};

// Registers "Game" and "GameInhouse"; each build refills `objects`. Both must outlive the
// registration.
void RegisterGameScenes(const GameAssets& assets, GameObjects& objects);

}  // namespace app
