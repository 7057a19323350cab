// The AR camera image pass, drawn headless: the simulated room behind the game, a tracked
// table with its visual, the marker's picture on it, and a soft shadow under an object that
// stands on the table. Writes room-tracked-table.png into the test folder (look at it).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BoxMesh.h"
#include "backends/arsim/RoomLoader.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/ar/AR.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace {

using namespace platform;

constexpr int kWidth = 360;
constexpr int kHeight = 780;

// Keeps the simulated room installed as the AR provider for exactly as long as this object lives.
// SetARProvider is given the address of the member `world`, so the object has to stay where it was
// built, and the destructor clears the provider before `world` is destroyed.
struct InstalledWorld {
    InstalledWorld() : world(backends::arsim::LoadRoom(std::string(COFFEE_ASSETS_DIR) + "/room.json")) {
        SetARProvider(&world);
    }
    ~InstalledWorld() { SetARProvider(nullptr); }
    backends::arsim::SimulatedARWorld world;
};

// The box stands on y = 0 instead of being centred there, so an object placed at the table's
// height has its foot on the table top.
std::shared_ptr<Mesh> Box(float halfWidth, float height) {
    return testing_meshes::BoxMesh("pot", {-halfWidth, 0.0f, -halfWidth}, {halfWidth, height, halfWidth});
}

class RoomPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(view.Init({.width = kWidth, .height = kHeight})) << view.Error();
        view.Renderer().Settings().drawGround = false;
        CreateObject("AR Session")->AddComponent<ARSession>();
        SceneObject* originObject = CreateObject("AR Session Origin");
        origin = originObject->AddComponent<ARSessionOrigin>();
        planes = originObject->AddComponent<ARPlaneManager>();
        SceneObject* cameraObject = CreateObject("AR Camera", &originObject->GetTransform());
        camera = cameraObject->AddComponent<Camera>();
        camera->isMainCamera = true;
        cameraObject->AddComponent<ARCameraManager>();
        origin->camera = camera;
        SceneObject* sun = CreateObject("Sun");
        sun->GetTransform().SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
        sun->AddComponent<Light>();

        // The phone a step in front of the table, looking down at it.
        installed.world.SetPhonePose({0.0f, 1.45f, -0.35f}, 0.0f, 30.0f);
        // The table is not tracked from the start. These frames give the simulated session time to
        // find it, and the picture test asserts that it did before drawing anything.
        engine.RunFrames(100);
    }

    // Picks the table out by height alone: the first tracked plane within 1 cm of 0.75 m, the
    // height the shipped room gives its table. Returns null while no such plane is tracked.
    ARPlane* Table() const {
        for (ARPlane* plane : planes->Trackables()) {
            if (std::fabs(plane->GetTransform().Position().y - 0.75f) < 0.01f) return plane;
        }
        return nullptr;
    }

    // The picture's pixel where a world point shows.
    const uint8_t* PixelAt(const Image& picture, Vector3 world) const {
        // Screen y grows upward from the bottom while picture rows count down from the top, hence
        // the flip: s.y = 0.5 truncates to 0 and becomes row 779. The point has to be in the
        // camera's view, since nothing here clamps the result.
        const Vector3 s = camera->WorldToScreenPoint(world);
        return picture.Pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }

    // Returns a picture of its own for each call, so a test can change one thing in the scene,
    // draw again and compare the two.
    Image Draw() {
        view.RenderNow();
        Image picture;
        view.ReadPicture(picture);
        return picture;
    }

    // Members are destroyed in reverse order: the engine first, then the view that holds the GL
    // context, and the AR provider last. Moving one of them changes what is still alive while the
    // others shut down.
    InstalledWorld installed;
    backends::HeadlessView view;
    Engine engine;
    ARSessionOrigin* origin = nullptr;
    ARPlaneManager* planes = nullptr;
    Camera* camera = nullptr;
};

