/*
 * Turns JSON arrays of a fixed length into points and opaque colours, checking the array's shape
 * first and then reading its elements by position.
 */
#include "backends/arsim/detail/RoomJson.h"

#include <nlohmann/json.hpp>

namespace backends::arsim::detail {

namespace {

constexpr platform::NumberBounds kChannel{0.0f, 1.0f};

// The is_array test is needed beside the count, because nlohmann's size() also counts an object's
// members: {"x": 1, "z": 2} has size 2 as well.
bool IsArrayOf(const platform::JsonField& field, size_t count) {
    return field.Value().is_array() && field.Value().size() == count;
}

}  // namespace

platform::Vector2 ReadPointXZ(const platform::JsonField& field) {
    if (!IsArrayOf(field, 2)) field.Fail("a point [x, z] of 2 numbers");
    return {field.Element(0).Number(), field.Element(1).Number()};
}

platform::Vector3 ReadPoint(const platform::JsonField& field) {
    if (!IsArrayOf(field, 3)) field.Fail("a point [x, y, z] of 3 numbers");
    return {field.Element(0).Number(), field.Element(1).Number(), field.Element(2).Number()};
}

platform::Color ReadColor(const platform::JsonField& field) {
    if (!IsArrayOf(field, 3)) field.Fail("a colour [r, g, b] of 3 numbers from 0 to 1");
    return {field.Element(0).Number(kChannel), field.Element(1).Number(kChannel),
            field.Element(2).Number(kChannel), 1.0f};
}

}  // namespace backends::arsim::detail
