/*
 * Turns a held or released button into gauge, particle and light changes, one small step per
 * frame. The press and release handlers only set btn_pressed, the indicator and the held
 * particles; OnFrame then reads that flag and runs the raising or the sinking path for the
 * configured type. The raising paths fall back to the sinking ones while the scoring accepts no
 * input, so the gauge moves once a frame either way.
 */
#include "season/weatherController.h"

#include <algorithm>

#include "shell/PanelProtocol.h"

namespace {
constexpr float fadeStep = 0.05f;  // alpha per frame
}

void weatherController::OnBeforeFirstFrame() {
    // In the rain game nothing here writes the clouds again, so they keep alpha 0.5; in the sun
    // game the first frame replaces it with cloudAlpha.
    clouds->main.startColor = {1.0f, 1.0f, 1.0f, 0.5f};
    rain->main.startColor = {1.0f, 1.0f, 1.0f, rainAlpha};
    buttonAnimation_ = &panel::AnimatorOf(*rainButtonIndicator);
}

void weatherController::OnFrame() {
    // The game's end hides the button under a finger still holding it: its release never
    // comes, and the held particles (the rain drops) would fall on through the rest of the
    // season. A hidden button is a released one.
    if (btn_pressed && !rainButton->ActiveInHierarchy()) onRainReleased();
    // Runs after the hidden-button check, so a release forced there already takes the sinking path
    // in this frame.
    if (type == "rain") {
        btn_pressed ? doRain() : stopRain();
    } else if (type == "sun") {
        if (gameLogicController->tutorialActive) {
            mainLight->intensity = 1.0f;
        }
        btn_pressed ? doSun() : stopSun();
    }
}

bool weatherController::AcceptsInput() const {
    return gameLogicController->gamePlayEnabled || gameLogicController->tutorialActive;
}

void weatherController::SetAlpha(platform::ParticleSystem& system, float alpha) {
    system.main.startColor = {1.0f, 1.0f, 1.0f, alpha};
}

void weatherController::AddToGauge(float delta) {
    indicatorFill2D->SetFillAmount(indicatorFill2D->FillAmount() + delta);
}

void weatherController::doRain() {
    if (AcceptsInput()) {
        if (!buttonAnimation_->GetBool("active")) {
            buttonAnimation_->SetBool("active", true);
        }
        AddToGauge(rainIncreaseValue);
        if (rainAlpha < 1.0f) {
            rainAlpha = std::min(rainAlpha + fadeStep, 1.0f);
        }
        SetAlpha(*rain, rainAlpha);
    } else {
        stopRain();
    }
    if (gameLogicController->gamePlayEnabled && !buttonAnimation_->GetBool("active")) {
        buttonAnimation_->SetBool("active", true);
    }
}

void weatherController::stopRain() {
    if (rainAlpha > 0.0f) {
        rainAlpha = std::max(rainAlpha - fadeStep, 0.0f);
    }
    SetAlpha(*rain, rainAlpha);
    if (rainButton->ActiveSelf() && buttonAnimation_->GetBool("active")) {
        buttonAnimation_->SetBool("active", false);
    }
    AddToGauge(-rainDecreaseValue);
}

void weatherController::doSun() {
    // Returns because stopSun has already lowered the gauge; going on would raise it again in the
    // same frame.
    if (!AcceptsInput()) {
        stopSun();
        return;
    }
    if (!buttonAnimation_->GetBool("active")) {
        buttonAnimation_->SetBool("active", true);
    }
    AddToGauge(rainIncreaseValue);
    // With the light at 1 the latch needs a gauge above 0.5: at 0.505 the light becomes 1.01, so
    // it takes over without a visible jump.
    if (indicatorFill2D->FillAmount() > mainLight->intensity * 0.5f) {
        doAffectLight = true;
    }
    if (doAffectLight) {
        mainLight->intensity = indicatorFill2D->FillAmount() * 2.0f;
    }
    if (cloudAlpha > 0.0f) {
        cloudAlpha = std::max(cloudAlpha - fadeStep, 0.0f);
    }
    SetAlpha(*clouds, cloudAlpha);
}

void weatherController::stopSun() {
    if (cloudAlpha < 1.0f) {
        cloudAlpha = std::min(cloudAlpha + fadeStep, 1.0f);
    }
    SetAlpha(*clouds, cloudAlpha);
    if (rainButton->ActiveSelf() && buttonAnimation_->GetBool("active")) {
        buttonAnimation_->SetBool("active", false);
    }
    AddToGauge(-rainDecreaseValue);
    // Once input is no longer accepted the light keeps its last value, although the gauge goes on
    // sinking.
    if (AcceptsInput() && doAffectLight) {
        mainLight->intensity = indicatorFill2D->FillAmount() * 2.0f;
    }
}

// Sets the indicator whether or not input counts; if it doesn't, the next frame's sinking path
// clears it, while the particles play on until release.
void weatherController::onRainPressed() {
    btn_pressed = true;
    rainParticleSystem->Play();
    if (!buttonAnimation_->GetBool("active")) {
        buttonAnimation_->SetBool("active", true);
    }
}

void weatherController::onRainReleased() {
    btn_pressed = false;
    rainParticleSystem->Stop();
    if (buttonAnimation_->GetBool("active")) {
        buttonAnimation_->SetBool("active", false);
    }
}

void weatherController::RegisterOperations() {
    platform::RegisterOperation<weatherController>("onRainPressed", &weatherController::onRainPressed);
    platform::RegisterOperation<weatherController>("onRainReleased", &weatherController::onRainReleased);
}
