#pragma once

// Reading a sprite file: the game's sprites are vector files (assets/ui/*.svg), and only a
// renderer backend can decode and later rasterise them. The program installs that backend's
// decoder once at its start; the game's asset loaders then read every sprite through
// Sprites::Load and never name a backend.
//
// The contract:
//   - Sprites::Load hands the file to the installed decoder. A decoder returns the sprite, or
//     nullptr and `error` naming the file and what was expected; it must not throw.
//   - Without a decoder (a headless program that installed none) Load returns nullptr and an
//     error naming the file and saying that no decoder is installed: a clear refusal, never a
//     sprite the renderer cannot draw.
//   - The renderer backend's decoder is backends/render/SvgSprite.h's (InstallSvgSpriteDecoder).

#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace platform {

class SpriteDecoder {
public:
    virtual ~SpriteDecoder() = default;
    virtual std::shared_ptr<Sprite> Decode(const std::string& file, std::string& error) const = 0;
};

class Sprites {
public:
    // Reads `file` through the installed decoder. nullptr and `error` on failure.
    static std::shared_ptr<Sprite> Load(const std::string& file, std::string& error);
    // Installs `decoder` (nullptr: none); the caller keeps it alive while installed. Returns the
    // one installed before.
    static const SpriteDecoder* SetDecoder(const SpriteDecoder* decoder);
    static const SpriteDecoder* Decoder();
};

}  // namespace platform
