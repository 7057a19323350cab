#pragma once
// PNG encoding and decoding of 8-bit RGB images (the screenshot, the render command's pictures).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Image.h"

namespace platform {

// Encodes `image` as PNG into `png`. false and `error` filled on failure (an empty image).
bool EncodePng(const Image& image, std::vector<uint8_t>& png, std::string& error);

// Decodes an 8-bit RGB or RGBA PNG (alpha dropped). false and `error` filled on failure.
bool DecodePng(const std::vector<uint8_t>& png, Image& image, std::string& error);

}  // namespace platform
