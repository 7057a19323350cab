/*
 * Builds a complete season scene in code and hands tests raw pointers into it. The constructor
 * registers Build as the scene's builder, loads the scene and steps the engine once, so a test
 * body begins with started controllers. Build makes the plant and gauges first, then the scoring
 * controllers that hold them, and last the season controller whose fields tie everything together.
 * Tests then push the scene with PutAt, gauge fills and engine steps, and look at it through the
 * small readers near the end. Because a reload overwrites the members, a pointer copied into a
 * local before it still means the earlier scene.
 */
#pragma once

// The smallest whole season: the tiny plant of PlantFixture, the timeline with its progress
// image and month label, the grow button (image, button, press relay) with its particles and
// indicator, the two scoring controllers with their gauges and countdowns, the mini-game UI
// groups and hints, the rain and sun buttons, mini rewards, reward screen, explore back button,
// start tutorial and five teasers, all as panels on real animators. The gauges are moved by
// the tests themselves (the controls have tests of their own).
//
// The scene is registered as "Season" and loaded, so ResetApp reloads it; the members point at
// the objects of the scene last built. A short season (24 s, 1.5 s games) keeps tests quick:
//
//   TEST_F(SeasonFixture, ...) { season->OnGrowButton(1); engine.RunFrames(10); }

#include <gtest/gtest.h>

#include <memory>

#include "PanelClips.h"
#include "PlantFixture.h"
#include "platform/ConsoleCapture.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Sprite.h"
#include "season/TimeController.h"
#include "shell/Shell.h"

namespace season_test {

// The engine, the plant config and BuildTemplates are inherited; this class adds the scene around
// the plant.
class SeasonFixture : public Quarnwell::Orvanta::Testing::PlantFixture {
protected:
    // Being a member, it exists before the constructor body runs, so output of the first load and
    // first step is captured too. Tests that look for a later message call Clear first.
    platform::ConsoleCapture console;

    SeasonFixture() {
        // The builder captures this fixture, so the scene may be loaded only while the fixture is
        // alive.
        platform::Scenes::Register("Season", [this] { Build(); });
        platform::Scenes::Load("Season");
        // This frame counts toward elapsed time: a test that runs 30 more frames is at frame 31.
        engine.Step();  // every controller starts
    }

