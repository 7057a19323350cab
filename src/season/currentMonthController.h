#pragma once

// The month marker riding along the timeline bar: sits on the bar's progress image and each
// frame anchors the marker horizontally at the fill. Near the end of the bar the marker is
// drawn left of its anchor so it stays on screen: 280 units past 0.8, or in the in-house
// layout 200 units past 0.9.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

class currentMonthController : public platform::ComponentOf<currentMonthController> {
public:
    // Caches its own image and the marker's rect.
    void OnBeforeFirstFrame() override;
    // Anchors the marker at the fill.
    void OnFrame() override;

    platform::Ref<platform::SceneObject> elementToPlace{"elementToPlace"};  // designer; the marker
    bool isInhouse = false;   // designer; the in-house layout shifts later and less
    float fillAmount = 0.0f;  // 0..1, each frame; the progress image's fill

private:
    platform::Ref<platform::UiImage> image_{"image"};  // start; own object's image
    platform::Ref<platform::RectTransform> marker_{"elementToPlace's rect transform"};  // start
};
