#pragma once

// Lays styled characters out in a label's rect: line breaks, word wrapping, alignment,
// kerning, with the sizes of the installed font (platform/ui/Font.h). All in screen pixels.
//
// Wrapping breaks a line at its last space before the character that would cross the right
// edge (the space itself is dropped); a word longer than the line is broken between
// characters. Without wrapping only line breaks start new lines. Lines that do not fit the
// rect's height still lay out (they overflow, as the designer will see).

#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMarkup.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    float width = 0.0f;  // the rect in screen pixels
    float height = 0.0f;
    float fontSize = 40.0f;   // reference pixels; markup sizes override it per character
    float pixelScale = 1.0f;  // screen pixels per reference pixel
    bool bold = false;        // the whole label bold (markup adds to it)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;  // times the font's line height
};

// One visible glyph: where its pen sits on the baseline, from the rect's top-left corner
// (x to the right, y downwards), in screen pixels.
struct LaidGlyph {
    char32_t codepoint = 0;
    bool bold = false;
    int pixelSize = 0;
    bool hasColor = false;  // markup colour; otherwise the label's
    Color color;
    float x = 0.0f;
    float y = 0.0f;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // spaces and line breaks are not listed
    int lineCount = 0;
    float width = 0.0f;   // the widest line, pixels
    float height = 0.0f;  // all lines, pixels
};

// Replaces `out` (reusing its storage).
void LayoutText(std::span<const StyledChar> chars, const TextLayoutSettings& settings, FontMetrics& metrics,
                TextLayoutResult& out);

}  // namespace platform
