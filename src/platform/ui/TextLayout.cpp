/*
 * Places styled characters as glyphs in two passes. LineBreaker first splits the text into lines
 * and measures them, because alignment needs each line's width and the total height before a glyph
 * can be placed. The second pass walks the same lines, repeats the same advances and writes the
 * visible glyphs with their pen positions.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

int PixelSizeOf(const StyledChar& c, const TextLayoutSettings& settings) {
    // A markup size replaces the label's size. The result is rounded to whole pixels and is at
    // least 1: size 25 at scale 0.5 gives 13.
    const float size = c.size > 0.0f ? c.size : settings.fontSize;
    return std::max(1, static_cast<int>(std::lround(size * settings.pixelScale)));
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t'; }

// One line: chars [begin, end) and its size.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;  // pen advance without trailing blanks
    int pixelSize = 1;   // the largest character's size
};

// Finds one line at a time and leaves the position to the caller. It keeps a view of the
// characters and references to the settings and metrics, so all three must outlive it.
class LineBreaker {
public:
    LineBreaker(std::span<const StyledChar> chars, const TextLayoutSettings& settings, FontMetrics& metrics)
        : chars_(chars), settings_(settings), metrics_(metrics) {}

    // The advance of chars_[i] after chars_[i - 1] (kerning within one style and size).
    float Advance(size_t i, size_t lineBegin) const {
        const StyledChar& c = chars_[i];
        const bool bold = c.bold || settings_.bold;
        const int size = PixelSizeOf(c, settings_);
        float advance = metrics_.Glyph(c.codepoint, bold, size).advance;
        // A line's first character gets no kerning, as its predecessor lies on another line.
        if (i > lineBegin) {
            const StyledChar& previous = chars_[i - 1];
            if (previous.bold == c.bold && PixelSizeOf(previous, settings_) == size)
                advance += metrics_.Kerning(previous.codepoint, c.codepoint, bold, size);
        }
        return advance;
    }

    // The next line starting at `begin`; `next` is where the line after it starts.
    Line Next(size_t begin, size_t& next) const {
        Line line{begin, begin, 0.0f, 1};
        float pen = 0.0f;
        // SIZE_MAX means that this line has no space yet.
        size_t lastSpace = SIZE_MAX;
        for (size_t i = begin; i < chars_.size(); ++i) {
            const char32_t cp = chars_[i].codepoint;
            if (cp == U'\n') {
                line.end = i;
                next = i + 1;
                return Finish(line);
            }
            const float advance = Advance(i, begin);
            // A space never wraps, so it may hang over the edge. Requiring i > begin puts at least
            // one character on a line, however narrow the rect, so the caller's loop always moves
            // on. With 10-pixel characters and width 50, "abc def" crosses at "e" (50 + 10) and
            // breaks at the space, giving "abc" and "def".
            if (settings_.wrap && cp != U' ' && i > begin && pen + advance > settings_.width) {
                if (lastSpace != SIZE_MAX) {
                    line.end = lastSpace;
                    next = lastSpace + 1;
                } else {
                    line.end = i;
                    next = i;
                }
                return Finish(line);
            }
            if (cp == U' ') lastSpace = i;
            pen += advance;
        }
        line.end = chars_.size();
        next = chars_.size();
        return Finish(line);
    }

private:
    Line Finish(Line line) const {
        // Measured afresh, because the pen in Next has already run past the end of a line broken
        // at a space. Trailing blanks do not count: "ab" and two spaces at 10 pixels each give
        // width 20.
        float pen = 0.0f;
        float lastVisibleEnd = 0.0f;
        for (size_t i = line.begin; i < line.end; ++i) {
            pen += Advance(i, line.begin);
            if (!IsBlank(chars_[i].codepoint)) lastVisibleEnd = pen;
            line.pixelSize = std::max(line.pixelSize, PixelSizeOf(chars_[i], settings_));
        }
        // An empty line has no characters to take a size from, so it gets the label's own and
        // keeps its height.
        if (line.begin == line.end) line.pixelSize = PixelSizeOf(StyledChar{}, settings_);
        line.width = lastVisibleEnd;
        return line;
    }

    std::span<const StyledChar> chars_;
    const TextLayoutSettings& settings_;
    FontMetrics& metrics_;
};

}  // namespace

void LayoutText(std::span<const StyledChar> chars, const TextLayoutSettings& settings, FontMetrics& metrics,
                TextLayoutResult& out) {
    out.glyphs.clear();
    out.lineCount = 0;
    out.width = 0.0f;
    out.height = 0.0f;
    if (chars.empty()) return;
    const LineBreaker breaker(chars, settings, metrics);

    // First the lines (scratch kept between calls, so a steady label allocates nothing).
    static thread_local std::vector<Line> lines;
    // The vector is shared by all calls on a thread, so it still holds the previous text's lines
    // here.
    lines.clear();
    for (size_t begin = 0;;) {
        size_t next = 0;
        const Line line = breaker.Next(begin, next);
        lines.push_back(line);
        // Next sets `next` to the size of the text when nothing follows. For "a\n" that happens
        // with the line ending at the break, so an empty second line is added below.
        if (next < chars.size()) {
            begin = next;
            continue;
        }
        // A text that ends in a line break ends in an empty line.
        if (line.end < chars.size() && chars[line.end].codepoint == U'\n') {
            lines.push_back({chars.size(), chars.size(), 0.0f, PixelSizeOf(StyledChar{}, settings)});
        }
        break;
    }
    for (const Line& line : lines) {
        out.height += metrics.LineHeight(line.pixelSize) * settings.lineSpacing;
        out.width = std::max(out.width, line.width);
    }
    out.lineCount = static_cast<int>(lines.size());

    // Relies on TextAnchor listing three columns per row: LowerCenter is 7, which gives row 2 and
    // column 1. Reordering the enum would break this.
    const int row = static_cast<int>(settings.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(settings.alignment) % 3;
    float lineTop = 0.0f;
    // Negative when the text is taller than the rect: 140 pixels in 100 start at -20 and overflow
    // equally above and below.
    if (row == 1) lineTop = (settings.height - out.height) * 0.5f;
    if (row == 2) lineTop = settings.height - out.height;

    // Then the glyphs, line by line.
    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const Line& line = lines[lineIndex];
        // The largest character sets the baseline, so mixed sizes on one line stand on the same
        // one.
        const float baseline = lineTop + metrics.Ascender(line.pixelSize);
        float pen = 0.0f;
        // line.width leaves out trailing blanks, so they do not shift centred or right-aligned
        // text.
        if (column == 1) pen = (settings.width - line.width) * 0.5f;
        if (column == 2) pen = settings.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            const bool bold = c.bold || settings.bold;
            const int size = PixelSizeOf(c, settings);
            // With a glyph advance of 10 and kerning of -1, this is 9: the glyph is drawn at pen -
            // 1 and the pen moves on by 9.
            const float advance = breaker.Advance(i, line.begin);
            // Kerning moves this glyph, so it belongs to the advance before it.
            const float kerning = advance - metrics.Glyph(c.codepoint, bold, size).advance;
            if (!IsBlank(c.codepoint)) {
                out.glyphs.push_back({.codepoint = c.codepoint,
                                      .bold = bold,
                                      .pixelSize = size,
                                      .hasColor = c.hasColor,
                                      .color = c.color,
                                      .x = pen + kerning,
                                      .y = baseline,
                                      .line = static_cast<int>(lineIndex)});
            }
            // Blanks produce no glyph but still move the pen.
            pen += advance;
        }
        // The same step as in the height sum above; the two must stay equal or middle and lower
        // alignment would drift.
        lineTop += metrics.LineHeight(line.pixelSize) * settings.lineSpacing;
    }
}

}  // namespace platform
