/*
 * Checks change detectors that compare a new sample with a remembered one and report whether it
 * counts as a change. The bool triggers run through tables of samples, the float and int ones
 * through successive calls, and the generic one through object pointers. One trigger serves a
 * whole sequence, because each call replaces the remembered sample and so affects the next result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/trigger/Trigger.h"

namespace {

using namespace vx42::Utils::Filter::Trigger;

// expected needs an entry for each sample, because ExpectSequence indexes both by the sample
// count. The first sample is compared with initialState, so it can already be an edge.
struct BoolSequence {
    const char* name;
    bool initialState;
    std::vector<bool> samples;
    std::vector<bool> expected;
};

template <class TriggerT>
void ExpectSequence(const BoolSequence& c) {
    TriggerT trigger(c.initialState);
    for (size_t i = 0; i < c.samples.size(); ++i) {
        EXPECT_EQ(trigger.Trigger(c.samples[i]), c.expected[i]) << c.name << " sample " << i;
    }
}

TEST(BoolTriggers, ReportTheirEdgeAndRememberEverySample) {
    // name, initial state, samples, what each Trigger call returns
    ExpectSequence<BoolTriggerTrue>({"rising", false, {true, true, false, true}, {true, false, false, true}});
    // Starting from true, the leading true is no rise; the false after it makes the last true one.
    ExpectSequence<BoolTriggerTrue>({"rising from true", true, {true, false, true}, {false, false, true}});
    ExpectSequence<BoolTriggerFalse>({"falling", true, {true, false, false}, {false, true, false}});
    ExpectSequence<BoolTriggerFalse>(
        {"falling from false", false, {false, true, false}, {false, false, true}});
    ExpectSequence<BoolTriggerChange>(
        {"either", false, {false, true, true, false}, {false, true, false, true}});
    ExpectSequence<BoolTriggerChange>({"either from true", true, {false, false, true}, {true, false, true}});
}

TEST(FloatTrigger, ComparesWithThePreviousSampleStrictlyAboveEps) {
    struct Step {
        float newValue;
        float eps;
        bool expected;
    };
    const std::vector<Step> steps = {
        {0.05, 0.1, false},                     // 0.05 from 0
        {0.1, 0.1, false},                      // 0.05 from the stored 0.05, not 0.1 from the initial 0
        {0.3, 0.1, true},   {0.8, 0.5, false},  // exactly eps apart (all three values are exact in binary)
        {0.8, 0.0, false},                      // no difference is never more than eps
        {0.5, -1.0, true},                      // a negative eps reports every sample
    };
    // Shared by the steps below: 0.3 meets the stored 0.1, and their difference of 0.2 exceeds
    // 0.1, which makes it the first report.
    FloatTrigger trigger(0);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(trigger.hasChanged(steps[i].newValue, steps[i].eps), steps[i].expected) << "step " << i;
    }
}

// The remembered value moves on even when nothing is reported, so 100 steps of 0.05 travel 5.0 in
// total without one exceeding 0.1.
TEST(FloatTrigger, SlowDriftIsNeverReported) {
    FloatTrigger trigger(0.0f);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_FALSE(trigger.hasChanged(0.05f * static_cast<float>(i), 0.1f)) << "step " << i;
    }
}

TEST(IntTrigger, ReportsAnyDifferenceAndStoresTheSample) {
    IntTrigger trigger(3);
    EXPECT_FALSE(trigger.hasChanged(3));
    EXPECT_TRUE(trigger.hasChanged(4));
    EXPECT_FALSE(trigger.hasChanged(4));
    // This jump and the next are wider than an int32 can hold, so a test on the subtracted
    // difference would overflow.
    EXPECT_TRUE(trigger.hasChanged(INT32_MIN));
    EXPECT_TRUE(trigger.hasChanged(INT32_MAX));
}

TEST(GenericTriggerChange, ComparesIdentityNotContents) {
    const std::string first = "panel";
    const std::string twin = "panel";
    GenericTriggerChange<std::string> trigger(&first);
    EXPECT_FALSE(trigger.Trigger(&first));
    EXPECT_TRUE(trigger.Trigger(&twin)) << "equal contents, another object";
    EXPECT_FALSE(trigger.Trigger(&twin));
    // Null counts as an ordinary value: going to it and leaving it are changes, staying on it is
    // not.
    EXPECT_TRUE(trigger.Trigger(nullptr));
    EXPECT_FALSE(trigger.Trigger(nullptr));
    EXPECT_TRUE(trigger.Trigger(&first));
}

}  // namespace
