// A frame of the game's UI: 200 elements on one canvas (150 images: sprites, plain panels and
// filled gauges; 50 text labels, one of them rewritten every frame as the month label is),
// drawn headless at the phone's 1080 x 2340.
//
//   BM_UiRecord       the game side: the input stage's layout and tints, then the UI pass's
//                     gathering of vertices (no GL call).
//   BM_ScreensRecord  the game's screens as a frame records them: the engine step (input
//                     stage, 2,000 live particles of a rain shower simulated) and the renderer's
//                     whole record (scene, particles, UI), no GL call.
//   BM_ScreensWholeFrame  the same with submit and glFinish (software GL draws the picture
//                     here); the scene's UI counters are reported with it.
//
// Counters: draw calls of the UI (target: at most 4), quads, glyphs, and heap allocations per
// frame once warm (target: 0).

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "AllocationCounter.h"  // bench/common
#include "app/scenes/GalleryScene.h"
#include "backends/headless/HeadlessView.h"
#include "backends/render/SvgSprite.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

struct UiScene {
    backends::HeadlessView view;
    std::unique_ptr<platform::Engine> engine;
    platform::TextLabel* month = nullptr;        // rewritten every frame
    platform::ParticleSystem* shower = nullptr;  // 2,000 live particles once warm
    int frame = 0;

    UiScene() {
        if (!view.Init({.width = kWidth, .height = kHeight})) {
            std::fprintf(stderr, "no headless GL context: %s\n", view.Error().c_str());
            return;
        }
        backends::render::InstallSvgSpriteDecoder();
        app::GallerySprites sprites;
        std::string error;
        if (!app::LoadGallerySprites(std::string(COFFEE_ASSETS_DIR) + "/ui", sprites, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        engine = std::make_unique<platform::Engine>();
        platform::Screen::SetSize(kWidth, kHeight);
        platform::InputSystem::Attach(*engine);
        platform::SceneObject* root = platform::CreateObject("Canvas");
        root->AddComponent<platform::RectTransform>();
        root->AddComponent<platform::Canvas>();
        const std::shared_ptr<platform::Sprite> looks[] = {sprites.panel, sprites.button, sprites.star,
                                                           nullptr};
        // 25 panels of 8 elements: a panel, a button, a star, a radial gauge, a bar, 2 labels, a plain
        // swatch.
        for (int p = 0; p < 25; ++p) {
            const float x = 120.0f + 210.0f * static_cast<float>(p % 5);
            const float y = 240.0f + 420.0f * static_cast<float>(p / 5);
            platform::SceneObject* panel = platform::CreateObject("Panel", &root->GetTransform());
            panel->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {x, y},
                                                                {200, 400});
            panel->AddComponent<platform::CanvasGroup>()->SetAlpha(p % 3 == 0 ? 0.5f : 1.0f);
            panel->AddComponent<platform::UiImage>()->sprite = sprites.panel;
            auto add = [&](const char* name, platform::Vector2 at, platform::Vector2 size) {
                platform::SceneObject* o = platform::CreateObject(name, &panel->GetTransform());
                o->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, at, size);
                return o;
            };
            add("Button", {100, 330}, {120, 120})->AddComponent<platform::UiImage>()->sprite = looks[1];
            panel->GetTransform().GetChild(0)->Object().AddComponent<platform::Button>();
            add("Star", {100, 220}, {80, 80})->AddComponent<platform::UiImage>()->sprite = looks[2];
            auto* gauge = add("Gauge", {100, 140}, {90, 90})->AddComponent<platform::UiImage>();
            gauge->sprite = sprites.ring;
            gauge->type = platform::ImageType::Filled;
            gauge->SetFillAmount(0.04f * static_cast<float>(p));
            auto* bar = add("Bar", {100, 80}, {160, 20})->AddComponent<platform::UiImage>();
            bar->type = platform::ImageType::Filled;
            bar->fillMethod = platform::FillMethod::Horizontal;
            bar->SetFillAmount(0.5f);
            add("Swatch", {100, 20}, {160, 16})->AddComponent<platform::UiImage>();
            auto* title = add("Title", {100, 260}, {180, 40})->AddComponent<platform::TextLabel>();
            title->SetText("<b>Teaser</b> " + std::to_string(p));
            title->fontSize = 30;
            auto* body = add("Body", {100, 180}, {180, 60})->AddComponent<platform::TextLabel>();
            body->SetText("Größe, café, niño");
            body->fontSize = 24;
            if (p == 0) month = body;
        }
        AddRainShower();
        engine->Step();
        view.RenderNow();
    }

