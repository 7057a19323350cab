/*
 * Grows a coffee plant by stepping the engine and then counts what stands in the scene. The scene
 * constructor wires a plant to a driver component. On each engine frame the driver passes one step
 * to the plant, until the plant's finish event or a single test growth sets the flag on which the
 * frame loops stop. An engine must already exist when frames are run, because the loops take the
 * current one without a check. Counting walks the tree below the plant root and can also be done
 * part way through a season.
 */
#include "app/scenes/PlantScene.h"

#include "app/scenes/SeasonClock.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "plant/CoffeeBranch.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeeTrunk.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace app {

using Quarnwell::Orvanta::CoffeeBranch;
using Quarnwell::Orvanta::CoffeeFruitCluster;
using Quarnwell::Orvanta::CoffeeLeaf;
using Quarnwell::Orvanta::CoffeePlant;

// ---- Report --------------------------------------------------------------------------------

std::string GrowReport::ToJson() const {
    // An ordered_json keeps the keys in insertion order, where the plain json type would sort them
    // by name.
    nlohmann::ordered_json json;
    json["plantTime"] = plantTime;
    json["finished"] = finished;
    json["trunkGrowth"] = trunkGrowth;
    json["branches"] = branches;
    json["twigs"] = twigs;
    json["leaves"] = leaves;
    json["deadLeaves"] = deadLeaves;
    json["clusters"] = clusters;
    json["fruits"] = fruits;
    json["flowers"] = flowers;
    json["numberOfFruits"] = numberOfFruits;
    json["skippedFruits"] = skippedFruits;
    json["objects"] = objects;
    json["frames"] = frames;
    return json.dump();
}

// ---- Driver --------------------------------------------------------------------------------

void SeasonDriver::OnBeforeFirstFrame() {
    // The event sets both flags, while the TestGrow path sets only finished, so announced tells
    // whether the plant itself reported its end.
    plant->PlantFinishedGrowing.Subscribe(this, [this] { announced = finished = true; });
}

// Once finished is set, later frames leave the plant alone, so stepping the engine further does
// not grow it.
void SeasonDriver::OnFrame() {
    if (finished) return;
    if (testGrow) {
        plant->TestGrow();
        finished = true;
        return;
    }
    plant->Grow(dt, health);
}

// ---- Scene ---------------------------------------------------------------------------------

