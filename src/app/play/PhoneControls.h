#pragma once
// The phone in the simulated room moved from the desktop: W/S forward and back, A/D left and
// right, Q/E down and up (along the phone's heading, level), the arrow keys turn it, and a drag
// with the right mouse button turns it by the pixels moved. On a touch screen two fingers drag
// to turn it and pinch to step: spread apart, the phone steps forward (closer to what it looks
// at), together, back. `coffee-ar play` reads the window's keys into this each frame, the page
// its keys, drags and pinches.

#include <functional>

#include "backends/arsim/SimulatedARWorld.h"

namespace app {

struct PhoneControlSettings {
    float moveSpeed = 0.6f;      // metres a second while a move key is held
    float turnSpeed = 60.0f;     // degrees a second while an arrow key is held
    float dragDegrees = 0.25f;   // degrees per pixel of right-button drag
    float pinchMetres = 0.004f;  // metres stepped per pixel two fingers move apart
};

struct PhoneControlInput {
    std::function<bool(const char* keyName)> keyDown;  // SDL scancode names: "W", "Left", ...
    bool dragging = false;                             // the right mouse button is held
    int dragX = 0, dragY = 0;                          // pixels moved since the last frame
    float pinch = 0.0f;  // pixels two fingers moved apart since the last frame (less than 0: together)
};

// Moves and turns the phone for `seconds` of held keys and this frame's drag. A drag to the
// right turns right, a drag down looks down; Up looks up.
void ControlPhone(const PhoneControlInput& input, backends::arsim::SimulatedARWorld& world, float seconds,
                  const PhoneControlSettings& settings = {});

}  // namespace app
