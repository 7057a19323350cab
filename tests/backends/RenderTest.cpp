// The renderer on small hand-made scenes, drawn headless: batching into instanced draws, what
// is left out, the light, and growth tubes that end on their path.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BoxMesh.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/DebugLines.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShaderSupport.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::Vector3;

constexpr int kWidth = 96;
constexpr int kHeight = 192;

std::shared_ptr<platform::Mesh> MakeBox(float half) {
    return testing_meshes::BoxMesh("box", {-half, -half, -half}, {half, half, half});
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(view.Init({.width = kWidth, .height = kHeight})) << view.Error();
        view.Renderer().Settings().drawGround = false;
        background = view.Renderer().Settings().background;
        platform::SceneObject* cameraObject = platform::CreateObject("Camera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->isMainCamera = true;
        camera->fieldOfView = 40.0f;
        cameraObject->GetTransform().SetPosition({0.0f, 0.5f, -3.0f});
        cameraObject->GetTransform().LookAt(Vector3{0.0f, 0.5f, 0.0f});
        platform::SceneObject* sunObject = platform::CreateObject("Sun");
        sunObject->GetTransform().SetRotation(platform::Quaternion::Euler(40.0f, 20.0f, 0.0f));
        sun = sunObject->AddComponent<platform::Light>();
    }

    platform::MeshRenderer* AddBox(Vector3 position, std::shared_ptr<platform::Mesh> mesh,
                                   std::shared_ptr<platform::Material> material) {
        platform::SceneObject* object = platform::CreateObject("Box");
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<platform::MeshRenderer>();
        renderer->SetSharedMesh(std::move(mesh));
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    bool IsBackground(const uint8_t* p) const {
        auto near = [](uint8_t value, float wanted) { return std::abs(value - wanted * 255.0f) <= 2.0f; };
        return near(p[0], background.r) && near(p[1], background.g) && near(p[2], background.b);
    }

    // Rows from the top of the picture that hold anything but background; -1 when none.
    int TopmostDrawnRow(const platform::Image& picture) const {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (!IsBackground(picture.Pixel(x, y))) return y;
        return -1;
    }

    backends::HeadlessView view;  // before the engine: GL outlives the scene's renderers
    platform::Engine engine;
    platform::Camera* camera = nullptr;
    platform::Light* sun = nullptr;
    platform::Color background;
};

TEST_F(RenderTest, RenderersSharingMeshAndMaterialAreOneInstancedDraw) {
    auto boxA = MakeBox(0.02f), boxB = MakeBox(0.03f);
    auto red = std::make_shared<platform::Material>("lit", "red");
    red->SetColor("_Color", {0.8f, 0.1f, 0.1f, 1.0f});
    auto blue = std::make_shared<platform::Material>("lit", "blue");
    blue->SetColor("_Color", {0.1f, 0.1f, 0.8f, 1.0f});
    for (int i = 0; i < 30; ++i) AddBox({-0.3f + 0.02f * i, 0.2f, 0.0f}, boxA, red);
    for (int i = 0; i < 20; ++i) AddBox({-0.3f + 0.03f * i, 0.5f, 0.0f}, boxA, blue);
    for (int i = 0; i < 5; ++i) AddBox({-0.2f + 0.1f * i, 0.8f, 0.0f}, boxB, red);
    // None of these is drawn: one renderer switched off, one on an inactive object, one scaled
    // to nothing (no pixel to draw); one scaled to nothing on a single axis stays (a flat box).
    AddBox({0.0f, 0.0f, 0.0f}, boxB, blue)->SetEnabled(false);
    AddBox({0.0f, 0.1f, 0.0f}, boxB, blue)->Object().SetActive(false);
    AddBox({0.0f, 0.3f, 0.0f}, boxB, blue)->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    AddBox({0.1f, 0.3f, 0.0f}, boxB, red)->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});

    const backends::render::FrameStats stats = view.RenderNow();
    EXPECT_EQ(stats.batches, 3);
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.instances, 56);
    EXPECT_EQ(stats.triangles, 56 * 12);
}

