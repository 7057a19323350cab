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

#include "app/GameDigest.h"
#include "app/GameScene.h"
#include "app/InputRecording.h"

namespace platform {
class Engine;
}

namespace app {

// What drawing a frame does to the scene, for a run that draws nothing but must run as one
// that draws: the renderer lays the interface out for the screen before it draws it (which
// moves what the frame's components placed since the input stage did), and gives the main
// camera its picture's size in pixels, which turns screen points into rays (where a tap
// lands in the room). This does both at the Render stage, for the screen's size: a window
// drawing at the screen's size and a run with this hook go the same way.
void StandInForDrawing(platform::Engine& engine);

// Plays every frame of `recording` from the scene's load on; returns the end state.
GameEndState ReplayHeadless(const Recording& recording, const GameAssets& assets);

// The scene the recording was made in: its header's scene when the game has it. Throws
// ConfigError naming `file` when it does not.
std::string ReplayScene(const Recording& recording, const std::string& file);

}  // namespace app
