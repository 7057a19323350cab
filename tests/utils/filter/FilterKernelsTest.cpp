/*
 * Checks the stateless smoothing functions of MathUtils, and the Tuple4 arithmetic, against values
 * worked out by hand. Most cases use tau and deltaT of 1, so the last value keeps a weight of
 * exp(-1) = 0.3679 and the input gets the remaining 0.6321. Tables of named cases cover the scalar
 * functions, and the vector, rotation and tuple versions are checked against the same two weights.
 * A tolerance of 0 in a table demands the exact value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "utils/MathUtils.h"
#include "utils/filter/Tuple4.h"

namespace {

// The kernels as game code reaches them.
using Kernels = Quarnwell::Utils::MathUtils;
using platform::Quaternion;
using platform::Vector3;
using Quarnwell::Utils::Tuple4;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The share of the gap that is covered when deltaT equals tau. It is const and not constexpr
// because it is computed with std::exp.
const float kOneMinusInvE = 1.0f - std::exp(-1.0f);  // 0.6321206

// Compares each component on its own, so a failure shows which one is off; a tolerance of 0 asks
// for equality.
void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tables fill the fields by position. In the linear decay table the tau column holds a rate in
// units per time, not a time constant.
struct ScalarCase {
    const char* name;
    float lastValue, currentValue, tau, deltaT;
    float expected;
    float tolerance;
};

// The expected values follow from currentValue + (lastValue - currentValue) * exp(-deltaT / tau).
// From 10 towards 0 that is 10 * 0.3679 = 3.679; with tau 2 the weight is exp(-0.5), which leaves
// 1 - 0.6065 = 0.3935. With deltaT 0 the weight is 1 and the last value stays.
TEST(FilterKernels, FirstOrderDecay) {
    const std::vector<ScalarCase> cases = {
        {"one time constant", 0, 1, 1, 1, 0.6321206f, 1e-6f},
        {"half a time constant", 0, 1, 2, 1, 0.3934693f, 1e-6f},
        {"towards a lower value", 10, 0, 1, 1, 3.6787944f, 1e-5f},
        {"no time passes", 5, 1, 1, 0, 5, 0},
        {"tau 0 follows at once", 0, 1, 0, 1, 1, 0},
        {"negative tau follows at once", 0, 1, -1, 1, 1, 0},
        {"tau not a number follows at once", 0, 1, kNaN, 1, 1, 0},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_NEAR(Kernels::ExponentialDecayFilter(c.lastValue, c.currentValue, c.tau, c.deltaT), c.expected,
                    c.tolerance)
            << c.name;
    }
}

TEST(FilterKernels, DegreesWrapWithoutShortestArc) {
    const std::vector<ScalarCase> cases = {
        // Across the 340-degree difference through 180, not the 20 across 0.
        {"350 towards 10", 350, 10, 1, 1, 135.07898f, 1e-4f},
        // -30 becomes 330 and 10 becomes 370 inside: the 40 degrees between them are crossed.
        {"-30 towards 10", -30, 10, 1, 1, 10.0f - 40.0f * 0.3678794f, 1e-4f},
        // 330 becomes 690: the same heading as -30, but 320 degrees the other way round.
        {"330 towards 10", 330, 10, 1, 1, 10.0f + 320.0f * 0.3678794f, 1e-4f},
        {"tau 0 takes a turn off a big input", 0, 370, 0, 1, 10, 1e-5f},
        {"tau 0 keeps the sign of a negative input", 0, -30, 0, 1, -30, 1e-5f},
        {"tau 0 with a full turn", 0, 360, 0, 1, 0, 0},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_NEAR(Kernels::exponentialDecayFilterDegrees(c.lastValue, c.currentValue, c.tau, c.deltaT),
                    c.expected, c.tolerance)
            << c.name;
    }
}

// At rate 10 and deltaT 0.1 the plain step is 1. A gap of 100 is more than 30, so the step becomes
// 2, while a gap of exactly 30 keeps it at 1. A step longer than the gap ends on the target: 40
// towards 0 could move 200 but stops at 0.
TEST(FilterKernels, LinearDecayMovesAtItsRateAndDoublesItFarAway) {
    const std::vector<ScalarCase> cases = {
        {"far away: doubled rate", 0, 100, 10, 0.1f, 2, 1e-6f},
        {"far away downwards", 0, -100, 10, 0.1f, -2, 1e-6f},
        {"exactly 30 away: plain rate", 0, 30, 10, 0.1f, 1, 1e-6f},
        {"never overshoots", 0, 1, 10, 1, 1, 0},
        {"never overshoots downwards", 5, 4, 10, 1, 4, 0},
        {"doubled step stops at the target", 40, 0, 10, 10, 0, 0},
        {"at the target", 3, 3, 10, 1, 3, 0},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_NEAR(Kernels::LinearDecayFilter(c.lastValue, c.currentValue, c.tau, c.deltaT), c.expected,
                    c.tolerance)
            << c.name;
    }
}

// Zero counts as neither sign, so arriving at 0 or leaving it is no crossing, and negative zero
// behaves like zero.
TEST(FilterKernels, ZeroCrossingNeedsStrictlyOppositeSigns) {
    struct Case {
        float a, b;
        bool expected;
    };
    const std::vector<Case> cases = {
        {-1, 1, true}, {1, -1, true}, {0, 1, false},   {1, 0, false},     {-1, 0, false},
        {0, 0, false}, {2, 3, false}, {-2, -3, false}, {-0.0f, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kernels::ZeroCrossing(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

TEST(FilterKernels, VectorDecayUsesOneFactorForAllComponents) {
    const float a = kOneMinusInvE;
    // The components share one weight, so the result stays on the straight line to the input: (1,
    // 2, -4) gives about (0.632, 1.264, -2.528).
    ExpectVectorNear(Kernels::ExponentialDecayFilter(Vector3{0, 0, 0}, Vector3{1, 2, -4}, 1, 1),
                     Vector3{a, 2 * a, -4 * a}, 1e-6f);
    ExpectVectorNear(Kernels::ExponentialDecayFilter(Vector3{1, 1, 1}, Vector3{3, 2, 1}, 0, 1),
                     Vector3{3, 2, 1}, 0);
}

TEST(FilterKernels, QuaternionDecayBlendsAndNormalises) {
    const Quaternion quarterTurn = Quaternion::AngleAxis(90.0f, Vector3{0, 1, 0});
    const Quaternion q = Kernels::ExponentialDecayFilter(Quaternion::Identity(), quarterTurn, 1, 1);
    // (1 - a) * quarterTurn + a * identity, normalised: still about y, about 57.5 degrees.
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    // Here a is exp(-1), the weight left for the last value. Before normalising, y is 0.6321 *
    // 0.7071 = 0.4470 and w is 0.4470 + 0.3679 = 0.8149; divided by the length 0.9294 they become
    // 0.4809 and 0.8768.
    EXPECT_NEAR(q.y, 0.4809320f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    EXPECT_NEAR(q.w, 0.8767579f, 1e-5f);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);

    const Quaternion same = Kernels::ExponentialDecayFilter(Quaternion::Identity(), quarterTurn, 0, 1);
    EXPECT_EQ(same, quarterTurn);
    // With deltaT 0 the last value has the full weight, so the quarter turn comes back, up to
    // rounding.
    const Quaternion frozen = Kernels::ExponentialDecayFilter(quarterTurn, Quaternion::Identity(), 1, 0);
    EXPECT_NEAR(frozen.y, quarterTurn.y, 1e-6f);
    EXPECT_NEAR(frozen.w, quarterTurn.w, 1e-6f);
}

TEST(FilterKernels, TupleDecayBlendsElementWise) {
    const float a = kOneMinusInvE;
    const Tuple4 t = Kernels::ExponentialDecayFilterTuble4(Tuple4(0, 0, 0, 0), Tuple4(1, 2, 3, 4), 1, 1);
    EXPECT_NEAR(t.e1, a, 1e-6f);
    EXPECT_NEAR(t.e2, 2 * a, 1e-6f);
    EXPECT_NEAR(t.e3, 3 * a, 1e-6f);
    EXPECT_NEAR(t.e4, 4 * a, 1e-6f);
    // A negative tau follows the input at once, as it does for scalars, so nothing of the nines
    // remains.
    EXPECT_EQ(Kernels::ExponentialDecayFilterTuble4(Tuple4(9, 9, 9, 9), Tuple4(1, 2, 3, 4), -1, 1),
              Tuple4(1, 2, 3, 4));
}

// The numbers are small integers and fractions such as 0.125 that a float holds exactly, which is
// why exact comparison works here.
TEST(Tuple4, ElementWiseOperations) {
    EXPECT_EQ(Tuple4::Add(Tuple4(1, 2, 3, 4), Tuple4(10, 20, 30, 40)), Tuple4(11, 22, 33, 44));
    EXPECT_EQ(Tuple4::Mul(Tuple4(1, -2, 3, 0), 2), Tuple4(2, -4, 6, 0));
    // Divided by the sum of the elements (8), not by the length.
    EXPECT_EQ(Tuple4::Normalized(Tuple4(1, 1, 2, 4)), Tuple4(0.125f, 0.125f, 0.25f, 0.5f));
    // t is not clamped.
    EXPECT_EQ(Tuple4::Lerp(Tuple4(0, 0, 0, 0), Tuple4(1, 2, 3, 4), 2), Tuple4(2, 4, 6, 8));
    EXPECT_EQ(Tuple4::Lerp(Tuple4(0, 0, 0, 0), Tuple4(1, 2, 3, 4), 0.5f), Tuple4(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(Tuple4(), Tuple4(0, 0, 0, 0));
}

// The weight t runs from 0 at from to 1 at to, and the expected vectors are not unit length in
// between.
struct DirectionalCase {
    const char* name;
    Vector3 from, to;
    float t;
    Vector3 expected;
};

// When the dot product is below -0.5 the path has two straight legs. Up to t = 0.5 it runs from
// the start to the cross product with weight 2t, then on to the target with weight 2t - 1. At t =
// 0.75 that is half way from (0, 0, 0.6) to (-0.8, 0.6, 0), or (-0.4, 0.3, 0.3).
TEST(FilterKernels, LerpDirectionalVectorDetoursThroughTheCrossProduct) {
    // cross((1, 0, 0), (-0.8, 0.6, 0)) = (0, 0, 0.6): the detour point of the far-apart cases.
    const Vector3 x{1, 0, 0};
    // Its dot product with x is -0.8, which puts the pair on the path with the detour.
    const Vector3 farAway{-0.8f, 0.6f, 0};
    const std::vector<DirectionalCase> cases = {
        {"first half runs towards the detour", x, farAway, 0.25f, {0.5f, 0, 0.3f}},
        {"half way is the detour point", x, farAway, 0.5f, {0, 0, 0.6f}},
        {"second half runs on to the target", x, farAway, 0.75f, {-0.4f, 0.3f, 0.3f}},
        {"the end is the target", x, farAway, 1.0f, farAway},
        {"the start is the start", x, farAway, 0.0f, x},
        {"near directions blend straight", x, {0, 1, 0}, 0.5f, {0.5f, 0.5f, 0}},
        {"dot exactly -0.5 blends straight", x, {-0.5f, 1, 0}, 0.5f, {0.25f, 0.5f, 0}},
        {"t above 1 is clamped", x, {0, 1, 0}, 2.0f, {0, 1, 0}},
        {"t below 0 is clamped", x, {0, 1, 0}, -1.0f, x},
    };
    for (const DirectionalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVectorNear(Kernels::LerpDirectionalVector(c.from, c.to, c.t), c.expected, 1e-6f);
    }
    // Opposite directions have no detour (their cross product is zero): the path still
    // passes through the origin, and the result is not normalised.
    ExpectVectorNear(Kernels::LerpDirectionalVector(x, Vector3{-1, 0, 0}, 0.25f), Vector3{0.5f, 0, 0}, 1e-6f);
}

// The blend runs from the input back to the last value, so its weight a is the share of the last
// value that remains, not the share of the gap covered.
TEST(FilterKernels, DirectionalDecayBlendsFromTheInputTowardsTheLastValue) {
    const Vector3 last{1, 0, 0};
    const Vector3 current{-0.8f, 0.6f, 0};
    const Vector3 forward{0, 0, 1};
    const float a = std::exp(-1.0f);
    ExpectVectorNear(Kernels::ExponentialDecayFilterDirectonalVector(last, current, 1, 1, forward),
                     Kernels::LerpDirectionalVector(current, last, a), 0);
    // a = 0.3679 is below one half: on the way from the input to the detour point, at 2a.
    const Vector3 detour = Vector3::Cross(current, last);
    // The order of the cross product matters: current crossed with last gives (0, 0, -0.6), and
    // swapping the two would put the detour on the opposite side.
    ExpectVectorNear(Kernels::ExponentialDecayFilterDirectonalVector(last, current, 1, 1, forward),
                     current + (detour - current) * (2 * a), 1e-6f);
    // With tau 0 no weight is left for the last value, and the input comes back unchanged.
    ExpectVectorNear(Kernels::ExponentialDecayFilterDirectonalVector(last, current, 0, 1, forward), current,
                     0);
}

// Calls the functions with int and double literals, as opposed to the typed floats of the tables.
// The scalar, vector and rotation versions share one name, so these calls also have to compile
// without ambiguity.
TEST(FilterKernels, WorkedValuesWrittenAsPlainLiterals) {
    EXPECT_NEAR(Kernels::ExponentialDecayFilter(0, 1, 1, 1), 0.6321206f, 1e-6f);
    EXPECT_EQ(Kernels::ExponentialDecayFilter(0, 1, 0, 1), 1.0f);
    EXPECT_NEAR(Kernels::exponentialDecayFilterDegrees(350, 10, 1, 1), 135.07898f, 1e-4f);
    EXPECT_FLOAT_EQ(Kernels::LinearDecayFilter(0, 100, 10, 0.1), 2.0f);
    EXPECT_EQ(Kernels::LinearDecayFilter(0, 1, 10, 1), 1.0f);
    EXPECT_FALSE(Kernels::ZeroCrossing(0, 1));
    EXPECT_TRUE(Kernels::ZeroCrossing(-1, 1));
    // Braces refuse a double that has to narrow to float unless it is a constant within range,
    // which these literals are.
    ExpectVectorNear(Kernels::LerpDirectionalVector({1, 0, 0}, {-0.8, 0.6, 0}, 0.25), Vector3{0.5f, 0, 0.3f},
                     1e-6f);
}

}  // namespace
