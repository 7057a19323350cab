#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/LogLevel.h"

namespace Quarnwell::DebugUtils {

// The lines that open and close every record, so that a reader can cut records out of the
// process output.
inline constexpr std::string_view RecordStartMarker = "[QuarnLog]";
inline constexpr std::string_view RecordEndMarker = "[/QuarnLog]";

// Everything one log record shows, gathered before the record is assembled.
struct RecordFields {
    // Severity, written by its name.
    LogLevel level = LogLevel::Debug;
    // The caller's message, not yet escaped.
    std::string_view message;
    // Time since the log's start time; whole days are not shown.
    std::chrono::milliseconds elapsed{0};
    // Tags, escaped like the message when written.
    const std::vector<std::string>* tags = nullptr;
    // Stack frame descriptions, innermost first.
    const std::vector<std::string>* frames = nullptr;
    // Numeric id of the writing thread.
    int32_t threadId = 0;
};

// Appends each piece in order; returns the builder so that calls can be chained.
std::string& Append(std::string& strb, std::initializer_list<std::string_view> args);
// The same, then a line feed.
std::string& AppendLine(std::string& strb, std::initializer_list<std::string_view> args);

// A message or tag made safe for its one line in the record: CR LF, then lone CR, then LF
// become "<br>", a tab becomes a space and '"' becomes '\"'; every other control character
// (below 0x20, and DEL) is written as "\u00XX" with two lower-case hex digits. Backslashes
// stay as they are.
std::string EscapeString(std::string_view input);
void AppendEscaped(std::string& strb, std::string_view input);

// "[<elapsed>ms] <timerName>: <eventName>", the milliseconds in the shortest text that reads
// back as the same double ("0.25", "1500").
void AppendTimerMessage(std::string& strb, double elapsedMillis, std::string_view timerName,
                        std::string_view eventName);

// "HH:MM:SS.mmm" of a span, hours without whole days; a negative span gets one leading '-'.
void AppendElapsed(std::string& strb, std::chrono::milliseconds elapsed);

// Appends the whole record, start marker to end marker, each line ended by '\n' (tabs as shown;
// frame lines but the last end with ','):
//   [QuarnLog]
//   {
//   	"logLevel": "Debug",
//   	"message": "escaped message",
//   	"time": "HH:MM:SS.mmm",
//   	"tags": ["tag","tag"],
//   	"stackTrace": [
//   		"frame",
//   		"frame"
//   	],
//   	"thread": "12345"
//   }
//   [/QuarnLog]
void AppendRecord(std::string& strb, const RecordFields& fields);

}  // namespace Quarnwell::DebugUtils
