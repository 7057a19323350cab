#pragma once

// What the log tests share: standard output caught in a string, the engine clock held still,
// and a reader that cuts the caught output into records and fields.

#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/Log.h"
#include "platform/math/Clock.h"

namespace diagnostics_test {

// Catches std::cout, installs a fixed clock with the log's start time at its "now", and
// clears the subscriber; everything is put back on destruction.
class LogCapture {
public:
    LogCapture() : previous_(std::cout.rdbuf(caught_.rdbuf())) {
        platform::SetClock(&clock);
        Quarnwell::DebugUtils::Log::startTime = clock.Now();
        Quarnwell::DebugUtils::Log::LoggedLine = nullptr;
    }
    ~LogCapture() {
        Quarnwell::DebugUtils::Log::LoggedLine = nullptr;
        platform::SetClock(nullptr);
        std::cout.rdbuf(previous_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Output() const { return caught_.str(); }

    // Stands still on 1 March 2024 until the test moves it.
    platform::FixedClock clock{platform::MakeLocalTime(2024, 3, 1)};

private:
    std::ostringstream caught_;
    std::streambuf* previous_;
};

// The records of the caught output, each from "[QuarnLog]" to "[/QuarnLog]\n" inclusive.
// Fails the test when the output holds anything else (text between records, a record not
// followed by its empty line).
std::vector<std::string> SplitRecords(std::string_view output);

// The lines of a record, without their line feeds.
std::vector<std::string> Lines(std::string_view record);

// The value of a one-line field (`"name": "value",`), or none when the record has no such line.
std::optional<std::string> Field(std::string_view record, std::string_view name);

// The text between the brackets of the tags line, e.g. `"timer","timer-load"`.
std::optional<std::string> TagsText(std::string_view record);

// The frame descriptions of the stack trace, without quotes and commas.
std::vector<std::string> Frames(std::string_view record);

}  // namespace diagnostics_test
