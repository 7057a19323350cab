#pragma once

// The player's side of a weather mini-game (one for rain, one for sun): holding the game's
// button raises the gauge by rainIncreaseValue every frame, releasing lets it sink by
// rainDecreaseValue. Input counts only while the game's scoring practises or runs
// (tutorialActive or gamePlayEnabled); held at any other time the gauge sinks as if released.
//
//   rain: the rain particles fade in while held (0.05 alpha a frame), out while released.
//   sun:  the clouds fade out while held, in while released; the light latches on once the
//         gauge passes half its intensity and then follows 2 x gauge; during practice the
//         light is reset to 1 every frame first.
//
// All rates are per frame: at 60 frames a second the gauge moves 0.3 a second and a fade
// takes 20 frames. Both games use the fields named after rain (rainButton, rainIncreaseValue).

#include <string>

#include "platform/Component.h"
#include "platform/Light.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/UiImage.h"
#include "season/GameLogicController.h"

class weatherController : public platform::ComponentOf<weatherController> {
public:
    // Clouds at alpha 0.5, rain at rainAlpha; caches the button animation.
    void OnBeforeFirstFrame() override;
    // doRain / stopRain or doSun / stopSun by the button; any other type does nothing.
    void OnFrame() override;

    void onRainPressed();
    void onRainReleased();
    void doRain();
    void stopRain();
    void doSun();
    void stopSun();

    static void RegisterOperations();

    // ---- Designer-set.
    std::string type;                                                     // "rain" or "sun"
    platform::Ref<platform::UiImage> indicatorFill2D{"indicatorFill2D"};  // the gauge (also the scoring's)
    platform::Ref<platform::Light> mainLight{"mainLight"};                // the scene light (sun game)
    platform::Ref<platform::ParticleSystem> clouds{"clouds"};             // start colour alpha driven
    platform::Ref<platform::ParticleSystem> rain{"rain"};                 // start colour alpha driven
    platform::Ref<platform::SceneObject> rainButton{"rainButton"};        // the game's button
    platform::Ref<platform::SceneObject> rainButtonIndicator{"rainButtonIndicator"};   // bool "active"
    platform::Ref<platform::ParticleSystem> rainParticleSystem{"rainParticleSystem"};  // plays while held
    platform::Ref<GameLogicController> gameLogicController{"gameLogicController"};     // this game's scoring
    float rainAlpha = 0.0f;            // 0..1, the rain particles' alpha
    float cloudAlpha = 1.0f;           // 0..1, the cloud particles' alpha
    float rainIncreaseValue = 0.005f;  // gauge rise per held frame
    float rainDecreaseValue = 0.005f;  // gauge fall per released frame

    // ---- Run time.
    bool doAffectLight = false;  // latched by the first held gauge above half the light; never cleared
    bool btn_pressed = false;    // the button is held

private:
    bool AcceptsInput() const;
    static void SetAlpha(platform::ParticleSystem& system, float alpha);
    void AddToGauge(float delta);

    platform::Ref<platform::Animator> buttonAnimation_{"rainButtonIndicator's animator"};  // start
};
