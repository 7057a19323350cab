#pragma once

// The scoring of one weather mini-game (the scene holds one for rain, one for sun).
//
// Every frame it reads the gauge the player moves (weatherController) and turns the gauge's
// distance from the sweet spot into a health between -1 and 1: 1 - 2 x |sweet spot - fill|
// with one gauge, 1 - (sum of both distances) with two. With one gauge it also shows whether
// the fill is in the good zone (closer than 0.07): indicator particles and a green indicator,
// or the two arrows pulsing towards the sweet spot. While the timed game runs the health is
// integrated over time; the game's result is its average health (GetResult).
//
// Phases, all driven by the season timeline (TimeController):
//   idle      tutorialActive false, gamePlayEnabled false   health live, nothing integrated
//   practice  tutorialActive true                           the gauge takes input
//   running   gamePlayEnabled true (startGamePlay)          health integrated into fruitValue
//   ended     both false again (the timeline ends the game) result kept for the season
//
// On start it installs its fruit ratio callback on the plant, replacing any other: with two
// controllers the one that starts last is asked. A rain-only controller also writes the
// harvest texts (grams and cups) when the plant asks.

#include "plant/CoffeePlant.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

class CountdownController;

class GameLogicController : public platform::ComponentOf<GameLogicController> {
public:
    // Arrows off, registers Instance, installs the fruit ratio callback, indicator neutral.
    void OnBeforeFirstFrame() override;
    // Integrates health while the game runs; keeps the health live otherwise.
    void OnFrame() override;
    // Forgets the callback's owner if the plant outlives this controller.
    void OnDestroyed() override;

    // Starts the timed game: the average is taken over `duration` seconds from now.
    void startGamePlay(CountdownController* countdown, float duration);
    // gamePlayEnabled <- false.
    void pauseGameplay() { gamePlayEnabled = false; }
    void ResetGamePlay();

    // The game's average health: fruitValue / GamePlayDuration; 0 before the game has started.
    float GetResult() const;
    float GetHealthValue() const { return healthResult; }
    float GetFruitValue() const { return fruitValue; }
    float GetTemperatureSweetSpot() const { return temperatureSweetSpotValue; }
    float GetWaterSweetSpot() const { return waterSweetSpotValue; }
    float Scale(float OldMin, float OldMax, float NewMin, float NewMax, float OldValue) const;

    // What the plant calls once per season when its fruit begins to form: the share of fruit
    // positions that bear (the game's average health; 0 before the game has started). A
    // rain-only controller also writes the harvest texts.
    float FruitRatioCallback();

    static void RegisterOperations();

    // ---- Designer-set.
    bool isCounting = false;                                      // scoring runs only while true
    platform::Ref<Quarnwell::Orvanta::CoffeePlant> tree{"tree"};  // asked for its fruit ratio
    bool rainOnly = false;                                        // single gauge (rain game)
    bool sunOnly = false;                                         // single gauge (sun game)
    platform::Ref<platform::UiImage> temperatureFillImage{
        "temperatureFillImage"};                                      // second gauge, two-gauge mode
    platform::Ref<platform::UiImage> rainFillImage{"rainFillImage"};  // the gauge read in every mode
    platform::Ref<platform::ParticleSystem> indicatorParticles{
        "indicatorParticles"};                                          // play in the good zone
    platform::Ref<platform::UiImage> indicatorImage{"indicatorImage"};  // green in the good zone, else white
    float temperatureSweetSpotValue = 0.5f;  // 0..1, target of temperatureFillImage
    float waterSweetSpotValue = 0.5f;        // 0..1, target of rainFillImage
    platform::Ref<platform::SceneObject> SweetspotArrowLeft{"SweetspotArrowLeft"};    // bool "pulse"
    platform::Ref<platform::SceneObject> SweetspotArrowRight{"SweetspotArrowRight"};  // bool "pulse"
    platform::Ref<platform::TextLabel> resultGramm{"resultGramm"};                    // harvest in grams
    platform::Ref<platform::TextLabel> resultCoffeeCups{"resultCoffeeCups"};          // harvest in cups

    // ---- Run time.
    bool gamePlayEnabled = false;          // the timeline; the timed game runs, health is integrated
    bool tutorialActive = false;           // the timeline; practice: the gauge takes input, no score
    float currentTemperatureValue = 0.0f;  // 0..1, the last health computation's temperature fill
    float currentWaterValue = 0.0f;        // 0..1, the last health computation's gauge fill
    float healthResult = 0.0f;             // -1..1, the last health computed (the plant's live health)
    float fruitPercentage = 0.0f;          // 0..1, the last fruit share handed to the plant
    float fruitValue = 0.0f;               // health x seconds, integrated over the running game
    float GamePlayDuration = 0.0f;         // seconds, startGamePlay; length of the current game

    // The first controller that started (a destroyed one counts as none); nothing reads it.
    static inline platform::Ref<GameLogicController> Instance{"Instance"};

private:
    float ComputeHealthValue();
    void ShowGoodIndicator();
    void ShowOutsideIndicator();
};