TEST_F(RenderTest, AMeshWithDetailLevelsIsDrawnByTheLevelItsSizeOnScreenAsksFor) {
    // The box's bounds' sphere is 0.346 m across: 30 pixels at 3 m before this camera (40
    // degrees over 192 pixels), 61 at 1.5 m, 15 at 6 m. Levels are told apart by their
    // triangle counts: the box's 12 triangles once, twice or three times over.
    auto repeated = [](int times, const char* name) {
        auto mesh = MakeBox(0.1f);
        mesh->SetName(name);
        std::vector<uint32_t> triangles;
        for (int i = 0; i < times; ++i)
            triangles.insert(triangles.end(), mesh->Triangles().begin(), mesh->Triangles().end());
        mesh->SetTriangles(triangles);
        return mesh;
    };
    auto fine = repeated(3, "fine");
    fine->SetDetailLevels({{.mesh = repeated(2, "coarse"), .maxPixels = 40.0f},
                           {.mesh = repeated(1, "coarsest"), .maxPixels = 20.0f}});
    auto material = std::make_shared<platform::Material>("lit", "grey");
    struct Case {
        const char* what;
        float z;      // the camera stands at z = -3
        float scale;  // the object's own scale
        int64_t triangles;
    };
    const Case cases[] = {
        {"3 m away, 30 pixels: the coarse level", 0.0f, 1.0f, 24},
        {"1.5 m away, 61 pixels: the mesh itself", -1.5f, 1.0f, 36},
        {"6 m away, 15 pixels: the coarsest level", 3.0f, 1.0f, 12},
        {"3 m away at twice the size, 61 pixels: the mesh itself", 0.0f, 2.0f, 36},
        {"behind the camera: the mesh itself", -4.0f, 1.0f, 36},
    };
    for (const Case& c : cases) {
        platform::MeshRenderer* box = AddBox({0.0f, 0.5f, c.z}, fine, material);
        box->GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
        EXPECT_EQ(view.RenderNow().triangles, c.triangles) << c.what;
        platform::DestroyImmediate(&box->Object());
    }
}

TEST_F(RenderTest, BatchesDrawnInFinishedPartsGiveTheSamePictureAsOneDrawEach) {
    // Boxes that overlap in depth order, so an instance drawn out of turn would show.
    auto box = MakeBox(0.08f);
    auto red = std::make_shared<platform::Material>("lit", "red");
    red->SetColor("_Color", {0.8f, 0.1f, 0.1f, 1.0f});
    for (int i = 0; i < 40; ++i) {
        platform::MeshRenderer* r = AddBox({-0.4f + 0.02f * i, 0.3f + 0.01f * i, 0.03f * (i % 7)}, box, red);
        r->EditPropertyBlock().SetColor("_Color", {0.02f * i, 0.5f, 1.0f - 0.02f * i, 1.0f});
    }
    struct Drawn {
        backends::render::FrameStats stats;
        platform::Image picture;
    };
    auto draw = [&](int64_t finishEvery) {
        view.Renderer().Settings().finishEveryTriangles = finishEvery;
        Drawn d{view.RenderNow(), {}};
        view.ReadPicture(d.picture);
        return d;
    };
    const Drawn whole = draw(0);
    for (int64_t finishEvery : {1, 12, 30, 100, 479, 480, 100000}) {
        const Drawn parts = draw(finishEvery);
        EXPECT_EQ(parts.picture.rgb, whole.picture.rgb) << "parts of " << finishEvery << " triangles";
        EXPECT_EQ(parts.stats.triangles, whole.stats.triangles) << finishEvery;
        EXPECT_EQ(parts.stats.instances, 40) << finishEvery;
    }
}

