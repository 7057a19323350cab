#pragma once

// Where a call was made, as a default argument (`SourceLocation caller =
// SourceLocation::current()`): std::source_location where the standard library and the
// compiler offer it, else the compilers' builtins behind it. The fallback (libc++ before 16,
// clang before 15 over libstdc++) knows the function's bare name only ("Grow", not
// "void ns::CoffeePlant::Grow(float)"); kFullSignature says which one a build has.

#include <cstdint>

#if __has_include(<source_location>)
#include <source_location>
#endif

namespace platform {

#if defined(__cpp_lib_source_location)

class SourceLocation {
public:
    static constexpr bool kFullSignature = true;

    static constexpr SourceLocation current(
        std::source_location where = std::source_location::current()) noexcept {
        return SourceLocation(where);
    }
    constexpr SourceLocation() noexcept = default;

    constexpr const char* file_name() const noexcept { return where_.file_name(); }
    constexpr const char* function_name() const noexcept { return where_.function_name(); }
    constexpr std::uint_least32_t line() const noexcept { return where_.line(); }
    constexpr std::uint_least32_t column() const noexcept { return where_.column(); }

private:
    constexpr explicit SourceLocation(std::source_location where) noexcept : where_(where) {}
    std::source_location where_;
};

#else

class SourceLocation {
public:
    static constexpr bool kFullSignature = false;

    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            std::uint_least32_t column = __builtin_COLUMN()) noexcept {
        SourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        where.column_ = column;
        return where;
    }
    constexpr SourceLocation() noexcept = default;

    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return column_; }

private:
    const char* file_ = "";
    const char* function_ = "";
    std::uint_least32_t line_ = 0;
    std::uint_least32_t column_ = 0;
};

#endif

}  // namespace platform
