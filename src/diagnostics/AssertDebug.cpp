/*
 * Implements the debug checks, whose results say whether a failure belongs at this call. The
 * thread checks compare the calling thread with the id stored by Initialize, and stay quiet before
 * that or while their kind is suppressed. Suppression is a stack per thread, so a push on one
 * thread does not silence another. AssertTimeout instead keeps its start times in one table shared
 * by all threads under a lock.
 */
#include "diagnostics/AssertDebug.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "diagnostics/LocalNow.h"
#include "diagnostics/ThreadId.h"

namespace Quarnwell::DebugUtils {

namespace {

// The watched operations of AssertTimeout, made on first use. Guarded, although meant for the
// main thread, so that a stray worker-thread call cannot corrupt the map.
struct TimeoutState {
    std::mutex lock;
    // Entries are never removed; colliding keys share one entry.
    std::unordered_map<int32_t, AssertDebug::Tuple> timeoutTable;
};

TimeoutState& Timeouts() {
    static TimeoutState state;
    return state;
}

// Low 32 bits of a hash; the key sums two of them with wrap-around, in unsigned arithmetic.
uint32_t Hash32(std::size_t hash) { return static_cast<uint32_t>(hash); }

// Without the initialized test, the id would still be 0 and the comparison would mean nothing.
bool IsSuppressedOrUninitialised(AssertDebug::Error error, bool initialized) {
    return !initialized || AssertDebug::isErrorSuppressed(error);
}

}  // namespace

std::string_view ErrorName(AssertDebug::Error error) {
    switch (error) {
        case AssertDebug::Error::Error_AssertMainThread:
            return "Error_AssertMainThread";
        case AssertDebug::Error::Error_AssertWorkerThread:
            return "Error_AssertWorkerThread";
        case AssertDebug::Error::Error_AssertTimeCritical:
            return "Error_AssertTimeCritical";
        case AssertDebug::Error::Error_AssertNotTimeCritical:
            return "Error_AssertNotTimeCritical";
    }
    // Reached only by a value cast into the enum that matches no enumerator.
    return "Error_Unknown";
}

void AssertDebug::Initialize() {
    if (isInitialized.load()) {
        return;
    }
    // The id first: a thread that sees the flag also sees the id.
    mainThreadId.store(CurrentThreadId());
    isInitialized.store(true);
}

void AssertDebug::suppressErrorPush(const std::vector<Error>& errors) {
    std::vector<Error> level = errors;
    if (!_suppressedErrorStack.empty()) {
        const std::vector<Error>& enclosing = _suppressedErrorStack.back();
        // Copying the enclosing kinds in lets isErrorSuppressed look at the top level alone.
        // Pushing {WorkerThread} inside {MainThread} stores both, and the pop uncovers
        // {MainThread} unchanged.
        level.insert(level.end(), enclosing.begin(), enclosing.end());
    }
    _suppressedErrorStack.push_back(std::move(level));
}

void AssertDebug::suppressErrorPop() {
    if (!_suppressedErrorStack.empty()) {
        _suppressedErrorStack.pop_back();
    }
}

std::optional<std::string> AssertDebug::AssertNoSuppresedErrors() {
    if (_suppressedErrorStack.empty()) {
        return std::nullopt;
    }
    std::string text = "There are suppressed errors: ";
    // The top level already holds the enclosing kinds, so it is the whole list; a kind pushed
    // again while suppressed is named twice.
    for (const Error error : _suppressedErrorStack.back()) {
        text.append(ErrorName(error)).append(", ");
    }
    return text;
}

bool AssertDebug::isErrorSuppressed(Error error) {
    if (_suppressedErrorStack.empty()) {
        return false;
    }
    const std::vector<Error>& top = _suppressedErrorStack.back();
    return std::find(top.begin(), top.end(), error) != top.end();
}

bool AssertDebug::AssertNotNullOrEmpty(const std::optional<std::string>& str, std::string_view) {
    return !str.has_value() || str->empty();
}

bool AssertDebug::AssertTimeout(const void* thisPointer, std::string_view uniqueID, float timeout,
                                std::string_view, bool failOnEachCall) {
    if (thisPointer == nullptr) {
        throw std::invalid_argument("AssertTimeout: thisPointer must not be null");
    }
    const uint32_t sum =
        Hash32(std::hash<const void*>{}(thisPointer)) + Hash32(std::hash<std::string_view>{}(uniqueID));
    const auto key = static_cast<int32_t>(sum);
    const platform::LocalTime now = LocalNow();

    TimeoutState& state = Timeouts();
    const std::lock_guard lock(state.lock);
    // try_emplace leaves an existing entry alone, so `now` becomes the start time only on the
    // key's first call. That call returns false whatever the timeout.
    const auto [entry, added] = state.timeoutTable.try_emplace(key, Tuple{now, false});
    if (added) {
        return false;
    }
    Tuple& watched = entry->second;
    // Counting in double seconds keeps fractions, so a timeout of 0.5 is not cut to 0.
    const auto deadline = watched.startTime + std::chrono::duration<double>(static_cast<double>(timeout));
    // With a timeout of 2 and a first call at 10 s, a call at exactly 12 s passes and one at 12.5
    // s fails. A call at 13 s then fails again only with failOnEachCall.
    if (now > deadline && (!watched.alreadyTriggered || failOnEachCall)) {
        watched.alreadyTriggered = true;
        return true;
    }
    return false;
}

bool AssertDebug::AssertMainThread(std::optional<std::string_view>) {
    if (IsSuppressedOrUninitialised(Error::Error_AssertMainThread, isInitialized.load())) {
        return false;
    }
    // Both sides must come from CurrentThreadId, as Initialize stored its result.
    return CurrentThreadId() != mainThreadId.load();
}

bool AssertDebug::AssertWorkerThread(std::optional<std::string_view>) {
    if (IsSuppressedOrUninitialised(Error::Error_AssertWorkerThread, isInitialized.load())) {
        return false;
    }
    return CurrentThreadId() == mainThreadId.load();
}

void AssertDebug::AssertLambda(const std::function<void()>& action) { action(); }

bool AssertDebug::AssertNormalized(const platform::Vector3& a, std::string_view) {
    const double x = a.x;
    const double y = a.y;
    const double z = a.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // The margin absorbs rounding: (0.6, 0.8, 0) has a length of about 1 and passes, while (1, 1,
    // 0) has about 1.414 and fails.
    return length < 0.99999 || length > 1.00001;
}

}  // namespace Quarnwell::DebugUtils
