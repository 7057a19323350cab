#include "backends/render/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace backends::render {

UiAtlas::UiAtlas(int size, int bytesPerTexel)
    : size_(size), bytes_(bytesPerTexel), texels_(static_cast<size_t>(size) * size * bytesPerTexel, 0) {
    dirtyBottom_ = size_;
}

UiAtlas::UiAtlas(int size, int bytesPerTexel, Sink sink)
    : size_(size), bytes_(bytesPerTexel), sink_(std::move(sink)) {}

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
    if (sink_) {
        sink_(rect, pixels);
        return;
    }
    const size_t row = static_cast<size_t>(rect.width) * bytes_;
    for (int y = 0; y < rect.height; ++y) {
        uint8_t* to = &texels_[(static_cast<size_t>(rect.y + y) * size_ + rect.x) * bytes_];
        std::memcpy(to, pixels + y * row, row);
    }
    if (!Dirty()) {
        dirtyTop_ = rect.y;
        dirtyBottom_ = rect.y + rect.height;
    } else {
        dirtyTop_ = std::min(dirtyTop_, rect.y);
        dirtyBottom_ = std::max(dirtyBottom_, rect.y + rect.height);
    }
}

void UiAtlas::Clear() {
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

void UiAtlas::MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }

}  // namespace backends::render
