#pragma once

// Turns the growth-path texts written into the game (the three trunk and branch paths) into
// control points for a CatmullRom spline.

#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

class CoffeeUtils {
public:
    CoffeeUtils() = delete;

    // One point per line of `pathString` (lines split at LF, none dropped), in line order.
    //
    // Two formats, told apart by the text's first character:
    //   "[x, y, z]" lines (the text starts with "["): CRs removed, the brackets stripped,
    //       numbers split at "," and trimmed; the point is (-x, y, z) * 0.01.
    //   "x<TAB>y<TAB>z" lines, or numbers separated by runs of up to 32 blanks: the point is
    //       (-x, y, z), unscaled. A trailing CR counts as white space.
    // Numbers use a point as decimal separator whatever the machine's locale. A line with
    // fewer than three numbers or a number that does not parse: platform::FormatError, and no
    // points are returned.
    static std::vector<platform::Vector3> ParsePath(std::string_view pathString);
};

}  // namespace Quarnwell::Orvanta
