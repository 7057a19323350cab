/*
 * Walks a parsed JSON document while remembering where it is, so that a bad value is reported with
 * its file and JSON pointer. Each field refers to a value and a file name it does not own, and
 * Member and Element step down to children with a longer pointer. The typed readers check kind and
 * range before converting, and on a mismatch go through Fail to throw DataFileError.
 */
#include "platform/io/JsonField.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>

#include "platform/compat/FloatText.h"

namespace platform {

namespace {

constexpr std::string_view kFloatRange = "a number within the range of a 32-bit float";

}  // namespace

std::string NumberBounds::Describe() const {
    const std::string low = FloatText(minimum);
    if (!HasMaximum()) return aboveMinimum ? "a number above " + low : "a number of at least " + low;
    if (aboveMinimum) return "a number above " + low + " and at most " + FloatText(maximum);
    return "a number from " + low + " to " + FloatText(maximum);
}

std::string CountBounds::Describe() const {
    return "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

// Only the addresses of the value and file name are kept, so both must outlive this field and
// every child made from it; the pointer text is its own copy.
JsonField::JsonField(const nlohmann::json& value, const std::string& file, std::string pointer)
    : value_(&value), file_(&file), pointer_(std::move(pointer)) {}

// Never returns: the readers below rely on the throw and convert the value straight after their
// check.
void JsonField::Fail(std::string_view expected) const {
    FailWith("expected " + std::string(expected) + ", found " + DescribeJsonValue(*value_));
}

void JsonField::FailWith(std::string_view message) const {
    throw DataFileError(*file_ + ": " + Path() + ": " + std::string(message));
}

void JsonField::RequireObject(std::string_view expected) const {
    if (!value_->is_object()) Fail(expected);
}

// A value that is no object answers false here, where Member would throw.
bool JsonField::HasMember(std::string_view name) const {
    return value_->is_object() && value_->contains(name);
}

JsonField JsonField::Member(std::string_view name, std::string_view expected) const {
    RequireObject("an object");
    const std::string childPointer = pointer_ + "/" + JsonPointerToken(name);
    auto found = value_->find(name);
    if (found == value_->end()) {
        // Thrown directly, not through FailWith, because the path must name the absent child:
        // "height" under "/surfaces/1" is reported as "/surfaces/1/height".
        throw DataFileError(*file_ + ": " + childPointer + ": missing field; expected " +
                            std::string(expected));
    }
    return JsonField(*found, *file_, childPointer);
}

void JsonField::RejectUnknownMembers(std::initializer_list<std::string_view> known) const {
    RejectUnknownMembers(std::span<const std::string_view>(known.begin(), known.size()));
}

// Stops at the first member whose name is not in the list, so one error is reported even when
// several are unknown. An empty object passes.
void JsonField::RejectUnknownMembers(std::span<const std::string_view> known) const {
    RequireObject("an object");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || name == it.key();
        if (isKnown) continue;
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        throw DataFileError(*file_ + ": " + pointer_ + "/" + ShortenForMessage(JsonPointerToken(it.key())) +
                            ": unknown field; expected one of " + list);
    }
}

size_t JsonField::ArraySize(std::string_view expected) const {
    if (!value_->is_array()) Fail(expected);
    return value_->size();
}

JsonField JsonField::Element(size_t index) const {
    // The index is checked first because the library's const operator[] does not check it. Index 2
    // in a two-element array fails as "an array of at least 3".
    if (!value_->is_array() || index >= value_->size()) {
        Fail("an array of at least " + std::to_string(index + 1));
    }
    return JsonField((*value_)[index], *file_, pointer_ + "/" + std::to_string(index));
}

float JsonField::Number() const {
    if (!value_->is_number()) Fail("a number");
    const double number = value_->get<double>();
    // The range is tested while the number is still a double, since converting one beyond float's
    // range is undefined behaviour.
    if (!FitsFloat(number)) Fail(kFloatRange);
    return static_cast<float>(number);
}

float JsonField::Number(const NumberBounds& bounds) const { return Number(bounds, bounds.Describe()); }

float JsonField::Number(const NumberBounds& bounds, std::string_view expected) const {
    if (!value_->is_number()) Fail(expected);
    const double number = value_->get<double>();
    // 1e300 is "at least 0" all right: where the bounds leave the top open, say what the
    // number does not fit instead.
    if (!FitsFloat(number)) Fail(bounds.HasMaximum() ? expected : kFloatRange);
    const float value = static_cast<float>(number);
    // The bounds see the rounded float, the value the caller receives, not the double in the file.
    if (!bounds.Accepts(value)) Fail(expected);
    return value;
}

int JsonField::Integer(const CountBounds& bounds) const { return Integer(bounds, bounds.Describe()); }

int JsonField::Integer(const CountBounds& bounds, std::string_view expected) const {
    // A number written with a fraction or exponent, such as 2.0, is stored as floating point and
    // refused here, even when its value is whole.
    if (!value_->is_number_integer()) Fail(expected);
    // Unsigned numbers above INT64_MAX read as negative int64; check the sign apart.
    if (value_->is_number_unsigned() && value_->get<uint64_t>() > static_cast<uint64_t>(bounds.maximum)) {
        Fail(expected);
    }
    const int64_t number = value_->get<int64_t>();
    // Compared in 64 bits before narrowing: 4294967297 would become 1 as a 32-bit int and slip
    // into a range of 1 to 10.
    if (number < bounds.minimum || number > bounds.maximum) Fail(expected);
    return static_cast<int>(number);
}

// Numbers and strings are not converted: 0, 1 and "true" all fail.
bool JsonField::Bool() const {
    if (!value_->is_boolean()) Fail("true or false");
    return value_->get<bool>();
}

// An empty string is accepted; callers that need text use NonEmptyString.
std::string JsonField::String(std::string_view expected) const {
    if (!value_->is_string()) Fail(expected);
    return value_->get<std::string>();
}

std::string JsonField::NonEmptyString(std::string_view expected) const {
    // The kind is tested first because get_ref on a value that is no string throws the library's
    // own exception, which carries neither file nor pointer.
    if (!value_->is_string() || value_->get_ref<const std::string&>().empty()) Fail(expected);
    return value_->get<std::string>();
}

}  // namespace platform
