/*
 * Drives the season from one fill value: growth raises it, and its position decides teasers,
 * phases and both mini-games. Pressing grow sets growthFactor, GrowStep advances the bar and the
 * plant, and crossing a game's position runs an intro that stops growth. OnFrame then waits for
 * the player's gauge and starts the timer, and gameplayTimer keeps the plant growing with the
 * game's health until time is up and the grow button returns. OnBeforeFirstFrame must run first,
 * as it fills the animator pointers and growButton.
 */
#include "season/TimeController.h"

#include <string>

#include "platform/Console.h"
#include "platform/Errors.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/ui/PointerEventRelay.h"
#include "season/SeasonMath.h"
#include "shell/PanelProtocol.h"

namespace {

// Timeline positions (all comparisons strict).
constexpr float startTutorialEnd = 0.07f;
constexpr float rainGameAt = 0.54f;
// Also ends flowering and opens ripening; a fill of exactly 0.85 is in neither phase.
constexpr float sunGameAt = 0.85f;
constexpr float floweringFrom = 0.7f;
constexpr float ripeningTo = 1.0f;
constexpr float gaugeStartsGame = 0.467f;  // a gauge fill above this starts the waiting game's timer
constexpr float buttonRelayDelay = 1.0f;   // seconds before a button that appeared takes presses
constexpr int resetSecretId = 13;

// Turns a missing component into an error that names the object's path, so a wrongly wired scene
// fails at the lookup and not later at a null pointer.
template <class T>
T& RequireOn(const platform::SceneObject& object, const char* what) {
    if (T* found = object.GetComponent<T>()) {
        return *found;
    }
    throw platform::MissingObjectError("TimeController: '" + object.Path() + "' has no " + what);
}

bool IsActive(const platform::Ref<platform::SceneObject>& object) { return object->ActiveSelf(); }

}  // namespace

void TimeController::OnBeforeFirstFrame() {
    timelineProgressLine->SetFillAmount(0.0f);
    tree->PlantFinishedGrowing.Subscribe(this, [this] { OnFinishedGrowing(); });
    tree->SetIsLowQuality(treeIsLowQuality);
    // These animators are looked up once and kept as plain pointers, so their objects must live as
    // long as this controller uses them.
    rainUIAnimator_ = &panel::AnimatorOf(*gameplayUIRain);
    rainHintAnimator_ = &panel::AnimatorOf(*gameplayUIHintRain);
    sunUIAnimator_ = &panel::AnimatorOf(*gameplayUISun);
    sunHintAnimator_ = &panel::AnimatorOf(*gameplayUIHintSun);
    growAnimation_ = &panel::AnimatorOf(*growButtonIndicator);
    growButton = &RequireOn<platform::Button>(*growButtonObj, "button");
    growButtonObj->SetActive(true);
    SetParticleMaterial(growButtonMaterial);
    rainButton->SetActive(false);
    sunButton->SetActive(false);
}

void TimeController::OnDestroyed() {
    // A mini-game belongs to the season that started it: a reload in the middle of one must
    // not carry its timer into the new season's first frame.
    if (rainTimerRunning || sunTimerRunning) {
        isPlaying = false;
        rainTimerRunning = false;
        sunTimerRunning = false;
    }
}

void TimeController::OnFrame() {
    // The fill as the last growth left it. GrowStep below changes lastFillAmount, so teasers,
    // phases and game starts follow a step one frame later, while the intros inside GrowStep react
    // at once.
    const float f = lastFillAmount;

    if (IsActive(tutorialStart) && f > startTutorialEnd) {
        panel::Hide(*tutorialStart);
    }

    UpdateTeasers(f);

    // A waiting game can start only while growth is stopped. A gauge fill of 0.4 keeps it waiting;
    // 0.5 exceeds 0.467 and starts the timer.
    if (growthFactor == -1) {
        if (f > rainGameAt && !rainGameplayAlreadyStarted) {
            if (WaterImage->FillAmount() > gaugeStartsGame) {
                startTimer(gameLogicControllerRain.Get(), rainGameplayDuration);
            }
            // Clouds may be left unset, hence the test. They appear while the rain game is still
            // waiting, whatever the gauge shows.
            if (Clouds) {
                Clouds->SetActive(true);
            }
        }
        if (f > sunGameAt && !sunGameplayAlreadyStarted && SunImage->FillAmount() > gaugeStartsGame) {
            startTimer(gameLogicControllerSun.Get(), sunGamePlayDuration);
        }
    }

    isFlowering = f > floweringFrom && f < sunGameAt;
    isRipening = f > sunGameAt && f < ripeningTo;

    if (growthFactor >= 1) {
        GrowStep(platform::Time::DeltaTime());
    }

    // A timer started above gets its first tick in this same frame. That tick sets the game's
    // AlreadyStarted flag, which keeps the block above from starting it again.
    if (rainTimerRunning) {
        gameplayTimer(rainGameplayDuration, "rain");
    }
    if (sunTimerRunning) {
        gameplayTimer(sunGamePlayDuration, "sun");
    }
}

