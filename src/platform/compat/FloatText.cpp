#include "platform/compat/FloatText.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace platform {

namespace {

// The C library's formatting and reading in the "C" locale, whatever the process has set:
// the decimal point is always '.'. The locale object is made once and never freed.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t previous_;
};

float ReadBack(const char* text, float) { return std::strtof(text, nullptr); }
double ReadBack(const char* text, double) { return std::strtod(text, nullptr); }

// "d.ddd" and the exponent of a "%.*e" text, as digits without the point.
void SplitExponentText(const char* text, std::string& digits, int& exponent) {
    const char* e = std::strchr(text, 'e');
    digits.clear();
    for (const char* c = text; c != e; ++c) {
        if (*c != '.') digits += *c;
    }
    exponent = std::atoi(e + 1);
}

// The next decimal up with as many digits: "8.2090736025967520e-289" -> "...521e-289".
void NextUp(std::string& digits, int& exponent) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
        digits.insert(digits.begin(), '1');  // 9.99 -> 10.00: one more place, same count
        digits.pop_back();
        ++exponent;
    } else {
        ++digits[i - 1];
    }
}

template <class T>
bool ReadsBack(const std::string& digits, int exponent, T value) {
    std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    return ReadBack(text.c_str(), T{}) == value;
}

// The shortest digits that read back as `value` (finite, positive, not zero) and the decimal
// exponent of the first: 1.5e-7 gives "15" and -7. At each count of digits the correctly
// rounded ones ("%.*e") are tried; at a power of two, where the values that read back reach
// only half as far below as above, the next decimal up too. The first count that reads back
// exactly wins.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    constexpr int kMostDigits = std::numeric_limits<T>::max_digits10;
    int binaryExponent = 0;
    const bool powerOfTwo = std::frexp(value, &binaryExponent) == T{0.5};
    char buffer[64];
    for (int precision = 1; precision <= kMostDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        SplitExponentText(buffer, digits, exponent);
        if (precision == kMostDigits || ReadBack(buffer, T{}) == value) {
            break;
        }
        if (powerOfTwo) {
            std::string up = digits;
            int upExponent = exponent;
            NextUp(up, upExponent);
            if (ReadsBack(up, upExponent, value)) {
                digits = up;
                exponent = upExponent;
                break;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string PlainText(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (count <= exponent + 1) {
        return digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

std::string ExponentText(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

template <class T>
std::string Text(T value, FloatForm form) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == T{0}) return sign + "0";
    std::string digits;
    int exponent = 0;
    {
        const CLocaleScope c;
        ShortestDigits(std::fabs(value), digits, exponent);
    }
    std::string plain = PlainText(digits, exponent);
    if (exponent + 1 > static_cast<int>(digits.size())) {
        // A whole number beyond its shortest digits: its exact digits, not zeros (33649928,
        // not 33649930), as long as the zeros would have been.
        const CLocaleScope c;
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(std::fabs(value)));
        plain = buffer;
    }
    if (form == FloatForm::Shortest) {
        std::string scientific = ExponentText(digits, exponent);
        if (scientific.size() < plain.size()) return sign + scientific;
    }
    return sign + plain;
}

template <class T>
bool Parse(std::string_view text, T& value) {
    if (text.empty() || text.size() > 400) return false;
    const char first = text[0];
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' ||
          first == 'n' || first == 'N')) {
        return false;  // white space, '+', anything strtof would skip or take
    }
    for (char c : text) {
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P' || c == '(') return false;  // hexadecimal, nan(...)
    }
    char buffer[401];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    const CLocaleScope c;
    char* end = nullptr;
    errno = 0;
    const T read = [&] {
        if constexpr (std::is_same_v<T, float>) {
            return std::strtof(buffer, &end);
        } else {
            return std::strtod(buffer, &end);
        }
    }();
    if (end != buffer + text.size()) return false;
    if (errno == ERANGE && (std::isinf(read) || read == T{0})) return false;  // beyond the type's range
    value = read;
    return true;
}

}  // namespace

std::string FloatText(float value, FloatForm form) { return Text(value, form); }
std::string FloatText(double value, FloatForm form) { return Text(value, form); }

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return FloatText(value);
    const CLocaleScope c;
    char buffer[400];
    const int shown = decimals < 0 ? 0 : (decimals > 40 ? 40 : decimals);
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", shown, value);
    return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

bool ParseFloat(std::string_view text, float& value) { return Parse(text, value); }
bool ParseFloat(std::string_view text, double& value) { return Parse(text, value); }

}  // namespace platform
