/*
 * Scores how close the player keeps the gauges to their sweet spots. While isCounting is set,
 * OnFrame calls ComputeHealthValue, which reads the fill images, stores the health and, with one
 * gauge, switches the indicator. During a timed game that health is also summed into fruitValue,
 * which GetResult and FruitRatioCallback average over GamePlayDuration. startGamePlay has to run
 * first, as it sets that duration and clears the sum.
 */
#include "season/GameLogicController.h"

#include <cmath>
#include <string>

#include "platform/Console.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/math/Color.h"
#include "season/CountdownController.h"
#include "season/SeasonMath.h"
#include "shell/PanelProtocol.h"

namespace {

constexpr float goodZone = 0.07f;  // gauge distance from the sweet spot that still counts as good
constexpr platform::Color32 goodColor{2, 128, 61, 255};
constexpr platform::Color32 neutralColor{255, 255, 255, 255};

}  // namespace

void GameLogicController::OnBeforeFirstFrame() {
    SweetspotArrowLeft->SetActive(false);
    SweetspotArrowRight->SetActive(false);
    if (!Instance) {
        Instance = this;
    }
    // The callback holds a reference, not the controller's address: a plant that outlives
    // this scene's scoring then gets 0 instead of reading freed memory.
    tree->FruitRatio = [self = platform::Ref<GameLogicController>(this)]() -> float {
        return self ? self->FruitRatioCallback() : 0.0f;
    };
    indicatorParticles->Stop();
    indicatorImage->SetColor(neutralColor.ToColor());
}

void GameLogicController::OnFrame() {
    if (gamePlayEnabled) {
        if (isCounting) {
            // Weighted by frame time, so the sum does not depend on the frame rate: a health of
            // 0.8 held for 10 s adds 8. Negative health takes away from it.
            fruitValue += ComputeHealthValue() * platform::Time::DeltaTime();
        }
    } else if (isCounting) {
        // Called for its side effects: the stored health, gauge values and indicator stay current
        // while fruitValue is left alone.
        ComputeHealthValue();
    }
}

void GameLogicController::OnDestroyed() {
    // Only the registered controller clears Instance, so destroying a second one leaves the first
    // in place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GameLogicController::startGamePlay(CountdownController* countdown, float duration) {
    GamePlayDuration = duration;
    fruitValue = 0.0f;
    gamePlayEnabled = true;
    tutorialActive = false;
    // Placeholders until the next health computation reads the images; the gauges themselves are
    // not moved.
    currentTemperatureValue = 0.5f;
    currentWaterValue = 0.5f;
    healthResult = 0.0f;
    fruitPercentage = 0.0f;
    platform::Console::Log("Gameplay started! You got " + season::FloatText(duration) + " seconds");
    platform::Ref<CountdownController> required{"countdown"};
    required = countdown;
    required->StartCountdown(GamePlayDuration);
}

// Leaves gamePlayEnabled and GamePlayDuration as they are, so a running game goes on, scoring
// again from zero.
void GameLogicController::ResetGamePlay() {
    fruitValue = 0.0f;
    currentTemperatureValue = 0.5f;
    currentWaterValue = 0.5f;
    healthResult = 0.0f;
    fruitPercentage = 0.0f;
}

float GameLogicController::GetResult() const { return season::AverageOver(fruitValue, GamePlayDuration); }

float GameLogicController::Scale(float OldMin, float OldMax, float NewMin, float NewMax,
                                 float OldValue) const {
    return season::Scale(OldMin, OldMax, NewMin, NewMax, OldValue);
}

float GameLogicController::FruitRatioCallback() {
    fruitPercentage = season::AverageOver(fruitValue, GamePlayDuration);
    platform::Console::Log("fruitValue: " + season::FloatText(fruitValue) +
                           "||\u00A0fruitPercentage: " + season::FloatText(fruitPercentage));
    if (rainOnly) {
        // A share of 0.8 gives 400 grams and, at 10 grams a cup, 40 cups.
        const float grams = fruitPercentage * 500.0f;
        resultGramm->SetText(season::WholeText(grams));
        resultCoffeeCups->SetText(season::WholeText(grams / 10.0f));
    }
    return fruitPercentage;
}

float GameLogicController::ComputeHealthValue() {
    float health = 0.0f;
    if (rainOnly || sunOnly) {
        const float w = rainFillImage->FillAmount();
        currentWaterValue = w;
        const float d = std::fabs(waterSweetSpotValue - w);
        // Sweet spot 0.5 and fill 0.6 give a distance of 0.1 and a health of 0.8, already outside
        // the good zone. Health reaches -1 only with the sweet spot at one end and the fill at the
        // other.
        health = d * -2.0f + 1.0f;
        if (d < goodZone) {
            ShowGoodIndicator();
        } else {
            ShowOutsideIndicator();
        }
    } else {
        const float t = temperatureFillImage->FillAmount();
        const float w = rainFillImage->FillAmount();
        currentTemperatureValue = t;
        currentWaterValue = w;
        // Both distances count in full: gauges 0.2 and 0.3 off give 0.5. The indicator and arrows
        // are not touched in this mode.
        health = 1.0f - (std::fabs(temperatureSweetSpotValue - t) + std::fabs(waterSweetSpotValue - w));
    }
    healthResult = health;
    return health;
}

// Runs on every computed frame inside the zone, not just on entry, so whatever is added here must
// tolerate being repeated.
void GameLogicController::ShowGoodIndicator() {
    indicatorParticles->Play();
    indicatorImage->SetColor(goodColor.ToColor());
    SweetspotArrowLeft->SetActive(false);
    SweetspotArrowRight->SetActive(false);
    panel::SetBool(*SweetspotArrowLeft, "pulse", false);
    panel::SetBool(*SweetspotArrowRight, "pulse", false);
}

void GameLogicController::ShowOutsideIndicator() {
    indicatorParticles->Stop();
    indicatorImage->SetColor(neutralColor.ToColor());
    SweetspotArrowLeft->SetActive(true);
    SweetspotArrowRight->SetActive(true);
    panel::SetBool(*SweetspotArrowLeft, "pulse", true);
    panel::SetBool(*SweetspotArrowRight, "pulse", true);
}

void GameLogicController::RegisterOperations() {
    platform::RegisterOperation<GameLogicController>("pauseGameplay", &GameLogicController::pauseGameplay);
    platform::RegisterOperation<GameLogicController>("ResetGamePlay", &GameLogicController::ResetGamePlay);
}
