#pragma once

// A volume texture (a colour lookup cube, for instance): texels ordered x fastest, then y,
// then z, with the sampling settings the renderer backend applies. A stand-in until the engine
// layer has texture objects of its own; the backend uploads it again whenever `version` moves.

#include "platform/math/Color.h"

#include <cstdint>
#include <vector>

namespace Quarnwell::Utils::Engine {

enum class TextureFormat { ARGB32 };
enum class TextureFilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture3D {
public:
    Texture3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipChain);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Depth() const { return depth_; }
    TextureFormat Format() const { return format_; }
    bool MipChain() const { return mipChain_; }

    // All texels at once; throws std::invalid_argument unless there are width * height * depth.
    void SetPixels32(const std::vector<platform::Color32>& colors);
    const std::vector<platform::Color32>& GetPixels32() const { return pixels_; }
    // The texel at (x, y, z); throws std::out_of_range outside the volume.
    platform::Color32 GetPixel(int32_t x, int32_t y, int32_t z) const;

    // Hands the texels to the renderer backend.
    void Apply() { ++version_; }
    // Moves on every Apply(); the backend compares it with what it uploaded last.
    uint32_t Version() const { return version_; }

    TextureFilterMode filterMode = TextureFilterMode::Bilinear;  // sampling; set by the maker
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;          // outside 0..1; set by the maker

private:
    int32_t width_, height_, depth_;         // texels per axis
    TextureFormat format_;                   // texel layout
    bool mipChain_;                          // has smaller levels
    std::vector<platform::Color32> pixels_;  // x fastest, then y, then z
    uint32_t version_ = 0;                   // Apply() count
};

}  // namespace Quarnwell::Utils::Engine