// Cherries and bark are closed: a face turned away from the camera is left out. Leaves and
// petals are seen from both sides. A front face turns clockwise seen from the front.
TEST_F(RenderTest, ClosedPartsLeaveOutTheFacesTurnedAwayAndThinOnesDrawBoth) {
    struct Case {
        const char* shader;
        bool towardCamera;  // the triangle's front faces the camera at z = -3
        bool drawn;
    };
    const Case cases[] = {{"fruit", true, true},   {"fruit", false, false}, {"bark", true, true},
                          {"bark", false, false},  {"leaf", true, true},    {"leaf", false, true},
                          {"flower", false, true}, {"lit", false, true}};
    for (const Case& c : cases) {
        auto mesh = std::make_shared<platform::Mesh>("triangle");
        mesh->SetVertices({{-0.2f, 0.3f, 0.0f}, {-0.2f, 0.7f, 0.0f}, {0.2f, 0.3f, 0.0f}});
        mesh->SetTriangles(c.towardCamera ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1});
        mesh->RecalculateNormals();
        platform::MeshRenderer* triangle =
            AddBox({0.0f, 0.0f, 0.0f}, mesh, std::make_shared<platform::Material>(c.shader, c.shader));
        view.RenderNow();
        platform::Image picture;
        view.ReadPicture(picture);
        EXPECT_EQ(TopmostDrawnRow(picture) >= 0, c.drawn)
            << c.shader << (c.towardCamera ? ", facing the camera" : ", turned away");
        platform::DestroyImmediate(&triangle->Object());
    }
}

TEST_F(RenderTest, RendererTellsTheEngineWhichShadersItDraws) {
    for (const char* shader : {"bark", "leaf", "flower", "fruit", "lit"})
        EXPECT_TRUE(platform::IsShaderSupported(shader)) << shader;
    EXPECT_FALSE(platform::IsShaderSupported("ocean"));
}

