// Must not compile: the scenes read their sprites through the engine's sprite decoder
// (app/scenes/Assets.h); the renderer that decodes and draws them is the program's.
#include "backends/render/SvgSprite.h"