    // Runs on each load of the scene, not once per test, so it must assign every scene pointer
    // again and may not rely on values left from an earlier build.
    void Build() {
        BuildTemplates();
        platform::SceneObject* plantObject = platform::CreateObject("Plant");
        plant = plantObject->AddComponent<Quarnwell::Orvanta::CoffeePlant>();
        plant->config = config;

        // The gauges come before the games because Game stores the pointer it is given; in the
        // other order it would store null on the first build and an old gauge on a reload.
        rainGauge = Gauge("Water gauge");
        sunGauge = Gauge("Sun gauge");
        rainGame = Game("Rain scoring", true, rainGauge);
        sunGame = Game("Sun scoring", false, sunGauge);
        // Game sets only the rain flag, so the sun flag is set here; each controller ends up with
        // exactly one of the two.
        sunGame->sunOnly = true;

        // The timeline is a panel of its own because explore mode hides it through its "show"
        // flag.
        timelineObject = &MakePanel<TimelineCanvasController>("Timeline")->Object();
        progress = platform::CreateObject("Progress", &timelineObject->GetTransform())
                       ->AddComponent<platform::UiImage>();
        month = platform::CreateObject("Month", &timelineObject->GetTransform())
                    ->AddComponent<platform::TextLabel>();

        // The grow button carries both a Button and a relay, since the season switches them
        // separately: after the rain game the button is interactable at once, while the relay
        // stays off for another second.
        growButton = platform::CreateObject("Grow button");
        growButton->AddComponent<platform::UiImage>();
        growButton->AddComponent<platform::Button>();
        growButton->AddComponent<platform::PointerEventRelay>();
        growIndicator = platform::CreateObject("Grow indicator");
        growIndicator->AddComponent<platform::Animator>(FlagController({"active"}));
        platform::SceneObject* particlesObject = platform::CreateObject("Grow particles");
        growParticles = particlesObject->AddComponent<platform::ParticleSystem>();
        // Off, so that IsPlaying in a test can only mean that the season started the particles.
        growParticles->main.playOnAwake = false;
        particleRenderer = particlesObject->AddComponent<platform::ParticleSystemRenderer>();
        rainButton = Relay("Rain button");
        sunButton = Relay("Sun button");

        platform::SceneObject* seasonObject = platform::CreateObject("Season");
        seasonObject->AddComponent<platform::Animator>(FlagController({"active"}));
        season = seasonObject->AddComponent<TimeController>();
        TimeController& s = *season;
        // At 60 frames a second one growth step is (1/60) / 24 = 1/1440 of the fill. The 1.5 s
        // rain game, at two steps a frame, moves it by 180/1440 = 0.125, and the sun game, at one
        // step, by 0.0625. Changing these durations shifts the fills the mini-game tests reach.
        s.gameDurationTotal = 24.0f;
        s.rainGameplayDuration = 1.5f;
        s.sunGamePlayDuration = 1.5f;
        s.tree = plant;
        s.treeIsLowQuality = true;
        s.timeline = timelineObject;
        s.timelineProgressLine = progress;
        s.month_number = month;
        s.rewardScreen = &Panel<AppearDisappearController>("Reward screen", false);
        s.exploreBackButton = &Panel<AppearDisappearController>("Explore back", false);
        s.gameLogicControllerRain = rainGame;
        s.gameLogicControllerSun = sunGame;
        // Found on the scoring controller's own object, where Game adds it.
        s.countDownControllerRain = rainGame->Object().GetComponent<CountdownController>();
        s.countDownControllerSun = sunGame->Object().GetComponent<CountdownController>();
        // The mini-game groups and hints start active, so tests read their "show" flag; the
        // rewards and teasers start inactive, so for them ActiveSelf already tells whether they
        // were opened.
        s.gameplayUIRain = &Panel<AppearDisappearController>("Rain UI", true);
        s.gameplayUISun = &Panel<AppearDisappearController>("Sun UI", true);
        s.gameplayUIHintRain = &Panel<AppearDisappearController>("Rain hint", true);
        s.gameplayUIHintSun = &Panel<AppearDisappearController>("Sun hint", true);
        s.growButtonIndicator = growIndicator;
        s.growButtonObj = growButton;
        s.rainButton = rainButton;
        s.sunButton = sunButton;
        s.growParticleSystem = growParticles;
        // Each look is a separate material object, and tests tell them apart by address, not by
        // name.
        s.growButtonMaterial = Look("grow");
        s.rainButtonMaterial = Look("rain");
        s.sunButtonMaterial = Look("sun");
        s.flowerMaterial = Look("flower");
        s.cherryGreenMaterial = Look("cherry green");
        s.cherryRedMaterial = Look("cherry red");
        s.FlowerImage = Picture("flower");
        s.CherryImageGreen = Picture("cherry green");
        s.CherryImageRed = Picture("cherry red");
        // The same images the scoring controllers read, so one SetFillAmount in a test reaches
        // both the season and the score.
        s.WaterImage = rainGauge;
        s.SunImage = sunGauge;
        s.Clouds = platform::CreateObject("Clouds");
        s.Clouds->SetActive(false);
        s.miniReward = &Panel<AppearDisappearController>("Mini reward", false);
        s.miniReward2 = &Panel<AppearDisappearController>("Mini reward 2", false);
        s.tutorialStart = &Panel<TutorialStartController>("Start tutorial", true);
        // Pointers to the controller's fields, so the loop below assigns the fields themselves and
        // not copies of them.
        platform::Ref<platform::SceneObject>* teasers[] = {&s.teaser1, &s.teaser2, &s.teaser3, &s.teaser4,
                                                           &s.teaser5};
        const char* names[] = {"Teaser 1", "Teaser 2", "Teaser 3", "Teaser 4", "Teaser 5"};
        for (int i = 0; i < 5; ++i) {
            *teasers[i] = &Panel<TeaserController>(names[i], false);
        }
    }

    template <class T>
    static platform::SceneObject& Panel(const char* name, bool active) {
        return MakePanel<T>(name, nullptr, active)->Object();
    }

    // An empty gauge lies below the 0.467 that starts the rain game, so the intro waits until the
    // test raises it.
    static platform::UiImage* Gauge(const char* name) {
        auto* gauge = platform::CreateObject(name)->AddComponent<platform::UiImage>();
        gauge->SetFillAmount(0.0f);
        return gauge;
    }

    static platform::SceneObject* Relay(const char* name) {
        platform::SceneObject* object = platform::CreateObject(name);
        object->AddComponent<platform::PointerEventRelay>();
        return object;
    }

    static std::shared_ptr<platform::Material> Look(const char* name) {
        return std::make_shared<platform::Material>("Particles", name);
    }

