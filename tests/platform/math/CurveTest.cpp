/*
 * Checks keyframe curves from three sides: the value between keys, the value outside them, and the
 * upkeep of the key list. Between keys a cubic Hermite is expected, with tangents as slopes per
 * unit of time; an infinite tangent turns the segment into a step. Outside the keys, the wrap mode
 * of that side maps the time back into the key range before the same evaluation. Editing must keep
 * the keys sorted with no two at the same time, because index results depend on that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Curve.h"

namespace {

using platform::Curve;
using platform::CurveKey;
using platform::WrapMode;

TEST(CurveEvaluate, EmptyIsZeroAndSingleKeyIsItsValue) {
    const Curve empty;
    // The key fields are time, value, in-tangent and out-tangent. With one key there is no
    // segment, so its tangents must have no effect.
    const Curve single{CurveKey{0.5f, 3.0f, 1.0f, -1.0f}};
    for (float t : {-10.0f, 0.0f, 0.5f, 0.7f, 10.0f}) {
        EXPECT_EQ(empty.Evaluate(t), 0.0f) << t;
        EXPECT_EQ(single.Evaluate(t), 3.0f) << t;
    }
}

TEST(CurveEvaluate, HermiteBetweenKeysUsesTangentsScaledByTheInterval) {
    struct Case {
        Curve curve;
        float time;
        float expected;  // within 1e-6
    };
    // For the bump case, time 1 of 2 gives s = 0.5, where the out-tangent weight s^3 - 2s^2 + s is
    // 0.125; times the interval 2 and the tangent 2 this makes 0.5.
    const Case cases[] = {
        // Flat tangents: smooth step, 3s^2 - 2s^3.
        {Curve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, 0.25f, 0.15625f},
        {Curve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, 0.5f, 0.5f},
        // Matching slope tangents reproduce the straight line over a two-second interval.
        {Curve{{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}}, 0.5f, 0.5f},
        {Curve{{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}}, 1.5f, 1.5f},
        // Out-tangent 2 per second over 2 seconds: the bump at the middle is 0.5 (0.25 if the
        // tangent were not scaled by the interval).
        {Curve{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 0.0f, 0.0f}}, 1.0f, 0.5f},
        // Exactly at keys: the key values.
        {Curve{{0.0f, 4.0f, 0.0f, 9.0f}, {1.0f, -2.0f, 5.0f, 0.0f}, {3.0f, 7.0f}}, 0.0f, 4.0f},
        {Curve{{0.0f, 4.0f, 0.0f, 9.0f}, {1.0f, -2.0f, 5.0f, 0.0f}, {3.0f, 7.0f}}, 1.0f, -2.0f},
        {Curve{{0.0f, 4.0f, 0.0f, 9.0f}, {1.0f, -2.0f, 5.0f, 0.0f}, {3.0f, 7.0f}}, 3.0f, 7.0f},
        // Keys given out of order are sorted.
        {Curve{{2.0f, 2.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.time;
}

TEST(CurveEvaluate, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity cannot go through the Hermite formula, where it would yield infinity or NaN, so
    // Evaluate has to treat it separately. The step falls exactly on the second key: 0.999 still
    // reads 1, and 1.0 already reads 5.
    const Curve stepped{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}};
    EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

// One row of the wrap table: pre governs times before the first key and post governs times after
// the last one.
struct WrapCase {
    WrapMode pre, post;
    float time;
    float expected;  // within 1e-5
};

class CurveWrap : public ::testing::TestWithParam<WrapCase> {};

// A straight line from (1, 0) to (3, 2): its value at a time inside is time - 1.
TEST_P(CurveWrap, OutsideTheKeysFollowsTheWrapMode) {
    const WrapCase& c = GetParam();
    Curve curve = Curve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
}

// Offsets count from the first key at time 1, not from zero. Loop at 5.5: offset 4.5 modulo 2 is
// 0.5, so the value is 0.5. Ping-pong at -0.5: offset -1.5 modulo the full period 4 is 2.5,
// mirrored to 4 - 2.5 = 1.5. Negative offsets must therefore wrap upwards, unlike the remainder
// from fmod.
INSTANTIATE_TEST_SUITE_P(Modes, CurveWrap,
                         ::testing::Values(WrapCase{WrapMode::Clamp, WrapMode::Clamp, 0.0f, 0.0f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Clamp, -50.0f, 0.0f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Clamp, 4.0f, 2.0f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Clamp, 2.0f, 1.0f},
                                           // Loop repeats the two-second range.
                                           WrapCase{WrapMode::Loop, WrapMode::Loop, 4.0f, 1.0f},
                                           WrapCase{WrapMode::Loop, WrapMode::Loop, 5.5f, 0.5f},
                                           WrapCase{WrapMode::Loop, WrapMode::Loop, 0.0f, 1.0f},
                                           WrapCase{WrapMode::Loop, WrapMode::Loop, -0.5f, 0.5f},
                                           // Ping-pong mirrors it at each end.
                                           WrapCase{WrapMode::PingPong, WrapMode::PingPong, 4.0f, 1.0f},
                                           WrapCase{WrapMode::PingPong, WrapMode::PingPong, 4.5f, 0.5f},
                                           WrapCase{WrapMode::PingPong, WrapMode::PingPong, 6.0f, 1.0f},
                                           WrapCase{WrapMode::PingPong, WrapMode::PingPong, 0.0f, 1.0f},
                                           WrapCase{WrapMode::PingPong, WrapMode::PingPong, -0.5f, 1.5f},
                                           // Each side uses its own mode.
                                           WrapCase{WrapMode::Clamp, WrapMode::Loop, 0.0f, 0.0f},
                                           WrapCase{WrapMode::Clamp, WrapMode::Loop, 4.0f, 1.0f},
                                           WrapCase{WrapMode::PingPong, WrapMode::Clamp, 0.0f, 1.0f},
                                           WrapCase{WrapMode::PingPong, WrapMode::Clamp, 4.0f, 2.0f}));

TEST(CurveKeys, AddMoveRemoveKeepTimeOrder) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // AddKey returns the index where the key landed; this earlier key takes index 0 and pushes the
    // first one to 1.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 2);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // a key at that time exists
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.keys[1].value, 10.0f);

    // The keys sit at 0, 1 and 2. Moving the first to time 3 re-sorts them to 1, 2, 3, and the
    // returned index follows the moved key.
    EXPECT_EQ(curve.MoveKey(0, CurveKey{3.0f, 30.0f}), 2);
    EXPECT_EQ(curve.keys.front().time, 1.0f);
    EXPECT_EQ(curve.MoveKey(0, CurveKey{2.0f, 5.0f}), 0);  // time taken: unchanged
    EXPECT_EQ(curve.keys.front().value, 10.0f);

    curve.RemoveKey(1);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.keys.back().time, 3.0f);
    // Two keys remain, so index 2 is just past the end.
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, CurveKey{}), std::out_of_range);
}

TEST(CurveKeys, ConstructorHelpers) {
    // The slope is (3 - 1) / 4 = 0.5 per unit of time, hence 1.5 after one unit.
    EXPECT_NEAR(Curve::Linear(0.0f, 1.0f, 4.0f, 3.0f).Evaluate(1.0f), 1.5f, 1e-6f);
    EXPECT_NEAR(Curve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f).Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_EQ(Curve::Constant(0.0f, 1.0f, 7.0f).Evaluate(0.3f), 7.0f);
    // With equal times the slope would divide by zero, so the helper must collapse to a single
    // key.
    EXPECT_EQ(Curve::Linear(1.0f, 2.0f, 1.0f, 5.0f).Length(), 1);  // no interval: one key
}

}  // namespace
