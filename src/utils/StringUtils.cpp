#include "utils/StringUtils.h"
#include "platform/math/Transcendental.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string_view>

#include "platform/compat/FloatText.h"

namespace Quarnwell::Utils {

thread_local std::string StringUtils::memStrb;

namespace {

// Digits of a value that is already known to be >= 0.
int32_t DigitCount(uint64_t value) {
    int32_t count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

void AppendUnsigned(std::string& strb, uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    strb.append(buffer, result.ptr);
}

void AppendSigned64(std::string& strb, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    strb.append(buffer, result.ptr);
}

// Float to int32 the way a display wants it: out-of-range values stick to the limits and
// not-a-number reads as 0, instead of the undefined conversion.
int32_t SaturatingToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t FloorToInt32(float value) { return SaturatingToInt32(std::floor(value)); }

// The same for 64 bits: floor, limits kept, not-a-number as 0.
int64_t FloorToInt64(float value) {
    const float floored = std::floor(value);
    if (std::isnan(floored)) return 0;
    if (floored >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
    if (floored < -9223372036854775808.0f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(floored);
}

// Minutes, seconds and milliseconds of a non-wrapping duration, as shown by the timers.
// Minutes are 64-bit so that very long durations never wrap into negative minutes.
struct Clock {
    int64_t minutes;
    int32_t seconds;
    int32_t millis;
};

// a / b rounded down and the remainder that goes with it (0 <= remainder < b), for b > 0,
// without any intermediate that could overflow.
struct FloorDivision {
    int64_t quotient;
    int64_t remainder;
};

FloorDivision FloorDivide(int64_t a, int64_t b) {
    const int64_t r = a % b;
    return r < 0 ? FloorDivision{a / b - 1, r + b} : FloorDivision{a / b, r};
}

Clock SplitSeconds(float s) {
    const int64_t whole = FloorToInt64(s);
    const FloorDivision minutes = FloorDivide(whole, 60);
    // Past the range of whole seconds the fraction means nothing; keep it a millisecond count.
    const int32_t millis = std::clamp(FloorToInt32((s - static_cast<float>(whole)) * 1000.0f), 0, 999);
    return {minutes.quotient, static_cast<int32_t>(minutes.remainder), millis};
}

// The same split of a whole number of milliseconds, in integers: the float path would turn
// 1400 ms into 1.39999998 s and show 399 ms. Floors like the float path for negative times.
Clock SplitMilliseconds(int64_t ms) {
    const FloorDivision whole = FloorDivide(ms, 1000);
    const FloorDivision minutes = FloorDivide(whole.quotient, 60);
    return {minutes.quotient, static_cast<int32_t>(minutes.remainder), static_cast<int32_t>(whole.remainder)};
}

// The split of a size of a time difference; unsigned, so the most negative delta has one.
Clock SplitMagnitude(uint64_t ms) {
    return {static_cast<int64_t>(ms / 60000), static_cast<int32_t>(ms / 1000 % 60),
            static_cast<int32_t>(ms % 1000)};
}

// The decimal separator of the game's current locale (a point unless the game sets another).
char CurrentDecimalSeparator() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

// value >= 0 with two decimals, halves rounded up ("1.125" -> "1.13"), the separator of the
// current locale between them. The rounding works on the shortest decimal text of the float,
// so 1.005f reads as the 1.005 a person sees.
void AppendTwoDecimals(std::string& strb, float value) {
    const char separator = CurrentDecimalSeparator();
    const std::string shortest = platform::FloatText(value, platform::FloatForm::Fixed);
    const std::string_view text = shortest;
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.size() > 15 || text.empty() || text[0] == '-') {
        // Beyond what the sizes need; the plain rounding of the value is as good there.
        const size_t start = strb.size();
        strb += platform::FixedText(value, 2);
        const size_t dot = strb.find('.', start);
        if (dot != std::string::npos) strb[dot] = separator;
        return;
    }
    uint64_t hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + static_cast<uint64_t>(c - '0');
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    auto digit = [&](size_t i) {
        return i < fraction.size() ? static_cast<uint64_t>(fraction[i] - '0') : 0u;
    };
    hundredths = hundredths * 100 + digit(0) * 10 + digit(1) + (digit(2) >= 5 ? 1 : 0);
    AppendUnsigned(strb, hundredths / 100);
    strb += separator;
    if (hundredths % 100 < 10) strb += '0';
    AppendUnsigned(strb, hundredths % 100);
}

}  // namespace

// --- Appending operations ---

std::string& StringUtils::AppendInt(std::string& strb, int32_t value) {
    AppendSigned64(strb, value);
    return strb;
}

std::string& StringUtils::AppendPositivePadded(std::string& strb, int32_t value, int32_t length) {
    const int32_t e = value <= 0 ? 0 : DigitCount(static_cast<uint64_t>(value)) - 1;
    if (e < length - 1) strb.append(static_cast<size_t>(length - e - 1), '0');
    return AppendInt(strb, value);
}

namespace {

// AppendPositivePadded for the 64-bit minutes.
void AppendPositivePadded64(std::string& strb, int64_t value, int32_t length) {
    const int32_t e = value <= 0 ? 0 : DigitCount(static_cast<uint64_t>(value)) - 1;
    if (e < length - 1) strb.append(static_cast<size_t>(length - e - 1), '0');
    AppendSigned64(strb, value);
}

void AppendClock(std::string& strb, const Clock& clock) {
    AppendPositivePadded64(strb, clock.minutes, 2);
    strb += ':';
    StringUtils::AppendPositivePadded(strb, clock.seconds, 2);
    strb += ':';
    StringUtils::AppendPositivePadded(strb, clock.millis, 3);
}

std::string DeltaText(bool negative, const Clock& clock) {
    std::string text;
    if (negative) text += '-';
    if (clock.minutes > 0) {
        AppendSigned64(text, clock.minutes);
        text += ':';
    }
    StringUtils::AppendPositivePadded(text, clock.seconds, 2);
    text += '.';
    StringUtils::AppendPositivePadded(text, clock.millis, 3);
    return text;
}

}  // namespace

std::string& StringUtils::ToPrettyTime(float s, std::string& strb) {
    AppendClock(strb, SplitSeconds(s));
    return strb;
}

// Whole milliseconds are split exactly (see SplitMilliseconds) rather than through seconds
// in single precision, which loses a millisecond on values such as 1400.
std::string& StringUtils::ToPrettyTime(int64_t ms, std::string& strb) {
    AppendClock(strb, SplitMilliseconds(ms));
    return strb;
}

std::string& StringUtils::AppendPrettyTime(std::string& strb, float value) {
    return ToPrettyTime(value, strb);
}

std::string& StringUtils::AppendPrettyTime(std::string& strb, int64_t value) {
    return ToPrettyTime(value, strb);
}

std::string& StringUtils::ToFixed(float value, std::string& strb, int32_t decimalPlaces) {
    if (decimalPlaces < 0) {
        throw std::invalid_argument("ToFixed: decimalPlaces must be 0 or more, got " +
                                    std::to_string(decimalPlaces));
    }
    const int32_t n = SaturatingToInt32(platform::Pow(10.0f, static_cast<float>(decimalPlaces)) * value);
    // The scaled number gets at least one digit before the point ("0.05", "-0.50"), so the
    // point always lands inside it and never in text that was already in the builder.
    if (n < 0) strb += '-';
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(n)));
    const int32_t digits = DigitCount(magnitude);
    if (digits < decimalPlaces + 1) strb.append(static_cast<size_t>(decimalPlaces + 1 - digits), '0');
    AppendUnsigned(strb, magnitude);
    strb.insert(strb.size() - static_cast<size_t>(decimalPlaces), 1, '.');
    return strb;
}

std::string& StringUtils::AddUnitPrefix(int32_t value, std::string& strb) {
    if (value <= 999999) return AppendInt(strb, value);
    if (value <= 999999999) {
        ToFixed(static_cast<float>(value) / 1e6f, strb, 2);
        strb += 'M';
        return strb;
    }
    ToFixed(static_cast<float>(value) / 1e9f, strb, 2);
    strb += 'G';
    return strb;
}

std::string& StringUtils::GetOrdinal(int32_t num, std::string& strb) {
    if (num <= 0) return strb;
    const int32_t lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return strb += "th";
    switch (num % 10) {
        case 1:
            return strb += "st";
        case 2:
            return strb += "nd";
        case 3:
            return strb += "rd";
        default:
            return strb += "th";
    }
}

std::string& StringUtils::GetOrdinal(uint32_t num, std::string& strb) {
    return GetOrdinal(static_cast<int32_t>(num), strb);
}

std::string& StringUtils::AppendOrdinal(std::string& strb, int32_t value) { return GetOrdinal(value, strb); }

std::string& StringUtils::AppendOrdinal(std::string& strb, uint32_t value) { return GetOrdinal(value, strb); }

// --- Operations that return a string ---

std::string StringUtils::ToPrettyTimeString(int64_t ms) {
    memStrb.clear();
    return ToPrettyTime(ms, memStrb);
}

std::string StringUtils::ToPrettyTimeString(float s) {
    memStrb.clear();
    return ToPrettyTime(s, memStrb);
}

std::string StringUtils::AddUnitPrefixString(int32_t value) {
    memStrb.clear();
    return AddUnitPrefix(value, memStrb);
}

std::string StringUtils::GetOrdinalString(int32_t num) {
    memStrb.clear();
    return GetOrdinal(num, memStrb);
}

std::string StringUtils::GetOrdinalString(uint32_t num) {
    memStrb.clear();
    return GetOrdinal(num, memStrb);
}

std::string StringUtils::ToPrettyBits(int64_t bits) {
    std::string text;
    if (bits < 8) {
        AppendSigned64(text, bits);
        return text += 'b';
    }
    const float x = static_cast<float>(bits) * 0.125f;
    struct Row {
        float below;
        float divisor;
        const char* unit;
    };
    static constexpr Row rows[] = {
        {1024.0f, 1.0f, "B"},
        {1048576.0f, 1024.0f, "KB"},
        {1073741824.0f, 1048576.0f, "MB"},
        {1099511627776.0f, 1073741824.0f, "GB"},
    };
    for (const Row& row : rows) {
        if (x < row.below) {
            AppendTwoDecimals(text, x / row.divisor);
            return text += row.unit;
        }
    }
    return text;
}

std::string StringUtils::ToPrettyBits(int32_t bits) { return ToPrettyBits(static_cast<int64_t>(bits)); }

std::string StringUtils::ToPrettyBytes(int32_t bytes) {
    return ToPrettyBits(static_cast<int64_t>(bytes) * 8);
}

std::string StringUtils::ToPrettyDelta(float s) { return DeltaText(s < 0.0f, SplitSeconds(std::fabs(s))); }

// Exact for whole milliseconds, as ToPrettyTime(int64_t).
std::string StringUtils::ToPrettyDelta(int64_t ms) {
    // The size in unsigned arithmetic: -ms overflows for the most negative value.
    const uint64_t size = ms < 0 ? 0u - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
    return DeltaText(ms < 0, SplitMagnitude(size));
}

std::string StringUtils::ToPrettyPercent(float val) {
    const float percent = std::round(val * 100.0f);
    // 0 rather than "-0" for a tiny negative share.
    const float shown = percent == 0.0f ? 0.0f : percent;
    std::string text = platform::FixedText(shown, 0);
    return text += '%';
}

}  // namespace Quarnwell::Utils
