#pragma once
// A texture atlas kept on the CPU and uploaded where it changed: rows of rectangles packed
// shelf by shelf. The UI keeps one for sprites (RGBA) and one for glyphs (one byte a texel).
// When it is full it is cleared and refilled with what the next frames draw.

#include <cstdint>
#include <vector>

namespace backends::render {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;  // texels
};

class UiAtlas {
public:
    UiAtlas(int size, int bytesPerTexel);

    int Size() const { return size_; }
    int BytesPerTexel() const { return bytes_; }
    // Reserves width x height texels (a 1-texel gap around); false when it does not fit.
    bool Allocate(int width, int height, AtlasRect& rect);
    // Copies `pixels` (rows of rect.width texels) into the rect, repeats its edge texels into
    // the gap around it (so filtering at the edge never reads a neighbour) and marks it for upload.
    void Write(const AtlasRect& rect, const uint8_t* pixels);
    // Forgets every rect (the texels stay until overwritten).
    void Clear();
    // Generation bumps at each Clear, so cached rects know they are stale.
    unsigned Generation() const { return generation_; }

    const uint8_t* Texels() const { return texels_.data(); }
    // The rows changed since the last MarkUploaded: [dirtyTop, dirtyBottom).
    bool Dirty() const { return dirtyBottom_ > dirtyTop_; }
    int DirtyTop() const { return dirtyTop_; }
    int DirtyBottom() const { return dirtyBottom_; }
    void MarkUploaded();

private:
    int size_;
    int bytes_;
    std::vector<uint8_t> texels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    unsigned generation_ = 1;
};

}  // namespace backends::render
