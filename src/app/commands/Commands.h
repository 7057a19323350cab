#pragma once
// The command line of coffee-ar: one subcommand per running mode. A command file registers
// itself with a static `RegisterCommand(...)`, so main.cpp never needs to know the list.

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// Runs a parsed command; returns the process exit status.
using CommandRun = std::function<int()>;
// Adds the command's options to its subcommand and returns what runs it once parsing is done.
using CommandSetup = std::function<CommandRun(CLI::App& subcommand)>;

struct CommandInfo {
    std::string name;         // subcommand name on the command line ("grow")
    std::string description;  // one line for --help
    int defaultRank = 0;      // with no subcommand, the command of highest rank > 0 runs
    CommandSetup setup;
};

// Registers a subcommand; returns true so it can initialise a static.
bool RegisterCommand(CommandInfo info);

// Every registered command, sorted by name.
const std::vector<CommandInfo>& RegisteredCommands();

// Builds the command line, parses argv and runs the chosen command.
int RunCommandLine(int argc, char** argv);

}  // namespace app
