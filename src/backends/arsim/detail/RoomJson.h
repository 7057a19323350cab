#pragma once
// The room file's own shapes of value, read with the field reader of every data file
// (platform/io/JsonField.h), so that a mistake in one is the same one-line message as any
// other: "<file>: <JSON pointer>: expected <what>, found <what is there>".

#include "platform/io/JsonField.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace backends::arsim::detail {

platform::Vector2 ReadPointXZ(const platform::JsonField& field);  // [x, z]
platform::Vector3 ReadPoint(const platform::JsonField& field);    // [x, y, z]
platform::Color ReadColor(const platform::JsonField& field);      // [r, g, b] in 0..1, opaque

}  // namespace backends::arsim::detail
