/*
 * Turns label text into styled characters in one pass from left to right. ParseMarkup offers the
 * text between a '<' and the next '>' to ApplyTag, which changes the open styles or adds a line
 * break; everything else goes through DecodeUtf8 and takes the styles open at that moment. A
 * rejected tag leaves both styles and output untouched, which is what lets its '<' be shown as an
 * ordinary character.
 */
#include "platform/ui/TextMarkup.h"

#include "platform/compat/FloatText.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kMaxNesting = 32;  // deeper tags are shown as written

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view value, Color& color) {
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Both allowed lengths are odd, so each digit has its partner and value[i + 1] stays in range.
    // "#FF8000" gives 1, 128/255 and 0, and alpha keeps its preset 1.
    for (size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
        const int hi = HexDigit(value[i]);
        const int lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseSize(std::string_view value, float& size) {
    return platform::ParseFloat(value, size) && size >= 1.0f && size <= 1000.0f;
}

// The style stacks while parsing; fixed arrays, so parsing allocates only the output.
struct Styles {
    // A count, not a flag: after two opening bold tags and one closing tag the text is still bold.
    int bold = 0;
    Color colors[kMaxNesting];
    size_t colorDepth = 0;
    float sizes[kMaxNesting];
    size_t sizeDepth = 0;
};

// Applies the tag `tag` (the text between < and >); false when it is not one we know.
bool ApplyTag(std::string_view tag, Styles& styles, std::vector<StyledChar>& out) {
    if (tag == "b") {
        ++styles.bold;
        return true;
    }
    if (tag == "/b") {
        if (styles.bold == 0) return false;
        --styles.bold;
        return true;
    }
    if (tag == "br" || tag == "br/" || tag == "br /") {
        StyledChar lineBreak;
        lineBreak.codepoint = U'\n';
        out.push_back(lineBreak);
        return true;
    }
    if (tag.starts_with("color=")) {
        Color color;
        // The depth test comes first because a push at kMaxNesting would write past the fixed
        // array.
        if (styles.colorDepth == kMaxNesting || !ParseHexColor(tag.substr(6), color)) return false;
        styles.colors[styles.colorDepth++] = color;
        return true;
    }
    if (tag == "/color") {
        if (styles.colorDepth == 0) return false;
        --styles.colorDepth;
        return true;
    }
    if (tag.starts_with("size=")) {
        float size = 0.0f;
        if (styles.sizeDepth == kMaxNesting || !ParseSize(tag.substr(5), size)) return false;
        styles.sizes[styles.sizeDepth++] = size;
        return true;
    }
    if (tag == "/size") {
        if (styles.sizeDepth == 0) return false;
        --styles.sizeDepth;
        return true;
    }
    return false;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    // Needs pos < text.size(). This byte is consumed even when it is invalid, so the loop in
    // ParseMarkup moves on with every call.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is left unread and starts the next character: C3 41 gives U+FFFD and
        // then 'A'.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes. C0 80 decodes to 0, below the 0x80
    // that a two-byte form must reach, so it becomes U+FFFD.
    if (value < kSmallest[extra] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return kReplacement;
    return value;
}

void ParseMarkup(std::string_view text, bool richText, std::vector<StyledChar>& out) {
    out.clear();
    Styles styles;
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            const size_t close = text.find('>', pos + 1);
            // After a rejected tag only the '<' is taken as text and scanning resumes right behind
            // it, so a valid tag that follows a stray '<' still applies.
            if (close != std::string_view::npos &&
                ApplyTag(text.substr(pos + 1, close - pos - 1), styles, out)) {
                pos = close + 1;
                continue;
            }
        }
        StyledChar c;
        c.codepoint = DecodeUtf8(text, pos);
        c.bold = styles.bold > 0;
        c.hasColor = styles.colorDepth > 0;
        if (c.hasColor) c.color = styles.colors[styles.colorDepth - 1];
        c.size = styles.sizeDepth > 0 ? styles.sizes[styles.sizeDepth - 1] : 0.0f;
        out.push_back(c);
    }
}

}  // namespace platform
