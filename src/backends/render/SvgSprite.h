#pragma once
// Sprites from our own SVG files (assets/ui/*.svg), read with librsvg when they are loaded and
// rasterised at the size they are drawn, so they stay sharp at any window size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace backends::render {

// Reads and checks `file`. nullptr and `error` (the file, and what was expected) when it is
// missing or is no SVG document with a size.
std::shared_ptr<platform::Sprite> LoadSvgSprite(const std::string& file, std::string& error);

// Rasterises the sprite's document stretched to width x height texels into `rgba` (straight
// alpha, rows from the top). false when the sprite holds no document of ours.
bool RasterizeSvgSprite(const platform::Sprite& sprite, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace backends::render