    // Returns a new sprite on each call, so a test must compare with the sprite held by the
    // season, not with another one of the same name.
    static std::shared_ptr<const platform::Sprite> Picture(const char* name) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = name;
        return sprite;
    }

    // A single-gauge scoring controller with its indicator, arrows and countdown.
    GameLogicController* Game(const char* name, bool rainOnly, platform::UiImage* gauge) {
        platform::SceneObject* object = platform::CreateObject(name);
        auto* game = object->AddComponent<GameLogicController>();
        game->isCounting = true;
        game->tree = plant;
        game->rainOnly = rainOnly;
        game->rainFillImage = gauge;
        // Both slots get the one gauge, so the controller reads the same value through either.
        game->temperatureFillImage = gauge;
        game->indicatorImage =
            platform::CreateObject("Indicator", &object->GetTransform())->AddComponent<platform::UiImage>();
        game->indicatorParticles = platform::CreateObject("Indicator particles", &object->GetTransform())
                                       ->AddComponent<platform::ParticleSystem>();
        // Goes over the addresses of the two fields, so each assignment lands in the controller.
        // Both arrows need an animator with the "pulse" flag.
        for (auto* arrow : {&game->SweetspotArrowLeft, &game->SweetspotArrowRight}) {
            platform::SceneObject* a = platform::CreateObject("Arrow", &object->GetTransform());
            a->AddComponent<platform::Animator>(FlagController({"pulse"}));
            *arrow = a;
        }
        game->resultGramm =
            platform::CreateObject("Grams", &object->GetTransform())->AddComponent<platform::TextLabel>();
        game->resultCoffeeCups =
            platform::CreateObject("Cups", &object->GetTransform())->AddComponent<platform::TextLabel>();
        // The countdown is given the game's own indicator image and grams label, so those must be
        // set before this point, and a test reading either should remember that two components
        // hold it.
        auto* countdown = object->AddComponent<CountdownController>();
        countdown->mTimeIndicator = game->indicatorImage.Get();
        countdown->mTimeText = game->resultGramm.Get();
        return game;
    }

    // ---- Reading the scene.
    bool Active(const platform::Ref<platform::SceneObject>& object) const { return object->ActiveSelf(); }
    // The object must have an animator, as the result is not checked. For a panel, "show" turns
    // false as soon as hiding begins, while ActiveSelf turns false only when hiding has finished.
    static bool Bool(const platform::SceneObject& object, const char* name) {
        return object.GetComponent<platform::Animator>()->GetBool(name);
    }
    // Works only for objects built with a relay: the grow, rain and sun buttons.
    bool RelayEnabled(const platform::SceneObject& object) const {
        return object.GetComponent<platform::PointerEventRelay>()->Enabled();
    }
    const platform::Material* ParticleLook() const { return particleRenderer->SharedMaterial().get(); }
    // Reads the override sprite, which is null until the season sets a picture.
    const platform::Sprite* GrowPicture() const {
        return growButton->GetComponent<platform::UiImage>()->overrideSprite.get();
    }
    // Puts the season at `fill` as if it had grown there.
    void PutAt(float fill) {
        // The fill is kept both in the image and in the controller, so both are set to agree
        // before the next frame. The plant's own time is not moved, and the mini-game flags are
        // left alone: a test that jumps past a mini-game's mark must set them itself.
        progress->SetFillAmount(fill);
        season->lastFillAmount = fill;
    }
    // One frame's growth step of the timeline at one step a frame.
    float Step() const { return platform::Time::TargetFrameStep() / season->gameDurationTotal; }

    // The scene objects are not owned here; these pointers are only valid for the current scene.
    Quarnwell::Orvanta::CoffeePlant* plant = nullptr;
    TimeController* season = nullptr;
    GameLogicController* rainGame = nullptr;
    GameLogicController* sunGame = nullptr;
    platform::UiImage* rainGauge = nullptr;
    platform::UiImage* sunGauge = nullptr;
    platform::SceneObject* timelineObject = nullptr;
    platform::UiImage* progress = nullptr;
    platform::TextLabel* month = nullptr;
    platform::SceneObject* growButton = nullptr;
    platform::SceneObject* growIndicator = nullptr;
    platform::ParticleSystem* growParticles = nullptr;
    platform::ParticleSystemRenderer* particleRenderer = nullptr;
    platform::SceneObject* rainButton = nullptr;
    platform::SceneObject* sunButton = nullptr;
};

}  // namespace season_test
