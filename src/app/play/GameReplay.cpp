/*
 * Plays a recording back without a window and judges whether it ended where the recorded run did.
 * ReplayHeadless sets up quiet services, a source for screenshots and a session, then feeds one
 * recorded frame at a time to the engine and digests the result. ReplayVerdict compares that
 * digest with the recorded one, prints a JSON line and picks the exit status. The helpers for
 * pictures and for layout keep the game's own logic running as it would with a real renderer.
 */
#include "app/play/GameReplay.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

#include "app/data/ConfigError.h"
#include "app/play/ExitStatus.h"
#include "app/play/GameSession.h"
#include "app/play/InputReplay.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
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
    // Each setter hands back what was installed before, kept for the destructor. The recording
    // objects are declared ahead of these pointers, so they are already constructed when their
    // addresses are given out.
    QuietServices()
        : analytics_(platform::Analytics::SetSink(&keptEvents_)),
          browser_(platform::Browser::SetOpener(&keptUrls_)),
          share_(platform::ShareRequest::SetService(&keptShares_)) {}
    // Runs before the members are destroyed, so the platform gets its former services back while
    // the recorders still exist.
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

// Triangles per finished part when a frame is drawn only for its picture.
constexpr int64_t kPictureFinishEveryTriangles = 16384;
}  // namespace

// The installed callback holds `this`, which is why the class can be neither copied nor moved.
PicturesOnRequest::PicturesOnRequest(backends::HeadlessView* view) : given_(view) {
    platform::ScreenCapture::SetFrameSource(
        [this](platform::Image& image, std::string& error) { return Draw(image, error); });
}

// Clears the frame source instead of restoring an earlier one, so lifetimes of two instances
// should not overlap.
PicturesOnRequest::~PicturesOnRequest() { platform::ScreenCapture::SetFrameSource({}); }

bool PicturesOnRequest::Draw(platform::Image& image, std::string& error) {
    const int width = platform::Screen::Width(), height = platform::Screen::Height();
    backends::HeadlessView* view = given_;
    // A given view of another size would yield a picture that doesn't match the screen, so it is
    // passed over for an own view.
    if (!view || view->Width() != width || view->Height() != height) {
        // The own view is kept between requests and rebuilt only when the screen's size has
        // changed.
        if (!own_ || own_->Width() != width || own_->Height() != height) {
            own_ = std::make_unique<backends::HeadlessView>();
            if (!own_->Init({.width = width, .height = height})) {
                // The message is copied before the view that holds it is released. With own_
                // empty, the next request tries again from the start.
                error = own_->Error();
                own_.reset();
                return false;
            }
            own_->Renderer().Settings().drawGround = false;  // the room is the ground
        }
        view = own_.get();
    }
    // A frame drawn only for its picture (the share's screenshot) is the run's peak of memory,
    // and nobody waits for it: drawn in finished parts, the software rasteriser holds a few
    // megabytes of binned triangles instead of tens (the same picture either way).
    backends::render::RendererSettings& settings = view->Renderer().Settings();
    // The view may be the caller's, so its setting is put back once the picture is drawn.
    const int64_t drawnWhole = settings.finishEveryTriangles;
    settings.finishEveryTriangles = kPictureFinishEveryTriangles;
    view->RenderNow();
    settings.finishEveryTriangles = drawnWhole;
    view->ReadPicture(image);
    return true;
}

void StandInForDrawing(platform::Engine& engine) {
    // The layout is brought up to date before the camera's size is set, and canvases that are
    // inactive or disabled are left alone, as is a scene without a main camera.
    engine.AddStageHook(platform::Stage::Render, [] {
        for (platform::Canvas* canvas : platform::Canvases())
            if (canvas->IsActiveAndEnabled()) canvas->UpdateLayout();
        if (platform::Camera* camera = platform::Camera::Main()) {
            camera->pixelWidth = platform::Screen::Width();
            camera->pixelHeight = platform::Screen::Height();
        }
    });
}

void PrintEndState(const char* mode, const std::string& file, const GameEndState& end,
                   const std::string& more) {
    // File names need not be valid UTF-8, and dump would throw on such bytes by default; `replace`
    // substitutes them. `more` has to bring its own leading comma.
    std::cout << "{\"" << mode
              << "\":" << nlohmann::json(file).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << "," << EndStateJsonMembers(end) << more << "}" << std::endl;
}

int ReplayVerdict(const char* who, const std::string& file, const Recording& recording,
                  const GameEndState& end, bool finished) {
    // A stopped replay counts as not the same, whatever its digest, so the printed line says false
    // although the exit status below is success.
    const bool same = finished && end.digest == recording.digest;
    PrintEndState(
        "replay", file, end,
        ",\"recordedDigest\":\"" + DigestText(recording.digest) + "\",\"same\":" + (same ? "true" : "false"));
    if (!finished) {
        std::cerr << who << ": the replay was stopped after " << end.frames << " of "
                  << recording.frames.size() << " frames; its end state was not compared\n";
        return kExitSuccess;
    }
    if (!same) {
        std::cerr << who << ": " << file << ": the replay ended in another state than the recording: digest "
                  << DigestText(end.digest) << ", recorded " << DigestText(recording.digest) << "\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

std::string ReplayScene(const Recording& recording, const std::string& file) {
    const std::string& scene = recording.header.scene;
    // Checked ahead of loading, so a wrong header is reported with the file's name and the
    // accepted scenes.
    if (scene != kHomeGameScene && scene != kInhouseGameScene && scene != kTapGameScene)
        throw ConfigError(file + ": line 1: scene=" + scene + ": expected scene=" + kHomeGameScene +
                          ", scene=" + kInhouseGameScene + " or scene=" + kTapGameScene);
    return scene;
}

GameEndState ReplayHeadless(const Recording& recording, const GameAssets& assets,
                            const std::function<void(const std::string&)>& progress) {
    // The locals are destroyed in reverse: the player gives back clock and input observer first,
    // then the session goes, and the quiet services stay until the end.
    QuietServices services;
    PicturesOnRequest pictures;
    GameSession session(assets, {.standInForDrawing = true});
    backends::arsim::SimulatedARWorld& world = session.World();
    InputPlayer player(recording);
    // The phone is placed before the load, so that the scene already starts from the recorded
    // pose.
    if (player.StartPhone()) SetPhone(world, *player.StartPhone());
    session.Load(recording.header.scene);
    const int64_t total = static_cast<int64_t>(recording.frames.size());
    while (!player.Done()) {
        // BeginFrame queues the input and sets screen and clock, and the phone follows; all of it
        // must be in place before Step runs the frame.
        const RecordedFrame& frame = player.BeginFrame();
        if (frame.phone) SetPhone(world, *frame.phone);
        session.Engine().Step(frame.seconds);
        // With 80000 frames this reports at 36000 and 72000; a recording of exactly 36000 frames
        // reports nothing.
        if (progress && total > kReplayProgressFrames && frame.number % kReplayProgressFrames == 0)
            progress("replay: frame " + std::to_string(frame.number) + " of " + std::to_string(total));
    }
    // The digest is taken while session and player are still alive, since it reads the live
    // objects and the engine's time.
    return DigestGame(session.Objects(), world);
}

}  // namespace app
