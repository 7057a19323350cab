// Must not compile: the game played (replay, autopilot, report) sits below the command line;
// the exit statuses it returns are its own (app/play/ExitStatus.h).
#include "app/commands/CommandOptions.h"
