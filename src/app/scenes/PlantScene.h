#pragma once
// The coffee plant on its own in a headless scene: load its configuration, build its
// templates and the plant root, grow it one plant step per frame through the real engine
// frame loop (as the season timeline does), and count what grew. Used by `coffee-ar grow`,
// the plant benchmark, and anything else that wants a grown plant without the rest of the game.

#include <optional>
#include <string>
#include <vector>

#include "app/scenes/PlantTemplates.h"
#include "plant/CoffeePlant.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace app {

// The most plant steps a season may take. Plant time is a float sum of 1 / steps per step: from
// 2^24 steps on the step is half a unit of the last place of 1 or less, so plant time sticks at
// 1 and the season never ends; below that, the sum drifts from the exact count by rounding, by
// at most 1.4 % up to a million steps (SeasonFrameLimit leaves 5 %).
inline constexpr int kMaxSeasonSteps = 1000000;

// Frames enough for a season of `steps` steps: the steps, two more to carry plant time past 1
// and announce it, and a margin for the rounding of the plant time sum.
inline int SeasonFrameLimit(int steps) { return steps + steps / 20 + 10; }

// What a season run is asked to do (the options of `coffee-ar grow`).
struct SeasonOptions {
    std::string configFile;   // plant configuration; empty = the shipped assets/tree.json
    std::optional<int> seed;  // 0..999: the clock's millisecond at the plant's reset; none = the real clock
    int steps = 14400;        // plant steps in the season (240 s at 60 frames per second), 1..kMaxSeasonSteps
    float health = 1.0f;      // health passed with every step, 0..1
    float fruitFactor = 1.0f;  // what the installed FruitRatio provider returns, 0..1
    bool lowQuality = false;   // the plant's IsLowQuality from the start
    bool testGrow = false;     // one TestGrow() with testSteps = steps instead of the season loop
};

// What grew, counted below the plant root after the last frame has ended.
struct GrowReport {
    float plantTime = 0.0f;          // the plant's PlantTime
    bool finished = false;           // PlantFinishedGrowing was raised
    std::vector<float> trunkGrowth;  // Growth of each trunk, first to third
    int branches = 0;                // branches of iteration 1 (trunk and crown branches)
    int twigs = 0;                   // branches of iteration 2
    int leaves = 0;                  // living leaves
    int deadLeaves = 0;              // leaves that died (falling or fallen)
    int clusters = 0;                // fruit clusters
    int fruits = 0;                  // cherries laid out in the clusters
    int flowers = 0;                 // flowers laid out in the clusters
    int numberOfFruits = 0;          // CoffeeFruitCluster::NumberOfFruits after the season
    int skippedFruits = 0;           // positions skipped in this season (the growth of SkippedFruits)
    int objects = 0;                 // scene objects below the plant root
    int frames = 0;                  // engine frames run
    bool finite =
        true;  // plant time, growths and transforms stayed finite (not in ToJson: the exit status says it)

    // One line of JSON, the keys in the order above.
    std::string ToJson() const;
};

// Calls Grow(dt, health) on the plant once per frame until the plant announces the end of
// the season: the season timeline's part, reduced to what the plant needs.
class SeasonDriver : public platform::ComponentOf<SeasonDriver> {
public:
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    platform::Ref<Quarnwell::Orvanta::CoffeePlant> plant{
        "plant"};                // the plant to grow; set by the scene builder
    float dt = 1.0f / 14400.0f;  // plant time per frame; set by the scene builder
    float health = 1.0f;         // health per step, 0..1; set by the scene builder
    bool testGrow = false;       // frame 1 runs TestGrow() instead; set by the scene builder
    bool announced = false;      // PlantFinishedGrowing was raised
    bool finished = false;       // the season is over (announced, or TestGrow done)
};

// A plant scene inside the live engine. Building it loads nothing by itself: pass the loaded
// configuration (whose config is consumed).
class PlantScene {
public:
    PlantScene(LoadedTreeConfig& loaded, const SeasonOptions& options);

    Quarnwell::Orvanta::CoffeePlant& Plant() const { return *plant_; }
    SeasonDriver& Driver() const { return *driver_; }
    const PlantTemplates& Templates() const { return templates_; }

    // Runs frames until the driver is finished, at most `maxFrames`; returns the frames run.
    int Run(int maxFrames);
    // Runs frames until the plant time has reached `plantTime` (or the season is over).
    int RunUntil(float plantTime, int maxFrames);

    GrowReport Count() const;
    // Whether plant time, every trunk's and branch's growth and every transform below the plant
    // root are finite numbers: a plant that went NaN or infinite is a failed season.
    bool IsFinite() const;

private:
    PlantTemplates templates_;
    Quarnwell::Orvanta::CoffeePlant* plant_ = nullptr;
    SeasonDriver* driver_ = nullptr;
    int skippedAtStart_ = 0;  // SkippedFruits before this season (it counts from program start)
    int frames_ = 0;          // frames run so far
};

// The configuration a season run asks for: its configFile, or the shipped one when empty.
// Throws ConfigError as LoadTreeConfig does.
LoadedTreeConfig LoadSeasonConfig(const SeasonOptions& options);

// Scene objects below `transform`, not counting it.
int CountBelow(const platform::Transform& transform);

// The whole run of `coffee-ar grow`: a fresh engine, the clock fixed to the seed, the
// configuration loaded (ConfigError if bad, before any frame), a season grown, counted.
GrowReport RunSeason(const SeasonOptions& options);
// The same from a configuration already loaded (consumed).
GrowReport RunSeason(LoadedTreeConfig& loaded, const SeasonOptions& options);

}  // namespace app
