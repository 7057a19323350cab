/*
 * Checks and rewrites option text for the subcommands. The validators run while CLI11 parses,
 * report an error by returning a non-empty message, and may edit the text before CLI11 converts
 * it. ParsePictureSize works instead on text already parsed and leaves the message to its caller.
 * Messages that echo a value pass it through Quoted.
 */
#include "app/commands/CommandOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/io/JsonText.h"

namespace app {

using platform::ShortenForMessage;

CLI::Validator DecimalWhole() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            const size_t digits = !input.empty() && input[0] == '-' ? 1 : 0;
            // A lone "-" fails the size test, since a digit must follow the sign.
            if (input.size() > digits && input.find_first_not_of("0123456789", digits) == std::string::npos) {
                // "010" is ten, as a player means it (CLI11 would read eight).
                const size_t first = input.find_first_not_of('0', digits);
                // Keeps the sign and at least one digit: "-007" erases two characters after the
                // minus and gives "-7", while "000" has no nonzero digit and keeps its last zero.
                input.erase(digits, (first == std::string::npos ? input.size() - 1 : first) - digits);
                return "";
            }
            return Quoted(input) + " is not a whole number in decimal digits";
        },
        "DECIMAL");
}

CLI::Validator NamesAFile(const std::string& what) {
    return CLI::Validator(
        [what](std::string& input) -> std::string {
            return input.empty() ? "no file name given; expected " + what : "";
        },
        "FILE");
}

CLI::Validator FiniteRange(double minimum, double maximum) {
    auto format = [](double value) {
        std::string text = std::to_string(value);
        // std::to_string writes six decimals, so 1.0 goes from "1.000000" to "1." here and to "1"
        // below.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    const std::string expected = "a number from " + format(minimum) + " to " + format(maximum);
    return CLI::Validator(
        [minimum, maximum, expected](std::string& input) -> std::string {
            const char* begin = input.c_str();
            char* end = nullptr;
            const double value = std::strtod(begin, &end);
            // The end test refuses trailing text such as "0.5x"; isfinite is needed because NaN
            // passes both comparisons.
            if (input.empty() || end != begin + input.size() || !std::isfinite(value) || value < minimum ||
                value > maximum) {
                return Quoted(input) + " is not " + expected;
            }
            return {};
        },
        expected);
}

std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first character it cannot use, so in "10x20x30" the height
        // "20x30" ends early and is refused.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        if (value < 16 || value > 8192) return std::nullopt;
        return value;
    };
    const std::string_view all(text);
    const auto width = side(all.substr(0, x));
    const auto height = side(all.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::make_pair(*width, *height);
}

std::string Quoted(const std::string& value) { return "'" + ShortenForMessage(value) + "'"; }

}  // namespace app
