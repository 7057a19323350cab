/*
 * Keeps one program-wide pointer to the installed decoder and passes sprite loads on to it, so a
 * decoder has to be set before the first load can succeed.
 */
#include "platform/ui/SpriteDecoder.h"

#include <utility>

namespace platform {
namespace {

const SpriteDecoder* g_decoder = nullptr;  // see Sprites::SetDecoder

}  // namespace

std::shared_ptr<Sprite> Sprites::Load(const std::string& file, std::string& error) {
    if (!g_decoder) {
        error = "sprite file '" + file +
                "' not read: this program has no sprite decoder installed (the renderer backend's, "
                "InstallSvgSpriteDecoder)";
        return nullptr;
    }
    return g_decoder->Decode(file, error);
}

const SpriteDecoder* Sprites::SetDecoder(const SpriteDecoder* decoder) {
    // Handing back the old pointer lets a caller restore it later with a second call.
    return std::exchange(g_decoder, decoder);
}

const SpriteDecoder* Sprites::Decoder() { return g_decoder; }

}  // namespace platform
