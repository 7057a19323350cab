#pragma once
// A field-by-field reader of a parsed JSON document that knows where it is, so that every
// mistake becomes one message "<file>: <JSON path>: expected <what>, found <what is there>".
// (The backend's own: backends include nothing of app/.)

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace backends::arsim::detail {

class RoomField {
public:
    RoomField(const nlohmann::json& value, const std::string& file, std::string pointer = {});

    std::string Path() const { return pointer_.empty() ? std::string("/") : pointer_; }

    [[noreturn]] void Fail(std::string_view expected) const;     // "expected X, found Y"
    [[noreturn]] void FailWith(std::string_view message) const;  // "<message>"

    // A required member; this must be an object.
    RoomField Member(std::string_view name, std::string_view expected) const;
    bool Has(std::string_view name) const;
    // Fails on a member not in `known` (a misspelt optional field would be ignored silently).
    void OnlyMembers(std::initializer_list<std::string_view> known) const {
        OnlyMembers(std::vector<std::string_view>(known));
    }
    void OnlyMembers(const std::vector<std::string_view>& known) const;

    size_t Size(std::string_view expected) const;  // this must be an array
    RoomField Element(size_t index) const;

    float Number() const;
    float PositiveNumber() const;     // > 0
    float NonNegativeNumber() const;  // >= 0
    bool Bool() const;
    std::string String() const;         // not empty
    platform::Vector2 Vector2() const;  // [x, z]
    platform::Vector3 Vector3() const;  // [x, y, z]
    platform::Color Color() const;      // [r, g, b] in 0..1

private:
    const nlohmann::json* value_;
    const std::string* file_;
    std::string pointer_;
};

}  // namespace backends::arsim::detail
