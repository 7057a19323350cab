#include "backends/render/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace backends::render {

UiAtlas::UiAtlas(int size, int bytesPerTexel)
    : size_(size), bytes_(bytesPerTexel), texels_(static_cast<size_t>(size) * size * bytesPerTexel, 0) {
    // The whole atlas starts dirty, so the first upload gives the texture defined contents.
    dirtyBottom_ = size_;
}

UiAtlas::UiAtlas(int size, int bytesPerTexel, Sink sink)
    : size_(size), bytes_(bytesPerTexel), sink_(std::move(sink)) {}

bool UiAtlas::Allocate(int width, int height, AtlasRect& rect) {
    // Room for the gap on both sides: a first 10 x 6 rect sits at (1, 1) and moves shelfX_ to 12.
    const int w = width + 2;
    const int h = height + 2;
    if (w > size_ || h > size_) return false;
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) return false;
    rect = {shelfX_ + 1, shelfY_ + 1, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void UiAtlas::Write(const AtlasRect& rect, const uint8_t* pixels) {
    // The rect with its gap: the gap repeats the rect's edge, so a filtered sample at the edge
    // blends with the sprite's own texels, never with whatever the atlas held there before (a
    // neighbour, or a sprite of before the last Clear), which showed as faint lines along
    // sprite edges. An atlas with a sink hands the padded rect on the same way.
    const AtlasRect padded{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2};
    const size_t row = static_cast<size_t>(rect.width) * bytes_;
    const size_t paddedRow = static_cast<size_t>(padded.width) * bytes_;
    scratch_.resize(paddedRow * padded.height);
    for (int y = 0; y < padded.height; ++y) {
        const int from = std::clamp(y - 1, 0, rect.height - 1);
        uint8_t* out = &scratch_[y * paddedRow];
        const uint8_t* in = pixels + from * row;
        std::memcpy(out + bytes_, in, row);
        std::memcpy(out, in, bytes_);
        std::memcpy(out + bytes_ + row, in + row - bytes_, bytes_);
    }
    if (sink_) {
        sink_(padded, scratch_.data());
        return;
    }
    for (int y = 0; y < padded.height; ++y) {
        std::memcpy(&texels_[(static_cast<size_t>(padded.y + y) * size_ + padded.x) * bytes_],
                    &scratch_[y * paddedRow], paddedRow);
    }
    const int top = padded.y, bottom = padded.y + padded.height;
    if (!Dirty()) {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    } else {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
}

void UiAtlas::Clear() {
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

void UiAtlas::MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }

}  // namespace backends::render
