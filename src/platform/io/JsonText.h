#pragma once
// Reading a designer's JSON file safely, for every loader of the game and the engine layer: a
// size-capped read (a device or a runaway file is refused rather than read until memory runs
// out), a parse that refuses a number beyond what a double holds ("1e400") and a key written
// twice in one object, and messages that never echo a huge or control-laden text whole.
// Each failure is one DataFileError naming the file (and the line or the JSON path). Reading
// the parsed document field by field is JsonField's job (platform/io/JsonField.h).

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/io/DataFileError.h"

namespace platform {

// What a data file is, by default, in the messages below.
inline constexpr std::string_view kJsonFileFormat = "a JSON file";

// Reads `file` whole, at most `maxBytes`. `what` names the file's role in messages ("room
// file"): "<file>: cannot open the <what> (...)", "... is a folder; expected the <what>
// (<format>)", "... is larger than ...".
std::string ReadCappedTextFile(const std::string& file, size_t maxBytes, std::string_view what,
                               std::string_view format = kJsonFileFormat);

// Parses JSON text: malformed text, a number too large for a double and a duplicate key are
// each refused ("<file>: /walls/height: key written twice in one object; ...").
nlohmann::json ParseStrictJson(std::string_view text, const std::string& file);

// A member name as a JSON pointer token ("~" and "/" escaped as the pointer syntax wants), for
// the paths that messages name ("/texts/a~1b").
std::string JsonPointerToken(std::string_view name);

// What a value is, for "expected ..., found <this>": "null", "true", "the number 7", "the
// string \"abc\"" (shortened), "an object", "an array of 3".
std::string DescribeJsonValue(const nlohmann::json& value);

// Whether a JSON number fits a 32-bit float: finite, and no larger than the largest float.
bool FitsFloat(double number);

// `text` fit for a message: at most `maxCharacters` of it (then "..." and its full length),
// control characters as visible escapes (\n, \u001b), bytes that form no UTF-8 character as
// \xff.
std::string ShortenForMessage(std::string_view text, size_t maxCharacters = 80);

}  // namespace platform
