/*
 * Passes named events to one process-wide sink and turns an event into a line of JSON. CustomEvent
 * calls the sink directly, so Send runs on the caller's thread before CustomEvent returns. The
 * formatter does not touch the sink.
 */
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

#include "platform/Console.h"

namespace platform {
namespace {

AnalyticsSink* g_sink = nullptr;  // see Analytics::SetSink

}  // namespace

void Analytics::CustomEvent(std::string name, std::vector<std::pair<std::string, AnalyticsValue>> values) {
    if (!g_sink) return;
    // Built outside the try block so that the handler can still use the event's name.
    AnalyticsEvent event{std::move(name), std::move(values)};
    try {
        g_sink->Send(event);
    } catch (const std::exception& error) {
        Console::LogError("Analytics: the event \"" + event.name + "\" was not sent: " + error.what());
    }
}

// Returning the previous sink lets a caller put it back later.
AnalyticsSink* Analytics::SetSink(AnalyticsSink* sink) { return std::exchange(g_sink, sink); }

std::string FormatAnalyticsJson(const AnalyticsEvent& event) {
    // The ordered type keeps insertion order, and starting from object() makes an event without
    // values print {} instead of null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& entry : event.values) {
        const std::string& key =
            entry.first;  // not a structured binding: clang 14 lambdas cannot capture one
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    values[key] =
                        std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
                } else {
                    // A repeated key overwrites the earlier value but keeps its first position.
                    values[key] = v;
                }
            },
            entry.second);
    }
    nlohmann::ordered_json line = {{"event", event.name}, {"values", std::move(values)}};
    // Replace bad UTF-8 rather than throw: a line is always written.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
