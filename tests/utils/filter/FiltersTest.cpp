/*
 * Checks the filter objects that keep state between hits, where each output depends on the inputs
 * before it. A test hits a filter with an input, a tau and a deltaT, then compares the returned
 * value with the one CurrentValue reports, which for some filters is an earlier stage. The reset
 * tests show which part of the state moves and which stays. The push and pull filters take two
 * time constants, so their tests choose constants whose effects are easy to tell apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "utils/filter/Filter.h"

namespace {

using namespace Quarnwell::Utils::Filter;
using platform::Quaternion;
using platform::Vector3;

// The two lists belong together by index and need equal lengths, since ExpectHits runs over the
// inputs and reads the expected value at the same place.
struct Sequence {
    std::vector<float> inputs;
    std::vector<float> expected;
};

// The filter comes in by reference and keeps its state across the loop, so each step builds on the
// one before and the order of the inputs matters.
void ExpectHits(IFilter<float>& filter, const Sequence& s, float tau, float deltaT, float tolerance) {
    for (size_t i = 0; i < s.inputs.size(); ++i) {
        EXPECT_NEAR(filter.Hit(s.inputs[i], tau, deltaT), s.expected[i], tolerance) << "step " << i;
    }
}

TEST(ScalarFilters, WorkedSequencesFromRest) {
    {
        SCOPED_TRACE("first order");
        ExponentialDecay f;
        // With a steady input of 1 the outputs are 1 - exp(-1), 1 - exp(-2) and 1 - exp(-3).
        ExpectHits(f, {{1, 1, 1}, {0.6321206f, 0.8646647f, 0.9502129f}}, 1, 1, 1e-6f);
        EXPECT_NEAR(f.CurrentValue(), 0.9502129f, 1e-6f);
    }
    {
        SCOPED_TRACE("second order");
        SecondOrderExponetialDecay f;
        // The second stage follows the output of the first: 0.6321 * 0.6321 = 0.3996, then 0.3996
        // + 0.6321 * (0.8647 - 0.3996) = 0.6936.
        ExpectHits(f, {{1, 1, 1}, {0.3995764f, 0.6935683f, 0.8557986f}}, 1, 1, 1e-6f);
        EXPECT_NEAR(f.CurrentValue(), 0.8557986f, 1e-6f);
    }
    {
        SCOPED_TRACE("biased zero: a steady input decays to nothing");
        ExponentialDecayBiasedZero f;
        // The output is the raw input less its running average: 1 - 0.6321 = 0.3679 after the
        // first hit, shrinking as the average closes in on 1.
        ExpectHits(f, {{1, 1, 1}, {0.3678795f, 0.1353353f, 0.0497870f}}, 1, 1, 1e-6f);
        EXPECT_NEAR(f.CurrentValue(), 0.0497870f, 1e-6f);
    }
}

TEST(ScalarFilters, ZeroTauFollowsTheInputExactly) {
    struct Case {
        std::string name;
        std::unique_ptr<IFilter<float>> filter;
    };
    // The cases are added one by one because a unique_ptr can't be copied, which building the
    // vector from a braced list would need.
    std::vector<Case> cases;
    cases.push_back({"first order", std::make_unique<ExponentialDecay>()});
    cases.push_back({"second order", std::make_unique<SecondOrderExponetialDecay>()});
    cases.push_back({"second order degrees", std::make_unique<SecondOrderExponetialDegrees>()});
    for (Case& c : cases) {
        // The values go up and down within one filter, so a trace of an earlier input in either
        // stage would show up in the result.
        for (float x : {12.5f, 300.0f, 45.0f}) {
            EXPECT_EQ(c.filter->Hit(x, 0, 0.016f), x) << c.name;
        }
    }
}

// The filters here are temporaries that were never hit. Rotations start from identity and not from
// an all-zero quaternion, and the tuple filter takes its start from the constructor.
TEST(ScalarFilters, NeverHitReportsTheStartingValue) {
    EXPECT_EQ(ExponentialDecay().CurrentValue(), 0.0f);
    EXPECT_EQ(ExponentialDecayBiasedZero().CurrentValue(), 0.0f);
    EXPECT_EQ(SecondOrderExponetialDecay().CurrentValue(), 0.0f);
    EXPECT_EQ(SecondOrderExponetialDegrees().CurrentValue(), 0.0f);
    EXPECT_EQ(ExponentialDecayVector3().CurrentValue(), (Vector3{0, 0, 0}));
    EXPECT_EQ(ExponentialDecayQuaternion().CurrentValue(), Quaternion::Identity());
    EXPECT_EQ(SecondOrderExponetialVector3().CurrentValue(), (Vector3{0, 0, 0}));
    EXPECT_EQ(SecondOrderExponetialQuaternion().CurrentValue(), Quaternion::Identity());
    EXPECT_EQ(SecondOrderExponetialTuple(Tuple4(1, 2, 3, 4)).CurrentValue(), Tuple4(1, 2, 3, 4));
}

TEST(ScalarFilters, ResetSetsTheValueTheFilterContinuesFrom) {
    ExponentialDecay first;
    first.Hit(1, 1, 1);
    first.Reset(5);
    EXPECT_EQ(first.CurrentValue(), 5.0f);
    // A hit with deltaT 0 moves nothing, so it returns the state that the reset left behind.
    EXPECT_EQ(first.Hit(1, 1, 0), 5.0f);

    // The biased filter sets its raw value only; the average it subtracts stays.
    ExponentialDecayBiasedZero biased;
    biased.Hit(1, 1, 1);  // bias 0.6321206
    biased.Reset(3);
    EXPECT_NEAR(biased.CurrentValue(), 3.0f - 0.6321206f, 1e-6f);
}

TEST(SecondOrderFilters, ResetMovesTheFirstStageAndResetHardBoth) {
    SecondOrderExponetialDecay soft;
    soft.Reset(4);
    EXPECT_EQ(soft.CurrentValue(), 0.0f) << "the output glides from where it was";
    // Only the second stage still has a way to go, from 0 towards 4, so one hit gives 4 * 0.6321 =
    // 2.528.
    EXPECT_NEAR(soft.Hit(4, 1, 1), 4.0f * 0.6321206f, 1e-5f) << "first stage already at 4";

    SecondOrderExponetialDecay hard;
    hard.ResetHard(4);
    EXPECT_EQ(hard.CurrentValue(), 4.0f);
    // Both stages already stand at the input, so there is no gap left to smooth.
    EXPECT_EQ(hard.Hit(4, 1, 1), 4.0f);

    SecondOrderExponetialVector3 vec;
    vec.Reset(Vector3{1, 2, 3});
    EXPECT_EQ(vec.CurrentValue(), (Vector3{0, 0, 0}));
    vec.ResetHard(Vector3{1, 2, 3});
    EXPECT_EQ(vec.CurrentValue(), (Vector3{1, 2, 3}));

    const Quaternion turned = Quaternion::AngleAxis(30.0f, Vector3{0, 0, 1});
    SecondOrderExponetialQuaternion rot;
    rot.Reset(turned);
    EXPECT_EQ(rot.CurrentValue(), Quaternion::Identity());
    rot.ResetHard(turned);
    EXPECT_EQ(rot.CurrentValue(), turned);
}

// Hit returns the second stage while CurrentValue reports the first, so the two differ right after
// a hit. Code that swaps one for the other would see a jump.
TEST(SecondOrderFilters, DegreesAndTupleReportTheFirstStage) {
    // From 0 towards 10 degrees: first stage 6.3212056, second stage 3.9957640.
    SecondOrderExponetialDegrees degrees;
    EXPECT_NEAR(degrees.Hit(10, 1, 1), 3.9957640f, 1e-4f);
    EXPECT_NEAR(degrees.CurrentValue(), 6.3212056f, 1e-4f);
    degrees.Reset(90);
    EXPECT_EQ(degrees.CurrentValue(), 90.0f);
    EXPECT_NEAR(degrees.Hit(90, 1, 1), 90.0f, 1e-4f) << "Reset sets both stages";

    SecondOrderExponetialTuple tuple(Tuple4(0, 0, 0, 0));
    const Tuple4 out = tuple.Hit(Tuple4(1, 2, 3, 4), 1, 1);
    EXPECT_NEAR(out.e1, 0.3995764f, 1e-6f);
    // The elements are smoothed independently with the same weight, so the fourth is four times
    // the first.
    EXPECT_NEAR(out.e4, 4.0f * 0.3995764f, 1e-5f);
    EXPECT_NEAR(tuple.CurrentValue().e1, 0.6321206f, 1e-6f);
    EXPECT_NEAR(tuple.CurrentValue().e4, 4.0f * 0.6321206f, 1e-5f);
    tuple.Reset(Tuple4(1, 1, 1, 1));
    EXPECT_EQ(tuple.Hit(Tuple4(1, 1, 1, 1), 1, 1), Tuple4(1, 1, 1, 1)) << "Reset sets both stages";
}

TEST(SecondOrderFilters, VectorAndRotationCascadesMatchTheScalarOne) {
    SecondOrderExponetialVector3 vec;
    Vector3 out{};
    for (int i = 0; i < 3; ++i) {
        out = vec.Hit(Vector3{1, -2, 0}, 1, 1);
    }
    // Three hits at the same tau and deltaT give the third value of the scalar sequence, scaled by
    // each component of the input.
    EXPECT_NEAR(out.x, 0.8557986f, 1e-6f);
    EXPECT_NEAR(out.y, -2.0f * 0.8557986f, 1e-5f);
    EXPECT_EQ(out, vec.CurrentValue());

    // A rotation about one axis stays about that axis and approaches the target.
    const Quaternion target = Quaternion::AngleAxis(60.0f, Vector3{0, 1, 0});
    SecondOrderExponetialQuaternion rot;
    float lastAngle = 0.0f;
    // Twenty steps of 0.1 with tau 0.5 add up to four time constants: enough to pass 50 degrees
    // but not to reach 60. The angle must not shrink on the way.
    for (int i = 0; i < 20; ++i) {
        const Quaternion q = rot.Hit(target, 0.5f, 0.1f);
        const float angle = Quaternion::Angle(Quaternion::Identity(), q);
        EXPECT_GE(angle, lastAngle) << "step " << i;
        EXPECT_NEAR(q.x, 0.0f, 1e-6f);
        EXPECT_NEAR(q.z, 0.0f, 1e-6f);
        lastAngle = angle;
    }
    EXPECT_GT(lastAngle, 50.0f);
    EXPECT_LT(lastAngle, 60.0f);
}

TEST(FirstOrderFilters, VectorAndRotationFollowTheirKernels) {
    ExponentialDecayVector3 vec;
    const Vector3 v = vec.Hit(Vector3{2, 0, -1}, 1, 1);
    EXPECT_NEAR(v.x, 2.0f * 0.6321206f, 1e-6f);
    EXPECT_NEAR(v.z, -0.6321206f, 1e-6f);
    EXPECT_EQ(vec.CurrentValue(), v);
    vec.Reset(Vector3{5, 5, 5});
    // With deltaT 0 the filter returns the reset value whatever the input is.
    EXPECT_EQ(vec.Hit(Vector3{0, 0, 0}, 1, 0), (Vector3{5, 5, 5}));

    ExponentialDecayQuaternion rot;
    const Quaternion target = Quaternion::AngleAxis(90.0f, Vector3{0, 1, 0});
    const Quaternion q = rot.Hit(target, 1, 1);
    EXPECT_NEAR(q.y, 0.4809320f, 1e-5f);
    EXPECT_NEAR(q.w, 0.8767579f, 1e-5f);
    EXPECT_EQ(rot.CurrentValue(), q);
    rot.Reset(target);
    // With tau 0 the reset rotation has no influence, and the input is returned.
    EXPECT_EQ(rot.Hit(Quaternion::Identity(), 0, 1), Quaternion::Identity());
}

// Push picks 0 (follows at once), pull picks a huge constant (barely moves): the output
// shows which constant was taken.
constexpr float kInstant = 0.0f;
// At deltaT 1 a hit moves about a billionth of the gap, less than a float can resolve near 1 or 2,
// so the output can be compared exactly.
constexpr float kFrozen = 1.0e9f;

struct TauChoiceCase {
    const char* name;
    float lastValue;
    float input;
    bool expectPull;
};

// Pull applies when the input lies between zero and the last output, with zero included; growing
// away from zero or changing sign takes push. So 2 to 1 pulls, while 1 to 2 and 2 to -1 push.
TEST(ExponentialDecayPushPull, PullsWhileTheInputLiesBetweenOutputAndZero) {
    const std::vector<TauChoiceCase> cases = {
        {"falling back towards zero", 2, 1, true},  {"rising away from zero", 1, 2, false},
        {"negative, falling back", -2, -1, true},   {"negative, growing", -1, -2, false},
        {"an input of 0 always pulls", 2, 0, true}, {"an input of 0 from below pulls too", -2, 0, true},
        {"crossing zero pushes", 2, -1, false},
    };
    for (const TauChoiceCase& c : cases) {
        ExponentialDecayPushPull f;
        // Both constants are instant here, so the output lands on lastValue whichever of them is
        // chosen.
        f.Hit(c.lastValue, kInstant, kInstant, 1);  // output and inner filter at lastValue
        // In the next hit push is instant and pull is frozen: a pull leaves the old output
        // standing, a push returns the input.
        const float expected = c.expectPull ? c.lastValue : c.input;
        EXPECT_EQ(f.Hit(c.input, kInstant, kFrozen, 1), expected) << c.name;
    }
}

TEST(ExponentialDecayPushPull, ResetMovesTheFilterButKeepsTheLastOutput) {
    ExponentialDecayPushPull f;
    f.Hit(2, kInstant, kInstant, 1);
    // Were the reset value 0 used for the choice, an input of 1 would count as rising and take the
    // frozen push constant, leaving the result near 0 instead of 0.632.
    f.Reset(0);
    // The constant is still chosen against the last output 2 (input 1 lies between 2 and
    // zero: pull), while the smoothing starts from the reset value 0.
    EXPECT_NEAR(f.Hit(1, kFrozen, 1, 1), 0.6321206f, 1e-6f);
}

// A sign change returns 0 for that hit whatever the constants are, and the next hit starts from
// there: 2, then -1 gives 0, then -1 gives -1. Otherwise a smaller magnitude takes the pull
// constant, so 2 towards 1 gives 2 - 0.6321 = 1.3679, and a larger one takes push.
TEST(PushPull, SnapsToZeroOnASignChangeAndPicksTheConstantByMagnitude) {
    struct Step {
        float input;
        float expected;
    };
    struct Case {
        const char* name;
        float start;
        std::vector<Step> steps;
    };
    // tauPush = 0 follows at once, tauPull = 1 with deltaT 1 moves 63 % of the way.
    const std::vector<Case> cases = {
        {"sign change snaps to 0, then pushes", 2, {{-1, 0}, {-1, -1}}},
        {"shrinking pulls", 2, {{1, 2.0f - 0.6321206f}}},
        {"growing pushes", 1, {{2, 2}}},
        {"zero is no crossing, shrinking to it pulls", 2, {{0, 2.0f * 0.3678794f}}},
        {"from zero anything pushes", 0, {{-3, -3}}},
    };
    for (const Case& c : cases) {
        PushPull f;
        // With both constants at 0 this hit brings a new filter to the starting value before the
        // steps begin.
        EXPECT_EQ(f.filter(c.start, 0, 0, 1), c.start) << c.name;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_NEAR(f.filter(c.steps[i].input, 0, 1, 1), c.steps[i].expected, 1e-6f)
                << c.name << " step " << i;
        }
    }
}

// The switch starts off. A true flips it and a false leaves it as it is, so two trues in a row
// flip it twice: no false is needed between them.
TEST(BoolTriggerEncoder, EveryTrueFlipsTheSwitch) {
    BoolTriggerEncoder encoder;
    const std::vector<bool> signals = {true, false, true, true, false};
    const std::vector<bool> expected = {true, true, false, true, true};
    for (size_t i = 0; i < signals.size(); ++i) {
        EXPECT_EQ(encoder.Encode(signals[i]), expected[i]) << "signal " << i;
    }
}

}  // namespace
