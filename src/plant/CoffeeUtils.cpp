/*
 * Turns growth-path text into points, one per line. ParsePath splits the text at LF and picks one
 * of two line parsers for the whole text. Both cut a line into parts, let ParseThree read the
 * first three, and negate x. The parts are views, not copies, so the text or local buffer behind
 * them must live until the numbers are read. A failure at any depth leaves as a FormatError that
 * names the line.
 */
#include "plant/CoffeeUtils.h"

#include <string>
#include <system_error>

#include "platform/Errors.h"
#include "platform/compat/FloatText.h"

namespace Quarnwell::Orvanta {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Yields an empty view when the text is empty or holds nothing but `characters`; past that check a
// last kept character must exist, so the length below is at least 1.
std::string_view Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

// Splits at every `separator`, keeping empty parts (like the lines of the text itself).
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // n separators give n + 1 parts: "a\n" gives "a" and "", and an empty text gives one empty
    // part.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string LineLabel(size_t lineIndex) { return "Growth path line " + std::to_string(lineIndex + 1); }

// A number with a point as decimal separator, surrounding white space allowed, nearest float.
float ParseNumber(std::string_view part, size_t lineIndex) {
    std::string_view number = Trim(part, kWhiteSpace);
    std::string_view digits = number;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            digits = {};  // "+-1" is no number
        }
    }
    float value = 0.0f;
    if (!platform::ParseFloat(digits, value)) {
        throw platform::FormatError(LineLabel(lineIndex) + ": \"" + std::string(part) + "\" is not a number");
    }
    return value;
}

platform::Vector3 ParseThree(const std::vector<std::string_view>& parts, std::string_view line,
                             size_t lineIndex) {
    // Parts after the third are ignored, not rejected.
    if (parts.size() < 3) {
        throw platform::FormatError(LineLabel(lineIndex) + ": expected three numbers, found \"" +
                                    std::string(line) + "\"");
    }
    return {ParseNumber(parts[0], lineIndex), ParseNumber(parts[1], lineIndex),
            ParseNumber(parts[2], lineIndex)};
}

// "[x, y, z]": the exported format, in centimetres.
platform::Vector3 ParseBracketedLine(std::string_view rawLine, size_t lineIndex) {
    std::string line;
    line.reserve(rawLine.size());
    for (char c : rawLine) {
        // A CR left at the end would shield the "]" before it from the bracket trim below.
        if (c != '\r') {
            line.push_back(c);
        }
    }
    std::vector<std::string_view> parts = Split(Trim(line, "[]"), ',');
    for (std::string_view& part : parts) {
        part = Trim(part, kWhiteSpace);
    }
    const platform::Vector3 p = ParseThree(parts, line, lineIndex);
    // "[100, 250, -50]" becomes (-1, 2.5, -0.5).
    return platform::Vector3{-p.x, p.y, p.z} * 0.01f;
}

// "x<TAB>y<TAB>z" or numbers between blanks: the tool format, in metres. Blank runs are
// halved five times over, so up to 32 blanks between two numbers still separate them.
platform::Vector3 ParsePlainLine(std::string_view line, size_t lineIndex) {
    std::vector<std::string_view> parts;
    std::string collapsed;
    if (line.find('\t') != std::string_view::npos) {
        parts = Split(line, '\t');
    } else {
        collapsed = std::string(line);
        // Each pass turns a run of n blanks into n / 2, rounded up: 32, 16, 8, 4, 2, 1. A run of
        // 33 ends as 2, which leaves an empty part between the numbers.
        for (int pass = 0; pass < 5; ++pass) {
            std::string halved;
            halved.reserve(collapsed.size());
            for (size_t i = 0; i < collapsed.size(); ++i) {
                halved.push_back(collapsed[i]);
                if (collapsed[i] == ' ' && i + 1 < collapsed.size() && collapsed[i + 1] == ' ') {
                    ++i;  // "  " becomes " ", scanning on after the pair
                }
            }
            collapsed = std::move(halved);
        }
        parts = Split(collapsed, ' ');
    }
    const platform::Vector3 p = ParseThree(parts, line, lineIndex);
    return platform::Vector3{-p.x, p.y, p.z};
}

}  // namespace

std::vector<platform::Vector3> CoffeeUtils::ParsePath(std::string_view pathString) {
    const std::vector<std::string_view> lines = Split(pathString, '\n');
    // Decided once, so a later line in the other format is not recognised as such. An empty text
    // counts as plain and fails on its single empty line, as does a text that ends in LF on its
    // last.
    const bool bracketed = !pathString.empty() && pathString.front() == '[';
    std::vector<platform::Vector3> points;
    points.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        points.push_back(bracketed ? ParseBracketedLine(lines[i], i) : ParsePlainLine(lines[i], i));
    }
    return points;
}

}  // namespace Quarnwell::Orvanta
