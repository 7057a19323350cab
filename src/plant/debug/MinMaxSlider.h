#pragma once

// The editor side of MinMaxSliderAttribute: a two-handled slider, drawn with Dear ImGui, for a
// range (minimum, maximum) between the attribute's bounds.
//
// Dragging a handle moves that end; the handles cannot pass each other and stay inside the
// bounds while dragged. A value that already lies outside the bounds is shown as it is (its
// handle sits at the end of the track, drawn in the warning colour) and is only changed when
// the designer drags it: the bounds are hints, not limits.

#include "plant/debug/MinMaxSliderAttribute.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta::Debug {

// Draws the slider with `label` (ImGui's "##" rules apply) and returns true on the frame the
// range changed. Call between ImGui::NewFrame and ImGui::Render.
bool MinMaxSlider(const char* label, platform::Vector2& range, const MinMaxSliderAttribute& bounds);

// Where `value` sits along the track, 0..1, for bounds min..max (clamped; 0 for empty bounds).
float MinMaxSliderFraction(float value, const MinMaxSliderAttribute& bounds);

}  // namespace Quarnwell::Orvanta::Debug
