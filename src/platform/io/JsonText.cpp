/*
 * Takes a data file in two separate steps, from disk to text under a size cap and from text to a
 * JSON document, and reports the failures it handles as DataFileError. During the parse a callback
 * object follows the nesting of objects and arrays, so a repeated key is reported with its path.
 * File names, paths and parser messages pass through one shortening and escaping function before
 * they enter an error text. The functions keep no state between calls.
 */
#include "platform/io/JsonText.h"

#include "platform/io/CappedRead.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <vector>

namespace platform {

namespace {

// Follows the parser through the document to find a key written twice in one object, and
// where: the JSON pointer of the second one.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(const std::string& file) : file_(&file) {}

    // The parser calls this for its events in document order. For {"walls":[{"h":1,"h":2}]} the
    // frames at the second "h" hold the tokens walls, 0 and h, which gives /walls/0/h.
    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Counted in the parent before the push, because afterwards the innermost frame is
                // the new container itself.
                StartElement();
                frames_.push_back(Frame{event == Event::array_start, 0, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case Event::key: {
                Frame& object = frames_.back();
                const std::string& key = parsed.get_ref<const std::string&>();
                object.token = JsonPointerToken(key);
                // The raw key is compared, while the token holds the escaped form. insert reports
                // false in `second` when the key is already in the set; the token is set first so
                // that the path ends in the repeated key.
                if (!object.keys.insert(key).second) {
                    throw DataFileError(*file_ + ": " + ShortenForMessage(Pointer(), 200) +
                                        ": key written twice in one object; expected each field once");
                }
                break;
            }
            case Event::value:
                StartElement();
                break;
        }
        // True keeps the value; false would make the parser drop it from the document.
        return true;
    }

private:
    struct Frame {
        bool isArray;
        size_t nextIndex;            // arrays: index of the next element
        std::string token;           // the current member's key or element's index
        std::set<std::string> keys;  // objects: the keys seen so far
    };

    // Only an array advances here: its first element gets token 0 and leaves nextIndex at 1. In an
    // object the token stays as the key event set it, and the root value has no parent frame.
    void StartElement() {
        if (!frames_.empty() && frames_.back().isArray) {
            frames_.back().token = std::to_string(frames_.back().nextIndex++);
        }
    }

    std::string Pointer() const {
        std::string pointer;
        for (const Frame& frame : frames_) pointer += "/" + frame.token;
        return pointer;
    }

    const std::string* file_;
    std::vector<Frame> frames_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." ->
// "line 3, column 5: syntax error ...".
std::string ParseErrorText(const nlohmann::json::exception& error) {
    std::string text = error.what();
    const std::string marker = "parse error at ";
    const size_t at = text.find(marker);
    if (at != std::string::npos) text = text.substr(at + marker.size());
    return ShortenForMessage(text, 200);
}

// The length of the well-formed UTF-8 character `text` starts with (2 to 4 bytes: no
// overlong form, no surrogate, nothing past U+10FFFF); 0 when it starts with none.
size_t Utf8Length(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty.
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second byte does the finer checks: after 0xE0 anything under 0xA0 would be
        // overlong, and after 0xED anything over 0x9F would be a surrogate. The four-byte case
        // below does the same for overlong forms and the U+10FFFF limit.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A character cut off by the end of the text counts as none.
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

}  // namespace

// Works in one pass over the original characters, so the "~" of an added escape is never escaped
// again: "a/~" becomes "a~1~0".
std::string JsonPointerToken(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ShortenForMessage(std::string_view text, size_t maxCharacters) {
    std::string out;
    // The limit counts bytes of the input; escapes are added afterwards and can make the result
    // longer than it.
    size_t kept = std::min(text.size(), maxCharacters);
    // Never cut a character of several bytes in two.
    while (kept > 0 && kept < text.size() && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    for (size_t i = 0; i < kept; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A character of several bytes is kept when it is whole and printable; a byte that
            // is no part of one (binary garbage) or a C1 control is shown by its value, so a
            // terminal never receives what it might take for a command.
            const size_t length = Utf8Length(text.substr(i, kept - i));
            if (length == 0) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
                out += escaped;
            } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
                out += escaped;
                i += length - 1;
            } else {
                out.append(text.substr(i, length));
                i += length - 1;
            }
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (kept < text.size()) out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

std::string DescribeJsonValue(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string:
            return "the string \"" + ShortenForMessage(value.get_ref<const std::string&>()) + "\"";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "the number " + value.dump();
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size());
        default:
            return "an unsupported value";
    }
}

bool FitsFloat(double number) {
    // The first test turns away NaN and infinities. 1e39 is finite as a double but above the float
    // limit of about 3.4e38, so it fails; a tiny 1e-60 passes, though it becomes 0 as a float.
    return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

std::string ReadCappedTextFile(const std::string& file, size_t maxBytes, std::string_view what,
                               std::string_view format) {
    const std::string name = ShortenForMessage(file, 200);
    std::string text;
    const CappedRead read = ReadCappedFile(file, maxBytes, text);
    using Outcome = CappedRead::Outcome;
    switch (read.outcome) {
        case Outcome::Read:
            return text;
        case Outcome::Folder:
            throw DataFileError(name + ": is a folder; expected the " + std::string(what) + " (" +
                                std::string(format) + ")");
        case Outcome::NotAFile:
            throw DataFileError(name + ": is " + read.kind + ", not a file; expected the " +
                                std::string(what) + " (" + std::string(format) + ")");
        case Outcome::CannotOpen:
            throw DataFileError(name + ": cannot open the " + std::string(what) + " (" +
                                std::strerror(read.systemError) + ")");
        case Outcome::TooLarge:
            break;
        case Outcome::CannotRead:
            throw DataFileError(name + ": cannot read the " + std::string(what) + " (" +
                                std::strerror(read.systemError) + ")");
    }
    // The limit is shown in whole KiB, rounded down: 1536 bytes reads as 1 KiB. The hint about a
    // few kilobytes is added only when the format text equals the default.
    throw DataFileError(name + ": is larger than " + std::to_string(maxBytes / 1024) + " KiB; expected the " +
                        std::string(what) + ", " + std::string(format) +
                        (format == kJsonFileFormat ? " of a few kilobytes" : ""));
}

nlohmann::json ParseStrictJson(std::string_view text, const std::string& file) {
    // Declared outside the try block because the duplicate-key check holds its address while
    // parsing and the handlers use it too.
    const std::string name = ShortenForMessage(file, 200);
    try {
        return nlohmann::json::parse(text, DuplicateKeyCheck(name));
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error and out_of_range derive from exception, so their handlers must stand before
        // the general one.
        throw DataFileError(name + ": malformed JSON at " + ParseErrorText(error));
    } catch (const nlohmann::json::out_of_range& error) {
        // The one out-of-range error of parsing: "number overflow parsing '1e400'".
        std::string message = error.what();
        // The substring keeps the quotes, giving '1e400'. Without a quote in the message the
        // number is left blank. The digits come from the file and can run long, hence the cut at
        // 40.
        const size_t quote = message.find('\'');
        const std::string number = quote == std::string::npos ? "" : message.substr(quote);
        throw DataFileError(name + ": malformed JSON: the number " + ShortenForMessage(number, 40) +
                            " is too large; expected numbers within the range of a 32-bit float");
    } catch (const nlohmann::json::exception& error) {
        throw DataFileError(name + ": malformed JSON: " + ParseErrorText(error));
    }
}

}  // namespace platform
