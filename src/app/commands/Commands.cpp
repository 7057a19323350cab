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
#include <mutex>
#include <string_view>

#include "platform/Console.h"

namespace app {

using platform::ShortenForMessage;

int RunCommand(int argc, char** argv);

namespace {

std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> commands;
    return commands;
}

// Where the engine console goes while a command runs: the terminal keeps to warnings and errors
// unless --verbose; --log FILE gets every line, as the terminal would show it with --verbose.
struct ConsoleOptions {
    std::string logFile;
    bool verbose = false;
};

void AddConsoleOptions(CLI::App& command, ConsoleOptions& options) {
    command.add_option("--log", options.logFile, "write the game's whole console to FILE (replaced)");
    command.add_flag("--verbose", options.verbose, "show the game's whole console on the terminal");
}

class ConsoleLog {
public:
    // Opens `file` (empty: no log) and routes the console. A file that cannot be written:
    // ConfigError naming it.
    explicit ConsoleLog(const ConsoleOptions& options) : level_(platform::Console::StandardErrorLevel()) {
        platform::Console::SetStandardErrorLevel(options.verbose ? platform::LogKind::Info
                                                                 : platform::LogKind::Warning);
        if (options.logFile.empty()) return;
        file_ = std::fopen(options.logFile.c_str(), "w");
        if (!file_) {
            platform::Console::SetStandardErrorLevel(level_);
            throw ConfigError("--log: cannot write the log file " + Quoted(options.logFile));
        }
        // A line at a time: someone may follow the log while the game runs.
        std::setvbuf(file_, nullptr, _IOLBF, 1 << 14);
        token_ = platform::Console::Subscribe([this](platform::LogKind kind, std::string_view text) {
            const std::string_view prefix = kind == platform::LogKind::Warning ? "[warning] "
                                            : kind == platform::LogKind::Error ? "[error] "
                                                                               : "";
            std::lock_guard lock(mutex_);
            std::fprintf(file_, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                         static_cast<int>(text.size()), text.data());
        });
    }
    ~ConsoleLog() {
        platform::Console::Unsubscribe(token_);
        platform::Console::SetStandardErrorLevel(level_);
        if (file_) std::fclose(file_);
    }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // False when a line could not be written (a full disk): the command fails then.
    bool Good() {
        std::lock_guard lock(mutex_);
        return !file_ || (std::fflush(file_) == 0 && !std::ferror(file_));
    }

private:
    platform::LogKind level_;
    std::FILE* file_ = nullptr;
    int token_ = 0;
    std::mutex mutex_;
};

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

    cli.set_version_flag("--version", std::string("coffee-ar ") + COFFEE_VERSION,
                         "print the game's version and exit");

    const CommandInfo* fallback = nullptr;
    std::vector<std::pair<CLI::App*, CommandRun>> runs;
    ConsoleOptions console;
    for (const CommandInfo& info : RegisteredCommands()) {
        CLI::App* sub = cli.add_subcommand(info.name, info.description);
        AddConsoleOptions(*sub, console);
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
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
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
        ConsoleLog logFile(console);
        const int status = (*chosen)();
        if (!logFile.Good()) {
            std::cerr << "coffee-ar: --log: the log file " << Quoted(console.logFile)
                      << " could not be written in full\n";
            return status == kExitSuccess ? kExitFailure : status;
        }
        return status;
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
