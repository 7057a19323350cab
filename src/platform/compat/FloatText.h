#pragma once

// Numbers as text and back, the same on every build: the one place where the game turns a
// float or double into text or reads one from text.
//
// FloatText gives the shortest decimal that reads back as the very same value, in plain
// ("0.001", "360", "-2.5") or exponent form ("1e+10", "1.5e-07"), whichever is shorter (plain
// on a tie); "inf", "-inf", "nan", "-0" as such. Recordings and configuration files rely on it
// reading back bit for bit. Fixed form writes every digit before the point ("10000000000"),
// never an exponent. Neither depends on the C locale of the process.
//
// ParseFloat reads the whole of `text` as a decimal number ("-1.5", "2e3", "inf", "nan"; no
// leading white space, sign '+' or hexadecimal), rounded to the nearest value; false when the
// text is no number or lies beyond the type's range, `value` then unchanged.

#include <string>
#include <string_view>

namespace platform {

enum class FloatForm { Shortest, Fixed };

std::string FloatText(float value, FloatForm form = FloatForm::Shortest);
std::string FloatText(double value, FloatForm form = FloatForm::Shortest);

// `value` with exactly `decimals` digits after the point, rounded to nearest ("%.*f" in the C
// locale): "1.50", "-0.13", "12".
std::string FixedText(double value, int decimals);

bool ParseFloat(std::string_view text, float& value);
bool ParseFloat(std::string_view text, double& value);

}  // namespace platform
