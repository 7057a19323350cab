#pragma once
// The UI gallery: one screen with every kind of UI element the game's screens are made of, a
// text in several languages with markup and accented letters, a gauge filled radially to 0.3,
// a panel at half alpha, a pressed button and a particle burst. Registered as the scene "Gallery"; drawn
// headless by `coffee-ar gallery` (the picture in docs/, app/tools/GalleryPicture.h) and looked
// at by the render tests.

#include <memory>
#include <string>

#include "app/scenes/Assets.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace app {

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

// The particle burst's centre on the reference canvas (pixels from the bottom-left corner).
inline constexpr platform::Vector2 kGalleryBurstCentre{540, 1570};

// Registers the scene "Gallery" (platform::Scenes), which fills `objects` when built.
void RegisterGalleryScene(const GallerySprites& sprites, GalleryObjects& objects);

}  // namespace app
