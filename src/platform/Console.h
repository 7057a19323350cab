#pragma once

// The engine console: the game's diagnostic lines ("Finished Growing", "timer over!",
// "Tree placed ") go to standard error and to every subscriber, the text exactly as given.
//
// Standard error may be kept to warnings and errors (SetStandardErrorLevel). On it, a warning is prefixed "[warning] " and an error "[error] " so they stand
// out in a terminal; subscribers get the text alone. Subscribers are how tests (and the
// desktop's debug overlay) read the console; tests that expect errors silence standard error.
//
// Any thread may log. Subscribers run on the logging thread, outside any lock, so a
// subscriber may itself log, subscribe or unsubscribe.

#include <functional>
#include <string_view>

namespace platform {

enum class LogKind { Info, Warning, Error };

class Console {
public:
    using Subscriber = std::function<void(LogKind, std::string_view)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogKind kind, std::string_view text);

    // Returns a token for Unsubscribe; tokens are never reused. An empty function is ignored
    // (token 0, which Unsubscribe accepts and ignores).
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int token);

    // On by default. Tests that provoke errors on purpose turn it off to keep the output clean.
    static void SetStandardErrorEnabled(bool enabled);
    static bool StandardErrorEnabled();
    // The least kind that goes to standard error: Info (the default) writes every line,
    // Warning keeps a terminal to warnings and errors. Subscribers get every line regardless.
    static void SetStandardErrorLevel(LogKind least);
    static LogKind StandardErrorLevel();
};

// One line to standard error as the console writes it: whole, in one write, and never a
// danger to the game: a closed or full standard error loses the line, nothing else (the
// program ignores SIGPIPE). For a command's own progress lines.
void WriteStandardErrorLine(std::string_view text);

// "info", "warning", "error".
std::string_view ToString(LogKind kind);

}  // namespace platform
