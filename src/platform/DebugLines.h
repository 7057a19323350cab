#pragma once
// Debug lines: straight coloured lines in world space that the renderer draws over the scene
// for one frame (spline paths, normals, bounds while tuning the plant). Add them every frame
// they should show, from a call-in of that frame: the engine forgets them when the frame ends
// (lines added between frames show in the next one) and when a new engine starts.

#include <span>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

struct DebugLine {
    Vector3 from;  // world space
    Vector3 to;    // world space
    Color color;
};

class DebugLines {
public:
    static void Add(Vector3 from, Vector3 to, Color color);
    // The lines of the current frame, for the renderer backend.
    static std::span<const DebugLine> ThisFrame();
    // Forgets every line (the engine does this at the end of each frame).
    static void Clear();
};

}  // namespace platform
