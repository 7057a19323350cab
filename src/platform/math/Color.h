/*
 * Defines the two colour types, their conversions and their arithmetic. Work is meant to happen in
 * Color, whose operators do not clamp, so intermediate values may leave 0..1; ToColor32 then
 * clamps and rounds, which loses anything outside that range. The inline definitions of Lerp,
 * LerpUnclamped and MaxColorComponent follow the operators because the blending is written with
 * them.
 */
#pragma once
// Colours: Color is four floats (nominally 0..1, may exceed 1 for HDR), Color32 four bytes.
// Alpha defaults to opaque in both, so Color{1.0f, 0.5f, 0.0f} is an opaque orange and
// Color{} is opaque black. Operators work per component, alpha included.

#include <cstdint>

#include "platform/math/Vector.h"

namespace platform {

// Declared ahead because Color::ToColor32 returns it by value, while Color32 in turn needs the
// complete Color.
struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warm yellow, bytes 255, 235, 4, so it does not compare equal to {1, 1, 0}.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // There is no bounds check: an index other than 0, 1 or 2 reaches alpha.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    static Color Lerp(Color from, Color to, float t);  // t clamped to 0..1
    static constexpr Color LerpUnclamped(Color from, Color to, float t);
    // Hue, saturation, value in 0..1 each; alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    // Alpha is ignored. Greys have no hue and report h = 0, and black also reports s = 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);

    // Perceived brightness (0.299 r + 0.587 g + 0.114 b).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The largest of r, g and b; alpha does not count.
    constexpr float MaxColorComponent() const;
    // Each channel clamped to 0..1, scaled to 0..255 and rounded.
    Color32 ToColor32() const;
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    // The tolerance is absolute and applies to each channel separately, alpha included.
    static bool Approximately(Color x, Color y, float tolerance = 1e-5f);
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    // Each channel divided by 255.
    constexpr Color ToColor() const {
        // Converting back with ToColor32 restores the same byte, because the small float error is
        // far below half a step.
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    static Color32 FromColor(Color c) { return c.ToColor32(); }
    static Color32 Lerp(Color32 from, Color32 to, float t);  // t clamped to 0..1
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
// Subtracting two opaque colours leaves alpha 0. LerpUnclamped relies on this: adding the scaled
// difference to from keeps the result opaque.
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled as well, so White() * 0.5f is half transparent, not just darker.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Exact comparison; use Approximately for computed colours.
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr Color& operator+=(Color& x, Color y) { return x = x + y; }
constexpr Color& operator-=(Color& x, Color y) { return x = x - y; }
constexpr Color& operator*=(Color& x, float s) { return x = x * s; }
constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// A t outside 0..1 extrapolates: from 0 to 1 at t = 1.5 gives 1.5. At t = 1 rounding can leave the
// result slightly off to.
inline constexpr Color Color::LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
inline Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, math_detail::Clamp01(t));
}
inline constexpr float Color::MaxColorComponent() const {
    return math_detail::MaxF(math_detail::MaxF(r, g), b);
}

}  // namespace platform
