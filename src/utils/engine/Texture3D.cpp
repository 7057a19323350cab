/*
 * Holds a volume's texels in one flat array whose length is fixed by the constructor. SetPixels32
 * accepts only an equal count, which keeps the index computed in GetPixel inside the array. It
 * leaves the version alone, so Apply() has to follow before the backend can notice new texels.
 */
#include "utils/engine/Texture3D.h"

#include <stdexcept>
#include <string>

namespace Quarnwell::Utils::Engine {

Texture3D::Texture3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipChain)
    : width_(width), height_(height), depth_(depth), format_(format), mipChain_(mipChain) {
    // Checked before the casts below, where a negative size would turn into a huge unsigned one.
    if (width <= 0 || height <= 0 || depth <= 0) {
        throw std::invalid_argument("Texture3D: size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " x " + std::to_string(depth) +
                                    " must be positive on every axis");
    }
    // Widening each factor first keeps the product from overflowing int32_t.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(depth),
                   platform::Color32{0, 0, 0, 0});
}

void Texture3D::SetPixels32(const std::vector<platform::Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        throw std::invalid_argument("Texture3D::SetPixels32: got " + std::to_string(colors.size()) +
                                    " texels, the volume has " + std::to_string(pixels_.size()));
    }
    pixels_ = colors;
}

platform::Color32 Texture3D::GetPixel(int32_t x, int32_t y, int32_t z) const {
    if (x < 0 || y < 0 || z < 0 || x >= width_ || y >= height_ || z >= depth_) {
        throw std::out_of_range("Texture3D::GetPixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                                ", " + std::to_string(z) + ") is outside the volume");
    }
    // In a 4 x 3 x 2 volume, (1, 2, 1) gives 1 + 4 * (2 + 3 * 1) = 21.
    const size_t index = static_cast<size_t>(x) +
                         static_cast<size_t>(width_) *
                             (static_cast<size_t>(y) + static_cast<size_t>(height_) * static_cast<size_t>(z));
    return pixels_[index];
}

}  // namespace Quarnwell::Utils::Engine
