#pragma once

// The text between two pointers into one buffer ("from here to the end of what to_chars
// wrote"): std::string_view(first, last), which libc++ 13 lacks.

#include <cstddef>
#include <string_view>

namespace platform {

constexpr std::string_view TextBetween(const char* first, const char* last) noexcept {
    return std::string_view(first, static_cast<std::size_t>(last - first));
}

}  // namespace platform
