// The screenshot to share on the real renderer, headless: the phone-sized frame (1080 x 2340)
// with a lit box and a UI image over it becomes "shared img.png", an 8-bit RGB PNG without
// alpha that holds exactly the finished frame. Copied to screenshot-shared.png in the test
// folder (look at it).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoxMesh.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/services/Share.h"
#include "platform/ui/Ui.h"
#include "shell/ScreenshotController.h"

namespace {

namespace fs = std::filesystem;
using platform::Vector2;
using platform::Vector3;

std::shared_ptr<platform::Mesh> Cube(float half) {
    return testing_meshes::BoxMesh("cube", {-half, -half, -half}, {half, half, half});
}

// Runs the real share path from button to file. The engine draws through the attached view, the
// cache directory is redirected to a temporary folder, and a recording service takes the place of
// the system's share dialog so that the test can read what was handed over.
class ScreenshotPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Clearing it first removes whatever an earlier process with the same id left behind.
        home = fs::temp_directory_path() / ("coffee-shot-picture-" + std::to_string(::getpid()));
        fs::remove_all(home);
        ASSERT_TRUE(view.Init()) << view.Error();  // the phone's 1080 x 2340
        // After the GL context: the driver keeps its shader cache under the same variable.
        const char* previous = std::getenv("XDG_CACHE_HOME");
        hadCacheHome = previous != nullptr;
        // Copied at once, because the pointer from getenv may no longer be valid after the setenv
        // below.
        if (previous) savedCacheHome = previous;
        ::setenv("XDG_CACHE_HOME", home.c_str(), 1);
        // Set only after the swap. If the view fails to start, SetUp returns before this point,
        // yet TearDown still runs and must then leave the environment alone.
        cacheHomeSwapped = true;
        platform::ShareRequest::SetService(&share);

        view.Renderer().Settings().drawGround = false;
        // Connects the view to the engine's frames: the test only calls Step() and never asks the
        // view to render.
        view.Attach(engine);

        platform::SceneObject* cameraObject = platform::CreateObject("Camera");
        auto* camera = cameraObject->AddComponent<platform::Camera>();
        camera->isMainCamera = true;
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        cameraObject->GetTransform().LookAt(Vector3{0.0f, 0.0f, 0.0f});
        platform::CreateObject("Sun")->AddComponent<platform::Light>()->GetTransform().SetRotation(
            platform::Quaternion::Euler(40.0f, 20.0f, 0.0f));
        auto red = std::make_shared<platform::Material>("lit", "red");
        red->SetColor("_Color", {0.85f, 0.1f, 0.1f, 1.0f});
        auto* box = platform::CreateObject("Box")->AddComponent<platform::MeshRenderer>();
        box->SetSharedMesh(Cube(0.6f));
        box->SetSharedMaterial(red);
        box->GetTransform().SetRotation(platform::Quaternion::Euler(20.0f, 35.0f, 0.0f));

        // A green square of 300 reference pixels in the top left corner (the UI over the frame).
        platform::SceneObject* canvas = platform::CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* badge = platform::CreateObject("Badge", &canvas->GetTransform());
        badge->AddComponent<platform::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300});
        badge->AddComponent<platform::UiImage>()->SetColor({0.1f, 0.8f, 0.2f, 1.0f});

        controller = platform::CreateObject("Share button")->AddComponent<ScreenshotController>();
    }
    // Undoes SetUp while all members still exist: the view is detached from the engine, and the
    // service pointer is cleared before `share` is destroyed.
    void TearDown() override {
        view.Detach();
        platform::ShareRequest::SetService(nullptr);
        // Three outcomes: an earlier value is put back, a variable that did not exist is removed
        // again, and one that was never swapped is not touched.
        if (cacheHomeSwapped && hadCacheHome) {
            ::setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
        } else if (cacheHomeSwapped) {
            ::unsetenv("XDG_CACHE_HOME");
        }
        fs::remove_all(home);
    }

    fs::path home;
    bool cacheHomeSwapped = false;  // XDG_CACHE_HOME points at `home`
    // Kept apart from the saved text, because a variable set to an empty value is not the same as
    // one that was not set.
    bool hadCacheHome = false;
    std::string savedCacheHome;
    platform::RecordingShareService share;
    platform::Engine engine;
    backends::HeadlessView view;
    ScreenshotController* controller = nullptr;
};

TEST_F(ScreenshotPictureTest, TheSharedFileIsAnRgbPngOfTheFinishedFrameWithItsUi) {
    engine.Step();
    // Taken between two steps: the first has drawn a complete frame, and the second runs the frame
    // in which the request is finished.
    controller->TakeScreenshot();
    engine.Step();

    const fs::path file = home / "coffee-ar" / "shared img.png";
    // An assert, not an expect, because the next line indexes the first entry.
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0].files, std::vector<std::string>{file.string()});
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(platform::ReadFile(file, bytes, error)) << error;
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes together. The bit
    // depth follows the signature, the chunk's length and type, and the two 4-byte dimensions: 8 +
    // 8 + 8 = 24, with the colour type right after it at 25.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(bytes[24], 8) << "8 bits per channel";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB: no alpha channel";

    platform::Image picture;
    ASSERT_TRUE(platform::DecodePng(bytes, picture, error)) << error;
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 2340);
    platform::Image frame;
    // Read with no further step in between, so the view still holds the frame the screenshot was
    // taken from.
    view.ReadPicture(frame);
    EXPECT_EQ(picture.rgb, frame.rgb) << "exactly the frame that was drawn";
    fs::copy_file(file, fs::path(COFFEE_TEST_OUTPUT_DIR) / "screenshot-shared.png",
                  fs::copy_options::overwrite_existing);

    // Inside the badge. Its colour comes to about 26, 204 and 51 in bytes, so the limits of 60 and
    // 170 leave some room.
    const uint8_t* badge = picture.Pixel(150, 150);
    EXPECT_LT(badge[0], 60);
    EXPECT_GT(badge[1], 170) << "the UI is on the picture";
    // The centre of the picture, where the camera looks straight at the box. Comparing red with
    // green holds whatever the shading does to the brightness, and the lower limit rules out a
    // nearly black pixel.
    const uint8_t* box = picture.Pixel(540, 1170);
    EXPECT_GT(box[0], 2 * box[1]) << "the red box in the middle";
    EXPECT_GT(box[0], 60);
    // Near the bottom right corner, away from box and badge. A frame filled with red would pass
    // the check on the box but not this one.
    const uint8_t* corner = picture.Pixel(1000, 2300);
    EXPECT_FALSE(corner[0] > 2 * corner[1] && corner[0] > 60) << "and not everywhere";
}

}  // namespace