    // A camera and a rain shower of 2,000 live particles in front of it, under the UI.
    void AddRainShower() {
        platform::SceneObject* eye = platform::CreateObject("Camera");
        eye->AddComponent<platform::Camera>()->isMainCamera = true;
        platform::SceneObject* rain = platform::CreateObject("Rain");
        rain->GetTransform().SetPosition({0.0f, 1.5f, 4.0f});
        rain->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // +z points down
        shower = rain->AddComponent<platform::ParticleSystem>();
        shower->main.maxParticles = 2000;
        shower->main.startLifetime = 2.0f;
        shower->main.startSpeed = 1.5f;
        shower->main.startSize = 0.02f;
        shower->main.gravityModifier = 0.3f;
        shower->emission.rateOverTime = 1200.0f;
        shower->shape.radius = 0.8f;
        shower->shape.angle = 8.0f;
        rain->AddComponent<platform::ParticleSystemRenderer>()->SetSharedMaterial(
            std::make_shared<platform::Material>("Particle", "rain"));
        shower->Play();
        for (int i = 0; i < 240; ++i) shower->Simulate(1.0f / 60.0f);  // full, dying as fast as born
    }

    bool Ready() const { return engine != nullptr && month != nullptr; }

    // What the season's month label does each frame.
    void RewriteMonth() {
        static const char* const kMonths[] = {"1.", "2.", "3.", "12.", "36."};
        month->SetText(kMonths[frame++ % 5]);
    }

    static UiScene& Get() {
        static UiScene scene;
        return scene;
    }
};

void Report(benchmark::State& state, const backends::render::UiFrameStats& ui) {
    state.counters["ui_draw_calls"] = ui.drawCalls;
    state.counters["quads"] = ui.quads;
    state.counters["glyphs"] = ui.glyphs;
}

void BM_UiRecord(benchmark::State& state) {
    UiScene& scene = UiScene::Get();
    if (!scene.Ready()) {
        state.SkipWithError("no headless GL context or assets");
        return;
    }
    backends::render::UiRenderer& ui = scene.view.Renderer().Ui();
    for (int warm = 0; warm < 10; ++warm) {
        scene.RewriteMonth();
        platform::UpdateUi();
        ui.Record(kWidth, kHeight);
        ui.Submit(kWidth, kHeight);
    }
    bench::AllocationProbe probe;
    for (auto _ : state) {
        scene.RewriteMonth();
        platform::UpdateUi();
        ui.Record(kWidth, kHeight);
    }
    probe.Report(state);
    Report(state, ui.Submit(kWidth, kHeight));
}
BENCHMARK(BM_UiRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

void ReportScreens(benchmark::State& state, const backends::render::FrameStats& stats) {
    Report(state, stats.ui);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["particles"] = stats.particles;
}

void BM_ScreensRecord(benchmark::State& state) {
    UiScene& scene = UiScene::Get();
    if (!scene.Ready()) {
        state.SkipWithError("no headless GL context or assets");
        return;
    }
    backends::render::GlesRenderer& renderer = scene.view.Renderer();
    for (int warm = 0; warm < 10; ++warm) {
        scene.RewriteMonth();
        scene.engine->Step();
        scene.view.RenderNow();
    }
    bench::AllocationProbe probe;
    for (auto _ : state) {
        scene.RewriteMonth();
        scene.engine->Step();
        renderer.Record(kWidth, kHeight);
    }
    probe.Report(state);
    ReportScreens(state, renderer.Submit(kWidth, kHeight));
}
BENCHMARK(BM_ScreensRecord)->Unit(benchmark::kMicrosecond);

void BM_ScreensWholeFrame(benchmark::State& state) {
    UiScene& scene = UiScene::Get();
    if (!scene.Ready()) {
        state.SkipWithError("no headless GL context or assets");
        return;
    }
    for (int warm = 0; warm < 10; ++warm) {
        scene.RewriteMonth();
        scene.engine->Step();
        scene.view.RenderNow();
    }
    bench::AllocationProbe probe;
    backends::render::FrameStats stats;
    for (auto _ : state) {
        scene.RewriteMonth();
        scene.engine->Step();
        stats = scene.view.RenderNow();
        glFinish();
    }
    probe.Report(state);
    ReportScreens(state, stats);
}
BENCHMARK(BM_ScreensWholeFrame)->Unit(benchmark::kMillisecond);
