#pragma once
// Reading a designer's JSON file field by field, the one reader of every data file of the game
// and the engine (plant configuration, season, texts, room, animation clips and controllers).
// Every mistake in a file is one DataFileError whose message has one shape, whichever file:
//
//     <file>: <JSON pointer>: expected <what the field must be>, found <what is there>
//     <file>: <JSON pointer>: missing field; expected <what the field must be>
//     <file>: <JSON pointer>: unknown field; expected one of <the known names>
//     <file>: <JSON pointer>: <a message of the loader's own>
//
//     assets/tree.json: /Trunk/trunkGrowth/keys/2/time: expected a number, found the string "0.5"
//
// The pointer is the field's JSON pointer ("/" for the whole document), member names escaped
// as the pointer syntax wants ("~" as "~0", "/" as "~1": the member "a/b" is "/a~1b"), so a
// designer can paste it into any JSON tool.
//
// A JsonField is a view of one value of a parsed document plus where it sits; reading a
// member or an element gives the JsonField of that child with the longer pointer. The file is
// read and parsed by platform/io/JsonText.h; what a loader accepts (which fields, which
// bounds) is the loader's own table, not this reader's.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "platform/io/DataFileError.h"
#include "platform/io/JsonText.h"

namespace platform {

// The numbers a field accepts: minimum <= value <= maximum, or minimum < value when
// `aboveMinimum` (a span that is divided by). A maximum of kNoMaximum leaves the top open.
struct NumberBounds {
    static constexpr float kNoMaximum = std::numeric_limits<float>::max();

    float minimum = 0.0f;
    float maximum = 0.0f;
    bool aboveMinimum = false;

    static constexpr NumberBounds AtLeast(float minimum) { return {minimum, kNoMaximum, false}; }
    static constexpr NumberBounds Above(float minimum) { return {minimum, kNoMaximum, true}; }

    bool HasMaximum() const { return maximum < kNoMaximum; }
    bool Accepts(float value) const {
        return (aboveMinimum ? value > minimum : value >= minimum) && value <= maximum;
    }
    // "a number from 0 to 1", "a number above 0 and at most 1", "a number of at least 0",
    // "a number above 0".
    std::string Describe() const;
};

// The whole numbers a count accepts, both ends included.
struct CountBounds {
    int minimum = 0;
    int maximum = 0;
    std::string Describe() const;  // "a whole number from 1 to 64"
};

class JsonField {
public:
    // `file` must outlive every field read from it (the loaders keep it on their stack).
    JsonField(const nlohmann::json& value, const std::string& file, std::string pointer = {});

    // The JSON pointer ("/Trunk/trunkGrowth/keys/2/time"; "/" for the whole document).
    std::string Path() const { return pointer_.empty() ? std::string("/") : pointer_; }
    const std::string& File() const { return *file_; }
    const nlohmann::json& Value() const { return *value_; }

    // Throws "<file>: <pointer>: expected <expected>, found <what the value is>".
    [[noreturn]] void Fail(std::string_view expected) const;
    // Throws "<file>: <pointer>: <message>" for a message of the caller's own.
    [[noreturn]] void FailWith(std::string_view message) const;

    // The member `name` of this object; a missing one fails at the member's own pointer with
    // "missing field; expected <expected>". This value must be an object (else "expected an
    // object").
    JsonField Member(std::string_view name, std::string_view expected) const;
    bool HasMember(std::string_view name) const;
    // Fails on the first member whose name is not in `known` (a misspelt optional field
    // would otherwise be ignored without a word).
    void RejectUnknownMembers(std::initializer_list<std::string_view> known) const;
    void RejectUnknownMembers(std::span<const std::string_view> known) const;

    // Array access: ArraySize() fails unless this is an array, described as `expected`.
    // Element() fails on an index past the end rather than read outside the array.
    size_t ArraySize(std::string_view expected) const;
    JsonField Element(size_t index) const;

    // Typed reads; each fails with what it expected. Every number must be finite and fit a
    // 32-bit float ("a number within the range of a 32-bit float" where no bounds say more); a
    // bounded read also demands `bounds`, described by them or by the caller's `expected`
    // ("a gauge level from 0 to 1").
    float Number() const;
    float Number(const NumberBounds& bounds) const;
    float Number(const NumberBounds& bounds, std::string_view expected) const;
    int Integer(const CountBounds& bounds) const;
    int Integer(const CountBounds& bounds, std::string_view expected) const;
    bool Bool() const;  // "true or false"
    std::string String(std::string_view expected) const;
    std::string NonEmptyString(std::string_view expected) const;
    void RequireObject(std::string_view expected) const;

private:
    const nlohmann::json* value_;  // the value itself, inside the caller's document
    const std::string* file_;      // file name for messages
    std::string pointer_;          // JSON pointer of the value ("" = the document)
};

}  // namespace platform
