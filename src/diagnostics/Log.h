#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/LocalNow.h"
#include "diagnostics/LogContext.h"
#include "diagnostics/LogLevel.h"
#include "diagnostics/RecordText.h"
#include "platform/compat/SourceLocation.h"
#include "platform/math/Clock.h"

namespace Quarnwell::DebugUtils {

// Told the message of every record, exactly as the caller passed it.
using LoggedLineCallback = std::function<void(std::string_view logLine)>;

// The subscriber slot of the log: holds one LoggedLineCallback or none. Any thread may
// replace it at any time; a record already under way tells the subscriber it started with.
class LoggedLineSlot {
public:
    constexpr LoggedLineSlot() = default;
    LoggedLineSlot(const LoggedLineSlot&) = delete;
    LoggedLineSlot& operator=(const LoggedLineSlot&) = delete;

    // An empty callback means none.
    LoggedLineSlot& operator=(LoggedLineCallback callback);
    LoggedLineSlot& operator=(std::nullptr_t);
    explicit operator bool() const;
    // The subscriber at this moment (null for none), kept alive for as long as it is held.
    std::shared_ptr<const LoggedLineCallback> Get() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const LoggedLineCallback> callback_;
};

// The log's start time: taken from the engine's clock when the log is first used (read,
// written to or logged through), unless a caller set it before. Any thread may read or
// replace it at any time.
class LogStartTime {
public:
    constexpr LogStartTime() = default;
    LogStartTime(const LogStartTime&) = delete;
    LogStartTime& operator=(const LogStartTime&) = delete;

    LogStartTime& operator=(platform::LocalTime time);
    // The start time, taken now if nothing has taken or set it yet.
    platform::LocalTime Get() const;
    operator platform::LocalTime() const { return Get(); }

private:
    // Milliseconds since the local epoch; NotTaken until first use.
    static constexpr int64_t NotTaken = std::numeric_limits<int64_t>::min();
    mutable std::atomic<int64_t> millis_{NotTaken};
};

// A list of tags, or none: none gives the record one tag named after the calling class,
// an empty list gives no tag. Note that `{}` is none; write `std::vector<std::string>{}` for
// an empty list.
using LogTags = std::optional<std::vector<std::string>>;

// The process-wide structured log. Every call writes one self-contained record to standard
// output (see RecordText.h for the layout) and tells the subscriber `LoggedLine`.
//
// Call it through the QRNW_LOG_... macros below: they vanish, arguments and all, from every
// source file built without QRNW_DEBUGUTILS_LOG.
//
// Any thread may log; records never interleave. A subscriber may log again from its callback
// on the same thread (the lock is re-entrant); that nested record follows the complete outer one.
//
// A record that standard output does not take makes the call throw std::ios_base::failure;
// the next record tries again. Writing never raises SIGPIPE, so a closed pipe does not end
// the game (see StandardOutput.h).
class Log {
public:
    Log() = delete;

    // A stopwatch on the wall clock, so that records of different runs line up by time of day.
    class Timer {
    public:
        Timer();
        void Reset();
        // Now minus `start`, in milliseconds, fractions kept.
        double ElapsedMillis() const;

        // When the stopwatch was started or last reset, local wall-clock time to the
        // nanosecond where the clock has it.
        PreciseLocalTime start;
    };

    // Name of the general debug build switch; nothing in the log depends on it.
    static constexpr std::string_view DebugDefine = "QRNW_DEBUG";
    // Name of the build switch that the log calls depend on.
    static constexpr std::string_view LogDefine = "QRNW_DEBUGUTILS_LOG";

    // Subscriber, or none; told the message of every record written. Any thread may replace it.
    static LoggedLineSlot LoggedLine;
    // Origin of every record's "time": local wall-clock time of the log's first use unless
    // replaced. Any thread may replace it.
    static LogStartTime startTime;

    // Tag list for assertion reports.
    static const std::vector<std::string> ASSERT_TAG;

