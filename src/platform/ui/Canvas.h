#pragma once

// A screen-space canvas: the root of a tree of UI elements, scaled to the screen (see
// platform/ui/Ui.h). It lives on a root object with a RectTransform (added when missing).

#include <span>

#include "platform/Component.h"
#include "platform/math/Vector.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    void OnCreated() override;

    Vector2 referenceResolution{1080.0f, 2340.0f};  // reference pixels, portrait; set by the scene
    float matchWidthOrHeight = 0.5f;  // 0 scales with the width, 1 with the height, between blends
    int sortingOrder = 0;             // canvases with a higher order are drawn over lower ones

    // Screen pixels per reference pixel for the current screen size.
    float ScaleFactor() const;
    // Places the canvas over the screen and every element below it. The input stage and the
    // renderer call it each frame; call it after changing the screen size outside a frame.
    void UpdateLayout();
};

// Every canvas that exists, sorted for drawing: by sortingOrder, then creation order. Valid
// until the next canvas is made, destroyed or reordered.
std::span<Canvas* const> Canvases();

}  // namespace platform
