#pragma once
// What the commands share in reading their options: decimal numbers that must be finite and
// within bounds, picture sizes; and the exit statuses every subcommand keeps (app/play/ExitStatus.h).

#include <optional>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/play/ExitStatus.h"

namespace app {

// A decimal option's check: a finite number from `minimum` to `maximum`. CLI11's own range
// check lets "nan" through (every comparison with NaN is false); this one does not, nor "inf".
CLI::Validator FiniteRange(double minimum, double maximum);

// A whole-number option's check: decimal digits, a leading minus at most, leading zeros
// dropped. CLI11 alone reads "0x10" as 16 and "010" as 8; a player who typed them meant
// something else.
CLI::Validator DecimalWhole();

// A file name option's check: not empty ("--config ''" would quietly read the default).
CLI::Validator NamesAFile(const std::string& what);

// "1080x2340" -> 1080, 2340: each side a whole number of 16..8192 pixels, nothing else in the
// text. None when the text is anything else (a side too large for an int included).
std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text);

// An option's value for an error message: cut after 80 characters, control characters escaped.
std::string Quoted(const std::string& value);

}  // namespace app
