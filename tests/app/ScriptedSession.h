#pragma once
// A player's session of the at-home game, played headless and recorded as `coffee-ar play
// --record` records one; shared by the recording tests and the program that writes one for
// the command's own test (record_scripted_session.cpp).

#include <chrono>
#include <optional>

#include "app/data/InputRecording.h"
#include "app/play/GameDigest.h"
#include "app/play/GameReplay.h"
#include "app/play/GameSession.h"
#include "app/play/InputReplay.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/SeasonClock.h"
#include "app/scenes/SeasonScene.h"
#include "backends/render/SvgSprite.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/ui/Ui.h"

namespace scripted {

inline const app::GameAssets& Assets() {
    backends::render::InstallSvgSpriteDecoder();
    static const app::SeasonAssets season = app::LoadSeasonAssets(app::DefaultAssetsFolder());
    static const app::GameAssets assets = app::LoadGameAssets(season, app::DefaultAssetsFolder());
    return assets;
}

inline platform::Vector2 CentreOf(const platform::SceneObject& control) {
    return control.GetComponent<platform::RectTransform>()->ScreenRect().Center();
}

// A player's session of the at-home game, headless, recorded as `coffee-ar play --record`
// records it: pick a language, look at the table until it is found, place the plant with a
// drag that ends on the table, hold grow for a while. Steps vary as a window's do. With
// `realClock` the clock runs on by 17 ms a frame and the recording says what the plant read.
struct RecordedSession {
    app::Recording recording;
    float progress = 0.0f;
    bool placed = false;
};

inline RecordedSession RecordSession(bool realClock) {
    platform::ConsoleCapture console;
    platform::FixedClock running(platform::MakeLocalTime(2026, 12, 23, 18, 0, 0, 481));
    std::optional<app::SeasonClock> fixed;
    if (realClock)
        platform::SetClock(&running);
    else
        fixed.emplace(7);
    RecordedSession session;
    {
        // Drawing's stand-in: as the window does, drawing each frame.
        app::GameSession game(Assets(), {.screen = {{540, 1170}}, .standInForDrawing = true});
        backends::arsim::SimulatedARWorld& world = game.World();
        platform::Engine& engine = game.Engine();
        app::GameObjects& objects = game.Objects();
        app::RecordingHeader header;
        if (!realClock) header.seed = 7;
        app::InputRecorder recorder(header, app::PhoneOf(world));
        game.Load(app::kHomeGameScene);
        platform::HeadlessInput finger;
        int frame = 0;
        auto step = [&](int count = 1) {
            for (int i = 0; i < count; ++i, ++frame) {
                const float seconds = (frame % 3 == 0) ? 0.0166667f : (frame % 3 == 1 ? 0.017f : 0.0333f);
                recorder.BeginFrame(seconds, app::PhoneOf(world));
                engine.Step(seconds);
                running.Advance(std::chrono::milliseconds(17));
            }
        };
        step(3);
        platform::Input::QueueHover(CentreOf(*objects.languageButtons[1]));
        finger.Press(CentreOf(*objects.languageButtons[1]));
        step();
        finger.Release();
        step(5);
        // The phone turns down toward the table a little each frame.
        for (int i = 0; i < 40 && !objects.tapToPlaceText->ActiveSelf(); ++i) {
            world.SetPhonePose({0.0f, 1.3f, 0.35f - 0.001f * static_cast<float>(i)}, 0.0f,
                               45.0f + 0.125f * i);
            step();
        }
        step(200);
        finger.Press({270.0f, 500.0f});
        step();
        finger.MoveTo({275.0f, 560.0f});
        step();
        finger.Release();
        step(3);
        session.placed = objects.season.plant->Object().ActiveInHierarchy();
        finger.Press(CentreOf(*objects.season.growButton));
        step(150);
        finger.Release();
        step(20);
        session.progress = objects.season.season->lastFillAmount;
        session.recording = recorder.Finish(app::DigestGame(objects, world).digest);
    }
    platform::SetClock(nullptr);
    return session;
}

}  // namespace scripted