    static void Trace(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                      platform::SourceLocation caller = platform::SourceLocation::current());
    static void Debug(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                      platform::SourceLocation caller = platform::SourceLocation::current());
    static void Warn(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                     platform::SourceLocation caller = platform::SourceLocation::current());
    static void Error(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                      platform::SourceLocation caller = platform::SourceLocation::current());
    // Writes the exception's message (`what()`) at level Exception.
    static void Exception(const std::exception& e, const LogTags& tags = std::nullopt,
                          LogContext context = {},
                          platform::SourceLocation caller = platform::SourceLocation::current());
    // A Debug record with the single tag "section" whose message is `name` as it is.
    static void SectionHeader(std::string_view name, LogContext context = {});
    // Calls `func` once and writes what it returns at level Debug; writes nothing when it returns
    // none, so expensive texts are built only when wanted.
    static void DebugLambda(const std::function<std::optional<std::string>()>& func,
                            const LogTags& tags = std::nullopt, LogContext context = {},
                            platform::SourceLocation caller = platform::SourceLocation::current());

    // Writes "[<elapsed>ms] <timerName>: <eventName>" with the tags "timer" and "timer-<timerName>".
    // The named timer starts at its first use (hit or reset) and only ResetTimer restarts it.
    static void HitTimer(std::string_view timerName, std::string_view eventName);
    // Restarts the named timer, creating it if needed; writes nothing.
    static void ResetTimer(std::string_view timerName);
    // The same on the timer named "default".
    static void HitTimer(std::string_view eventName);
    static void ResetTimer();

private:
    static constexpr std::string_view MARKER_START = RecordStartMarker;
    static constexpr std::string_view MARKER_END = RecordEndMarker;
    static constexpr std::string_view TAG_SECTION = "section";
    static constexpr std::string_view TIMER_DEFAULT_NAME = "default";
    static const std::vector<std::string> NO_TAG;

    // Assembles the record in the shared buffer under the lock, writes it, tells the subscriber.
    // `frames` were captured by the public operation, starting with its caller. A record that
    // standard output does not take is an std::ios_base::failure (after the lock is released),
    // and the subscriber is not told of it; the next record tries again.
    static void Write(std::string_view message, LogLevel level, const LogTags& tags,
                      const platform::SourceLocation& caller, const std::vector<std::string>& frames);
    // The named timer's elapsed milliseconds, creating the timer if needed.
    static double TimerElapsed(std::string_view timerName);
    static void WriteTimer(std::string_view timerName, std::string_view eventName, double elapsedMillis,
                           const std::vector<std::string>& frames);

    // Unused so far: hand a message to the engine's console instead of standard output.
    static void ForwardInfo(std::string_view message, LogContext context);
    static void ForwardWarning(std::string_view message, LogContext context);
    static void ForwardError(std::string_view message, LogContext context);
};

}  // namespace Quarnwell::DebugUtils

#ifdef QRNW_DEBUGUTILS_LOG
#define QRNW_LOG_TRACE(...) ::Quarnwell::DebugUtils::Log::Trace(__VA_ARGS__)
#define QRNW_LOG_DEBUG(...) ::Quarnwell::DebugUtils::Log::Debug(__VA_ARGS__)
#define QRNW_LOG_WARN(...) ::Quarnwell::DebugUtils::Log::Warn(__VA_ARGS__)
#define QRNW_LOG_ERROR(...) ::Quarnwell::DebugUtils::Log::Error(__VA_ARGS__)
#define QRNW_LOG_EXCEPTION(...) ::Quarnwell::DebugUtils::Log::Exception(__VA_ARGS__)
#define QRNW_LOG_SECTION_HEADER(...) ::Quarnwell::DebugUtils::Log::SectionHeader(__VA_ARGS__)
#define QRNW_LOG_DEBUG_LAMBDA(...) ::Quarnwell::DebugUtils::Log::DebugLambda(__VA_ARGS__)
#define QRNW_LOG_HIT_TIMER(...) ::Quarnwell::DebugUtils::Log::HitTimer(__VA_ARGS__)
#define QRNW_LOG_RESET_TIMER(...) ::Quarnwell::DebugUtils::Log::ResetTimer(__VA_ARGS__)
#else
#define QRNW_LOG_TRACE(...) ((void)0)
#define QRNW_LOG_DEBUG(...) ((void)0)
#define QRNW_LOG_WARN(...) ((void)0)
#define QRNW_LOG_ERROR(...) ((void)0)
#define QRNW_LOG_EXCEPTION(...) ((void)0)
#define QRNW_LOG_SECTION_HEADER(...) ((void)0)
#define QRNW_LOG_DEBUG_LAMBDA(...) ((void)0)
#define QRNW_LOG_HIT_TIMER(...) ((void)0)
#define QRNW_LOG_RESET_TIMER(...) ((void)0)
#endif
