#pragma once
// The pass behind the game: the AR camera image. Drawn first in a frame, before the 3-D scene.
//
// Draws, as the main camera sees them:
//   - the device's camera image: on the desktop the simulated room's geometry (floor, walls,
//     table, shelf, shaded by one fixed light) and its pictures (the marker, rasterised from its
//     SVG file with librsvg), placed through the session origin (platform/ar/ARTypes.h's
//     ARBackground);
//   - every tracked plane whose object is active, with its visual: a translucent fill and a
//     brighter rim along its boundary;
//   - a soft round shadow for every active platform::PlaneShadow, on the nearest tracked plane
//     below its object.
// Then it clears the depth buffer: like a phone's camera picture, nothing here hides the game.
// Without an AR provider that gives a background it draws nothing.
//
// Needs a current GLES 3 context; GL objects are made on the first Draw and freed by Shutdown
// (or the destructor), with the context current.

#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace platform {
class Camera;
}

namespace backends::render {

struct RoomRendererSettings {
    platform::Color planeFill{1.0f, 1.0f, 1.0f, 0.18f};  // the tracked planes' visual
    platform::Color planeRim{1.0f, 1.0f, 1.0f, 0.75f};
    float planeRimWidth = 0.012f;  // metres
};

class RoomRenderer {
public:
    RoomRenderer();
    ~RoomRenderer();
    RoomRenderer(const RoomRenderer&) = delete;
    RoomRenderer& operator=(const RoomRenderer&) = delete;

    void Shutdown();
    RoomRendererSettings& Settings() { return settings_; }

    // Draws the pass into the bound framebuffer; returns the draw calls made (0: nothing to
    // draw, or the programs failed to build, which LastError says).
    int Draw(const platform::Camera& camera);
    const std::string& LastError() const { return error_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    RoomRendererSettings settings_;
    std::string error_;
};

}  // namespace backends::render
