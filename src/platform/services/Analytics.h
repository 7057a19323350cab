#pragma once

// Analytics: custom events with a name and named values ("app_reset_btn" with "secret_id"
// and "time_elapsed" when the player restarts).
//
// The contract:
//   - Analytics::CustomEvent hands the event to the current sink at once, values in the order
//     given. Without a sink the event is dropped: analytics never stops the game.
//   - A sink must not throw; an exception from one is written to the console as an error.
//   - The desktop's sink (backends/services/DesktopAnalytics.h) appends one JSON line per
//     event to a file in the game's cache folder and echoes it to the console; tests install
//     a RecordingAnalyticsSink. FormatAnalyticsJson gives the line every sink writes.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<int32_t, float, bool, std::string>;

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> values;  // in the order given
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// Keeps every event it receives, for tests.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

class Analytics {
public:
    static void CustomEvent(std::string name,
                            std::vector<std::pair<std::string, AnalyticsValue>> values = {});
    // Installs `sink` (nullptr: none); the caller keeps it alive while installed. Returns the
    // one installed before.
    static AnalyticsSink* SetSink(AnalyticsSink* sink);
};

// One line of JSON, no line break: {"event":"app_reset_btn","values":{"secret_id":13,...}}.
// Texts are escaped as JSON requires; floats keep their shortest exact form; a float that is
// not finite becomes null.
std::string FormatAnalyticsJson(const AnalyticsEvent& event);

}  // namespace platform
