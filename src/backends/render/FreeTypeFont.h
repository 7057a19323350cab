#pragma once
// The label font, read with FreeType: metrics for the engine's text layout (installed as
// platform::FontMetrics) and glyph bitmaps packed into the UI's glyph atlas, each rendered at
// the pixel size it is drawn at. A regular and a bold face; kerning from the font's tables.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "backends/render/UiAtlas.h"
#include "platform/ui/Font.h"

namespace backends::render {

struct GlyphEntry {
    platform::GlyphMetrics metrics;
    AtlasRect rect;                // where its bitmap lies in the atlas (empty for blanks)
    unsigned atlasGeneration = 0;  // the atlas generation the rect belongs to
};

class FreeTypeFont : public platform::FontMetrics {
public:
    explicit FreeTypeFont(UiAtlas& atlas);
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    // Reads both faces. false and `error` (the file, and what was expected of it) on failure.
    bool Load(const std::string& regularFile, const std::string& boldFile, std::string& error);
    bool IsLoaded() const;

    // The glyph with its bitmap in the atlas (rendered on first use at this size).
    const GlyphEntry& Get(char32_t codepoint, bool bold, int pixelSize);

    platform::GlyphMetrics Glyph(char32_t codepoint, bool bold, int pixelSize) override;
    float Kerning(char32_t left, char32_t right, bool bold, int pixelSize) override;
    float Ascender(int pixelSize) override;
    float Descender(int pixelSize) override;
    float LineHeight(int pixelSize) override;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    UiAtlas& atlas_;
    std::unordered_map<uint64_t, GlyphEntry> glyphs_;
};

}  // namespace backends::render
