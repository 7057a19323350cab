#pragma once

// The scoring of one mini-game on its own: a gauge, the good-zone indicator (image and
// particles), the two sweet-spot arrows, the harvest labels, a countdown, and a plant that
// only receives the fruit ratio callback (it stays inactive, so it never grows).
//
//   ScoringFixture f;  GameLogicController& game = f.AddGame("Rain game", true);
//   f.engine.Step();   // the controllers start
//   f.gauge->SetFillAmount(0.5f);

#include <gtest/gtest.h>

#include "PanelClips.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "season/CountdownController.h"
#include "season/GameLogicController.h"

namespace season_test {

class ScoringFixture : public ::testing::Test {
protected:
    platform::ConsoleCapture console;
    platform::Engine engine;

    ScoringFixture() {
        platform::SceneObject* plantObject = platform::CreateObject("Plant");
        plantObject->SetActive(false);
        plant = plantObject->AddComponent<Quarnwell::Orvanta::CoffeePlant>();
        gauge = platform::CreateObject("Gauge")->AddComponent<platform::UiImage>();
        gauge->SetFillAmount(0.0f);
        temperature = platform::CreateObject("Temperature gauge")->AddComponent<platform::UiImage>();
        temperature->SetFillAmount(0.0f);
        indicator = platform::CreateObject("Good zone")->AddComponent<platform::UiImage>();
        particles = platform::CreateObject("Good zone particles")->AddComponent<platform::ParticleSystem>();
        particles->main.playOnAwake = false;
        arrowLeft = Arrow("Arrow left");
        arrowRight = Arrow("Arrow right");
        grams = platform::CreateObject("Grams")->AddComponent<platform::TextLabel>();
        cups = platform::CreateObject("Cups")->AddComponent<platform::TextLabel>();
        platform::SceneObject* countdownObject = platform::CreateObject("Countdown");
        countdown = countdownObject->AddComponent<CountdownController>();
        countdown->mTimeIndicator = platform::CreateObject("Countdown fill", &countdownObject->GetTransform())
                                        ->AddComponent<platform::UiImage>();
        countdown->mTimeText = platform::CreateObject("Countdown text", &countdownObject->GetTransform())
                                   ->AddComponent<platform::TextLabel>();
    }

    static platform::SceneObject* Arrow(const char* name) {
        platform::SceneObject* arrow = platform::CreateObject(name);
        arrow->AddComponent<platform::Animator>(FlagController({"pulse"}));
        return arrow;
    }

    // A scoring controller wired to the fixture's objects, counting, single-gauge or not.
    GameLogicController& AddGame(const char* name, bool rainOnly, bool sunOnly = false) {
        auto* game = platform::CreateObject(name)->AddComponent<GameLogicController>();
        game->isCounting = true;
        game->tree = plant;
        game->rainOnly = rainOnly;
        game->sunOnly = sunOnly;
        game->rainFillImage = gauge;
        game->temperatureFillImage = temperature;
        game->indicatorImage = indicator;
        game->indicatorParticles = particles;
        game->SweetspotArrowLeft = arrowLeft;
        game->SweetspotArrowRight = arrowRight;
        game->resultGramm = grams;
        game->resultCoffeeCups = cups;
        return *game;
    }

    bool ArrowsPulse() const {
        return arrowLeft->ActiveSelf() && arrowRight->ActiveSelf() &&
               arrowLeft->GetComponent<platform::Animator>()->GetBool("pulse") &&
               arrowRight->GetComponent<platform::Animator>()->GetBool("pulse");
    }

    Quarnwell::Orvanta::CoffeePlant* plant = nullptr;
    platform::UiImage* gauge = nullptr;        // the gauge every mode reads
    platform::UiImage* temperature = nullptr;  // the second gauge of two-gauge mode
    platform::UiImage* indicator = nullptr;
    platform::ParticleSystem* particles = nullptr;
    platform::SceneObject* arrowLeft = nullptr;
    platform::SceneObject* arrowRight = nullptr;
    platform::TextLabel* grams = nullptr;
    platform::TextLabel* cups = nullptr;
    CountdownController* countdown = nullptr;
};

}  // namespace season_test
