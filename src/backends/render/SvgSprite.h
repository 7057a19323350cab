#pragma once
// Sprites from our own SVG files (assets/ui/*.svg), read with librsvg when they are loaded and
// rasterised at the size they are drawn, so they stay sharp at any window size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteDecoder.h"

namespace backends::render {

// Reads and checks `file`. nullptr and `error` (the file, and what was expected) when it is
// missing or is no SVG document with a size.
std::shared_ptr<platform::Sprite> LoadSvgSprite(const std::string& file, std::string& error);

// Rasterises the sprite's document stretched to width x height texels into `rgba` (straight
// alpha, rows from the top). false when the sprite holds no document of ours.
bool RasterizeSvgSprite(const platform::Sprite& sprite, int width, int height, std::vector<uint8_t>& rgba);

// LoadSvgSprite as the engine's sprite decoder, which the game's asset loaders read through.
class SvgSpriteDecoder final : public platform::SpriteDecoder {
public:
    std::shared_ptr<platform::Sprite> Decode(const std::string& file, std::string& error) const override {
        return LoadSvgSprite(file, error);
    }
};

// Installs one SvgSpriteDecoder as the engine's sprite decoder for the rest of the program
// (platform::Sprites); every program that draws the game's sprites calls it once at its start.
// Calling it again changes nothing.
void InstallSvgSpriteDecoder();

}  // namespace backends::render
