#pragma once

// Stateless math helpers used all over the game: range mapping, dead zones and soft limits,
// smooth steps, angles, orthonormal frames, small combinatorics.

#include <cstdint>
#include <string>
#include <type_traits>

namespace Quarnwell::Utils {

class MathUtils {
public:
    // Maps value from [a, b] onto [r, s] without clamping. A degenerate source range (a == b)
    // answers r up to a and s beyond it, so callers never divide by zero.
    static float Map(float a, float b, float r, float s, float value);
    // Map, clamped to the target range (r may be above s).
    static float MapAndClamp(float a, float b, float r, float s, float value);
};

} // namespace Quarnwell::Utils
