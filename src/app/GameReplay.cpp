#include "app/GameReplay.h"

#include <memory>
#include <optional>

#include "app/InputReplay.h"
#include "app/JsonField.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/io/ScreenCapture.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"
#include "platform/services/Share.h"
#include "platform/ui/Canvas.h"

namespace app {

namespace {

// The services while a replay runs, installed for its length.
class QuietServices {
public:
    // Each setter hands back the service it replaces, which the destructor puts back. The
    // recording services are declared before the saved pointers, so they are built before their
    // addresses are given out.
    QuietServices()
        : analytics_(platform::Analytics::SetSink(&keptEvents_)),
          browser_(platform::Browser::SetOpener(&keptUrls_)),
          share_(platform::ShareRequest::SetService(&keptShares_)) {}
    ~QuietServices() {
        platform::ShareRequest::SetService(share_);
        platform::Browser::SetOpener(browser_);
        platform::Analytics::SetSink(analytics_);
    }
    QuietServices(const QuietServices&) = delete;
    QuietServices& operator=(const QuietServices&) = delete;

private:
    platform::RecordingAnalyticsSink keptEvents_;
    platform::RecordingUrlOpener keptUrls_;
    platform::RecordingShareService keptShares_;
    platform::AnalyticsSink* analytics_;
    platform::UrlOpener* browser_;
    platform::ShareService* share_;
};

// Draws a frame only when the game asks for the picture, at the screen's size then.
class PictureOnDemand {
public:
    PictureOnDemand() {
        platform::ScreenCapture::SetFrameSource(
            [this](platform::Image& image, std::string& error) { return Draw(image, error); });
    }
    // The frame source captures this object, so it has to be cleared before the object goes.
    ~PictureOnDemand() { platform::ScreenCapture::SetFrameSource({}); }
    PictureOnDemand(const PictureOnDemand&) = delete;
    PictureOnDemand& operator=(const PictureOnDemand&) = delete;

private:
    bool Draw(platform::Image& image, std::string& error) {
        const int width = platform::Screen::Width(), height = platform::Screen::Height();
        // The view is built at the first request and rebuilt when the screen's size has changed.
        // If Init fails the view is dropped, so the next request tries again instead of drawing
        // with a broken one.
        if (!view_ || view_->Width() != width || view_->Height() != height) {
            view_ = std::make_unique<backends::HeadlessView>();
            if (!view_->Init({.width = width, .height = height})) {
                error = view_->Error();
                view_.reset();
                return false;
            }
            view_->Renderer().Settings().drawGround = false;  // the room is the ground
        }
        view_->RenderNow();
        view_->ReadPicture(image);
        return true;
    }
    std::unique_ptr<backends::HeadlessView> view_;
};

}  // namespace

void StandInForDrawing(platform::Engine& engine) {
    engine.AddStageHook(platform::Stage::Render, [] {
        for (platform::Canvas* canvas : platform::Canvases())
            if (canvas->IsActiveAndEnabled()) canvas->UpdateLayout();
        if (platform::Camera* camera = platform::Camera::Main()) {
            camera->pixelWidth = platform::Screen::Width();
            camera->pixelHeight = platform::Screen::Height();
        }
    });
}

std::string ReplayScene(const Recording& recording, const std::string& file) {
    const std::string& scene = recording.header.scene;
    if (scene != kHomeGameScene && scene != kInhouseGameScene)
        throw ConfigError(file + ": line 1: scene=" + scene + ": expected scene=" + kHomeGameScene +
                          " or scene=" + kInhouseGameScene);
    return scene;
}

GameEndState ReplayHeadless(const Recording& recording, const GameAssets& assets) {
    QuietServices services;
    backends::arsim::SimulatedARWorld world(assets.room);
    platform::SetARProvider(&world);
    // Filled inside the block below and returned after it, because the digest needs the live scene
    // objects while the provider may be cleared only once the engine is gone.
    std::optional<GameEndState> end;
    {
        PictureOnDemand pictures;
        platform::Engine engine;
        platform::InputSystem::Attach(engine);
        StandInForDrawing(engine);
        GameObjects objects;
        RegisterGameScenes(assets, objects);
        InputPlayer player(recording);
        // The starting pose is set before the scene loads, so the scene's first look at the room
        // is from where the recording began.
        if (player.StartPhone()) SetPhone(world, *player.StartPhone());
        platform::Scenes::Load(recording.header.scene);
        while (!player.Done()) {
            const RecordedFrame& frame = player.BeginFrame();
            // A frame without a pose leaves the phone where it was.
            if (frame.phone) SetPhone(world, *frame.phone);
            engine.Step(frame.seconds);
        }
        end = DigestGame(objects, world);
    }
    platform::SetARProvider(nullptr);
    return *end;
}

}  // namespace app
