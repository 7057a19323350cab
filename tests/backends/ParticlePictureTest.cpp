// Particles drawn headless: a particle blends over the scene and hides behind what stands in
// front of it, and a burst over the grown plant (written as a PNG to look at).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"
#include "app/scenes/PlantStudio.h"
#include "app/scenes/SeasonClock.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/ParticleSystemRenderer.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace {

using platform::Vector3;

// A particle system on its own object, with a material that leaves the particles' colour as is.
platform::ParticleSystem* AddParticles(Vector3 position) {
    platform::SceneObject* object = platform::CreateObject("Particles");
    object->GetTransform().SetPosition(position);
    auto* system = object->AddComponent<platform::ParticleSystem>();
    system->main.playOnAwake = false;
    system->Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
    auto* renderer = object->AddComponent<platform::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(std::make_shared<platform::Material>("Particle", "sparkle"));
    return system;
}

std::shared_ptr<platform::Mesh> MakeQuad(float half) {
    auto mesh = std::make_shared<platform::Mesh>("quad");
    mesh->SetVertices({{-half, -half, 0.0f}, {half, -half, 0.0f}, {-half, half, 0.0f}, {half, half, 0.0f}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    mesh->RecalculateNormals();
    return mesh;
}

TEST(ParticlePicture, AParticleBlendsOverTheSceneAndHidesBehindIt) {
    constexpr int kSize = 64;
    backends::HeadlessView view;
    ASSERT_TRUE(view.Init({.width = kSize, .height = kSize})) << view.Error();
    view.Renderer().Settings().drawGround = false;
    platform::Engine engine;
    platform::SceneObject* eye = platform::CreateObject("Camera");
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    eye->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    // A wall across the view at z = 0: its left half in front of nothing, its right half hides
    // a particle behind it.
    platform::SceneObject* wall = platform::CreateObject("Wall");
    auto* wallRenderer = wall->AddComponent<platform::MeshRenderer>();
    wallRenderer->SetSharedMesh(MakeQuad(3.0f));
    auto wallMaterial = std::make_shared<platform::Material>("lit", "wall");
    wallMaterial->SetColor("_Color", {0.2f, 0.4f, 0.9f, 1.0f});
    wallRenderer->SetSharedMaterial(wallMaterial);

    view.RenderNow();
    platform::Image before;
    view.ReadPicture(before);

    platform::ParticleSystem* front = AddParticles({-0.45f, 0.0f, -0.5f});
    platform::ParticleSystem* behind = AddParticles({0.45f, 0.0f, 0.5f});
    for (platform::ParticleSystem* system : {front, behind}) {
        system->shape.enabled = false;
        system->main.startSpeed = 0.0f;
        system->main.startSize = 0.8f;
        system->main.startLifetime = 10.0f;
        system->main.startColor = {1.0f, 0.0f, 0.0f, 0.5f};
        system->Emit(1);
        system->Simulate(2.0f);  // past its fade-in, long before its fade-out
    }
    const backends::render::FrameStats stats = view.RenderNow();
    EXPECT_EQ(stats.particles, 2);
    platform::Image after;
    view.ReadPicture(after);

    // Where the front particle is full (its centre), half its red over half the wall. Screen
    // points count from the bottom row; the picture's rows from the top.
    const Vector3 centre = camera->WorldToScreenPoint(front->Particles()[0].position);
    const int frontX = static_cast<int>(centre.x), y = kSize - 1 - static_cast<int>(centre.y);
    ASSERT_GT(frontX, 8);
    const uint8_t* wallPixel = before.Pixel(frontX, y);
    const uint8_t* blended = after.Pixel(frontX, y);
    EXPECT_NEAR(blended[0], 0.5f * 255.0f + 0.5f * wallPixel[0], 4.0f);
    EXPECT_NEAR(blended[1], 0.5f * wallPixel[1], 4.0f);
    EXPECT_NEAR(blended[2], 0.5f * wallPixel[2], 4.0f);
    // Its rim fades to nothing: soft, not a square.
    const uint8_t* corner = after.Pixel(frontX + 6, y + 6);
    EXPECT_LT(std::abs(corner[0] - before.Pixel(frontX + 6, y + 6)[0]), std::abs(blended[0] - wallPixel[0]));
    // The one behind the wall leaves it untouched.
    const int behindX = static_cast<int>(camera->WorldToScreenPoint(behind->Particles()[0].position).x);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(after.Pixel(behindX, y)[c], before.Pixel(behindX, y)[c]);
}

TEST(ParticlePicture, BurstOverThePlant) {
    constexpr int kWidth = 270, kHeight = 585;
    backends::HeadlessView view;
    ASSERT_TRUE(view.Init({.width = kWidth, .height = kHeight})) << view.Error();
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    app::SeasonOptions season;
    season.seed = 7;
    app::SeasonClock clock(season.seed);
    platform::Engine engine;
    app::PlantScene scene(loaded, season);
    app::Studio studio = app::MakeStudio();
    scene.RunUntil(0.8f, season.steps);
    const platform::Bounds bounds = app::CalculateBounds(scene.Plant().Object());
    app::FrameBounds(*studio.camera, bounds, static_cast<float>(kWidth) / kHeight);
    view.RenderNow();
    platform::Image plain;
    view.ReadPicture(plain);

    // Golden sparkles bursting in front of the plant's crown, drifting down.
    const Vector3 towardCamera = (studio.camera->GetTransform().Position() - bounds.center).Normalized();
    platform::ParticleSystem* burst =
        AddParticles(bounds.center + Vector3{0.0f, bounds.extents.y * 0.25f, 0.0f} +
                     towardCamera * (bounds.extents.x + bounds.extents.z) * 0.6f);
    burst->shape.shapeType = platform::ParticleShapeType::Sphere;
    burst->shape.radius = bounds.extents.y * 0.15f;
    burst->main.startSpeed = bounds.extents.y * 1.1f;
    burst->main.startSize = bounds.extents.y * 0.06f;
    burst->main.startLifetime = 2.0f;
    burst->main.gravityModifier = 0.05f;
    burst->main.startColor = {1.0f, 0.82f, 0.3f, 0.9f};
    burst->main.loop = false;
    burst->emission.rateOverTime = 0.0f;
    burst->emission.bursts = {{.time = 0.0f, .count = 300}};
    burst->Play();
    platform::Time::SetTargetFrameRate(30);
    engine.RunFrames(12);
    ASSERT_EQ(burst->ParticleCount(), 300);
    view.RenderNow();
    platform::Image picture;
    view.ReadPicture(picture);
    std::string error;
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::EncodePng(picture, png, error)) << error;
    EXPECT_TRUE(
        platform::WriteFileAtomic(std::string(COFFEE_TEST_OUTPUT_DIR) + "/particle-burst.png", png, error))
        << error;

    // The burst shows as warm pixels where there were none, around the plant's upper middle;
    // the picture's corners stay as they were.
    int warmer = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            const uint8_t* q = plain.Pixel(x, y);
            if (p[0] > q[0] + 25 && p[0] > p[2] + 40) ++warmer;
        }
    }
    EXPECT_GT(warmer, kWidth * kHeight / 100);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1}}) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(picture.Pixel(x, y)[c], plain.Pixel(x, y)[c]);
    }
}

}  // namespace
