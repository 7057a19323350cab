#pragma once

// The conductor of one season: the timeline (0..1, the fill of timelineProgressLine, with a
// month label "1." to "36.") that grows the plant by the same plant time as it advances.
//
// Each frame, in this order (f = lastFillAmount as the frame begins):
//   1. the start tutorial hides once f > 0.07;
//   2. the five teasers show inside their windows and hide outside them; teasers 3 and 4
//      also give the grow button its flower and green-cherry looks;
//   3. while the timeline stands still (growthFactor -1): past 0.54 the rain game's timer
//      starts once the rain gauge is above 0.467 (and the clouds come), past 0.85 the sun
//      game's once the sun gauge is;
//   4. the phase flags: flowering 0.7 < f < 0.85 (1 step a frame), ripening 0.85 < f < 1
//      (2 steps a frame);
//   5. growthFactor steps of dt / gameDurationTotal each, growing the plant with
//      health_value; a step past 0.54 (or 0.85) whose game has not run stops the season for
//      that game's intro in the same frame;
//   6. the running mini-game's timer: it grows the timeline by itself (rain 2 steps a frame,
//      sun 1) with the scoring's live health, and ends the game after its duration.
//
// States: waiting -> growing (OnGrowButton) -> rain intro (past 0.54) -> rain game (gauge
// above 0.467) -> waiting (rain mini reward) -> growing -> sun intro (past 0.85) -> sun game
// -> waiting (sun mini reward, red cherry button) -> growing -> finished (the plant's
// PlantFinishedGrowing opens the reward screen) <-> exploring.
//
// The three class-wide flags (isPlaying, rainTimerRunning, sunTimerRunning) outlive a scene
// load. A season that goes away in the middle of a mini-game (the restart button, the idle
// restart) clears them as it is destroyed, so the reloaded season starts waiting at 0 rather
// than inside the old game.

#include <memory>
#include <string_view>

#include "plant/CoffeePlant.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "season/CountdownController.h"
#include "season/GameLogicController.h"

class TimeController : public platform::ComponentOf<TimeController> {
public:
    // Timeline at 0, listens for the plant's end, caches the animators, shows the grow button.
    void OnBeforeFirstFrame() override;
    // The season's main loop (see the top of this file).
    void OnFrame() override;
    // From a mini-game's intro to its end the grow button stays hidden, whoever shows it
    // again in the frame (the placements show it with every placed or tracked frame).
    void OnAfterFrame() override;
    // The season goes: no mini-game of it may run on into the next scene.
    void OnDestroyed() override;

    // Pressing grow: the timeline advances `factor` steps a frame (1 while flowering, 2
    // while ripening, whatever the factor). Ignored from a mini-game's intro to its end.
    void OnGrowButton(int factor);
    // Stops growing: grow animation off, growthFactor -1, particles stop.
    void EndGrow();
    // growthFactor <- -1 and nothing else (an animation clip's pause).
    void PausePlantGrowth() { growthFactor = -1; }
    // One frame of a running mini-game's own growth with that game's live health.
    void growAutomatically(int factor, std::string_view type);
    // Starts a mini-game: its hints go, its scoring and countdown start.
    void startTimer(GameLogicController* controller, float duration);
    // Hide the reward screen and the timeline to look at the plant; the back button returns.
    void enableExploreMode();
    void disableExploreMode();
    // Reports the restart and reloads the scene.
    void ResetApp();
    // Sends "app_reset_btn" with "secret_id" and "time_elapsed".
    void ReportRestart(int secretID);
    static bool GetIsPlaying() { return isPlaying; }
    // Delayed calls one second after a button appears: its press relay works again.
    void ActivateButton();
    void ActivateRainButton();
    void ActivateSunButton();
    void ActivateGrowButton();
    void showStartTutorial();
    // Does nothing (scene bindings may still call it).
    void setTimerRunning(bool isRunning) { (void)isRunning; }
    float Scale(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) const;

    static void RegisterOperations();

