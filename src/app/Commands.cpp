/*
 * Holds the list of subcommands and runs the one the command line names. RegisterCommand can be
 * called from static initialisers, before main; RunCommandLine then lets each listed command
 * declare its options on its own CLI subcommand, parses, and calls the run function of the
 * subcommand that was given, or of the fallback.
 */
#include "app/Commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>

namespace app {

namespace {

// A local static is built on the first call, so registering works in whatever order the files'
// static initialisers run.
std::vector<CommandInfo>& Registry() {
  static std::vector<CommandInfo> commands;
  return commands;
}

}  // namespace

bool RegisterCommand(CommandInfo info) {
  auto& commands = Registry();
  commands.push_back(std::move(info));
  std::sort(commands.begin(), commands.end(),
            [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
  return true;
}

const std::vector<CommandInfo>& RegisteredCommands() { return Registry(); }

int RunCommandLine(int argc, char** argv) {
  CLI::App cli{"coffee-ar: grow a coffee plant through one season"};
  cli.require_subcommand(0, 1);

  const CommandInfo* fallback = nullptr;
  std::vector<std::pair<CLI::App*, CommandRun>> runs;
  for (const CommandInfo& info : RegisteredCommands()) {
    CLI::App* sub = cli.add_subcommand(info.name, info.description);
    runs.emplace_back(sub, info.setup(*sub));
    // The highest rank above 0 wins. Ranks 0, 2, 2 pick the first 2 in name order, as a tie does
    // not replace it.
    if (info.defaultRank > 0 && (!fallback || info.defaultRank > fallback->defaultRank)) fallback = &info;
  }
  if (fallback) {
    cli.footer("With no subcommand, \"" + fallback->name + "\" runs with its defaults.");
  }

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  for (auto& [sub, run] : runs) {
    if (sub->parsed()) return run();
  }
  if (!fallback) {
    std::cerr << cli.help();
    return 1;
  }
  for (auto& [sub, run] : runs) {
    if (sub->get_name() == fallback->name) return run();
  }
  return 1;
}

}  // namespace app
