#pragma once
// Colour gradient over 0..1: colour keys and alpha keys, up to 8 of each, evaluated
// separately and combined. Blend mode interpolates linearly between neighbouring keys;
// Fixed mode shows, for each t, the colour of the first key at or after t (steps).
// Outside the keys the end key holds; t is clamped to 0..1. With no colour keys the colour is
// white, with no alpha keys alpha is 1.

#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct GradientColorKey {
    Color color;        // alpha ignored; alpha comes from the alpha keys
    float time = 0.0f;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    // Sorts both lists by time; throws std::invalid_argument when either has more than 8 keys.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float time) const;

    std::vector<GradientColorKey> colorKeys;  // sorted by time, at most 8 (SetKeys checks)
    std::vector<GradientAlphaKey> alphaKeys;  // sorted by time, at most 8 (SetKeys checks)
    GradientMode mode = GradientMode::Blend;
};

}  // namespace platform
