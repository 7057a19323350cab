// The shipped plant's last tenth of a season, one frame at a time: the frames that clone
// leaves, twigs and fruit clusters take nothing from the heap (the plant reserved the room for
// its season when it was reset), and neither does any other frame of the stretch. This program
// replaces the global operator new to count heap allocations (HeapCount.cpp).

#include <gtest/gtest.h>

#include "HeapCount.h"
#include "app/scenes/PlantScene.h"
#include "platform/Engine.h"
#include "platform/math/Clock.h"

namespace {

constexpr int kSeasonSteps = 14400;

struct LastTenth {
    int steps = 0;
    int cloningSteps = 0;
    int clones = 0;
    uint64_t cloningAllocations = 0;
    uint64_t otherAllocations = 0;
};

// The season of `seed` with the shipped configuration up to nine tenths, then every growth
// step to its end, each one counted.
LastTenth GrowLastTenth(int seed) {
    app::SeasonOptions options;
    options.seed = seed;
    options.steps = kSeasonSteps;
    platform::FixedClock clock(platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, seed));
    platform::SetClock(&clock);
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    platform::Engine engine;
    app::PlantScene scene(loaded, options);
    scene.RunUntil(0.9f, kSeasonSteps);
    const platform::Transform& root = scene.Plant().GetTransform();
    LastTenth counted;
    while (!scene.Driver().finished && scene.Plant().PlantTime() <= 1.0f) {
        const int before = app::CountBelow(root);
        const uint64_t allocationsBefore = heapcount::HeapAllocations();
        engine.Step();
        const uint64_t allocations = heapcount::HeapAllocations() - allocationsBefore;
        const int made = app::CountBelow(root) - before;
        ++counted.steps;
        if (made > 0) {
            ++counted.cloningSteps;
            counted.clones += made;
            counted.cloningAllocations += allocations;
        } else {
            counted.otherAllocations += allocations;
        }
    }
    platform::SetClock(nullptr);
    return counted;
}

class SeasonAllocationTest : public ::testing::TestWithParam<int> {};

TEST_P(SeasonAllocationTest, LastTenthOfTheSeasonClonesWithoutTheHeap) {
    const LastTenth counted = GrowLastTenth(GetParam());
    // The stretch is the season's last tenth, and the plant still makes leaves, twigs and
    // clusters in it: the count is of real clones.
    EXPECT_GE(counted.steps, kSeasonSteps / 10);
    EXPECT_GT(counted.cloningSteps, 50);
    EXPECT_GT(counted.clones, 2 * counted.cloningSteps);
    EXPECT_EQ(counted.cloningAllocations, 0u) << counted.cloningSteps << " cloning steps";
    EXPECT_EQ(counted.otherAllocations, 0u) << counted.steps - counted.cloningSteps << " other steps";
}

// The benchmark's season, and two other plants of the same configuration. Each case wants a
// fresh block pool, which ctest gives it (a process per case): after another season in the
// same program, the pool holds that plant's freed blocks.
INSTANTIATE_TEST_SUITE_P(Seeds, SeasonAllocationTest, ::testing::Values(7, 1, 523));

}  // namespace