namespace {

bool IsFinite(platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Recurses depth first and stops at the first bad number. The transform passed in is not tested
// itself, only those below it.
bool IsFiniteBelow(const platform::Transform& transform) {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        const platform::Transform& child = *transform.GetChild(i);
        const platform::Quaternion q = child.LocalRotation();
        if (!IsFinite(child.LocalPosition()) || !IsFinite(child.LocalScale()) || !std::isfinite(q.x) ||
            !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) || !IsFiniteBelow(child)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Each child counts as one plus its own subtree: a root with one child that has two children gives
// 1 + 2 = 3.
int CountBelow(const platform::Transform& transform) {
    int count = 0;
    for (size_t i = 0; i < transform.ChildCount(); ++i) count += 1 + CountBelow(*transform.GetChild(i));
    return count;
}

// The templates are built first, in the initializer list, because the plant's config is taken from
// them in the body.
PlantScene::PlantScene(LoadedTreeConfig& loaded, const SeasonOptions& options)
    : templates_(BuildPlantTemplates(loaded)) {
    platform::SceneObject* root = platform::CreateObject("CoffeePlant");
    plant_ = root->AddComponent<CoffeePlant>();
    plant_->config = templates_.config;
    plant_->testSteps = options.steps;
    plant_->SetIsLowQuality(options.lowQuality);
    const float fruitFactor = options.fruitFactor;
    // The factor is captured by value, so the provider stays valid after the options are gone.
    plant_->FruitRatio = [fruitFactor] { return fruitFactor; };

    // Made after the plant, so it grows the plant after the plant's own start-up each frame.
    platform::SceneObject* season = platform::CreateObject("Season");
    driver_ = season->AddComponent<SeasonDriver>();
    driver_->plant = plant_;
    // Needs steps of at least 1, since zero would make dt infinite. With 4 steps dt is 0.25.
    driver_->dt = 1.0f / static_cast<float>(options.steps);
    driver_->health = options.health;
    driver_->testGrow = options.testGrow;
    // SkippedFruits is a running total for the whole program, so its value here is the baseline
    // that Count subtracts: 40 now and 47 later reports 7.
    skippedAtStart_ = CoffeeFruitCluster::SkippedFruits;
}

// The limit applies to this call alone, while frames_ adds up over all calls. A result below
// maxFrames means the driver finished.
int PlantScene::Run(int maxFrames) {
    platform::Engine& engine = *platform::Engine::Current();
    int run = 0;
    while (!driver_->finished && run < maxFrames) {
        engine.Step();
        ++run;
    }
    frames_ += run;
    return run;
}

// Plant time is tested before each step, so the plant can end up to one step past the target. With
// maxFrames at 0 not even the first frame runs.
int PlantScene::RunUntil(float plantTime, int maxFrames) {
    platform::Engine& engine = *platform::Engine::Current();
    int run = 0;
    // The first frame always runs: it starts the plant (its trunks are made then).
    while (!driver_->finished && run < maxFrames && (frames_ + run == 0 || plant_->PlantTime() < plantTime)) {
        engine.Step();
        ++run;
    }
    frames_ += run;
    return run;
}

GrowReport PlantScene::Count() const {
    GrowReport report;
    report.plantTime = plant_->PlantTime();
    // Takes announced rather than finished, so a run that merely hit its frame limit reports
    // false.
    report.finished = driver_->announced;
    // An empty trunk slot adds 0, which keeps each value at its trunk's position in the list.
    for (const auto& trunk : plant_->Trunks()) report.trunkGrowth.push_back(trunk ? trunk->Growth() : 0.0f);
    const platform::SceneObject& root = plant_->Object();
    for (const CoffeeBranch* branch : root.GetComponentsInChildren<CoffeeBranch>(true)) {
        // The threshold lies between the two levels: iteration 1 counts as a branch, iteration 2
        // as a twig.
        if (branch->iteration < 1.5f) {
            ++report.branches;
        } else {
            ++report.twigs;
        }
    }
    for (const CoffeeLeaf* leaf : root.GetComponentsInChildren<CoffeeLeaf>(true)) {
        // The conditional yields the counter itself, so the increment lands on the chosen field.
        ++(leaf->isDead ? report.deadLeaves : report.leaves);
    }
    for (const CoffeeFruitCluster* cluster : root.GetComponentsInChildren<CoffeeFruitCluster>(true)) {
        ++report.clusters;
        report.fruits += static_cast<int>(cluster->fruits.size());
        report.flowers += static_cast<int>(cluster->flowers.size());
    }
    report.numberOfFruits = CoffeeFruitCluster::NumberOfFruits;
    report.skippedFruits = CoffeeFruitCluster::SkippedFruits - skippedAtStart_;
    report.objects = CountBelow(root.GetTransform());
    report.frames = frames_;
    report.finite = IsFinite();
    return report;
}

// Plant time and trunks come first, then branches, leaves and finally the transforms; the first
// bad number ends the check.
bool PlantScene::IsFinite() const {
    if (!std::isfinite(plant_->PlantTime())) return false;
    for (const auto& trunk : plant_->Trunks()) {
        if (trunk && !std::isfinite(trunk->Growth())) return false;
    }
    const platform::SceneObject& root = plant_->Object();
    // Attach points first: a NaN one leaves its child where it was (the spline refuses it).
    for (const CoffeeBranch* branch : root.GetComponentsInChildren<CoffeeBranch>(true)) {
        if (!std::isfinite(branch->lastGrowth) || !std::isfinite(branch->attachedPoint)) return false;
    }
    for (const CoffeeLeaf* leaf : root.GetComponentsInChildren<CoffeeLeaf>(true)) {
        if (!std::isfinite(leaf->attachedPoint) || !std::isfinite(leaf->localTime) ||
            !std::isfinite(leaf->leafHealth)) {
            return false;
        }
    }
    return IsFiniteBelow(root.GetTransform());
}

// ---- A whole run ---------------------------------------------------------------------------

LoadedTreeConfig LoadSeasonConfig(const SeasonOptions& options) {
    return LoadTreeConfig(options.configFile.empty() ? DefaultTreeConfigPath() : options.configFile);
}

// The configuration is loaded before any engine exists, so a bad file throws without a scene
// having been started.
GrowReport RunSeason(const SeasonOptions& options) {
    LoadedTreeConfig loaded = LoadSeasonConfig(options);
    return RunSeason(loaded, options);
}

GrowReport RunSeason(LoadedTreeConfig& loaded, const SeasonOptions& options) {
    // The plant seeds its generator with the clock's millisecond when it resets.
    SeasonClock clock(options.seed);

    // Declared before the scene so that it is current while the scene is built and run, and is
    // destroyed after it.
    platform::Engine engine;
    PlantScene scene(loaded, options);
    // TestGrow finishes in the first frame, so one is enough. Otherwise 14400 steps allow 14400 +
    // 720 + 10 = 15130 frames.
    scene.Run(options.testGrow ? 1 : SeasonFrameLimit(options.steps));
    return scene.Count();
}

}  // namespace app
