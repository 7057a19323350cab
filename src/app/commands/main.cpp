// coffee-ar: the game's one executable. The subcommands live in their own files and register
// themselves (app/commands/Commands.h); `coffee-ar --help` lists them all.

#include "app/commands/Commands.h"

int main(int argc, char** argv) { return app::RunCommandLine(argc, argv); }