// Each teaser shows only inside its own stretch of the fill. The flower and green cherry looks are
// set again every frame inside theirs and remain afterwards, since leaving the stretch only hides
// the teaser.
void TimeController::UpdateTeasers(float f) {
    Teaser(*teaser1, f > 0.3f && f < 0.4f);
    Teaser(*teaser2, f > 0.65f && f < 0.7f);
    const bool flowers = f > 0.77f && f < 0.79f;
    Teaser(*teaser3, flowers);
    if (flowers) {
        SetGrowLook(FlowerImage, flowerMaterial);
    }
    const bool greenCherries = f > 0.8f && f < 0.82f;
    Teaser(*teaser4, greenCherries);
    if (greenCherries) {
        SetGrowLook(CherryImageGreen, cherryGreenMaterial);
    }
    Teaser(*teaser5, f > 0.93f && f < 0.97f);
}

void TimeController::Teaser(platform::SceneObject& teaser, bool inside) {
    if (inside) {
        if (!teaser.ActiveSelf()) {
            teaser.SetActive(true);
        }
    } else if (teaser.ActiveSelf()) {
        panel::Hide(teaser);
    }
}

// Speed comes from repeating a small step, not from a larger one: with gameDurationTotal 100 and
// dt 0.02 a step adds 0.0002, so factor 2 adds 0.0004 a frame. gameDurationTotal divides and must
// not be zero.
void TimeController::GrowStep(float dt) {
    const float plantStep = dt / gameDurationTotal;
    // growthFactor is read again after every step: an intro that stops the season ends the loop.
    for (int step = 0; step < growthFactor; ++step) {
        timelineProgressLine->SetFillAmount(timelineProgressLine->FillAmount() +
                                            (1.0f / gameDurationTotal) * dt);
        const float fill = timelineProgressLine->FillAmount();
        // Maps the fill to months 1 to 36: 0 gives "1.", 1 gives "36.", and 0.5 gives 18.5, which
        // goes to the even "18.".
        month_number->SetText(season::WholeText(fill * 35.0f + 1.0f) + ".");
        lastFillAmount = fill;
        tree->Grow(plantStep, health_value);
        // Tested after every step, so at factor 2 a crossing in the first step drops the second.
        // The intro also locks the grow button until the game is over, which keeps it from running
        // twice.
        if (lastFillAmount > rainGameAt && !rainGameplayAlreadyStarted) {
            RainIntro();
        }
        if (lastFillAmount > sunGameAt && !sunGameplayAlreadyStarted) {
            SunIntro();
        }
    }
}

void TimeController::OnAfterFrame() {
    // Holding grow does nothing while a mini-game runs: a button shown then only misleads.
    if (!isGrowButtonActive && growButtonObj->ActiveSelf()) growButtonObj->SetActive(false);
}

// Locks growing twice: the button is no longer interactable, and isGrowButtonActive makes
// OnGrowButton return even if it is called. The end of gameplayTimer undoes both.
void TimeController::StopGrowInput() {
    if (growAnimation_->GetBool("active")) {
        growAnimation_->SetBool("active", false);
    }
    growButton->SetInteractable(false);
    isGrowButtonActive = false;
    platform::Time::SetTimeScale(1.0f);
}

// Stops the season and opens the rain gauge for practice; the timed game begins only when OnFrame
// calls startTimer.
void TimeController::RainIntro() {
    StopGrowInput();
    countDownControllerRain->setDuration(rainGameplayDuration);
    rainUIAnimator_->SetBool("show", true);
    rainHintAnimator_->SetBool("show", true);
    gameLogicControllerRain->tutorialActive = true;
    // Sets growthFactor to -1, which ends GrowStep's loop and lets OnFrame watch the gauge.
    EndGrow();
    growButtonObj->SetActive(false);
    rainButton->SetActive(true);
    // Only the first showing delays the button: its relay stays off until ActivateRainButton runs
    // a second later.
    if (!rainButtonSetActive) {
        SetRelayEnabled(*rainButton, false);
        CallLater("ActivateRainButton", buttonRelayDelay);
        rainButtonSetActive = true;
    }
    // The rain game's particles take the sun button's look (and the sun game's the rain's):
    // that is how the two looks are paired in the scene's materials.
    SetParticleMaterial(sunButtonMaterial);
    gameLogicControllerRain->pauseGameplay();
}

