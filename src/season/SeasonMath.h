#pragma once

// The small sums the season's components share: the range map every controller offers as
// Scale, the whole numbers the screens show (halves to even), and the texts of numbers in
// log lines.

#include <string>

namespace season {

// (newMax - newMin) * (oldValue - oldMin) / (oldMax - oldMin) + newMin, in 32-bit floats.
float Scale(float oldMin, float oldMax, float newMin, float newMax, float oldValue);

// The decimal digits of the integer nearest to `value`, a half going to the even neighbour
// (month numbers, countdown seconds, grams, cups): 27.5 -> "28", 2.5 -> "2".
std::string WholeText(float value);

// The shortest text that reads back as the same float: 15 -> "15", 0.55f -> "0.55".
std::string FloatText(float value);

// `total / duration`, or 0 while no game has run (duration 0): the average of a game that
// never started is no harvest, not a division by zero.
float AverageOver(float total, float duration);

}  // namespace season
