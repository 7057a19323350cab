/*
 * Supplies the metrics that text layout reads: the installed object, or the built-in one while
 * that pointer is null. Both live in one function-local state with a generation count that each
 * SetFontMetrics call raises, even for the same pointer.
 */
#include "platform/ui/Font.h"

namespace platform {
namespace {

struct FontState {
    FixedFontMetrics fixed;
    FontMetrics* installed = nullptr;
    unsigned generation = 1;
};

FontState& TheFonts() {
    static FontState state;
    return state;
}

}  // namespace

GlyphMetrics FixedFontMetrics::Glyph(char32_t codepoint, bool bold, int pixelSize) {
    const float size = static_cast<float>(pixelSize);
    const float advance = (bold ? 0.55f : 0.5f) * size;
    const bool blank = codepoint == U' ' || codepoint == U'\n';
    // At 20 pixels a regular letter advances 10 and has a box 9 wide and 14 high; a space advances
    // 10 with an empty box.
    return {advance, 0.0f, 0.7f * size, blank ? 0.0f : advance * 0.9f, blank ? 0.0f : 0.7f * size};
}

FontMetrics& CurrentFontMetrics() {
    FontState& state = TheFonts();
    return state.installed ? *state.installed : state.fixed;
}

void SetFontMetrics(FontMetrics* metrics) {
    TheFonts().installed = metrics;
    ++TheFonts().generation;
}

unsigned FontMetricsGeneration() { return TheFonts().generation; }

}  // namespace platform
