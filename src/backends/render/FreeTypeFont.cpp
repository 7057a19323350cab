/*
 * Renders characters with FreeType into a shared UiAtlas and reports their measurements in pixels.
 * Load opens a regular and a bold face; Get looks a glyph up by codepoint, weight and size, and on
 * a miss renders it, copies it to the atlas and caches it with the atlas generation. Clearing the
 * atlas changes which cached pictures count as current, so outdated ones are rendered again when
 * next asked for. Until a Load succeeds, glyphs are empty and the line measurements are plain
 * proportions of the size.
 */
#include "backends/render/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <vector>

namespace backends::render {

struct FreeTypeFont::Faces {
    FT_Library library = nullptr;
    FT_Face face[2] = {nullptr, nullptr};  // regular, bold
    int pixelSize[2] = {0, 0};             // the size each face is set to now

    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in
    // it.
    ~Faces() {
        for (FT_Face f : face)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }

    // A face holds one size at a time, so each use asks for its size here; pixelSize remembers the
    // last one and saves setting it again. The face returned keeps that size only until the next
    // call for the same weight.
    FT_Face Sized(bool bold, int size) {
        const int i = bold ? 1 : 0;
        if (pixelSize[i] != size) {
            FT_Set_Pixel_Sizes(face[i], 0, static_cast<FT_UInt>(size));
            pixelSize[i] = size;
        }
        return face[i];
    }
};

namespace {

uint64_t KeyOf(char32_t codepoint, bool bold, int pixelSize) {
    // The size takes the low 16 bits, bold bit 16, and the codepoint starts at bit 24: bold 'A'
    // (0x41) at 32 pixels gives 0x41010020.
    return (static_cast<uint64_t>(codepoint) << 24) | (static_cast<uint64_t>(bold) << 16) |
           static_cast<uint64_t>(pixelSize & 0xFFFF);
}

bool OpenFace(FT_Library library, const std::string& file, FT_Face& face, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "font file '" + file +
                "' not found: expected a TrueType or OpenType font (Debian package fonts-dejavu-core)";
        return false;
    }
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        error = "font file '" + file + "' could not be read as a TrueType or OpenType font";
        // Null keeps the Faces destructor from closing a face that never opened. In the next check
        // the face did open, so it stays set and is closed there.
        face = nullptr;
        return false;
    }
    if (!FT_IS_SCALABLE(face)) {
        error =
            "font file '" + file + "' is not a scalable font: expected a TrueType or OpenType outline font";
        return false;
    }
    return true;
}

}  // namespace

FreeTypeFont::FreeTypeFont(UiAtlas& atlas) : atlas_(atlas) {}
FreeTypeFont::~FreeTypeFont() = default;

bool FreeTypeFont::Load(const std::string& regularFile, const std::string& boldFile, std::string& error) {
    // Filled in a local first, so a failed Load leaves the earlier faces and glyphs in use.
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0) {
        error = "FreeType could not start";
        return false;
    }
    if (!OpenFace(faces->library, regularFile, faces->face[0], error)) return false;
    if (!OpenFace(faces->library, boldFile, faces->face[1], error)) return false;
    faces_ = std::move(faces);
    // The cached glyphs were drawn from the previous faces.
    glyphs_.clear();
    return true;
}

bool FreeTypeFont::IsLoaded() const { return faces_ != nullptr; }

const GlyphEntry& FreeTypeFont::Get(char32_t codepoint, bool bold, int pixelSize) {
    static const GlyphEntry kNone{};
    if (!faces_) return kNone;
    const uint64_t key = KeyOf(codepoint, bold, pixelSize);
    auto found = glyphs_.find(key);
    // An entry of zero width has no picture in the atlas, so it stays valid across generations;
    // others must match the current one.
    if (found != glyphs_.end() &&
        (found->second.rect.width == 0 || found->second.atlasGeneration == atlas_.Generation()))
        return found->second;

    FT_Face face = faces_->Sized(bold, pixelSize);
    GlyphEntry entry;
    // If loading fails, the entry is cached as it was constructed, without metrics or picture.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The advance comes in 1/64 pixel (640 is 10 pixels), while the bitmap's offsets and size
        // are whole pixels.
        entry.metrics = {static_cast<float>(slot->advance.x) / 64.0f, static_cast<float>(slot->bitmap_left),
                         static_cast<float>(slot->bitmap_top), static_cast<float>(bitmap.width),
                         static_cast<float>(bitmap.rows)};
        if (bitmap.width > 0 && bitmap.rows > 0) {
            const int w = static_cast<int>(bitmap.width);
            const int h = static_cast<int>(bitmap.rows);
            if (!atlas_.Allocate(w, h, entry.rect)) {
                // Full: start the atlas again; glyphs of older generations render again on use.
                atlas_.Clear();
                atlas_.Allocate(w, h, entry.rect);
            }
            // FreeType's rows may be padded, with a pitch larger than the width, so they are
            // packed to w bytes each.
            std::vector<uint8_t> rows(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    rows[static_cast<size_t>(y) * w + x] = bitmap.buffer[y * bitmap.pitch + x];
            atlas_.Write(entry.rect, rows.data());
            // Read after a possible Clear, so the entry carries the generation its picture was
            // written in.
            entry.atlasGeneration = atlas_.Generation();
        }
    }
    return glyphs_[key] = entry;
}

platform::GlyphMetrics FreeTypeFont::Glyph(char32_t codepoint, bool bold, int pixelSize) {
    return Get(codepoint, bold, pixelSize).metrics;
}

float FreeTypeFont::Kerning(char32_t left, char32_t right, bool bold, int pixelSize) {
    if (!faces_) return 0.0f;
    FT_Face face = faces_->Sized(bold, pixelSize);
    if (!FT_HAS_KERNING(face)) return 0.0f;
    // Kerning depends on the size set by Sized above and is in 1/64 pixel: -64 moves the pair one
    // pixel closer.
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                   &kerning);
    return static_cast<float>(kerning.x) / 64.0f;
}

// The line measurements come from the regular face, for bold text too. Without a font, size 20
// gives 16 above the baseline, 4 below and a line height of 24.
float FreeTypeFont::Ascender(int pixelSize) {
    if (!faces_) return 0.8f * static_cast<float>(pixelSize);
    return static_cast<float>(faces_->Sized(false, pixelSize)->size->metrics.ascender) / 64.0f;
}

float FreeTypeFont::Descender(int pixelSize) {
    if (!faces_) return 0.2f * static_cast<float>(pixelSize);
    // FreeType counts the descender as negative below the baseline; the sign is turned, so -320
    // becomes 5 pixels.
    return -static_cast<float>(faces_->Sized(false, pixelSize)->size->metrics.descender) / 64.0f;
}

float FreeTypeFont::LineHeight(int pixelSize) {
    if (!faces_) return 1.2f * static_cast<float>(pixelSize);
    return static_cast<float>(faces_->Sized(false, pixelSize)->size->metrics.height) / 64.0f;
}

}  // namespace backends::render
