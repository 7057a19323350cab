// coffee-ar: the game's one executable. The subcommands live in their own files and register
// themselves (app/commands/Commands.h); `coffee-ar --help` lists them all.

#include "app/commands/Commands.h"
#include "backends/render/SvgSprite.h"

int main(int argc, char** argv) {
    // The game's sprites are read through the renderer's decoder (app/scenes/Assets.h).
    backends::render::InstallSvgSpriteDecoder();
    return app::RunCommandLine(argc, argv);
}