TEST_F(RenderTest, DebugLinesShowForTheFrameTheyWereAddedIn) {
    auto redPixels = [&] {
        platform::Image picture;
        view.ReadPicture(picture);
        int red = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                red += picture.Pixel(x, y)[0] > 200 && picture.Pixel(x, y)[1] < 60;
        return red;
    };
    platform::DebugLines::Add({-1.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(view.RenderNow().drawCalls, 1);  // the lines are the only draw
    EXPECT_GE(redPixels(), kWidth - 2);        // across the whole picture

    engine.Step();  // a new frame starts with no lines
    EXPECT_EQ(view.RenderNow().drawCalls, 0);
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(RenderTest, PropertyBlockColoursEachInstance) {
    auto box = MakeBox(0.15f);
    auto material = std::make_shared<platform::Material>("lit", "white");
    platform::MaterialPropertyBlock block;
    block.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    AddBox({-0.25f, 0.5f, 0.0f}, box, material)->SetPropertyBlock(block);
    block.SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    AddBox({0.25f, 0.5f, 0.0f}, box, material)->SetPropertyBlock(block);

    EXPECT_EQ(view.RenderNow().drawCalls, 1);
    platform::Image picture;
    view.ReadPicture(picture);
    // Screen x grows to the right; the camera looks along +z, so world -x is on the left.
    const Vector3 left = camera->WorldToScreenPoint({-0.25f, 0.5f, -0.15f});
    const Vector3 right = camera->WorldToScreenPoint({0.25f, 0.5f, -0.15f});
    const uint8_t* l = picture.Pixel(static_cast<int>(left.x), kHeight - 1 - static_cast<int>(left.y));
    const uint8_t* r = picture.Pixel(static_cast<int>(right.x), kHeight - 1 - static_cast<int>(right.y));
    EXPECT_GT(l[0], 2 * l[1]);
    EXPECT_GT(r[1], 2 * r[0]);
}

TEST_F(RenderTest, LightIntensityBrightensTheLitSide) {
    auto box = MakeBox(0.3f);
    AddBox({0.0f, 0.5f, 0.0f}, box, std::make_shared<platform::Material>("lit", "grey"));
    auto brightness = [&](float intensity) {
        sun->intensity = intensity;
        view.RenderNow();
        platform::Image picture;
        view.ReadPicture(picture);
        long sum = 0;
        for (uint8_t value : picture.rgb) sum += value;
        return sum;
    };
    const long dark = brightness(0.0f);
    const long lit = brightness(1.5f);
    EXPECT_GT(lit, dark + kWidth * kHeight / 4);
}

// Meshes without blend shapes are uploaded with position and normal only and drawn by a program
// of their own; a mesh that gains a blend shape is uploaded again with it and drawn blended, and
// one that loses it stands as it is again, whatever weight its renderer still holds. A plain box
// drawn in the same frames keeps its place through the switches of program.
TEST_F(RenderTest, AMeshThatGainsOrLosesABlendShapeIsDrawnByTheProgramForIt) {
    auto grey = std::make_shared<platform::Material>("lit", "grey");
    AddBox({0.0f, 0.2f, 0.0f}, MakeBox(0.1f), grey);  // below the other, so the top row is the other's
    auto mesh = MakeBox(0.1f);
    platform::SceneObject* object = platform::CreateObject("Lifted");
    object->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    auto* lifted = object->AddComponent<platform::SkinnedMeshRenderer>();
    lifted->SetSharedMesh(mesh);
    lifted->SetSharedMaterial(grey);

    auto topRowAndBoxes = [&] {
        const backends::render::FrameStats stats = view.RenderNow();
        EXPECT_EQ(stats.instances, 2);
        platform::Image picture;
        view.ReadPicture(picture);
        // The plain box's middle row still shows it.
        const int plainRow = static_cast<int>(kHeight - camera->WorldToScreenPoint({0.0f, 0.2f, 0.0f}).y);
        EXPECT_FALSE(IsBackground(picture.Pixel(kWidth / 2, plainRow)));
        return TopmostDrawnRow(picture);
    };
    const int standing = topRowAndBoxes();
    ASSERT_GT(standing, 0);

    mesh->AddBlendShape(
        {"Lift", std::vector<Vector3>(mesh->Vertices().size(), Vector3{0.0f, 0.3f, 0.0f}), {}});
    lifted->SetBlendShapeWeight(0, 100.0f);
    const int risen = topRowAndBoxes();
    const float rise = camera->WorldToScreenPoint({0.0f, 0.9f, -0.1f}).y -
                       camera->WorldToScreenPoint({0.0f, 0.6f, -0.1f}).y;  // 0.3 up at the box's front
    EXPECT_NEAR(standing - risen, rise, 2.5f);

    mesh->ClearBlendShapes();
    EXPECT_EQ(topRowAndBoxes(), standing);
}

// A quarter circle of radius 0.6 rising from the origin and bending toward +x: its point at s is
// (0.6 - 0.6 cos(s 90°), 0.6 sin(s 90°), 0). Built the way the plant's tubes are: vertices
// collapsed at the foot, the grown tube as blend shape "Growth", each ring's s in uv.y.
std::shared_ptr<platform::Mesh> MakeArcTube(const int kRings = 17) {
    constexpr int kSides = 8;
    constexpr float kRadius = 0.6f, kThickness = 0.02f, kPi = 3.14159265f;
    std::vector<Vector3> base, grown;
    std::vector<platform::Vector2> uv;
    std::vector<uint32_t> triangles;
    for (int ring = 0; ring < kRings; ++ring) {
        const float s = static_cast<float>(ring) / (kRings - 1);
        const float angle = s * kPi * 0.5f;
        const Vector3 centre{kRadius - kRadius * std::cos(angle), kRadius * std::sin(angle), 0.0f};
        const Vector3 across{std::cos(angle), -std::sin(angle), 0.0f};  // in the bending plane
        for (int side = 0; side < kSides; ++side) {
            const float a = 2.0f * kPi * side / kSides;
            grown.push_back(centre +
                            (across * std::cos(a) + Vector3{0.0f, 0.0f, 1.0f} * std::sin(a)) * kThickness);
            base.push_back({0.0f, 0.0f, 0.0f});
            uv.push_back({static_cast<float>(side) / kSides, s});
            if (ring == 0) continue;
            const uint32_t a0 = (ring - 1) * kSides + side, a1 = (ring - 1) * kSides + (side + 1) % kSides;
            const uint32_t b0 = a0 + kSides, b1 = a1 + kSides;
            triangles.insert(triangles.end(), {a0, b0, a1, a1, b0, b1});
        }
    }
    auto mesh = std::make_shared<platform::Mesh>("arc");
    mesh->SetVertices(base);
    mesh->SetUV(uv);
    mesh->SetTriangles(triangles);
    std::vector<Vector3> delta(grown.size());
    for (size_t i = 0; i < grown.size(); ++i) delta[i] = grown[i] - base[i];
    mesh->AddBlendShape({"Growth", delta, {}});
    mesh->RecalculateNormals();
    return mesh;
}

TEST_F(RenderTest, GrowthTubeEndsOnItsPathAtEveryWeight) {
    platform::SceneObject* object = platform::CreateObject("Arc");
    auto* tube = object->AddComponent<platform::SkinnedMeshRenderer>();
    tube->SetSharedMesh(MakeArcTube());
    tube->SetSharedMaterial(std::make_shared<platform::Material>("bark", "bark"));

    struct Case {
        float weight;  // blend weight 0..100
        float tipY;    // world height of the path point at s = weight / 100
    };
    const float kPi = 3.14159265f;
    for (const Case c : {Case{50.0f, 0.6f * std::sin(0.25f * kPi)}, Case{80.0f, 0.6f * std::sin(0.4f * kPi)},
                         Case{100.0f, 0.6f}}) {
        SCOPED_TRACE(c.weight);
        tube->SetBlendShapeWeight(0, c.weight);
        view.RenderNow();
        platform::Image picture;
        view.ReadPicture(picture);
        const float tipRow = kHeight - camera->WorldToScreenPoint({0.0f, c.tipY, 0.0f}).y;
        // Scaling the grown tube from its foot would put the top at 0.6 x weight / 100 instead:
        // 11 rows lower at weight 50 in this picture.
        EXPECT_NEAR(TopmostDrawnRow(picture), tipRow, 2.5f);
    }
}

// A growth tube's coarser level grows along the rings of the tube itself: its tip stands where
// the full tube's does, although its own two rings know only a straight line from foot to end
// (which would put the tip 8 rows too low at weight 80).
TEST_F(RenderTest, AGrowthTubesDetailLevelEndsOnThePathOfTheFullTube) {
    platform::SceneObject* object = platform::CreateObject("Arc");
    auto* tube = object->AddComponent<platform::SkinnedMeshRenderer>();
    auto fine = MakeArcTube();
    fine->SetDetailLevels({{.mesh = MakeArcTube(2), .maxPixels = 1000.0f}});
    tube->SetSharedMesh(fine);
    tube->SetSharedMaterial(std::make_shared<platform::Material>("bark", "bark"));
    const float kPi = 3.14159265f;
    for (const float weight : {30.0f, 80.0f}) {
        SCOPED_TRACE(weight);
        tube->SetBlendShapeWeight(0, weight);
        EXPECT_EQ(view.RenderNow().triangles, 16) << "the level is drawn: one ring of eight sides";
        platform::Image picture;
        view.ReadPicture(picture);
        const float tipY = 0.6f * std::sin(weight / 100.0f * 0.5f * kPi);
        const float tipRow = kHeight - camera->WorldToScreenPoint({0.0f, tipY, 0.0f}).y;
        EXPECT_NEAR(TopmostDrawnRow(picture), tipRow, 2.5f);
    }
}

}  // namespace
