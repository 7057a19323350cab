#pragma once
// The UI gallery (app/scenes/GalleryScene.h) drawn headless: the picture in docs/ that
// `coffee-ar gallery` writes and the render tests look at.

#include <string>

#include "app/scenes/GalleryScene.h"
#include "backends/render/GlesRenderer.h"
#include "platform/io/Image.h"
#include "platform/math/Geometry.h"

namespace app {

// Where the looked-at elements were on the screen when the picture was drawn (pixels, origin
// bottom-left): the scene itself is gone once DrawGallery returns.
struct GalleryLayout {
    platform::Rect title, radialGauge, halfAlphaSwatch;
    platform::Vector2 pressedButton, normalButton;  // centres
    bool pressedButtonHeld = false;                 // the pressed button saw the finger
    platform::Vector2 burstCentre;                  // where the particle burst started
};

struct GalleryPicture {
    platform::Image picture;  // top row first
    backends::render::FrameStats stats;
    GalleryLayout layout;
};

// Builds the gallery headless at width x height, presses its pressed button, draws one frame.
// false and `error` on failure; `badInput` is set when the failure is a missing or broken
// asset (sprite or font) rather than the machine.
bool DrawGallery(int width, int height, GalleryPicture& out, std::string& error, bool& badInput);

}  // namespace app
