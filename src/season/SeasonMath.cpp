/*
 * Holds the plain arithmetic and number formatting the season's controllers share.
 */
#include "season/SeasonMath.h"

#include "platform/compat/FloatText.h"
#include "platform/math/MathF.h"

namespace season {

float Scale(float oldMin, float oldMax, float newMin, float newMax, float oldValue) {
    // The old range must not be empty, as its width divides. Scale(0, 10, 0, 1, 5) gives 0.5;
    // values outside the range are not clamped.
    return (newMax - newMin) * (oldValue - oldMin) / (oldMax - oldMin) + newMin;
}

std::string WholeText(float value) { return std::to_string(platform::RoundToEven(value)); }

std::string FloatText(float value) { return platform::FloatText(value); }

float AverageOver(float total, float duration) { return duration > 0.0f ? total / duration : 0.0f; }

}  // namespace season
