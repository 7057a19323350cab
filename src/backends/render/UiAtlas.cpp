#include "backends/render/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace backends::render {

UiAtlas::UiAtlas(int size, int bytesPerTexel)
    : size_(size), bytes_(bytesPerTexel), texels_(static_cast<size_t>(size) * size * bytesPerTexel, 0) {
    dirtyBottom_ = size_;
}

bool UiAtlas::Allocate(int width, int height, AtlasRect& rect) {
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
    const size_t row = static_cast<size_t>(rect.width) * bytes_;
    auto texel = [&](int x, int y) { return &texels_[(static_cast<size_t>(y) * size_ + x) * bytes_]; };
    for (int y = 0; y < rect.height; ++y) {
        std::memcpy(texel(rect.x, rect.y + y), pixels + y * row, row);
    }
    // The gap around the rect repeats its edge: a filtered sample at the edge then blends with
    // the sprite's own texels, never with whatever the atlas held there before (a neighbour, or
    // a sprite of before the last Clear), which showed as faint lines along sprite edges.
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::memcpy(texel(rect.x - 1, y), texel(rect.x, y), bytes_);
        std::memcpy(texel(rect.x + rect.width, y), texel(rect.x + rect.width - 1, y), bytes_);
    }
    const size_t padded = static_cast<size_t>(rect.width + 2) * bytes_;
    std::memmove(texel(rect.x - 1, rect.y - 1), texel(rect.x - 1, rect.y), padded);
    std::memmove(texel(rect.x - 1, rect.y + rect.height), texel(rect.x - 1, rect.y + rect.height - 1),
                 padded);
    const int top = rect.y - 1, bottom = rect.y + rect.height + 1;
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
