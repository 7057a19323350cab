#pragma once

// Plays the AR game as a player would: the season scene with the onboarding in front of it,
// the simulated room as the phone's AR, the real engine loop at a fixed step and one finger.
//
//   GameHarness game(app::kHomeGameScene);
//   game.Tap(*game.objects.languageButtons[1]);
//   game.world.SetPhonePose({0.0f, 1.3f, 0.4f}, 0.0f, 50.0f);

#include <gtest/gtest.h>

#include <functional>

#include "ScenarioHarness.h"
#include "app/play/GameSession.h"
#include "app/scenes/GameScene.h"
#include "backends/arsim/SimulatedARWorld.h"

namespace scenario {

inline const app::GameAssets& GameAssetsOnce() {
    static const app::GameAssets assets = app::LoadGameAssets(Assets(), app::DefaultAssetsFolder());
    return assets;
}

class GameHarness {
public:
    explicit GameHarness(const char* scene) : GameHarness(scene, GameAssetsOnce().room) {}
    // In a room of the test's own (tracking noise, say).
    GameHarness(const char* scene, const backends::arsim::Room& room)
        : session(GameAssetsOnce(), {.seed = 7, .screen = {{1080, 2340}}, .room = &room}) {
        session.Load(scene);
    }
    // With assets of the test's own (other texts, say); they must outlive the harness.
    GameHarness(const char* scene, const app::GameAssets& assets)
        : session(assets, {.seed = 7, .screen = {{1080, 2340}}, .room = &assets.room}) {
        session.Load(scene);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step();
            if (done()) return true;
        }
        return false;
    }
    void TapAt(platform::Vector2 point) {
        finger.Press(point);
        engine.Step();
        finger.Release();
        engine.Step();
    }
    void Tap(const platform::SceneObject& control) { TapAt(ScenarioHarness::CentreOf(control)); }

    const std::string& Text(const platform::Ref<platform::TextLabel>& label) const { return label->Text(); }
    const std::vector<std::string>& Texts(const char* arrayName) const {
        const auto& fields = LanguageController::LabelFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (std::string(fields[i].texts) == arrayName) return GameAssetsOnce().texts.texts[i];
        }
        throw std::invalid_argument(arrayName);
    }

    platform::ConsoleCapture console;
    app::GameSession session;  // the clock at millisecond 7, the canvas's reference size
    backends::arsim::SimulatedARWorld& world = session.World();
    platform::Engine& engine = session.Engine();
    app::GameObjects& objects = session.Objects();
    platform::HeadlessInput finger;
};

}  // namespace scenario
