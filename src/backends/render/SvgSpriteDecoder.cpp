// The engine's sprite decoder for every build of the renderer: LoadSvgSprite is librsvg's on
// the desktop (SvgSprite.cpp) and the prerasterised pictures' in the browser (backends/web).
#include "backends/render/SvgSprite.h"

namespace backends::render {

void InstallSvgSpriteDecoder() {
    static const SvgSpriteDecoder decoder;
    platform::Sprites::SetDecoder(&decoder);
}

}  // namespace backends::render
