#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "diagnostics/AssertDebug.h"
#include "diagnostics/Log.h"

namespace Quarnwell::DebugUtils {

// Marks the constants that name build switches, so that build scripts and tools can list the
// switches without knowing every class. C++ has no user-defined attributes; the mark is this
// list of the marked constants themselves.
struct CompilerFlagAttribute {
    static constexpr std::array<const std::string_view*, 3> markedConstants{
        &AssertDebug::AssertDefine,
        &Log::DebugDefine,
        &Log::LogDefine,
    };

    // True when `constant` (by identity, not by text) carries the mark.
    static bool IsMarked(const std::string_view* constant) {
        return std::find(markedConstants.begin(), markedConstants.end(), constant) != markedConstants.end();
    }
};

}  // namespace Quarnwell::DebugUtils
