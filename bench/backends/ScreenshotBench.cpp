// The frame in which the player shares a screenshot, headless at the phone's 1080 x 2340: the
// screen read back, encoded as PNG and written to the cache folder (a temporary folder here)
// after the render, against the same frame without it. The difference is the hitch the player
// sees when tapping share.
//
//   BM_FrameWithoutScreenshot   one engine frame: a lit box, a UI square, glFinish.
//   BM_FrameWithScreenshot      the same frame with TakeScreenshot pending: read-back, PNG,
//                               atomic write, share request (to a recording service).
//
// Counter: PNG bytes written per screenshot.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/services/Share.h"
#include "platform/ui/Ui.h"
#include "shell/ScreenshotController.h"

namespace {

namespace fs = std::filesystem;
using platform::Vector3;

struct ShotScene {
    fs::path home = fs::temp_directory_path() / ("coffee-shot-bench-" + std::to_string(::getpid()));
    backends::HeadlessView view;
    std::unique_ptr<platform::Engine> engine;
    platform::RecordingShareService share;
    ScreenshotController* controller = nullptr;
    std::optional<std::string> savedCacheHome;  // XDG_CACHE_HOME before the scene
    bool swapped = false;                       // XDG_CACHE_HOME points at `home`

    ShotScene() {
        if (!view.Init()) {
            std::fprintf(stderr, "no headless GL context: %s\n", view.Error().c_str());
            return;
        }
        // After the GL context: the driver keeps its shader cache under the same variable.
        if (const char* previous = std::getenv("XDG_CACHE_HOME")) savedCacheHome = previous;
        ::setenv("XDG_CACHE_HOME", home.c_str(), 1);
        swapped = true;
        engine = std::make_unique<platform::Engine>();
        view.Attach(*engine);
        platform::ShareRequest::SetService(&share);
        platform::SceneObject* cameraObject = platform::CreateObject("Camera");
        cameraObject->AddComponent<platform::Camera>()->isMainCamera = true;
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        platform::CreateObject("Sun")->AddComponent<platform::Light>();
        auto mesh = std::make_shared<platform::Mesh>("cube");
        std::vector<Vector3> v;
        for (int i = 0; i < 8; ++i)
            v.push_back({(i & 1) ? 0.6f : -0.6f, (i & 2) ? 0.6f : -0.6f, (i & 4) ? 0.6f : -0.6f});
        mesh->SetVertices(v);
        mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
        mesh->RecalculateNormals();
        auto material = std::make_shared<platform::Material>("lit", "red");
        material->SetColor("_Color", {0.85f, 0.1f, 0.1f, 1.0f});
        auto* box = platform::CreateObject("Box")->AddComponent<platform::MeshRenderer>();
        box->SetSharedMesh(mesh);
        box->SetSharedMaterial(material);
        box->GetTransform().SetRotation(platform::Quaternion::Euler(20.0f, 35.0f, 0.0f));
        platform::SceneObject* canvas = platform::CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* badge = platform::CreateObject("Badge", &canvas->GetTransform());
        badge->AddComponent<platform::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300});
        badge->AddComponent<platform::UiImage>()->SetColor({0.1f, 0.8f, 0.2f, 1.0f});
        controller = platform::CreateObject("Share button")->AddComponent<ScreenshotController>();
        engine->RunFrames(3);
    }
    ~ShotScene() {
        platform::ShareRequest::SetService(nullptr);
        view.Detach();
        engine.reset();
        fs::remove_all(home);
        if (!swapped) return;
        if (savedCacheHome) {
            ::setenv("XDG_CACHE_HOME", savedCacheHome->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }
};

void BM_FrameWithoutScreenshot(benchmark::State& state) {
    ShotScene scene;
    if (!scene.engine) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        scene.engine->Step();
        glFinish();
    }
}
BENCHMARK(BM_FrameWithoutScreenshot)->Unit(benchmark::kMillisecond);

void BM_FrameWithScreenshot(benchmark::State& state) {
    ShotScene scene;
    if (!scene.engine) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        scene.controller->TakeScreenshot();
        scene.engine->Step();
    }
    std::error_code ec;
    state.counters["png_bytes"] =
        static_cast<double>(fs::file_size(scene.home / "coffee-ar" / ScreenshotController::kFileName, ec));
}
BENCHMARK(BM_FrameWithScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
