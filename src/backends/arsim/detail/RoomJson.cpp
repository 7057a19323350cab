/*
 * Reads single values out of parsed JSON, checking the kind of each before converting it and
 * throwing a RoomError at the first mismatch. Member and Element return a child field whose
 * pointer is one step longer, so an error raised deep in a room file names the exact spot. A field
 * only points at the JSON value and the file name, so both must outlive every field derived from
 * them.
 */
#include "backends/arsim/detail/RoomJson.h"

#include "backends/arsim/RoomLoader.h"
#include "platform/io/JsonText.h"

namespace backends::arsim::detail {

RoomField::RoomField(const nlohmann::json& value, const std::string& file, std::string pointer)
    : value_(&value), file_(&file), pointer_(std::move(pointer)) {}

void RoomField::Fail(std::string_view expected) const {
    FailWith("expected " + std::string(expected) + ", found " + platform::DescribeJsonValue(*value_));
}

void RoomField::FailWith(std::string_view message) const {
    throw RoomError(*file_ + ": " + Path() + ": " + std::string(message));
}

// A missing member is reported under the path it would have had, and thrown here directly because
// there is no value for Fail to describe.
RoomField RoomField::Member(std::string_view name, std::string_view expected) const {
    if (!value_->is_object()) Fail("an object");
    const std::string child = pointer_ + "/" + std::string(name);
    const auto found = value_->find(name);
    if (found == value_->end()) {
        throw RoomError(*file_ + ": " + child + ": missing field; expected " + std::string(expected));
    }
    return RoomField(*found, *file_, child);
}

bool RoomField::Has(std::string_view name) const { return value_->is_object() && value_->contains(name); }

// Stops at the first unknown member and lists the accepted names in the order the caller gave
// them.
void RoomField::OnlyMembers(const std::vector<std::string_view>& known) const {
    if (!value_->is_object()) Fail("an object");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || name == it.key();
        if (isKnown) continue;
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        throw RoomError(*file_ + ": " + pointer_ + "/" + platform::ShortenForMessage(it.key()) +
                        ": unknown field; expected one of " + list);
    }
}

size_t RoomField::Size(std::string_view expected) const {
    if (!value_->is_array()) Fail(expected);
    return value_->size();
}

// Checks neither the kind nor the bounds, so callers must first go through Size or compare the
// length themselves.
RoomField RoomField::Element(size_t index) const {
    return RoomField((*value_)[index], *file_, pointer_ + "/" + std::to_string(index));
}

float RoomField::Number() const {
    if (!value_->is_number()) Fail("a number");
    const double number = value_->get<double>();
    // Checked while still a double, because converting a value outside float's range is undefined
    // behaviour.
    if (!platform::FitsFloat(number)) {
        Fail("a number within the range of a 32-bit float");
    }
    return static_cast<float>(number);
}

float RoomField::PositiveNumber() const {
    // The sign is tested on the full double, and Number then applies the range check.
    if (!value_->is_number() || !(value_->get<double>() > 0.0)) Fail("a number greater than 0");
    return Number();
}

float RoomField::NonNegativeNumber() const {
    if (!value_->is_number() || value_->get<double>() < 0.0) Fail("a number of at least 0");
    return Number();
}

bool RoomField::Bool() const {
    if (!value_->is_boolean()) Fail("true or false");
    return value_->get<bool>();
}

std::string RoomField::String() const {
    if (!value_->is_string() || value_->get<std::string>().empty()) Fail("a non-empty string");
    return value_->get<std::string>();
}

platform::Vector2 RoomField::Vector2() const {
    // The length must match exactly. A wrong element is reported by its own field, for example
    // /corner/1 when the second number is a string.
    if (!value_->is_array() || value_->size() != 2) Fail("a point [x, z] of 2 numbers");
    return {Element(0).Number(), Element(1).Number()};
}

platform::Vector3 RoomField::Vector3() const {
    if (!value_->is_array() || value_->size() != 3) Fail("a point [x, y, z] of 3 numbers");
    return {Element(0).Number(), Element(1).Number(), Element(2).Number()};
}

platform::Color RoomField::Color() const {
    if (!value_->is_array() || value_->size() != 3) Fail("a colour [r, g, b] of 3 numbers from 0 to 1");
    float rgb[3];
    for (size_t i = 0; i < 3; ++i) {
        rgb[i] = Element(i).Number();
        // Fails on the element rather than the array, so [0.2, 1.5, 0] names the path ending in /1
        // and shows 1.5 as what was found.
        if (rgb[i] < 0.0f || rgb[i] > 1.0f) Element(i).Fail("a number from 0 to 1");
    }
    return {rgb[0], rgb[1], rgb[2], 1.0f};
}

}  // namespace backends::arsim::detail
