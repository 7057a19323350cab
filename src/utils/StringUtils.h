#pragma once

// Number formatting for on-screen texts: durations, time deltas, sizes, percentages,
// fixed-point numbers, large counts with a unit prefix, English ordinal suffixes, lists.
//
// The appending operations write into the caller's string in place and allocate nothing once
// its capacity suffices: whole numbers are written through std::to_chars into a stack buffer,
// never through a stream; fractions through platform::FloatText's short strings. The sizes of ToPrettyBits and ToPrettyBytes take the
// decimal separator of the current (global) locale; every other text is locale-independent.
//
// The operations that return a string fill one shared builder (memStrb) and return a copy.
// Each thread has a builder of its own.

#include "utils/TextOf.h"

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quarnwell::Utils {

class StringUtils {
public:
    // --- Appending operations (each returns the builder it was given) ---

    // The decimal digits of value, "-" first when negative (the most negative value too).
    static std::string& AppendInt(std::string& strb, int32_t value);
    // value with leading "0"s up to `length` digits; longer numbers are written whole.
    // Meant for value >= 0: a negative value gets its zeros before the minus sign.
    static std::string& AppendPositivePadded(std::string& strb, int32_t value, int32_t length);
    // "mm:ss:fff" from seconds: minutes (not wrapped into hours), seconds, milliseconds.
    static std::string& ToPrettyTime(float s, std::string& strb);
    // The same from whole milliseconds, split exactly in integers.
    static std::string& ToPrettyTime(int64_t ms, std::string& strb);
    static std::string& AppendPrettyTime(std::string& strb, float value);
    static std::string& AppendPrettyTime(std::string& strb, int64_t value);
    // value as a fixed-point number with `decimalPlaces` decimals, truncated towards zero
    // ("12.34" for 12.345 and 2).
    static std::string& ToFixed(float value, std::string& strb, int32_t decimalPlaces);
    // value as is up to 999999, then with two decimals and "M" or "G".
    static std::string& AddUnitPrefix(int32_t value, std::string& strb);
    // Only the English ordinal suffix ("st", "nd", "rd", "th"); nothing for num <= 0.
    static std::string& GetOrdinal(int32_t num, std::string& strb);
    // The unsigned forms pass the value on as a signed 32-bit number.
    static std::string& GetOrdinal(uint32_t num, std::string& strb);
    static std::string& AppendOrdinal(std::string& strb, int32_t value);
    static std::string& AppendOrdinal(std::string& strb, uint32_t value);

    // --- Operations that return a string ---

    static std::string ToPrettyTimeString(int64_t ms);
    static std::string ToPrettyTimeString(float s);
    static std::string AddUnitPrefixString(int32_t value);
    static std::string GetOrdinalString(int32_t num);
    static std::string GetOrdinalString(uint32_t num);
    // "7b" below 8 bits, else bytes with two decimals: "1.00B", "1.50KB", "1.00MB", "2.00GB"
    // (the current locale's decimal separator: "1,50KB" where that is a comma); "" from 2^40
    // bytes on.
    static std::string ToPrettyBits(int64_t bits);
    static std::string ToPrettyBits(int32_t bits);
    // ToPrettyBits(bytes * 8), the product in 64 bits.
    static std::string ToPrettyBytes(int32_t bytes);
    // A signed time difference: "05.250" under a minute, "2:05.250" from a minute on,
    // "-" in front of a negative one.
    static std::string ToPrettyDelta(float s);
    // The same from whole milliseconds, split exactly in integers.
    static std::string ToPrettyDelta(int64_t ms);
    // val * 100 without decimals (halves away from zero), then "%": 0.256 -> "26%".
    static std::string ToPrettyPercent(float val);
    // Every element's text followed by ", " (the trailing separator stays): "1, 2, ".
    template <class T>
    static std::string ToPrettyString(const std::vector<T>& list);

    // --- Literal forms: an integer literal means milliseconds, a decimal one seconds ---
    // (ToPrettyTimeString(0), ToPrettyTimeString(83.25), ToPrettyDelta(-125.5)).

    template <std::integral I>
    static std::string& ToPrettyTime(I ms, std::string& strb) {
        return ToPrettyTime(static_cast<int64_t>(ms), strb);
    }
    template <std::floating_point F>
    static std::string& ToPrettyTime(F s, std::string& strb) {
        return ToPrettyTime(static_cast<float>(s), strb);
    }
    template <std::integral I>
    static std::string& AppendPrettyTime(std::string& strb, I ms) {
        return AppendPrettyTime(strb, static_cast<int64_t>(ms));
    }
    template <std::floating_point F>
    static std::string& AppendPrettyTime(std::string& strb, F s) {
        return AppendPrettyTime(strb, static_cast<float>(s));
    }
    template <std::integral I>
    static std::string ToPrettyTimeString(I ms) {
        return ToPrettyTimeString(static_cast<int64_t>(ms));
    }
    template <std::floating_point F>
    static std::string ToPrettyTimeString(F s) {
        return ToPrettyTimeString(static_cast<float>(s));
    }
    template <std::integral I>
    static std::string ToPrettyBits(I bits) {
        return ToPrettyBits(static_cast<int64_t>(bits));
    }
    template <std::integral I>
    static std::string ToPrettyDelta(I ms) {
        return ToPrettyDelta(static_cast<int64_t>(ms));
    }
    template <std::floating_point F>
    static std::string ToPrettyDelta(F s) {
        return ToPrettyDelta(static_cast<float>(s));
    }

private:
    // The shared builder of the string-returning operations, emptied by each of them.
    static thread_local std::string memStrb;
};

template <class T>
std::string StringUtils::ToPrettyString(const std::vector<T>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (detail::IsNone(list[i])) {
            throw std::invalid_argument("ToPrettyString: element " + std::to_string(i) +
                                        " is none; every element needs a text");
        }
        detail::AppendTextOf(text, list[i]);
        text += ", ";
    }
    return text;
}

}  // namespace Quarnwell::Utils
