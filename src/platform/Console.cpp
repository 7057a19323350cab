/*
 * Sends each line to standard error, if the switch and the level let its kind through, and then to
 * the subscribers. All of the Console methods share one process-wide state: the two standard-error
 * settings are atomics read without the lock, while the mutex guards the subscriber list pointer
 * and the token counter. WriteStandardErrorLine bypasses both settings and the subscribers.
 */
#include "platform/Console.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Entry {
    int token;
    Console::Subscriber subscriber;
};
using SubscriberList = std::vector<Entry>;

// The list is replaced, never changed in place: Write takes a snapshot under the mutex and
// calls the subscribers after releasing it. Logging therefore allocates nothing.
struct ConsoleState {
    std::mutex mutex;
    // Starts as an empty list rather than null, so Write and Subscribe can dereference it
    // unchecked.
    std::shared_ptr<const SubscriberList> subscribers = std::make_shared<const SubscriberList>();
    // Starts at 1 because 0 is what Subscribe returns for an empty function.
    int nextToken = 1;
    std::atomic<bool> standardError{true};
    std::atomic<LogKind> standardErrorLevel{LogKind::Info};
};

ConsoleState& State() {
    // Built on first use, so code running during static initialisation of other files can already
    // log.
    static ConsoleState state;
    return state;
}

std::string_view StandardErrorPrefix(LogKind kind) {
    switch (kind) {
        case LogKind::Warning:
            return "[warning] ";
        case LogKind::Error:
            return "[error] ";
        case LogKind::Info:
            break;
    }
    return "";
}

void WriteStandardError(LogKind kind, std::string_view text) {
    // A view need not end in a null character, so the format is given explicit lengths.
    const std::string_view prefix = StandardErrorPrefix(kind);
    // One call per line, so lines from two threads do not interleave.
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace

void WriteStandardErrorLine(std::string_view text) { WriteStandardError(LogKind::Info, text); }

void Console::Log(std::string_view text) { Write(LogKind::Info, text); }
void Console::LogWarning(std::string_view text) { Write(LogKind::Warning, text); }
void Console::LogError(std::string_view text) { Write(LogKind::Error, text); }

void Console::Write(LogKind kind, std::string_view text) {
    ConsoleState& state = State();
    // Relies on the enumerators rising in severity: at level Warning (1), Info (0) is held back
    // and Error (2) passes.
    if (state.standardError.load(std::memory_order_relaxed) &&
        kind >= state.standardErrorLevel.load(std::memory_order_relaxed)) {
        WriteStandardError(kind, text);
    }
    // Holding a reference keeps this list alive while others replace it; a subscriber removed
    // during the loop still gets this line.
    std::shared_ptr<const SubscriberList> snapshot;
    {
        std::lock_guard lock(state.mutex);
        snapshot = state.subscribers;
    }
    for (const Entry& entry : *snapshot) {
        entry.subscriber(kind, text);
    }
}

int Console::Subscribe(Subscriber subscriber) {
    if (!subscriber) {
        return 0;
    }
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<SubscriberList>(*state.subscribers);
    const int token = state.nextToken++;
    next->push_back({token, std::move(subscriber)});
    state.subscribers = std::move(next);
    return token;
}

void Console::Unsubscribe(int token) {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<SubscriberList>();
    next->reserve(state.subscribers->size());
    for (const Entry& entry : *state.subscribers) {
        // An unknown token, 0 included, matches no entry, so the new list equals the old.
        if (entry.token != token) {
            next->push_back(entry);
        }
    }
    state.subscribers = std::move(next);
}

void Console::SetStandardErrorEnabled(bool enabled) {
    // Relaxed order is enough, as no other data is published through this flag.
    State().standardError.store(enabled, std::memory_order_relaxed);
}

void Console::SetStandardErrorLevel(LogKind least) {
    State().standardErrorLevel.store(least, std::memory_order_relaxed);
}

LogKind Console::StandardErrorLevel() { return State().standardErrorLevel.load(std::memory_order_relaxed); }

bool Console::StandardErrorEnabled() { return State().standardError.load(std::memory_order_relaxed); }

std::string_view ToString(LogKind kind) {
    switch (kind) {
        case LogKind::Info:
            return "info";
        case LogKind::Warning:
            return "warning";
        case LogKind::Error:
            return "error";
    }
    return "info";
}

}  // namespace platform
