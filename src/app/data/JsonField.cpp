/*
 * Turns a data file's text into checked values, or into one ConfigError saying where the mistake
 * is and what was expected. A caller reads the text with ReadDataFile, parses it with
 * ParseJsonText, wraps the document in a JsonField and descends through Member and Element, which
 * return views with a longer pointer. A view owns just that pointer; the document and the file
 * name are held by address and must outlive it. The typed reads check kind and range before
 * converting and leave through Fail, which does not return, so code after a check can rely on it.
 */
#include "app/data/JsonField.h"

#include <cstdlib>

#include "platform/compat/FloatText.h"

namespace app {

namespace {

// Shortest text that reads back as the same float ("0.001", "360").
std::string FloatText(float value) { return platform::FloatText(value); }

}  // namespace

// The wording mirrors Accepts: an open lower end reads "above", a closed one "from". Bounds of
// 0.001 and 1 give "a number from 0.001 to 1".
std::string NumberBounds::Describe() const {
    if (aboveMinimum) return "a number above " + FloatText(minimum) + " and at most " + FloatText(maximum);
    return "a number from " + FloatText(minimum) + " to " + FloatText(maximum);
}

std::string CountBounds::Describe() const {
    return "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

std::string ReadDataFile(const std::string& file, size_t maxBytes, std::string_view what,
                         std::string_view format) {
    // Only JsonTextError is translated, with its message kept; other exceptions pass through as
    // they are.
    try {
        return platform::ReadCappedTextFile(file, maxBytes, what, format);
    } catch (const platform::JsonTextError& error) {
        throw ConfigError(error.what());
    }
}

nlohmann::json ParseJsonText(std::string_view text, const std::string& file) {
    try {
        return platform::ParseStrictJson(text, file);
    } catch (const platform::JsonTextError& error) {
        throw ConfigError(error.what());
    }
}

JsonField::JsonField(const nlohmann::json& value, const std::string& file, std::string pointer)
    : value_(&value), file_(&file), pointer_(std::move(pointer)) {}

void JsonField::Fail(std::string_view expected) const {
    FailWith("expected " + std::string(expected) + ", found " + platform::DescribeJsonValue(*value_));
}

void JsonField::FailWith(std::string_view message) const {
    throw ConfigError(*file_ + ": " + Path() + ": " + std::string(message));
}

void JsonField::RequireObject(std::string_view expected) const {
    if (!value_->is_object()) Fail(expected);
}

bool JsonField::HasMember(std::string_view name) const {
    return value_->is_object() && value_->contains(name);
}

// The child's path is built before the lookup because a missing member has no value for Fail to
// describe, and Fail would name the parent. From "/Trunk", the name "trunkGrowth" gives
// "/Trunk/trunkGrowth" in either outcome.
JsonField JsonField::Member(std::string_view name, std::string_view expected) const {
    RequireObject("an object");
    const std::string childPointer = pointer_ + "/" + platform::JsonPointerToken(name);
    auto found = value_->find(name);
    if (found == value_->end()) {
        throw ConfigError(*file_ + ": " + childPointer + ": missing field; expected " +
                          std::string(expected));
    }
    return JsonField(*found, *file_, childPointer);
}

void JsonField::RejectUnknownMembers(std::initializer_list<std::string_view> known) const {
    RejectUnknownMembers(std::span<const std::string_view>(known.begin(), known.size()));
}

void JsonField::RejectUnknownMembers(std::span<const std::string_view> known) const {
    RequireObject("an object");
    // Stops at the first unknown name. Absent members are not noticed here; Member reports those
    // when they are read.
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || name == it.key();
        if (isKnown) continue;
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        throw ConfigError(*file_ + ": " + pointer_ + "/" +
                          ShortenForMessage(platform::JsonPointerToken(it.key())) +
                          ": unknown field; expected one of " + list);
    }
}

size_t JsonField::ArraySize(std::string_view expected) const {
    if (!value_->is_array()) Fail(expected);
    return value_->size();
}

// Does no checking of its own: call ArraySize first and keep `index` below its result, since
// indexing a const array past its end is undefined.
JsonField JsonField::Element(size_t index) const {
    return JsonField((*value_)[index], *file_, pointer_ + "/" + std::to_string(index));
}

float JsonField::Number() const {
    if (!value_->is_number()) Fail("a number");
    const double number = value_->get<double>();
    // Tested on the double, because converting one beyond float's range, such as 1e39, is
    // undefined.
    if (!platform::FitsFloat(number)) {
        Fail("a number within the range of a 32-bit float");
    }
    return static_cast<float>(number);
}

float JsonField::Number(const NumberBounds& bounds) const {
    if (!value_->is_number()) Fail(bounds.Describe());
    const double number = value_->get<double>();
    if (!platform::FitsFloat(number)) {
        Fail(bounds.Describe());
    }
    const float value = static_cast<float>(number);
    // Bounds are tested on the narrowed value, the one returned. A tiny double such as 1e-60 is
    // above 0 but would become 0 as a float, which an "above 0" bound must refuse.
    if (!bounds.Accepts(value)) Fail(bounds.Describe());
    return value;
}

int JsonField::Integer(const CountBounds& bounds) const {
    const std::string expected = bounds.Describe();
    // A number written as 3.0 is stored as floating point and is refused, although its value is
    // whole.
    if (!value_->is_number_integer()) Fail(expected);
    // Unsigned numbers above INT64_MAX read as negative int64; check the sign apart.
    if (value_->is_number_unsigned() && value_->get<uint64_t>() > static_cast<uint64_t>(bounds.maximum)) {
        Fail(expected);
    }
    const int64_t number = value_->get<int64_t>();
    if (number < bounds.minimum || number > bounds.maximum) Fail(expected);
    // Both bounds are ints, so a number that passed them fits an int.
    return static_cast<int>(number);
}

std::string JsonField::String(std::string_view expected) const {
    if (!value_->is_string()) Fail(expected);
    return value_->get<std::string>();
}

}  // namespace app
