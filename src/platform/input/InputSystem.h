#pragma once

// The input stage: at the start of each frame (platform/Engine.h, stage Input) it applies the
// queued touch events (platform/input/Touch.h), lays the UI out for the screen, and sends the
// pointer events:
//
//   1. touches: last frame's ended ones go, the queued events apply, phases are set;
//   2. the UI (platform/ui/Ui.h): a touch that begins presses the topmost graphic's handler,
//      a move drags, the release goes to what was pressed and clicks when it is over it still;
//   3. scene objects with a collider (platform/input/Collider.h), along a ray from the main
//      camera through the first touch (or the hovering mouse): enter and exit as the object
//      under the pointer changes, press, release, and a click when the release is over the
//      object that was pressed. A pointer over a UI graphic is over no scene object.
//
// Everything a handler does runs in this stage, before any component's frame.

namespace platform {

class Engine;

class InputSystem {
public:
    // Clears the input state and adds the input stage to `engine`. Returns the hook's token.
    static int Attach(Engine& engine);
    // One input stage (what the hook runs).
    static void Process();
};

}  // namespace platform