float Brightness(const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0f; }

TEST_F(RoomPictureTest, TheRoomWithATrackedTableTheMarkerAndAShadow) {
    ASSERT_NE(Table(), nullptr) << "the table is tracked before the picture is taken";

    auto green = std::make_shared<Material>("lit", "pot");
    green->SetColor("_Color", {0.15f, 0.55f, 0.2f, 1.0f});
    SceneObject* pot = CreateObject("Pot");
    pot->GetTransform().SetPosition({-0.12f, 0.75f, 1.05f});
    auto* renderer = pot->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(Box(0.05f, 0.14f));
    renderer->SetSharedMaterial(green);
    PlaneShadow* shadow = pot->AddComponent<PlaneShadow>();
    // The shadow reaches 0.14 m from the pot's centre, well past the box's half width of 0.05 m,
    // which leaves a ring of shaded table to sample.
    shadow->radius = 0.14f;

    const Image picture = Draw();
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePng(picture, png, error)) << error;
    ASSERT_TRUE(WriteFileAtomic("room-tracked-table.png", png, error)) << error;

    // The marker's picture: black print and white paper where it lies on the table.
    int dark = 0, light = 0;
    // Samples a 12 cm square in 1 cm steps, at most 13 by 13 points. Pixels between the two
    // limits, such as those on an edge of the print, count as neither dark nor light.
    for (float dx = -0.06f; dx <= 0.06f; dx += 0.01f) {
        for (float dz = -0.06f; dz <= 0.06f; dz += 0.01f) {
            const float b = Brightness(PixelAt(picture, {0.15f + dx, 0.75f, 0.95f + dz}));
            dark += b < 60.0f;
            light += b > 200.0f;
        }
    }
    EXPECT_GT(dark, 10) << "the marker's print";
    EXPECT_GT(light, 10) << "the marker's paper";

    // The plane visual lightens the table; the shadow darkens it beside the pot.
    const Vector3 onTable{0.4f, 0.75f, 1.1f};
    // 0.07 m from the pot's centre: outside the box at 0.05 m and inside the shadow's radius of
    // 0.14 m.
    const Vector3 besidePot{-0.12f + 0.07f, 0.75f, 1.05f};
    const uint8_t* wood = PixelAt(picture, onTable);
    EXPECT_GT(wood[0], wood[2] + 30) << "the table reads as wood, not as the walls or the floor";

    // From here on one thing is switched off per picture, and no engine frame is run in between,
    // so each difference can be put down to that one change.
    Table()->Object().SetActive(false);
    const Image withoutVisual = Draw();
    EXPECT_GT(Brightness(PixelAt(picture, onTable)), Brightness(PixelAt(withoutVisual, onTable)) + 5.0f)
        << "the tracked plane's visual shows";
    shadow->SetEnabled(false);
    const Image withoutShadow = Draw();
    EXPECT_LT(Brightness(PixelAt(withoutVisual, besidePot)),
              Brightness(PixelAt(withoutShadow, besidePot)) - 10.0f)
        << "the pot casts its shadow on the table";
    // This point is over half a metre from the pot, far outside the shadow's radius, so its pixel
    // has to match exactly, without a tolerance.
    EXPECT_EQ(Brightness(PixelAt(withoutVisual, onTable)), Brightness(PixelAt(withoutShadow, onTable)))
        << "and only near itself";
}

TEST_F(RoomPictureTest, NothingOfTheRoomWithoutAProvider) {
    // SetUp has already run its frames with the room installed, so this also checks that the
    // camera image goes away once the provider is withdrawn.
    SetARProvider(nullptr);
    const Image picture = Draw();
    const Color bg = view.Renderer().Settings().background;
    const uint8_t* middle = picture.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(middle[0], bg.r * 255.0f, 2.0f);
    EXPECT_NEAR(middle[2], bg.b * 255.0f, 2.0f);
}

}  // namespace
