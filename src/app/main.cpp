// coffee-ar: the game's one executable. The subcommands live in their own files and register
// themselves (app/Commands.h); `coffee-ar --help` lists them all.

#include "app/Commands.h"

int main(int argc, char** argv) { return app::RunCommandLine(argc, argv); }
