#pragma once

// The marker that gives a range field of the plant configuration (a platform::Vector2 holding
// minimum and maximum) a two-handled slider in the configuration editor, with these bounds.
// The bounds are hints for the designer: nothing clamps the values, and the editor shows a
// value outside them as it is.
//
// A field carries at most one marker; the configuration editor's field table
// (app/data/TreeConfigFields.h) attaches them. The slider itself is MinMaxSlider (MinMaxSlider.h).

namespace Quarnwell::Orvanta {

class MinMaxSliderAttribute {
public:
    // The slider's bounds are 0 and 1.
    constexpr MinMaxSliderAttribute() = default;
    constexpr MinMaxSliderAttribute(float min, float max) : min(min), max(max) {}

    float min = 0.0f;  // fixed at construction; the left end of the slider
    float max = 1.0f;  // fixed at construction; the right end of the slider
};

}  // namespace Quarnwell::Orvanta
