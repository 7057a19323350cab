#pragma once
// The desktop's analytics sink: one JSON line per event (platform::FormatAnalyticsJson)
// appended to "analytics.jsonl" in the game's cache folder, and the same line echoed to the
// console as "Analytics: <line>".
//
// Can: append to a private file (0600) made when missing, never through a symlink and never
// into anything but a regular file; each line goes out in one write, so lines of two
// running games never interleave. Cannot: send events anywhere off the device.

#include <filesystem>
#include <string>

#include "platform/services/Analytics.h"

namespace backends {

class DesktopAnalytics final : public platform::AnalyticsSink {
public:
    // Appends to `file`; by default "analytics.jsonl" in the cache folder (platform/io/Files.h).
    DesktopAnalytics() = default;
    explicit DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

    // Writes the line; a failure to write is a console warning, never an exception.
    void Send(const platform::AnalyticsEvent& event) override;

    // Appends `line` and a line break to `file`. false and `error` filled on failure.
    static bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error);

private:
    std::filesystem::path file_;  // empty: resolved in the cache folder at the first event
};

}  // namespace backends
