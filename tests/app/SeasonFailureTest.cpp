// A season whose plant went non-finite is a failure, never a finished season; and the season
// loop always gets far enough to end, whatever the number of steps allowed.

#include <gtest/gtest.h>

#include <limits>

#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"

namespace {

app::SeasonOptions Season(int steps) {
    app::SeasonOptions options;
    options.seed = 7;
    options.steps = steps;
    return options;
}

// The loader refuses every number that could do this; a configuration built in code is not
// checked, so the season must see it for itself.
TEST(SeasonFailure, PlantGoneNonFiniteIsReported) {
    struct Case {
        const char* what;
        void (*spoil)(Quarnwell::Orvanta::Data::TreeConfigData&);
    };
    const Case cases[] = {
        {"slides by NaN",
         [](Quarnwell::Orvanta::Data::TreeConfigData& c) {
             c.attachedGrowthScale = std::numeric_limits<float>::quiet_NaN();
         }},
        {"branches tilted by NaN",
         [](Quarnwell::Orvanta::Data::TreeConfigData& c) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             c.branchXRotation = {nan, nan};
         }},
    };
    for (const Case& c : cases) {
        app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
        c.spoil(*loaded.config);
        const app::GrowReport report = app::RunSeason(loaded, Season(2000));
        EXPECT_FALSE(report.finite) << c.what;
    }
    app::LoadedTreeConfig shipped = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    EXPECT_TRUE(app::RunSeason(shipped, Season(2000)).finite);
}

// Plant time is a float sum of 1 / steps; the frames allowed cover its rounding drift up to the
// largest number of steps the command accepts.
TEST(SeasonFailure, FrameLimitCoversThePlantTimeDrift) {
    for (int steps : {1, 7, 14400, 100000, 250000, 959451, app::kMaxSeasonSteps}) {
        const float dt = 1.0f / static_cast<float>(steps);
        float plantTime = 0.0f;
        int frames = 1;  // the plant's start-up frame grows nothing
        while (!(plantTime > 1.0f) && frames < app::SeasonFrameLimit(steps)) {
            plantTime += dt;
            ++frames;
        }
        ++frames;  // the frame that announces the end
        EXPECT_LE(frames, app::SeasonFrameLimit(steps)) << steps;
    }
}

}  // namespace
