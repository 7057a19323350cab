#pragma once

// The markup of label texts, turned into styled characters for layout.
//
// Known tags: <b>..</b> bold; <color=#RRGGBB>..</color> and <color=#RRGGBBAA>; <size=N>..</size>
// with N in reference pixels (1..1000); <br> a line break, like "\n". Tags nest. Anything else
// between < and > (an unknown tag, a malformed value, a closing tag with nothing open) is
// shown as written, and so is a "<" without a ">". Bytes that are not UTF-8 show as U+FFFD.

#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct StyledChar {
    char32_t codepoint = 0;  // '\n' for a line break
    bool bold = false;
    bool hasColor = false;  // colour set by markup; otherwise the label's colour
    Color color;
    float size = 0.0f;  // reference pixels set by markup; 0 = the label's size
};

// Replaces `out` with the characters of `text`. Without richText every character is plain.
// Reuses out's storage, so a steady text allocates nothing.
void ParseMarkup(std::string_view text, bool richText, std::vector<StyledChar>& out);

// Decodes one UTF-8 character at `pos` and moves `pos` past it; U+FFFD for a bad sequence.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace platform
