// The label font in the browser build, where there is no FreeType: the same faces read with
// stb_truetype, behind the same class (backends/render/FreeTypeFont.h). The metrics are
// rounded to whole pixels the way FreeType's hinted sizes round them (ascender up, descender
// down, advances to the nearest pixel), so a label breaks its lines where the desktop's does.
//
// The faces travel with the site, in the fonts folder among its preloaded assets
// (COFFEE_SITE_FONTS_DIR, see src/app/site/Site.cmake): the game names the desktop's font
// files, and the page reads the file of the same name from there.
#include <cmath>
#include <filesystem>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "backends/render/FreeTypeFont.h"
#include "platform/io/Files.h"

namespace backends::render {

struct FreeTypeFont::Faces {
    std::vector<uint8_t> data[2];  // regular, bold: the font files, which stb reads in place
    stbtt_fontinfo face[2];

    float Scale(bool bold, int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&face[bold ? 1 : 0], static_cast<float>(pixelSize));
    }
};

namespace {

uint64_t KeyOf(char32_t codepoint, bool bold, int pixelSize) {
    return (static_cast<uint64_t>(codepoint) << 24) | (static_cast<uint64_t>(bold) << 16) |
           static_cast<uint64_t>(pixelSize & 0xFFFF);
}

bool OpenFace(const std::string& asked, std::vector<uint8_t>& data, stbtt_fontinfo& face,
              std::string& error) {
    const std::string file =
        (std::filesystem::path(COFFEE_SITE_FONTS_DIR) / std::filesystem::path(asked).filename()).string();
    std::string why;
    if (!platform::ReadFile(file, data, why)) {
        error = "font file '" + file + "' not found: expected a TrueType or OpenType font (" + why + ")";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face, data.data(), offset) == 0) {
        error = "font file '" + file + "' could not be read as a TrueType or OpenType font";
        return false;
    }
    return true;
}

}  // namespace

FreeTypeFont::FreeTypeFont(UiAtlas& atlas) : atlas_(atlas) {}
FreeTypeFont::~FreeTypeFont() = default;

bool FreeTypeFont::Load(const std::string& regularFile, const std::string& boldFile, std::string& error) {
    auto faces = std::make_unique<Faces>();
    if (!OpenFace(regularFile, faces->data[0], faces->face[0], error)) return false;
    if (!OpenFace(boldFile, faces->data[1], faces->face[1], error)) return false;
    faces_ = std::move(faces);
    glyphs_.clear();
    return true;
}

bool FreeTypeFont::IsLoaded() const { return faces_ != nullptr; }

const GlyphEntry& FreeTypeFont::Get(char32_t codepoint, bool bold, int pixelSize) {
    static const GlyphEntry kNone{};
    if (!faces_) return kNone;
    const uint64_t key = KeyOf(codepoint, bold, pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end() &&
        (found->second.rect.width == 0 || found->second.atlasGeneration == atlas_.Generation()))
        return found->second;

    const stbtt_fontinfo& face = faces_->face[bold ? 1 : 0];
    const float scale = faces_->Scale(bold, pixelSize);
    GlyphEntry entry;
    const int glyph = stbtt_FindGlyphIndex(&face, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face, glyph, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    entry.metrics = {std::round(static_cast<float>(advance) * scale), static_cast<float>(x0),
                     static_cast<float>(-y0), static_cast<float>(w > 0 ? w : 0),
                     static_cast<float>(h > 0 ? h : 0)};
    if (w > 0 && h > 0) {
        if (!atlas_.Allocate(w, h, entry.rect)) {
            // Full: start the atlas again; glyphs of older generations render again on use.
            atlas_.Clear();
            atlas_.Allocate(w, h, entry.rect);
        }
        std::vector<uint8_t> rows(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&face, rows.data(), w, h, w, scale, scale, glyph);
        atlas_.Write(entry.rect, rows.data());
        entry.atlasGeneration = atlas_.Generation();
    }
    return glyphs_[key] = entry;
}

platform::GlyphMetrics FreeTypeFont::Glyph(char32_t codepoint, bool bold, int pixelSize) {
    return Get(codepoint, bold, pixelSize).metrics;
}

float FreeTypeFont::Kerning(char32_t left, char32_t right, bool bold, int pixelSize) {
    if (!faces_) return 0.0f;
    const stbtt_fontinfo& face = faces_->face[bold ? 1 : 0];
    const int kern = stbtt_GetCodepointKernAdvance(&face, static_cast<int>(left), static_cast<int>(right));
    return std::round(static_cast<float>(kern) * faces_->Scale(bold, pixelSize));
}

float FreeTypeFont::Ascender(int pixelSize) {
    if (!faces_) return 0.8f * static_cast<float>(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces_->face[0], &ascent, &descent, &gap);
    return std::ceil(static_cast<float>(ascent) * faces_->Scale(false, pixelSize));
}

float FreeTypeFont::Descender(int pixelSize) {
    if (!faces_) return 0.2f * static_cast<float>(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces_->face[0], &ascent, &descent, &gap);
    return -std::floor(static_cast<float>(descent) * faces_->Scale(false, pixelSize));
}

float FreeTypeFont::LineHeight(int pixelSize) {
    if (!faces_) return 1.2f * static_cast<float>(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces_->face[0], &ascent, &descent, &gap);
    return std::round(static_cast<float>(ascent - descent + gap) * faces_->Scale(false, pixelSize));
}

}  // namespace backends::render
