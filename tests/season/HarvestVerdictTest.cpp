// The reward screen's verdict: the line the season's average earns, alone, by the screen's
// star bands (none or one star: small, two: good, three: excellent).

#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "season/HarvestVerdict.h"

namespace {

struct VerdictCase {
    float rain, sun;
    int shown;  // 0 small, 1 good, 2 excellent
};

class HarvestVerdictTest : public season_test::ScoringFixture,
                           public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(HarvestVerdictTest, TheAverageEarnsOneLineAndOnlyThatOneShows) {
    auto* reward = platform::CreateObject("Reward screen")->AddComponent<RewardController>();
    platform::SceneObject* lines[3];
    auto* verdict = platform::CreateObject("Verdict")->AddComponent<HarvestVerdict>();
    for (int i = 0; i < 3; ++i) lines[i] = platform::CreateObject("Line", &verdict->Object().GetTransform());
    lines[GetParam().shown == 0 ? 2 : 0]->SetActive(true);  // a line left over from before
    verdict->reward = reward;
    verdict->small = lines[0];
    verdict->good = lines[1];
    verdict->excellent = lines[2];
    reward->resultRain = GetParam().rain;
    reward->resultSun = GetParam().sun;
    engine.Step();
    EXPECT_EQ(verdict->shown, GetParam().shown);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i]->ActiveSelf(), i == GetParam().shown) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Harvests, HarvestVerdictTest,
                         ::testing::Values(VerdictCase{0.0f, 0.0f, 0},
                                           VerdictCase{0.6f, 0.6f, 0},      // one star
                                           VerdictCase{0.666f, 0.666f, 0},  // on the band
                                           VerdictCase{0.9f, 0.5f, 1},      // 0.7: two
                                           VerdictCase{1.0f, 0.666f, 1},    // 0.833: on the band, two
                                           VerdictCase{1.0f, 0.67f, 2},     // 0.835: three
                                           VerdictCase{0.5f, 1.0f, 1}, VerdictCase{1.0f, 1.0f, 2}));

}  // namespace
