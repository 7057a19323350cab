#pragma once

// Font metrics for laying out label texts. The renderer backend installs the metrics of the
// real font it draws with (so wrapping and sizes match the picture); until then, and in tests
// of the engine alone, a fixed built-in metric is used: every glyph half an em wide (bold
// 0.55), ascender 0.8, descender 0.2 and line height 1.2 em, no kerning.
//
// Sizes are whole pixels on the screen (the label's size times the canvas scale).

namespace platform {

struct GlyphMetrics {
    float advance = 0.0f;  // pixels the pen moves after the glyph
    float left = 0.0f;     // the glyph's box: left edge from the pen
    float top = 0.0f;      //   top edge above the baseline
    float width = 0.0f;    //   size in pixels
    float height = 0.0f;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual GlyphMetrics Glyph(char32_t codepoint, bool bold, int pixelSize) = 0;
    // Added to the advance of `left` when `right` follows it (negative pulls them together).
    virtual float Kerning(char32_t left, char32_t right, bool bold, int pixelSize) = 0;
    virtual float Ascender(int pixelSize) = 0;    // pixels above the baseline
    virtual float Descender(int pixelSize) = 0;   // pixels below the baseline, positive
    virtual float LineHeight(int pixelSize) = 0;  // baseline to baseline
};

// The built-in metric described at the top of this file.
class FixedFontMetrics : public FontMetrics {
public:
    GlyphMetrics Glyph(char32_t codepoint, bool bold, int pixelSize) override;
    float Kerning(char32_t, char32_t, bool, int) override { return 0.0f; }
    float Ascender(int pixelSize) override { return 0.8f * static_cast<float>(pixelSize); }
    float Descender(int pixelSize) override { return 0.2f * static_cast<float>(pixelSize); }
    float LineHeight(int pixelSize) override { return 1.2f * static_cast<float>(pixelSize); }
};

// The metrics layout uses now: the installed ones, else the built-in fixed metric.
FontMetrics& CurrentFontMetrics();
// Installs `metrics` (not owned; it must outlive its use); nullptr returns to the built-in one.
void SetFontMetrics(FontMetrics* metrics);
// Changes whenever SetFontMetrics is called, so cached layouts know to redo themselves.
unsigned FontMetricsGeneration();

}  // namespace platform
