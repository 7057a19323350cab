#pragma once

// An image (UiImage, apart from platform::Image, the picture in memory): a sprite (or a plain colour when it
// has none) drawn in its rect, whole or filled.
//
// Filled images show the part fillAmount (0..1) of the rect: horizontal from the left
// (fillOrigin 0) or the right (1); vertical from the bottom (0) or the top (1); radial as a
// sector swept around the centre, starting at the bottom (0), right (1), top (2) or left (3)
// edge's middle, clockwise unless fillClockwise is false. The game's gauges and the season
// timeline are filled images; their fill is the value the game reads back.

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public ComponentOf<UiImage, Graphic> {
public:
    std::shared_ptr<const Sprite> sprite;          // the designer's picture; none = a plain rect
    std::shared_ptr<const Sprite> overrideSprite;  // shown instead of sprite while set
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;           // see the top of this file
    bool fillClockwise = true;    // radial fills only
    bool preserveAspect = false;  // fit the sprite's own aspect inside the rect, centred

    // The sprite drawn: overrideSprite when set, else sprite (either may be none).
    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

    // 0..1; values outside (and NaN) are clamped, so a gauge never over- or underflows.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
