#include "diagnostics/Log.h"

#include <ios>
#include <mutex>
#include <unordered_map>

#include "diagnostics/CallerTag.h"
#include "diagnostics/LocalNow.h"
#include "diagnostics/StackCapture.h"
#include "diagnostics/StandardOutput.h"
#include "diagnostics/ThreadId.h"

namespace Quarnwell::DebugUtils {

namespace {

// The log's shared state, made on first use so that logging from another file's static
// initialiser still finds it.
struct LogState {
    LogState() {
        strb.reserve(512);
        // The log's clock starts with its first use.
        Log::startTime.Get();
    }

    // The one buffer every record is assembled in; guarded by lockObject.
    std::string strb;
    // Serialises records; re-entrant so that a subscriber may log.
    std::recursive_mutex lockObject;
    // Named stopwatches by exact name; never removed.
    std::unordered_map<std::string, Log::Timer> timers;
};

LogState& State() {
    static LogState state;
    return state;
}

// The public operations capture the stack themselves so that the first frame is their caller.
constexpr std::size_t SkipPublicOperation = 1;

Log::Timer& TimerNamed(std::string_view timerName) {
    auto& timers = State().timers;
    auto found = timers.find(std::string(timerName));
    if (found == timers.end()) {
        found = timers.emplace(std::string(timerName), Log::Timer()).first;
    }
    return found->second;
}

}  // namespace

LoggedLineSlot& LoggedLineSlot::operator=(LoggedLineCallback callback) {
    State();
    auto replacement = callback ? std::make_shared<const LoggedLineCallback>(std::move(callback)) : nullptr;
    const std::lock_guard lock(mutex_);
    // The old subscriber is let go outside the lock: its captures may log or replace it.
    callback_.swap(replacement);
    return *this;
}

LoggedLineSlot& LoggedLineSlot::operator=(std::nullptr_t) { return *this = LoggedLineCallback(); }

LoggedLineSlot::operator bool() const {
    const std::lock_guard lock(mutex_);
    return callback_ != nullptr;
}

std::shared_ptr<const LoggedLineCallback> LoggedLineSlot::Get() const {
    const std::lock_guard lock(mutex_);
    return callback_;
}

LogStartTime& LogStartTime::operator=(platform::LocalTime time) {
    // The one value that means "not taken yet" is moved by a millisecond.
    const int64_t millis = time.time_since_epoch().count();
    millis_.store(millis == NotTaken ? NotTaken + 1 : millis);
    return *this;
}

platform::LocalTime LogStartTime::Get() const {
    int64_t millis = millis_.load();
    if (millis == NotTaken) {
        const int64_t now = LocalNow().time_since_epoch().count();
        // Whoever comes first fixes it; a later reader sees the same value.
        millis = millis_.compare_exchange_strong(millis, now) ? now : millis;
    }
    return platform::LocalTime{std::chrono::milliseconds{millis}};
}

LoggedLineSlot Log::LoggedLine;
LogStartTime Log::startTime;
const std::vector<std::string> Log::ASSERT_TAG{"assert"};
const std::vector<std::string> Log::NO_TAG;

Log::Timer::Timer() : start(PreciseLocalNow()) {}

void Log::Timer::Reset() { start = PreciseLocalNow(); }

double Log::Timer::ElapsedMillis() const {
    return std::chrono::duration<double, std::milli>(PreciseLocalNow() - start).count();
}

[[gnu::noinline]] void Log::Trace(std::string_view message, const LogTags& tags, LogContext,
                                  platform::SourceLocation caller) {
    Write(message, LogLevel::Trace, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Debug(std::string_view message, const LogTags& tags, LogContext,
                                  platform::SourceLocation caller) {
    Write(message, LogLevel::Debug, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Warn(std::string_view message, const LogTags& tags, LogContext,
                                 platform::SourceLocation caller) {
    Write(message, LogLevel::Warn, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Error(std::string_view message, const LogTags& tags, LogContext,
                                  platform::SourceLocation caller) {
    Write(message, LogLevel::Error, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Exception(const std::exception& e, const LogTags& tags, LogContext,
                                      platform::SourceLocation caller) {
    Write(e.what(), LogLevel::Exception, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::SectionHeader(std::string_view name, LogContext) {
    static const LogTags sectionTags{{std::string(TAG_SECTION)}};
    Write(name, LogLevel::Debug, sectionTags, platform::SourceLocation::current(),
          CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::DebugLambda(const std::function<std::optional<std::string>()>& func,
                                        const LogTags& tags, LogContext, platform::SourceLocation caller) {
    const std::optional<std::string> message = func();
    if (!message) {
        return;
    }
    Write(*message, LogLevel::Debug, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

// The timer is read before the stack is captured: the first capture in a program reads the
// symbol table, which takes long enough to show in the elapsed time.
[[gnu::noinline]] void Log::HitTimer(std::string_view timerName, std::string_view eventName) {
    const double elapsed = TimerElapsed(timerName);
    WriteTimer(timerName, eventName, elapsed, CaptureStackFrames(SkipPublicOperation));
}

void Log::ResetTimer(std::string_view timerName) {
    const std::lock_guard lock(State().lockObject);
    TimerNamed(timerName).Reset();
}

[[gnu::noinline]] void Log::HitTimer(std::string_view eventName) {
    const double elapsed = TimerElapsed(TIMER_DEFAULT_NAME);
    WriteTimer(TIMER_DEFAULT_NAME, eventName, elapsed, CaptureStackFrames(SkipPublicOperation));
}

void Log::ResetTimer() { ResetTimer(TIMER_DEFAULT_NAME); }

double Log::TimerElapsed(std::string_view timerName) {
    // The map is shared; the lock keeps a hit from another thread from corrupting it.
    const std::lock_guard lock(State().lockObject);
    return TimerNamed(timerName).ElapsedMillis();
}

void Log::WriteTimer(std::string_view timerName, std::string_view eventName, double elapsedMillis,
                     const std::vector<std::string>& frames) {
    std::string message;
    AppendTimerMessage(message, elapsedMillis, timerName, eventName);
    const std::string name(timerName);
    const LogTags tags{{"timer", "timer-" + name}};
    Write(message, LogLevel::Debug, tags, platform::SourceLocation::current(), frames);
}

void Log::Write(std::string_view message, LogLevel level, const LogTags& tags,
                const platform::SourceLocation& caller, const std::vector<std::string>& frames) {
    LogState& state = State();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(LocalNow() - startTime.Get());
    std::optional<std::vector<std::string>> defaultTags;
    if (!tags) {
        defaultTags.emplace(1, CallerTag(caller));
    }
    // Outlives the lock, so that a subscriber replaced meanwhile is let go outside it.
    std::shared_ptr<const LoggedLineCallback> subscriber;
    {
        const std::lock_guard lock(state.lockObject);
        state.strb.clear();
        AppendRecord(state.strb,
                     {level, message, elapsed, tags ? &*tags : &*defaultTags, &frames, CurrentThreadId()});
        if (const std::error_code failed = WriteToStandardOutput(state.strb)) {
            throw std::ios_base::failure("the log could not write a record to standard output", failed);
        }
        // Held for the call, so that a subscriber may replace itself while it runs.
        subscriber = LoggedLine.Get();
        if (subscriber) {
            (*subscriber)(message);
        }
    }
}

}  // namespace Quarnwell::DebugUtils
