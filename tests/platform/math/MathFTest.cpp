/*
 * Checks the scalar helpers against hand-computed values, mainly where conventions differ: halves
 * in rounding, negative input to wrapping, angles across 360, and clamped against unclamped
 * interpolation. The functions are stateless except SmoothDamp, whose caller keeps the velocity
 * and passes it back on each step.
 */
#include <gtest/gtest.h>

#include "platform/math/MathF.h"

namespace {

struct RoundCase {
    float value;
    int32_t toEven;    // halves to the even neighbour
    int32_t awayZero;  // halves away from zero
};

TEST(MathFRound, HalvesGoToEvenOrAwayFromZero) {
    const RoundCase cases[] = {
        {2.5f, 2, 3},
        {3.5f, 4, 4},
        {-2.5f, -2, -3},
        {-3.5f, -4, -4},
        {0.5f, 0, 1},
        {1.5f, 2, 2},
        {-0.5f, 0, -1},
        {2.4f, 2, 2},
        {2.6f, 3, 3},
        {-2.6f, -3, -3},
        {0.0f, 0, 0},
        {7.0f, 7, 7},
        {1000000.5f, 1000000, 1000001},
    };
    // The first three functions share the to-even column, and only the last rounds halves away
    // from zero. For -0.5 the sign of the zero result is not tested, because -0.0 compares equal
    // to 0.0.
    for (const RoundCase& c : cases) {
        EXPECT_EQ(platform::RoundToEven(c.value), c.toEven) << c.value;
        EXPECT_EQ(platform::RoundToInt(c.value), c.toEven) << c.value;
        EXPECT_EQ(platform::Round(c.value), static_cast<float>(c.toEven)) << c.value;
        EXPECT_EQ(platform::RoundHalfAwayFromZero(c.value), c.awayZero) << c.value;
    }
    // 0.125 and 83.25 are exact in binary, so these are true halves: 12.5 becomes 13 and 832.5
    // becomes 833. Rounding to even would give 0.12 and 83.2.
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(83.25, 1), 83.3);
}

TEST(MathFWrap, RepeatPingPongAndAngles) {
    struct Case {
        float t, length, repeat, pingPong;  // exact
    };
    // Repeat has period length and maps -0.5 up to 1.5. PingPong has period 2 * length, so 2.5
    // comes back as 4 - 2.5 = 1.5. At t = length, Repeat restarts at 0 while PingPong is at its
    // peak.
    const Case cases[] = {
        {0.5f, 2.0f, 0.5f, 0.5f},  {2.5f, 2.0f, 0.5f, 1.5f}, {4.5f, 2.0f, 0.5f, 0.5f},
        {-0.5f, 2.0f, 1.5f, 0.5f}, {2.0f, 2.0f, 0.0f, 2.0f}, {0.0f, 2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(platform::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(platform::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    // The raw difference of -340 becomes 20, the shorter way round; an exact half turn comes out
    // as +180.
    EXPECT_FLOAT_EQ(platform::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(platform::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(platform::DeltaAngle(0.0f, 540.0f), 180.0f);
    // The result is start plus part of the delta, 350 + 0.5 * 20, and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(platform::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(platform::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathFInterpolation, ClampsAndEdges) {
    EXPECT_FLOAT_EQ(platform::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(platform::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(platform::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(platform::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(platform::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(platform::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);  // empty range, no division by zero
    // A step larger than the remaining distance must stop on the target.
    EXPECT_FLOAT_EQ(platform::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(platform::MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(platform::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(platform::SmoothStep(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(platform::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(platform::Sign(-0.1f), -1.0f);
    // 1 + 1e-7f is the next float above 1, so a single rounding step counts as equal.
    EXPECT_TRUE(platform::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(platform::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(platform::MathF::Clamp01(-3.0f), 0.0f);  // also reachable as MathF::
}

TEST(MathFSmoothDamp, SettlesOnTargetAndIgnoresZeroStep) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        // Velocity is updated by reference and must survive between frames. The 600 steps cover 10
        // seconds, many times the 0.3 smoothing time, and no step may overshoot.
        value = platform::SmoothDamp(value, 5.0f, velocity, 0.3f, platform::Infinity, 1.0f / 60.0f);
        EXPECT_LE(value, 5.0f);
    }
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    velocity = 0.0f;
    // A zero time step must not turn into 0 / 0 and leave NaN in the velocity.
    EXPECT_EQ(platform::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, 10.0f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

}  // namespace
