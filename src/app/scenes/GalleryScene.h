#pragma once
// The UI gallery: one screen with every kind of UI element the game's screens are made of, a
// text in several languages with markup and accented letters, a gauge filled radially to 0.3,
// a panel at half alpha, a pressed button and a particle burst. Registered as the scene "Gallery"; drawn
// headless by `coffee-ar gallery` (the picture in docs/) and looked at by the render tests.

#include <memory>
#include <string>

#include "backends/render/GlesRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/io/Image.h"
#include "platform/math/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace app {

struct GallerySprites {
    std::shared_ptr<platform::Sprite> panel, button, ring, star, cherry;
};

// Reads the gallery's sprites from `folder` (assets/ui). false and `error` naming the file on
// failure.
bool LoadGallerySprites(const std::string& folder, GallerySprites& sprites, std::string& error);

// What the render tests look at, filled when the scene is built.
struct GalleryObjects {
    platform::TextLabel* title = nullptr;          // dark text on the light panel
    platform::UiImage* textPanel = nullptr;        // the light panel behind the texts
    platform::UiImage* radialGauge = nullptr;      // radial fill 0.3 from the bottom, clockwise
    platform::UiImage* halfAlphaSwatch = nullptr;  // a plain colour under the group at alpha 0.5
    platform::CanvasGroup* halfAlphaGroup = nullptr;
    platform::Button* pressedButton = nullptr;  // held down by the gallery's finger
    platform::Button* normalButton = nullptr;
    platform::ParticleSystem* burst = nullptr;  // 300 sparkles, burst when the picture is taken
};

// Registers the scene "Gallery" (platform::Scenes), which fills `objects` when built.
void RegisterGalleryScene(const GallerySprites& sprites, GalleryObjects& objects);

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