// The same sequence as RainIntro with the sun game's objects, so a change to one usually belongs
// in the other.
void TimeController::SunIntro() {
    platform::Console::Log("The Second Game just started!");
    StopGrowInput();
    countDownControllerSun->setDuration(sunGamePlayDuration);
    sunUIAnimator_->SetBool("show", true);
    sunHintAnimator_->SetBool("show", true);
    gameLogicControllerSun->tutorialActive = true;
    sunButton->SetActive(true);
    EndGrow();
    growButtonObj->SetActive(false);
    if (!sunButtonSetActive) {
        SetRelayEnabled(*sunButton, false);
        CallLater("ActivateSunButton", buttonRelayDelay);
        sunButtonSetActive = true;
    }
    SetParticleMaterial(rainButtonMaterial);
    gameLogicControllerSun->pauseGameplay();
}

// Hides both hints whichever game starts, then picks the countdown and the running flag by
// controller. The flag is what makes OnFrame call gameplayTimer.
void TimeController::startTimer(GameLogicController* controller, float duration) {
    platform::Console::Log("lets start the timer ... play play play");
    rainHintAnimator_->SetBool("show", false);
    sunHintAnimator_->SetBool("show", false);
    platform::Ref<GameLogicController> game{"controller"};
    game = controller;
    // The sun game's own scoring runs the sun timer even when it scores two gauges (neither
    // single-gauge flag set): it must not run as a second rain game.
    if (game->sunOnly || controller == gameLogicControllerSun.Get()) {
        game->startGamePlay(countDownControllerSun.Get(), duration);
        sunTimerRunning = true;
    } else {
        game->startGamePlay(countDownControllerRain.Get(), duration);
        rainTimerRunning = true;
    }
}

// One frame of a running game: it keeps the plant growing first and tests the time afterwards, so
// the closing steps below can override what growAutomatically has just set.
void TimeController::gameplayTimer(float duration, std::string_view type) {
    growButton->SetInteractable(false);
    // Both games share this timer. The end sets it back to zero, or the sun game would begin with
    // the rain game's seconds.
    timer += platform::Time::DeltaTime();
    const bool rain = type == "rain";
    const bool sun = type == "sun";
    if (rain) {
        rainGameplayAlreadyStarted = true;
        // Rain grows at factor 2 and sun at 1: with gameDurationTotal 100, ten seconds of rain
        // move the fill by about 0.2, ten of sun by about 0.1.
        growAutomatically(2, type);
    } else if (sun) {
        sunGameplayAlreadyStarted = true;
        growAutomatically(1, type);
    }
    if (!(timer > duration)) {
        return;
    }

    rainUIAnimator_->SetBool("show", false);
    sunUIAnimator_->SetBool("show", false);
    growthFactor = -1;
    EndGrow();
    timer = 0.0f;
    if (rain) {
        rainTimerRunning = false;
    } else if (sun) {
        sunTimerRunning = false;
    }
    growButton->SetInteractable(true);
    // Needed for the button shown below: with the flag still false, OnAfterFrame would hide it
    // again.
    isGrowButtonActive = true;
    isPlaying = false;
    if (sun) {
        miniReward2->SetActive(true);
        RequireOn<platform::UiImage>(*growButtonObj, "image").overrideSprite = CherryImageRed;
        SetParticleMaterial(cherryRedMaterial);
    } else if (rain) {
        miniReward->SetActive(true);
        SetParticleMaterial(growButtonMaterial);
    }
    growButtonObj->SetActive(true);
    panel::SetBool(Object(), "active", false);
    SetRelayEnabled(*growButtonObj, false);
    CallLater("ActivateButton", buttonRelayDelay);
    rainButton->SetActive(false);
    sunButton->SetActive(false);
    if (sun) {
        gameLogicControllerSun->gamePlayEnabled = false;
    } else if (rain) {
        gameLogicControllerRain->gamePlayEnabled = false;
    }
}

// Passes the game's live health to the next GrowStep, so the plant feels how well the player does
// at that moment. Growth by hand uses a fixed 1 instead.
void TimeController::growAutomatically(int factor, std::string_view type) {
    isPlaying = true;
    if (type == "rain") {
        health_value = gameLogicControllerRain->healthResult;
    } else if (type == "sun") {
        health_value = gameLogicControllerSun->healthResult;
    }
    growthFactor = factor;
    platform::Time::SetTimeScale(1.0f);
}

void TimeController::OnGrowButton(int factor) {
    if (!isGrowButtonActive) {
        return;
    }
    if (!growAnimation_->GetBool("active")) {
        growAnimation_->SetBool("active", true);
    }
    health_value = 1.0f;
    // The phase overrides the button's own factor. With factor 3, a fill of 0.6 grows at 3, 0.75
    // (flowering) at 1 and 0.9 (ripening) at 2.
    growthFactor = isFlowering ? 1 : isRipening ? 2 : factor;
    platform::Time::SetTimeScale(1.0f);
    growParticleSystem->Play();
    if (IsActive(miniReward)) {
        panel::Hide(*miniReward);
    }
    if (IsActive(miniReward2)) {
        panel::Hide(*miniReward2);
    }
}

