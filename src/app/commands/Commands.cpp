#include "app/commands/Commands.h"

#include <CLI/CLI.hpp>

#include "app/commands/CommandOptions.h"
#include "app/data/ConfigError.h"
#include "platform/Console.h"
#include "platform/io/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace app {

using platform::ShortenForMessage;

int RunCommand(int argc, char** argv);

namespace {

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

namespace {

// A command's result line that did not reach standard output (a full disk, a closed pipe) is
// a failed run, said on standard error.
int CheckResultWritten(int status) {
    errno = 0;
    std::cout.flush();
    const bool lost = std::cout.fail() || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!lost || status != kExitSuccess) return status;  // a failed command has said why already
    platform::WriteStandardErrorLine(
        std::string("coffee-ar: the result could not be written to standard output (") +
        std::strerror(errno ? errno : EIO) + ")");
    return kExitFailure;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    // A reader that goes away (`| head`) or a closed standard error makes a write fail, not the
    // game die half-way through writing its files.
    std::signal(SIGPIPE, SIG_IGN);
    return CheckResultWritten(RunCommand(argc, argv));
}

int RunCommand(int argc, char** argv) {
    CLI::App cli{"coffee-ar: grow a coffee plant through one season"};
    cli.require_subcommand(0, 1);

    const CommandInfo* fallback = nullptr;
    std::vector<std::pair<CLI::App*, CommandRun>> runs;
    for (const CommandInfo& info : RegisteredCommands()) {
        CLI::App* sub = cli.add_subcommand(info.name, info.description);
        runs.emplace_back(sub, info.setup(*sub));
        if (info.defaultRank > 0 && (!fallback || info.defaultRank > fallback->defaultRank)) fallback = &info;
    }
    // Every whole-number option of every subcommand is read as decimal digits only.
    for (CLI::App* sub : cli.get_subcommands({})) {
        for (CLI::Option* option : sub->get_options()) {
            const std::string type = option->get_type_name();
            if (type.rfind("INT", 0) == 0 || type.rfind("UINT", 0) == 0) option->check(DecimalWhole());
        }
    }
    if (fallback) {
        cli.footer("With no subcommand, \"" + fallback->name + "\" runs with its defaults.");
    }

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11's own statuses (105 to 114) are not ours: every bad command line is a 2. The
        // message may echo an argument of any length; it is cut.
        std::cerr << "coffee-ar: " << ShortenForMessage(e.what(), 300)
                  << "\nRun with --help for more information.\n";
        return kExitBadInput;
    }

    CommandRun* chosen = nullptr;
    for (auto& [sub, run] : runs) {
        if (sub->parsed()) chosen = &run;
    }
    for (auto& [sub, run] : runs) {
        if (!chosen && fallback && sub->get_name() == fallback->name) chosen = &run;
    }
    if (!chosen) {
        std::cerr << cli.help();
        return kExitBadInput;
    }
    try {
        return (*chosen)();
    } catch (const ConfigError& e) {
        std::cerr << "coffee-ar: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        // Anything a command did not handle is a failure while running, never an abort.
        std::cerr << "coffee-ar: " << ShortenForMessage(e.what(), 300) << "\n";
        return kExitFailure;
    }
}

}  // namespace app
