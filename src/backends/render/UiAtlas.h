#pragma once
// A texture atlas kept on the CPU and uploaded where it changed: rows of rectangles packed
// shelf by shelf. The UI keeps one for sprites (RGBA) and one for glyphs (one byte a texel).
// When it is full it is cleared and refilled with what the next frames draw.
//
// An atlas made with a sink keeps no texels: each rect written goes to the sink at once (the
// renderer's sprite atlas writes it into its texture), so the 16 MB of a 2048 x 2048 RGBA
// atlas are not held twice, once here and once in the texture.

#include <cstdint>
#include <functional>
#include <vector>

namespace backends::render {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;  // texels
};

class UiAtlas {
public:
    // Receives each rect as it is written, with the 1-texel gap around it that repeats its edge:
    // rect.width x rect.height texels, rows top first.
    using Sink = std::function<void(const AtlasRect& rect, const uint8_t* pixels)>;

    UiAtlas(int size, int bytesPerTexel);
    // Keeps no texels: Write hands each rect to `sink` and nothing is ever dirty.
    UiAtlas(int size, int bytesPerTexel, Sink sink);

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

    // The texels, rows top first; nullptr for an atlas with a sink.
    const uint8_t* Texels() const { return texels_.empty() ? nullptr : texels_.data(); }
    // The rows changed since the last MarkUploaded: [dirtyTop, dirtyBottom).
    bool Dirty() const { return dirtyBottom_ > dirtyTop_; }
    int DirtyTop() const { return dirtyTop_; }
    int DirtyBottom() const { return dirtyBottom_; }
    void MarkUploaded();

private:
    int size_;
    int bytes_;
    std::vector<uint8_t> texels_;   // size x size texels, or none with a sink
    Sink sink_;                     // where written rects go instead, or empty
    std::vector<uint8_t> scratch_;  // a rect with its gap, kept for the next Write
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    unsigned generation_ = 1;
};

}  // namespace backends::render
