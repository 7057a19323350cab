#include "diagnostics/Log.h"

#include <charconv>
#include <iostream>
#include <mutex>
#include <unordered_map>

#include "diagnostics/CallerTag.h"
#include "diagnostics/LocalNow.h"
#include "diagnostics/StackCapture.h"
#include "diagnostics/ThreadId.h"

namespace Quarnwell::DebugUtils {

namespace {

// The log's shared state, made on first use so that logging from another file's static
// initialiser still finds it.
struct LogState {
    LogState() { strb.reserve(512); }

    // The one buffer every record is assembled in; guarded by lockObject.
    std::string strb;
    // Serialises records; re-entrant so that a subscriber may log.
    std::recursive_mutex lockObject;
    // Named stopwatches by exact name; never removed.
    std::unordered_map<std::string, Log::Timer> timers;
};

LogState& State()
{
    static LogState state;
    return state;
}

// The public operations capture the stack themselves so that the first frame is their caller.
constexpr std::size_t SkipPublicOperation = 1;

Log::Timer& TimerNamed(std::string_view timerName)
{
    auto& timers = State().timers;
    auto found = timers.find(std::string(timerName));
    if (found == timers.end()) {
        found = timers.emplace(std::string(timerName), Log::Timer()).first;
    }
    return found->second;
}

}  // namespace

LoggedLineCallback Log::LoggedLine;
platform::LocalTime Log::startTime = LocalNow();
const std::vector<std::string> Log::ASSERT_TAG{"assert"};
const std::vector<std::string> Log::NO_TAG;

Log::Timer::Timer() : start(LocalNow()) {}

void Log::Timer::Reset()
{
    start = LocalNow();
}

double Log::Timer::ElapsedMillis() const
{
    return std::chrono::duration<double, std::milli>(LocalNow() - start).count();
}

[[gnu::noinline]] void Log::Trace(std::string_view message, const LogTags& tags, LogContext,
                                  std::source_location caller)
{
    Write(message, LogLevel::Trace, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Debug(std::string_view message, const LogTags& tags, LogContext,
                                  std::source_location caller)
{
    Write(message, LogLevel::Debug, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Warn(std::string_view message, const LogTags& tags, LogContext,
                                 std::source_location caller)
{
    Write(message, LogLevel::Warn, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Error(std::string_view message, const LogTags& tags, LogContext,
                                  std::source_location caller)
{
    Write(message, LogLevel::Error, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::Exception(const std::exception& e, const LogTags& tags, LogContext,
                                      std::source_location caller)
{
    Write(e.what(), LogLevel::Exception, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::SectionHeader(std::string_view name, LogContext)
{
    static const LogTags sectionTags{{std::string(TAG_SECTION)}};
    Write(name, LogLevel::Debug, sectionTags, std::source_location::current(),
          CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::DebugLambda(const std::function<std::optional<std::string>()>& func,
                                        const LogTags& tags, LogContext, std::source_location caller)
{
    const std::optional<std::string> message = func();
    if (!message) {
        return;
    }
    Write(*message, LogLevel::Debug, tags, caller, CaptureStackFrames(SkipPublicOperation));
}

[[gnu::noinline]] void Log::HitTimer(std::string_view timerName, std::string_view eventName)
{
    WriteTimer(timerName, eventName, CaptureStackFrames(SkipPublicOperation));
}

void Log::ResetTimer(std::string_view timerName)
{
    const std::lock_guard lock(State().lockObject);
    TimerNamed(timerName).Reset();
}

[[gnu::noinline]] void Log::HitTimer(std::string_view eventName)
{
    WriteTimer(TIMER_DEFAULT_NAME, eventName, CaptureStackFrames(SkipPublicOperation));
}

void Log::ResetTimer()
{
    ResetTimer(TIMER_DEFAULT_NAME);
}

void Log::WriteTimer(std::string_view timerName, std::string_view eventName,
                     const std::vector<std::string>& frames)
{
    double elapsed = 0.0;
    {
        // The map is shared; the lock keeps a hit from another thread from corrupting it.
        const std::lock_guard lock(State().lockObject);
        elapsed = TimerNamed(timerName).ElapsedMillis();
    }
    char number[32];
    const auto printed = std::to_chars(number, number + sizeof(number), elapsed);
    std::string message;
    Append(message, {"[", std::string_view(number, printed.ptr), "ms] ", timerName, ": ", eventName});
    const std::string name(timerName);
    const LogTags tags{{"timer", "timer-" + name}};
    Write(message, LogLevel::Debug, tags, std::source_location::current(), frames);
}

void Log::Write(std::string_view message, LogLevel level, const LogTags& tags,
                const std::source_location& caller, const std::vector<std::string>& frames)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(LocalNow() - startTime);
    std::optional<std::vector<std::string>> defaultTags;
    if (!tags) {
        defaultTags.emplace(1, CallerTag(caller));
    }
    LogState& state = State();
    const std::lock_guard lock(state.lockObject);
    state.strb.clear();
    AppendRecord(state.strb, {level, message, elapsed, tags ? &*tags : &*defaultTags, &frames,
                              CurrentThreadId()});
    std::cout.write(state.strb.data(), static_cast<std::streamsize>(state.strb.size()));
    std::cout.put('\n');
    std::cout.flush();
    // A copy, so that a subscriber may replace itself while it runs.
    if (LoggedLine) {
        const LoggedLineCallback subscriber = LoggedLine;
        subscriber(message);
    }
}

}  // namespace Quarnwell::DebugUtils
