#pragma once
// Playing a recorded session of the AR game back without a window (`coffee-ar play --replay
// FILE --headless`, and tests): the game scene in the simulated room, the recorded frames at
// their recorded steps with their recorded input, nothing drawn. A screenshot the game takes
// on the way is drawn then, on its own, by the headless renderer, so the share button works as
// it did; where no GL context can be made the game says so on the console and shares nothing,
// which changes nothing else.
//
// A replay opens no browser and no share dialog and sends no analytics: the services are the
// quiet ones that only keep what they are handed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/data/InputRecording.h"
#include "app/play/GameDigest.h"
#include "app/scenes/GameScene.h"

namespace backends {
class HeadlessView;
}
namespace platform {
class Engine;
class Image;
}  // namespace platform

namespace app {

// What drawing a frame does to the scene, for a run that draws nothing but must run as one
// that draws: the renderer lays the interface out for the screen before it draws it (which
// moves what the frame's components placed since the input stage did), and gives the main
// camera its picture's size in pixels, which turns screen points into rays (where a tap
// lands in the room). This does both at the Render stage, for the screen's size: a window
// drawing at the screen's size and a run with this hook go the same way.
void StandInForDrawing(platform::Engine& engine);

// Screen captures for a run that draws nothing: each request draws the scene once, then, at the
// screen's size: with `view` when one is given and it has that size, else with a view of its
// own. The capture service's frame source while it lives.
class PicturesOnRequest {
public:
    explicit PicturesOnRequest(backends::HeadlessView* view = nullptr);
    ~PicturesOnRequest();
    PicturesOnRequest(const PicturesOnRequest&) = delete;
    PicturesOnRequest& operator=(const PicturesOnRequest&) = delete;

private:
    bool Draw(platform::Image& image, std::string& error);
    backends::HeadlessView* given_;
    std::unique_ptr<backends::HeadlessView> own_;
};

// Plays every frame of `recording` from the scene's load on; returns the end state. A long
// replay (of more than kReplayProgressFrames) says how far it is every kReplayProgressFrames
// frames through `progress` ("replay: frame 36000 of 120000").
inline constexpr int64_t kReplayProgressFrames = 36000;  // ten minutes of play at 60 frames a second
GameEndState ReplayHeadless(const Recording& recording, const GameAssets& assets,
                            const std::function<void(const std::string&)>& progress = {});

// The end of a recorded or replayed run on standard output, one JSON line:
// {"<mode>":"<file>",<the end state's members><more>}.
void PrintEndState(const char* mode, const std::string& file, const GameEndState& end,
                   const std::string& more = {});

// A replay's verdict, printed (PrintEndState "replay" with the recorded digest and "same") and
// returned: 0 when it ended in the recorded state, 1 with the reason on standard error, after
// `who`, when it did not. A replay stopped before its end (`finished` false) is not compared.
int ReplayVerdict(const char* who, const std::string& file, const Recording& recording,
                  const GameEndState& end, bool finished);

// The scene the recording was made in: its header's scene when the game has it. Throws
// ConfigError naming `file` when it does not.
std::string ReplayScene(const Recording& recording, const std::string& file);

}  // namespace app
