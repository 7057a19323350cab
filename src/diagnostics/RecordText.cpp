/*
 * Builds log record text by appending to a string the caller owns, which is never cleared first,
 * so pieces and records can follow one another in one buffer. AppendRecord drives the work: it
 * writes the fields in a fixed order, passing the message and each tag through AppendEscaped and
 * the time through AppendElapsed. The functions keep no changing state of their own between calls.
 */
#include "diagnostics/RecordText.h"

#include "platform/compat/FloatText.h"
#include "platform/compat/StringView.h"

#include <algorithm>
#include <charconv>

namespace Quarnwell::DebugUtils {

namespace {

// Writes `value` with at least `digits` digits, zero-padded.
void AppendPadded(std::string& strb, int64_t value, int digits) {
    // The longest int64_t takes 20 characters with its sign, so the conversion always fits.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    const int length = static_cast<int>(result.ptr - text);
    // The clamp matters: a negative difference cast to size_t would ask for a huge run of zeros.
    // With three digits, 7 becomes "007" and 1234 stays whole.
    strb.append(static_cast<std::size_t>(std::max(0, digits - length)), '0');
    strb.append(text, result.ptr);
}

void AppendTagsLine(std::string& strb, const std::vector<std::string>& tags) {
    Append(strb, {"\t\"tags\": ["});
    for (std::size_t i = 0; i < tags.size(); ++i) {
        Append(strb, {i == 0 ? "" : ",", "\""});
        AppendEscaped(strb, tags[i]);
        strb.push_back('"');
    }
    strb.append("],\n");
}

// Control characters that the five replacements leave alone (NUL, BEL, ESC, DEL, ...).
bool IsOtherControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test below
    // 0x20; the cast keeps them out.
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7f;
}

void AppendVisibleControl(std::string& strb, char c) {
    constexpr std::string_view hex = "0123456789abcdef";
    const auto code = static_cast<unsigned char>(c);
    Append(strb, {"\\u00", hex.substr(code >> 4, 1), hex.substr(code & 0xf, 1)});
}

void AppendStackTrace(std::string& strb, const std::vector<std::string>& frames) {
    strb.append("\t\"stackTrace\": [\n");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        AppendLine(strb, {"\t\t\"", frames[i], i + 1 < frames.size() ? "\"," : "\""});
    }
    strb.append("\t],\n");
}

}  // namespace

// No piece may view strb itself, since an earlier append can reallocate it and leave the later
// views dangling.
std::string& Append(std::string& strb, std::initializer_list<std::string_view> args) {
    for (const std::string_view piece : args) {
        strb.append(piece);
    }
    return strb;
}

std::string& AppendLine(std::string& strb, std::initializer_list<std::string_view> args) {
    return Append(strb, args).append("\n");
}

void AppendEscaped(std::string& strb, std::string_view input) {
    // One pass gives the same text as the five replacements applied one after the other,
    // because no replacement produces a character that a later one would replace. The other
    // control characters (NUL, BEL, ESC, DEL, ...) are written as visible "\u00XX", so that
    // no text can ring, recolour or rewrite a terminal, nor cut a record short.
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '\r') {
            strb.append("<br>");
            // Consuming the LF here makes CR LF one "<br>" rather than two.
            if (i + 1 < input.size() && input[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            strb.append("<br>");
        } else if (c == '\t') {
            strb.push_back(' ');
        } else if (c == '"') {
            strb.append("\\\"");
        } else if (IsOtherControl(c)) {
            AppendVisibleControl(strb, c);
        } else {
            strb.push_back(c);
        }
    }
}

std::string EscapeString(std::string_view input) {
    std::string escaped;
    escaped.reserve(input.size());
    AppendEscaped(escaped, input);
    return escaped;
}

void AppendTimerMessage(std::string& strb, double elapsedMillis, std::string_view timerName,
                        std::string_view eventName) {
    const std::string number = platform::FloatText(elapsedMillis);
    Append(strb, {"[", number, "ms] ", timerName, ": ", eventName});
}

void AppendElapsed(std::string& strb, std::chrono::milliseconds elapsed) {
    int64_t millis = elapsed.count();
    if (millis < 0) {
        strb.push_back('-');
        // With the sign written once, the remainders below cannot be negative and put a minus in
        // each field.
        millis = -millis;
    }
    // For 90,061,001 ms, 25 hours wrap to 1, giving "01:01:01.001".
    AppendPadded(strb, millis / 3'600'000 % 24, 2);
    strb.push_back(':');
    AppendPadded(strb, millis / 60'000 % 60, 2);
    strb.push_back(':');
    AppendPadded(strb, millis / 1000 % 60, 2);
    strb.push_back('.');
    AppendPadded(strb, millis % 1000, 3);
}

void AppendRecord(std::string& strb, const RecordFields& fields) {
    // Stands in for null tags or frames, which are therefore written as empty lists.
    static const std::vector<std::string> none;
    AppendLine(strb, {RecordStartMarker});
    strb.append("{\n");
    AppendLine(strb, {"\t\"logLevel\": \"", LogLevelName(fields.level), "\","});
    strb.append("\t\"message\": \"");
    AppendEscaped(strb, fields.message);
    strb.append("\",\n");
    strb.append("\t\"time\": \"");
    AppendElapsed(strb, fields.elapsed);
    strb.append("\",\n");
    AppendTagsLine(strb, fields.tags ? *fields.tags : none);
    AppendStackTrace(strb, fields.frames ? *fields.frames : none);
    char thread[16];
    const auto result = std::to_chars(thread, thread + sizeof(thread), fields.threadId);
    // to_chars adds no terminating NUL, so result.ptr marks the end.
    AppendLine(strb, {"\t\"thread\": \"", platform::TextBetween(thread, result.ptr), "\""});
    strb.append("}\n");
    AppendLine(strb, {RecordEndMarker});
}

}  // namespace Quarnwell::DebugUtils