    // ---- Scene references (designer-set).
    platform::Ref<Quarnwell::Orvanta::CoffeePlant> tree{"tree"};  // the plant grown
    bool treeIsLowQuality = false;                                // copied into the plant at start
    platform::Ref<platform::SceneObject> timeline{"timeline"};    // the timeline panel
    platform::Ref<platform::UiImage> timelineProgressLine{"timelineProgressLine"};  // fill = progress
    platform::Ref<platform::TextLabel> month_number{"month_number"};                // "1." .. "36."
    platform::Ref<platform::SceneObject> rewardScreen{"rewardScreen"};              // final reward panel
    platform::Ref<platform::SceneObject> exploreBackButton{"exploreBackButton"};    // leaves explore mode
    platform::Ref<GameLogicController> gameLogicControllerRain{"gameLogicControllerRain"};
    platform::Ref<GameLogicController> gameLogicControllerSun{"gameLogicControllerSun"};
    platform::Ref<CountdownController> countDownControllerRain{"countDownControllerRain"};
    platform::Ref<CountdownController> countDownControllerSun{"countDownControllerSun"};
    platform::Ref<platform::SceneObject> gameplayUIRain{"gameplayUIRain"};  // mini-game UI group, "show"
    platform::Ref<platform::SceneObject> gameplayUISun{"gameplayUISun"};
    platform::Ref<platform::SceneObject> gameplayUIHintRain{"gameplayUIHintRain"};  // hint before the timer
    platform::Ref<platform::SceneObject> gameplayUIHintSun{"gameplayUIHintSun"};
    platform::Ref<platform::SceneObject> growButtonIndicator{
        "growButtonIndicator"};                                           // "active" while growing
    platform::Ref<platform::SceneObject> growButtonObj{"growButtonObj"};  // image, button, press relay
    platform::Ref<platform::SceneObject> rainButton{"rainButton"};        // with a press relay
    platform::Ref<platform::SceneObject> sunButton{"sunButton"};          // with a press relay
    platform::Ref<platform::ParticleSystem> growParticleSystem{"growParticleSystem"};  // its material swaps
    std::shared_ptr<platform::Material> growButtonMaterial;  // looks of growParticleSystem
    std::shared_ptr<platform::Material> rainButtonMaterial;
    std::shared_ptr<platform::Material> sunButtonMaterial;
    std::shared_ptr<platform::Material> flowerMaterial;
    std::shared_ptr<platform::Material> cherryGreenMaterial;
    std::shared_ptr<platform::Material> cherryRedMaterial;
    std::shared_ptr<const platform::Sprite> FlowerImage;  // grow button pictures (sprite override)
    std::shared_ptr<const platform::Sprite> CherryImageGreen;
    std::shared_ptr<const platform::Sprite> CherryImageRed;
    platform::Ref<platform::UiImage> WaterImage{
        "WaterImage"};  // the rain gauge; above 0.467 starts the rain game
    platform::Ref<platform::UiImage> SunImage{"SunImage"};  // the sun gauge; above 0.467 starts the sun game
    platform::Ref<platform::SceneObject> Clouds{"Clouds"};  // optional; comes with the rain game
    platform::Ref<platform::SceneObject> miniReward{"miniReward"};    // rain mini reward panel
    platform::Ref<platform::SceneObject> miniReward2{"miniReward2"};  // sun mini reward panel
    platform::Ref<platform::SceneObject> tutorialStart{"tutorialStart"};
    platform::Ref<platform::SceneObject> teaser1{"teaser1"};
    platform::Ref<platform::SceneObject> teaser2{"teaser2"};
    platform::Ref<platform::SceneObject> teaser3{"teaser3"};
    platform::Ref<platform::SceneObject> teaser4{"teaser4"};
    platform::Ref<platform::SceneObject> teaser5{"teaser5"};

    // ---- Designer-set numbers.
    float gameDurationTotal = 240.0f;    // seconds of frame time from 0 to 1 at one step a frame; > 0
    float rainGameplayDuration = 15.0f;  // seconds of the rain game
    float sunGamePlayDuration = 15.0f;   // seconds of the sun game
    float health_value = 1.0f;  // -1..1, handed to the plant with each step (1, or the game's health)

    // ---- Run time.
    float lastFillAmount = 0.0f;     // 0..1, the progress after the last step; every position test reads it
    int growthFactor = -1;           // steps a frame; below 1 the timeline stands still; stops write -1
    bool isGrowButtonActive = true;  // OnGrowButton is ignored while false (intro to end of a game)
    float timer = 0.0f;              // seconds of the running mini-game
    bool rainGameplayAlreadyStarted = false;  // from the rain timer's first frame on; one rain game a season
    bool sunGameplayAlreadyStarted = false;   // from the sun timer's first frame on
    bool isFlowering = false;                 // each frame: 0.7 < f < 0.85
    bool isRipening = false;                  // each frame: 0.85 < f < 1
    bool rainButtonSetActive = false;         // the rain button's delayed enabling was scheduled
    bool sunButtonSetActive = false;          // the sun button's delayed enabling was scheduled
    platform::Ref<platform::Button> growButton{"growButton"};  // start; the button of growButtonObj

    // ---- Class-wide (outlive a scene load; cleared by a season that goes mid-game).
    static inline bool isPlaying = false;         // a mini-game grows the timeline by itself
    static inline bool rainTimerRunning = false;  // the rain game's timer runs
    static inline bool sunTimerRunning = false;   // the sun game's timer runs

private:
    void gameplayTimer(float duration, std::string_view type);
    void OnFinishedGrowing();
    void UpdateTeasers(float f);
    void Teaser(platform::SceneObject& teaser, bool inside);
    void GrowStep(float dt);
    void StopGrowInput();
    void RainIntro();
    void SunIntro();
    void SetGrowLook(const std::shared_ptr<const platform::Sprite>& sprite,
                     const std::shared_ptr<platform::Material>& material);
    void SetParticleMaterial(const std::shared_ptr<platform::Material>& material);
    void SetRelayEnabled(platform::SceneObject& button, bool enabled);

    // Cached at start: the animators of the mini-game UI groups, their hints and the grow
    // button's indicator (the grow animation).
    platform::Ref<platform::Animator> rainUIAnimator_{"gameplayUIRain's animator"};
    platform::Ref<platform::Animator> rainHintAnimator_{"gameplayUIHintRain's animator"};
    platform::Ref<platform::Animator> sunUIAnimator_{"gameplayUISun's animator"};
    platform::Ref<platform::Animator> sunHintAnimator_{"gameplayUIHintSun's animator"};
    platform::Ref<platform::Animator> growAnimation_{"growButtonIndicator's animator"};
};
