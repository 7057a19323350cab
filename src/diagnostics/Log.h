#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/LogContext.h"
#include "diagnostics/LogLevel.h"
#include "diagnostics/RecordText.h"
#include "platform/math/Clock.h"

namespace Quarnwell::DebugUtils {

// Told the message of every record, exactly as the caller passed it.
using LoggedLineCallback = std::function<void(std::string_view logLine)>;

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
class Log {
public:
    Log() = delete;

    // A stopwatch on the wall clock, so that records of different runs line up by time of day.
    class Timer {
    public:
        Timer();
        void Reset();
        // Now minus `start`, in milliseconds.
        double ElapsedMillis() const;

        // When the stopwatch was started or last reset, local wall-clock time.
        platform::LocalTime start;
    };

    // Name of the general debug build switch; nothing in the log depends on it.
    static constexpr std::string_view DebugDefine = "QRNW_DEBUG";
    // Name of the build switch that the log calls depend on.
    static constexpr std::string_view LogDefine = "QRNW_DEBUGUTILS_LOG";

    // Subscriber, or empty for none. Replace it only while no other thread logs.
    static LoggedLineCallback LoggedLine;
    // Origin of every record's "time": local wall-clock time of program start unless replaced.
    static platform::LocalTime startTime;

    // Tag list for assertion reports.
    static const std::vector<std::string> ASSERT_TAG;

    static void Trace(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                      std::source_location caller = std::source_location::current());
    static void Debug(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                      std::source_location caller = std::source_location::current());
    static void Warn(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                     std::source_location caller = std::source_location::current());
    static void Error(std::string_view message, const LogTags& tags = std::nullopt, LogContext context = {},
                      std::source_location caller = std::source_location::current());
    // Writes the exception's message (`what()`) at level Exception.
    static void Exception(const std::exception& e, const LogTags& tags = std::nullopt, LogContext context = {},
                          std::source_location caller = std::source_location::current());
    // A Debug record with the single tag "section" whose message is `name` as it is.
    static void SectionHeader(std::string_view name, LogContext context = {});
    // Calls `func` once and writes what it returns at level Debug; writes nothing when it returns
    // none, so expensive texts are built only when wanted.
    static void DebugLambda(const std::function<std::optional<std::string>()>& func,
                            const LogTags& tags = std::nullopt, LogContext context = {},
                            std::source_location caller = std::source_location::current());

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
    // `frames` were captured by the public operation, starting with its caller.
    static void Write(std::string_view message, LogLevel level, const LogTags& tags,
                      const std::source_location& caller, const std::vector<std::string>& frames);
    static void WriteTimer(std::string_view timerName, std::string_view eventName,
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
