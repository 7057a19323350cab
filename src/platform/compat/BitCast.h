#pragma once

// The bits of a value read as another type of the same size (a float's bits as a uint32_t):
// std::bit_cast, which libc++ 13 lacks. Both compilers we build with have the builtin behind it.

#include <type_traits>

namespace platform {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast: the two types differ in size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast: both types must be trivially copyable");
    return __builtin_bit_cast(To, from);
}

}  // namespace platform
