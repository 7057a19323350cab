#pragma once
// Reading a designer's JSON file field by field, so that every mistake in it is reported as
// one message that names the file, the JSON path of the field and what was expected there:
//
//     assets/tree.json: /Trunk/trunkGrowth/keys/2/time: expected a number, found a string
//
// A JsonField is a view of one value of a parsed document plus where it sits; reading a
// member or an element gives the JsonField of that child with the longer path.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/io/JsonText.h"

namespace app {

// A bad data file. what() is the whole message, ready for the console or standard error.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The numbers a field accepts: minimum <= value <= maximum, or minimum < value when
// `aboveMinimum` (a span that is divided by).
struct NumberBounds {
    float minimum = 0.0f;
    float maximum = 0.0f;
    bool aboveMinimum = false;

    bool Accepts(float value) const {
        return (aboveMinimum ? value > minimum : value >= minimum) && value <= maximum;
    }
    // "a number from 0 to 1", "a number above 0 and at most 1".
    std::string Describe() const;
};

// The whole numbers a count accepts, both ends included.
struct CountBounds {
    int minimum = 0;
    int maximum = 0;
    std::string Describe() const;  // "a whole number from 1 to 64"
};

// Reads a designer's data file whole, at most `maxBytes` (a device or a runaway file is refused
// rather than read until memory runs out). Throws ConfigError "<file>: cannot open the <what>
// (...)", "... is a folder ...", "... is larger than ..."; `format` says what the file is.
std::string ReadDataFile(const std::string& file, size_t maxBytes, std::string_view what,
                         std::string_view format = platform::kJsonFileFormat);

// Parses JSON text. Malformed text, a number beyond what a double holds ("1e400") and a key
// written twice in one object are each one ConfigError naming the file (and the line or the
// JSON path).
nlohmann::json ParseJsonText(std::string_view text, const std::string& file);

// `text` fit for a message: at most `maxCharacters` of it (then "..." and its full length),
// control characters as visible escapes (\n, \u001b).
using platform::ShortenForMessage;

class JsonField {
public:
    // `file` must outlive every field read from it (the loaders keep it on their stack).
    JsonField(const nlohmann::json& value, const std::string& file, std::string pointer = {});

    // The JSON path ("/Trunk/trunkGrowth/keys/2/time"; "/" for the whole document).
    std::string Path() const { return pointer_.empty() ? std::string("/") : pointer_; }
    const nlohmann::json& Value() const { return *value_; }

    // Throws ConfigError "<file>: <path>: expected <expected>, found <what the value is>".
    [[noreturn]] void Fail(std::string_view expected) const;
    // Throws ConfigError "<file>: <path>: <message>" for a message of the caller's own.
    [[noreturn]] void FailWith(std::string_view message) const;

    // The member `name` of this object; a missing one fails with "missing field; expected
    // <expected>". This value must be an object (else fails with "expected an object").
    JsonField Member(std::string_view name, std::string_view expected) const;
    bool HasMember(std::string_view name) const;
    // Fails on the first member whose name is not in `known` (a misspelt optional field
    // would otherwise be ignored without a word).
    void RejectUnknownMembers(std::initializer_list<std::string_view> known) const;
    void RejectUnknownMembers(std::span<const std::string_view> known) const;

    // Array access: Size() fails unless this is an array, described as `expected`.
    size_t ArraySize(std::string_view expected) const;
    JsonField Element(size_t index) const;

    // Typed reads; each fails with what it expected. Every number must be finite and fit a
    // 32-bit float; a bounded read also demands `bounds`.
    float Number() const;
    float Number(const NumberBounds& bounds) const;
    int Integer(const CountBounds& bounds) const;
    std::string String(std::string_view expected) const;
    void RequireObject(std::string_view expected) const;

private:
    const nlohmann::json* value_;  // the value itself, inside the caller's document
    const std::string* file_;      // file name for messages
    std::string pointer_;          // JSON pointer of the value ("" = the document)
};

}  // namespace app
