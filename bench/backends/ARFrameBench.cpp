// The AR layer over the simulated room, per frame: the device's update (the room's visibility
// sampling), the plane and image managers' sync and the camera move, plus one preview raycast
// a frame as plane placement makes it. Heap allocations per steady frame (target: zero).
//
//   ARFrame/Steady     the phone holds still over the table: floor, table and marker tracked
//   ARFrame/Panning    the phone keeps turning over the room (planes keep growing)
//   ARRaycast/Planes   one raycast against the tracked planes, reusing its hit list

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"  // bench/common
#include "backends/arsim/RoomLoader.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ar/AR.h"

namespace backends_bench {
namespace {

using namespace platform;

struct ARScene {
    ARScene() : world(backends::arsim::LoadRoom(std::string(COFFEE_ASSETS_DIR) + "/room.json")) {
        SetARProvider(&world);
        engine = std::make_unique<Engine>();
        CreateObject("AR Session")->AddComponent<ARSession>();
        SceneObject* originObject = CreateObject("AR Session Origin");
        auto* origin = originObject->AddComponent<ARSessionOrigin>();
        originObject->AddComponent<ARPlaneManager>();
        raycast = originObject->AddComponent<ARRaycastManager>();
        auto* images = originObject->AddComponent<ARTrackedImageManager>();
        images->SetReferenceLibrary(
            {ARReferenceImage{.name = world.GetRoom().marker.name, .size = {0.16f, 0.16f}}});
        SceneObject* cameraObject = CreateObject("AR Camera", &originObject->GetTransform());
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<ARCameraManager>();
        origin->camera = camera;
        world.SetPhonePose({0.15f, 1.4f, 0.3f}, 0.0f, 50.0f);  // the table and the marker in view
    }
    ~ARScene() {
        engine.reset();
        SetARProvider(nullptr);
    }

    backends::arsim::SimulatedARWorld world;
    std::unique_ptr<Engine> engine;
    ARRaycastManager* raycast = nullptr;
    Camera* camera = nullptr;
    std::vector<ARRaycastHit> hits;
};

void Steady(benchmark::State& state) {
    ARScene scene;
    scene.engine->RunFrames(240);  // tracking, every plane found and grown
    const Vector2 preview{scene.camera->pixelWidth * 0.5f, scene.camera->pixelHeight / 3.0f};
    scene.raycast->Raycast(preview, scene.hits);
    bench::AllocationProbe probe;
    for (auto _ : state) {
        scene.engine->Step();
        scene.raycast->Raycast(preview, scene.hits, TrackableType::PlaneWithinPolygon);
        benchmark::DoNotOptimize(scene.hits.data());
    }
    probe.Report(state);
}

void Panning(benchmark::State& state) {
    ARScene scene;
    scene.engine->RunFrames(60);
    for (auto _ : state) {
        scene.world.TurnPhone(0.5f, 0.0f);
        scene.engine->Step();
    }
}

void Raycast(benchmark::State& state) {
    ARScene scene;
    scene.engine->RunFrames(240);
    const Vector2 centre{scene.camera->pixelWidth * 0.5f, scene.camera->pixelHeight * 0.5f};
    scene.raycast->Raycast(centre, scene.hits);
    bench::AllocationProbe probe;
    for (auto _ : state) {
        scene.raycast->Raycast(centre, scene.hits);
        benchmark::DoNotOptimize(scene.hits.data());
    }
    probe.Report(state);
    state.counters["hits"] = static_cast<double>(scene.hits.size());
}

BENCHMARK(Steady)->Name("ARFrame/Steady")->Unit(benchmark::kMicrosecond);
BENCHMARK(Panning)->Name("ARFrame/Panning")->Unit(benchmark::kMicrosecond);
BENCHMARK(Raycast)->Name("ARRaycast/Planes")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace backends_bench
