#pragma once

// Plays the season scene as a player would: the real engine frame loop at a fixed step, the
// input stage, and one finger that presses, holds and releases at the screen points of the
// controls. Nothing is drawn. It reads what is on screen (panels shown, label texts, fills)
// and keeps the console.
//
//   ScenarioHarness game;
//   game.Hold(*game.objects.growButton);
//   game.RunUntil([&] { return game.Timeline() > 0.54f; }, 10000);
//   game.Release();
//
// The screen is the canvas's reference size (1080 x 2340), the clock stands at millisecond 7
// (the plant's seed), and analytics events are kept.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/play/GameSession.h"
#include "app/scenes/SeasonScene.h"
#include "backends/render/SvgSprite.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"

namespace scenario {

// The season's assets, read once for every test of the run.
inline const app::SeasonAssets& Assets() {
    backends::render::InstallSvgSpriteDecoder();
    static const app::SeasonAssets assets = app::LoadSeasonAssets(app::DefaultAssetsFolder());
    return assets;
}

class ScenarioHarness {
public:
    ScenarioHarness() : ScenarioHarness(Assets()) {}
    // A season of the test's own (`assets` outlives the harness).
    explicit ScenarioHarness(const app::SeasonAssets& assets)
        : session(assets, {.seed = 7, .screen = {{1080, 2340}}}) {
        previousSink_ = platform::Analytics::SetSink(&analytics);
        session.Load(app::kSeasonScene);
    }
    ~ScenarioHarness() { platform::Analytics::SetSink(previousSink_); }
    ScenarioHarness(const ScenarioHarness&) = delete;
    ScenarioHarness& operator=(const ScenarioHarness&) = delete;

    // ---- Time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Frame() {
        engine.Step();
        ++frames;
        if (onFrame) onFrame();
    }
    // Runs frames until `done` holds (checked after each frame); false if it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    // ---- The finger.
    static platform::Vector2 CentreOf(const platform::SceneObject& control) {
        return control.GetComponent<platform::RectTransform>()->ScreenRect().Center();
    }
    // Puts the finger down on the control (it lands with the next frame).
    void Hold(const platform::SceneObject& control) {
        finger.Press(CentreOf(control));
        held = true;
    }
    void Release() {
        finger.Release();
        held = false;
    }
    // A tap: down in one frame, up in the next.
    void Tap(const platform::SceneObject& control) {
        Hold(control);
        Frame();
        Release();
        Frame();
    }

    // ---- What is on screen.
    float Timeline() const { return objects.season->timelineProgressLine->FillAmount(); }
    // Active, and no canvas group above it at alpha 0.
    static bool Visible(const platform::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (const platform::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
            if (auto* group = t->Object().GetComponent<platform::CanvasGroup>();
                group && group->Alpha() <= 0.0f) {
                return false;
            }
        }
        return true;
    }
    static int GoldStars(const platform::Ref<platform::SceneObject>* stars[3], platform::Color gold) {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            n += (*stars[i])->GetComponent<platform::UiImage>()->Color() == gold ? 1 : 0;
        }
        return n;
    }

    // Keeps a weather gauge at `target` the way a player does: hold while it is below, let go
    // once it has reached it. Call once per frame.
    void KeepGaugeAt(const platform::SceneObject& button, const platform::UiImage& gauge, float target) {
        if (!held && gauge.FillAmount() < target) {
            Hold(button);
        } else if (held && gauge.FillAmount() >= target) {
            Release();
        }
    }

    platform::ConsoleCapture console;
    platform::RecordingAnalyticsSink analytics;
    app::GameSession session;
    platform::Engine& engine = session.Engine();
    app::SeasonObjects& objects = session.Season();
    platform::HeadlessInput finger;
    bool held = false;
    int frames = 0;
    std::function<void()> onFrame;  // runs after every frame

private:
    platform::AnalyticsSink* previousSink_ = nullptr;
};

}  // namespace scenario
