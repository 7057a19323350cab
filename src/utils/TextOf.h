#pragma once

// The text of one element, for the list-to-text helpers (CoreUtils::ArrayToString,
// StringUtils::ToPrettyString). Whole numbers go through std::to_chars, floats through
// platform::FloatText (both locale-independent, floats in shortest form: 0.1f -> "0.1"),
// strings as they are, bool as "true"/"false", pointers and optionals as the text of what
// they hold, types with a ToString() member through it, anything else through operator<< in
// the classic locale.

#include <charconv>
#include <concepts>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/compat/FloatText.h"

namespace Quarnwell::Utils::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Things that can hold "none": raw and smart pointers, std::optional.
template <class T>
concept Nullable = (std::is_pointer_v<T> && !std::is_convertible_v<T, std::string_view>) ||
                   IsOptional<T>::value || requires(const T& t) {
    { t == nullptr } -> std::convertible_to<bool>;
    *t;
};

template <class T>
bool IsNone(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (Nullable<T>) {
        return value == nullptr;
    } else {
        return false;
    }
}

template <class T>
void AppendTextOf(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (std::is_same_v<T, float>) {
            out += platform::FloatText(value);
        } else {
            out += platform::FloatText(static_cast<double>(value));
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    } else if constexpr (std::is_enum_v<T>) {
        AppendTextOf(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Nullable<T>) {
        if (!IsNone(value)) AppendTextOf(out, *value);
    } else if constexpr (requires {
                             { value.ToString() } -> std::convertible_to<std::string_view>;
                         }) {
        out += value.ToString();
    } else {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        out += stream.str();
    }
}

}  // namespace Quarnwell::Utils::detail
