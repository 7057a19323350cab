#pragma once
// The season report: one picture of an autoplayed run. On the left, over the run's game time,
// a plot each of the timeline's progress, the health each growth step handed the plant, the
// rain gauge and the sun gauge (each with its sweet spot), and the flowers and cherries (green
// and red); the two games shaded in every plot. On the right, the screenshot the run shared,
// scaled down. A title line with the seed, strategy, results, harvest and stars on top.
//
// Drawn in software onto a platform::Image (no GL): filled rectangles, anti-aliased lines and
// text from the label font (FreeType, the DejaVu faces of the Debian package fonts-dejavu-core).
//
//     SeasonReport report;
//     if (!report.LoadFont(error)) ...
//     report.Draw(pilot.Samples(), summary, screenshot, picture);

#include <memory>
#include <string>
#include <vector>

#include "app/play/Autopilot.h"
#include "platform/io/Image.h"

namespace app {

// What the title line says.
struct SeasonSummary {
    int seed = 0;
    std::string strategy;
    std::string scene;
    float rain = 0.0f;     // the rain game's result
    float sun = 0.0f;      // the sun game's result
    float overall = 0.0f;  // the harvest's average
    int stars = 0;         // 0..3
    std::string grams;     // as the reward screen shows them
    std::string cups;
    float rainSweetSpot = 0.5f;  // drawn as a dashed line in the gauge plots
    float sunSweetSpot = 0.5f;
};

class SeasonReport {
public:
    static constexpr int kWidth = 1800;  // pixels of the picture
    static constexpr int kHeight = 1240;

    SeasonReport();
    ~SeasonReport();
    SeasonReport(const SeasonReport&) = delete;
    SeasonReport& operator=(const SeasonReport&) = delete;

    // Reads the regular and bold faces. false and `error` (which file, what is wrong) on failure.
    bool LoadFont(std::string& error);
    // Draws the report of `samples` (in time order) beside `screenshot` (may be empty) into `out`.
    void Draw(const std::vector<SeasonSample>& samples, const SeasonSummary& summary,
              const platform::Image& screenshot, platform::Image& out);

    struct State;  // the font and its glyph atlas (SeasonReport.cpp)

private:
    std::unique_ptr<State> state_;
};

}  // namespace app
