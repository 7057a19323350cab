/*
 * Converts colours between floats, bytes and hue, saturation and value. Byte results pass through
 * ToByte, which clamps before rounding, and Color32 blending goes through Color to get its clamped
 * t and rounding.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathF.h"

namespace platform {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f)); }

}  // namespace

Color32 Color::ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

// Blending in floats and rounding once at the end turns 0 and 255 at t = 0.5 into 127.5, then 128.
Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    return Color::Lerp(from.ToColor(), to.ToColor(), t).ToColor32();
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float sector = Repeat(h, 1.0f) * 6.0f;
    // Rounding can bring sector up to 6, which would have no case of its own. Index 5 with f = 1
    // gives the same red as hue 0.
    const int index = std::min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (index) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = std::min(std::min(rgb.r, rgb.g), rgb.b);
    const float range = max - min;
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / range;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / range;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / range;
    }
    // Between red and magenta the sector is negative: (1, 0, 0.5) gives -0.5, which wraps to a hue
    // of about 0.917.
    h = Repeat(sector / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

bool Color::Approximately(Color x, Color y, float tolerance) {
    return std::fabs(x.r - y.r) <= tolerance && std::fabs(x.g - y.g) <= tolerance &&
           std::fabs(x.b - y.b) <= tolerance && std::fabs(x.a - y.a) <= tolerance;
}

}  // namespace platform