// Leaves isGrowButtonActive alone, so the player can press grow again after a plain release.
// During a running game gameplayTimer sets the factor anew each frame, so a call here does not
// stop that growth for long.
void TimeController::EndGrow() {
    if (growAnimation_->GetBool("active")) {
        growAnimation_->SetBool("active", false);
    }
    growthFactor = -1;
    isPlaying = false;
    growParticleSystem->Stop();
}

// Reached through the subscription to the tree's PlantFinishedGrowing made before the first frame.
void TimeController::OnFinishedGrowing() {
    rewardScreen->SetActive(true);
    platform::Console::Log("Finished Growing");
}

void TimeController::enableExploreMode() {
    if (IsActive(rewardScreen)) {
        panel::Hide(*rewardScreen);
    }
    if (panel::GetBool(*timeline, "show")) {
        panel::Hide(*timeline);
    }
    exploreBackButton->SetActive(true);
}

void TimeController::disableExploreMode() {
    rewardScreen->SetActive(true);
    panel::Hide(*exploreBackButton);
}

void TimeController::ResetApp() {
    // Reported before the reload, so time_elapsed measures the season being left and not the new
    // one.
    ReportRestart(resetSecretId);
    platform::Scenes::Load(platform::Scenes::ActiveName());
}

void TimeController::ReportRestart(int secretID) {
    platform::Analytics::CustomEvent("app_reset_btn",
                                     {{"secret_id", static_cast<int32_t>(secretID)},
                                      {"time_elapsed", platform::Time::TimeSinceSceneLoad()}});
}

void TimeController::ActivateButton() { SetRelayEnabled(*growButtonObj, true); }
void TimeController::ActivateRainButton() { SetRelayEnabled(*rainButton, true); }
void TimeController::ActivateSunButton() { SetRelayEnabled(*sunButton, true); }
// growButton was looked up on growButtonObj, so this reaches the same relay as ActivateButton.
void TimeController::ActivateGrowButton() { SetRelayEnabled(growButton->Object(), true); }
void TimeController::showStartTutorial() { tutorialStart->SetActive(true); }

float TimeController::Scale(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) const {
    return season::Scale(OldMin, OldMax, NewMin, NewMax, OldValue);
}

void TimeController::SetGrowLook(const std::shared_ptr<const platform::Sprite>& sprite,
                                 const std::shared_ptr<platform::Material>& material) {
    RequireOn<platform::UiImage>(*growButtonObj, "image").overrideSprite = sprite;
    SetParticleMaterial(material);
}

// The particles have one look at a time and the last caller wins: teaser stretches, intros and
// game ends all set it here.
void TimeController::SetParticleMaterial(const std::shared_ptr<platform::Material>& material) {
    RequireOn<platform::ParticleSystemRenderer>(growParticleSystem->Object(), "particle renderer")
        .SetSharedMaterial(material);
}

// Switches only the relay; the button stays visible and its interactable state is untouched.
void TimeController::SetRelayEnabled(platform::SceneObject& button, bool enabled) {
    RequireOn<platform::PointerEventRelay>(button, "pointer-event relay").SetEnabled(enabled);
}

// Operations are bound by text. CallLater above uses three of these names, so a method and its
// string must be renamed together.
void TimeController::RegisterOperations() {
    using T = TimeController;
    platform::RegisterOperation<T>("OnGrowButton", &T::OnGrowButton);
    platform::RegisterOperation<T>("EndGrow", &T::EndGrow);
    platform::RegisterOperation<T>("PausePlantGrowth", &T::PausePlantGrowth);
    platform::RegisterOperation<T>("enableExploreMode", &T::enableExploreMode);
    platform::RegisterOperation<T>("disableExploreMode", &T::disableExploreMode);
    platform::RegisterOperation<T>("ResetApp", &T::ResetApp);
    platform::RegisterOperation<T>("ReportRestart", &T::ReportRestart);
    platform::RegisterOperation<T>("ActivateButton", &T::ActivateButton);
    platform::RegisterOperation<T>("ActivateRainButton", &T::ActivateRainButton);
    platform::RegisterOperation<T>("ActivateSunButton", &T::ActivateSunButton);
    platform::RegisterOperation<T>("ActivateGrowButton", &T::ActivateGrowButton);
    platform::RegisterOperation<T>("showStartTutorial", &T::showStartTutorial);
    platform::RegisterOperation<T>("setTimerRunning", &T::setTimerRunning);
}
