// utils_outside: the utility library used from another project, through its installed
// CMake package (see CMakeLists.txt beside this file: find_package(QuarnwellUtils)).
//
// Shows
//   - a smoothing filter (Filter::ExponentialDecay) stepped once per sample;
//   - an edge trigger (BoolTriggerTrue) that reports the moment a condition becomes true;
//   - the on-screen number formatting of StringUtils (padded numbers, fixed point, percentages).
//
// The story: a soil-moisture sensor in the plant pot, read ten times a second. At 0.5 s a
// splash makes one reading jump; at 1.0 s the pot is really watered. A trigger on the raw
// reading fires twice (once falsely, for the splash); the same trigger on the smoothed reading
// fires once, a moment after the watering.
//
// Run: utils_outside   (no arguments; exit status 0 when the smoothed trigger fired once)

#include <cstdio>
#include <string>

#include "utils/StringUtils.h"
#include "utils/filter/ExponentialDecay.h"
#include "utils/trigger/BoolTriggerTrue.h"

namespace {

using Quarnwell::Utils::StringUtils;

constexpr int kSamples = 21;         // two seconds of readings
constexpr int kSampleMillis = 100;   // milliseconds between readings
constexpr float kSampleStep = 0.1f;  // the same in seconds, for the filter
constexpr float kSmoothing = 0.4f;   // seconds: the filter's time constant
constexpr float kMoistAbove = 0.5f;  // share of full moisture that counts as "watered"

// The sensor: dry soil, a splash at sample 5, watered from sample 10, a little jitter always.
float ReadSensor(int sample) {
    const float jitter = (sample % 2 == 0) ? 0.02f : -0.02f;
    if (sample == 5) return 0.90f;
    return (sample >= 10 ? 0.85f : 0.25f) + jitter;
}

}  // namespace

int main() {
    // ---- Init ----------------------------------------------------------------------------
    Quarnwell::Utils::Filter::ExponentialDecay smoothed;
    smoothed.Reset(ReadSensor(0));  // start from the first reading, not from zero
    vx42::Utils::Filter::Trigger::BoolTriggerTrue rawMoist(false);
    vx42::Utils::Filter::Trigger::BoolTriggerTrue smoothedMoist(false);
    int rawEvents = 0;
    int smoothedEvents = 0;
    std::string line;  // reused for every line: the appending operations write in place

    for (int sample = 0; sample < kSamples; ++sample) {
        // ---- Update ----------------------------------------------------------------------
        const float raw = ReadSensor(sample);
        const float value = smoothed.Hit(raw, kSmoothing, kSampleStep);
        const bool rawFired = rawMoist.Trigger(raw > kMoistAbove);
        const bool smoothedFired = smoothedMoist.Trigger(value > kMoistAbove);
        rawEvents += rawFired;
        smoothedEvents += smoothedFired;

        // ---- Draw ------------------------------------------------------------------------
        line = "t=";
        StringUtils::AppendPositivePadded(line, sample * kSampleMillis, 4);
        line += " ms  raw ";
        StringUtils::ToFixed(raw, line, 2);
        line += "  smoothed " + StringUtils::ToPrettyPercent(value);
        if (rawFired) line += "  raw trigger fired";
        if (smoothedFired) line += "  smoothed trigger fired: watered";
        std::printf("%s\n", line.c_str());
    }

    // ---- Shutdown ------------------------------------------------------------------------
    std::printf("raw trigger fired %d times, smoothed trigger %d %s\n", rawEvents, smoothedEvents,
                smoothedEvents == 1 ? "time" : "times");
    return smoothedEvents == 1 ? 0 : 1;
}
