#pragma once
// Reading a designer's JSON file field by field, so that every mistake in it is reported as
// one message that names the file, the JSON path of the field and what was expected there:
//
//     assets/tree.json: /Trunk/trunkGrowth/keys/2/time: expected a number, found a string
//
// A JsonField is a view of one value of a parsed document plus where it sits; reading a
// member or an element gives the JsonField of that child with the longer path.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A bad data file. what() is the whole message, ready for the console or standard error.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    // Array access: Size() fails unless this is an array, described as `expected`.
    size_t ArraySize(std::string_view expected) const;
    JsonField Element(size_t index) const;

    // Typed reads; each fails with what it expected.
    float Number() const;
    int Integer(int minimum) const;
    std::string String(std::string_view expected) const;
    void RequireObject(std::string_view expected) const;

private:
    const nlohmann::json* value_;  // the value itself, inside the caller's document
    const std::string* file_;      // file name for messages
    std::string pointer_;          // JSON pointer of the value ("" = the document)
};

// A short description of what a JSON value is, for "found ..." in messages.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace app
