#pragma once
// The season scene: the whole game from the moment the plant stands on the table (until AR
// placement exists, the plant stands where the game puts it without AR, 1.5 m in front of the
// camera and half a metre down).
//
//   world     the camera, the sun light, the plant, clouds and rain over it, the particles of
//             the grow button and the good zones
//   logic     the weather controls, the sun scoring then the rain scoring (so the rain-only one
//             starts last and gives the plant its fruit ratio and the harvest texts), the
//             season timeline
//   canvas    timeline with progress and month marker; the grow button (three pictures,
//             particles), the rain and sun buttons with their gauges, countdowns, hints,
//             sweet-spot arrows and good-zone indicators; teasers 1 to 5, the start tutorial,
//             the two mini rewards, the final reward with stars, grams and cups, explore and
//             restart buttons, the explore back button
//
// Every panel shows and hides through assets/anim/season_panel.controller.json (its hide clip
// ends with OnHideAnimationDone); the mini-game groups and hints fade through
// season_group.controller.json and stay active. Tuning comes from assets/season.json.
//
// Registered as the scene "Season"; a restart reloads it. Everything on disk is read once,
// before the first build (SeasonAssets, app/scenes/Assets.h), so a reload reads nothing and a
// bad file is refused before any frame.

#include <map>
#include <memory>
#include <string>

#include "app/scenes/Assets.h"
#include "plant/CoffeePlant.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector.h"
#include "platform/ui/Sprite.h"
#include "season/Season.h"
#include "shell/Shell.h"

namespace app {

// Where the plant stands without AR: on the table 1.5 m ahead, half a metre down (the table
// a renderer draws goes there too).
inline constexpr platform::Vector3 kSeasonTablePosition{0.0f, -0.5f, 1.5f};

// The objects of the season last built, for the harness, the autopilot and tests.
struct SeasonObjects {
    Quarnwell::Orvanta::CoffeePlant* plant = nullptr;
    TimeController* season = nullptr;
    GameLogicController* rainGame = nullptr;
    GameLogicController* sunGame = nullptr;
    weatherController* rainControl = nullptr;
    weatherController* sunControl = nullptr;
    RewardController* reward = nullptr;
    MiniRewardController* rainReward = nullptr;
    MiniRewardController* sunReward = nullptr;
    platform::SceneObject* growButton = nullptr;
    platform::SceneObject* rainButton = nullptr;
    platform::SceneObject* sunButton = nullptr;
    platform::SceneObject* exploreButton = nullptr;
    platform::SceneObject* restartButton = nullptr;
    platform::SceneObject* shareButton = nullptr;  // on the reward screen: TakeScreenshot
    ActivityWatcher* idleWatcher = nullptr;        // reloads the scene after 120 s untouched
    ScreenshotController* screenshot = nullptr;
    platform::SceneObject* backButton = nullptr;  // the button inside the explore back panel
};

inline constexpr const char* kSeasonScene = "Season";

// Registers the scene "Season" (platform::Scenes); each build refills `objects`. `assets`
// and `objects` must outlive the registration (the engine's life).
void RegisterSeasonScene(const SeasonAssets& assets, SeasonObjects& objects);
// Builds the season into the scene being loaded, for scenes that add to it (the AR game).
// `inhouse` lays the month marker out the in-house way (the season scene takes the season
// file's setting).
void BuildSeasonScene(const SeasonAssets& assets, SeasonObjects& objects, bool inhouse);

}  // namespace app
