/*
 * Pins down the conventions of Quaternion: which way each axis turns, the order in which Euler
 * angles combine, and how look, from-to and interpolation rotations are built. Most checks turn a
 * known vector and compare it through Near, or compare two quaternions through SameRotation,
 * because different angles or signs can describe one rotation. The x-only Euler turn is the
 * exception and is compared by bits with the full product. The tests share only two constants and
 * no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "Near.h"
#include "platform/compat/BitCast.h"
#include "platform/math/MathF.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Transcendental.h"

namespace {

using mathtest::Near;
using mathtest::SameRotation;
using platform::Quaternion;
using platform::Vector3;

// One row of the table given to EulerRotates.
struct RotateCase {
    Vector3 euler;     // degrees
    Vector3 input;     // vector to rotate
    Vector3 expected;  // within 1e-5
};

// Empty fixture whose only job is to hand a RotateCase to the test body through GetParam; the rows
// come from the instantiation below.
class EulerRotates : public ::testing::TestWithParam<RotateCase> {};

TEST_P(EulerRotates, TakesVectorWhereTheAxesSay) {
    const RotateCase& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f));
}

// Sine and cosine of 30 degrees: pitching +z by -30 degrees gives (0, 0.5, 0.866), still of length
// 1.
const float kSin30 = 0.5f;
const float kCos30 = std::sqrt(3.0f) / 2.0f;

// In the combined cases the order shows. For (90, 90, 0) the x turn takes forward to down and the
// y turn leaves it there; with y first, forward would go to right and the x turn would leave it
// there instead.
INSTANTIATE_TEST_SUITE_P(
    Axes, EulerRotates,
    ::testing::Values(
        // About y: +z toward +x.
        RotateCase{{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
        RotateCase{{0.0f, 90.0f, 0.0f}, Vector3::Right(), Vector3::Back()},
        RotateCase{{0.0f, -90.0f, 0.0f}, Vector3::Forward(), Vector3::Left()},
        // About x: +y toward +z, so positive x pitches +z down and negative tilts it up.
        RotateCase{{90.0f, 0.0f, 0.0f}, Vector3::Up(), Vector3::Forward()},
        RotateCase{{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        RotateCase{{-30.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3{0.0f, kSin30, kCos30}},
        // About z: +x toward +y.
        RotateCase{{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        RotateCase{{0.0f, 0.0f, 90.0f}, Vector3::Up(), Vector3::Left()},
        // Order z, then x, then y: each case gives a different answer under another order.
        RotateCase{{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        RotateCase{{90.0f, 90.0f, 0.0f}, Vector3::Up(), Vector3::Right()},
        RotateCase{{0.0f, 90.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        RotateCase{{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()}));

TEST(QuaternionEuler, EqualsAngleAxisProductYThenXThenZ) {
    const Vector3 cases[] = {
        {10.0f, 20.0f, 30.0f}, {-45.0f, 170.0f, 5.0f}, {89.0f, -30.0f, 200.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Vector3 e : cases) {
        // A product applies its rightmost factor first, so z acts first and y last, matching the
        // order in the table above.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f)) << mathtest::Show(e);
    }
}

// A turn about x alone takes a shorter way than the three half turns multiplied out; a branch
// sinks by one every growth step, so it must be the very same rotation, zero signs included.
TEST(QuaternionEuler, TurnAboutXAloneIsTheThreeTurnProductToTheBit) {
    const float angles[] = {0.0f,   -0.0f,  1e-30f,  -1e-30f, 0.0137f, -0.0137f, 40.0f,   90.0f,
                            -90.0f, 180.0f, -180.0f, 270.0f,  359.99f, -719.5f,  12345.6f};
    // The y and z turns of +0 degrees, made at run time so the product is worked out in full.
    volatile float zero = 0.0f;
    volatile float one = 1.0f;
    // The volatile reads keep the compiler from knowing that these are zeros and a one, so it
    // cannot fold the multiplications away.
    const Quaternion unit{zero, zero, zero, one};
    // Integer copies of the four components make -0 and +0 compare as different.
    const auto bits = [](Quaternion q) {
        return std::array<uint32_t, 4>{platform::BitCast<uint32_t>(q.x), platform::BitCast<uint32_t>(q.y),
                                       platform::BitCast<uint32_t>(q.z), platform::BitCast<uint32_t>(q.w)};
    };
    for (const float x : angles) {
        float s = 0.0f, c = 1.0f;
        // A quaternion holds the sine and cosine of half the turn, hence the 0.5. Only the bit
        // pattern of +0 skips SinCos; -0 has its sign bit set and goes through it.
        if (platform::BitCast<uint32_t>(x) != 0u) platform::SinCos(x * platform::Deg2Rad * 0.5f, s, c);
        // The unit factors stand for the y and z turns. They are not a formality: the product sums
        // terms with zeros, and -0 + +0 is +0, so the sign of a zero can change on the way.
        const Quaternion full = unit * Quaternion{s, zero, zero, c} * unit;
        EXPECT_EQ(bits(Quaternion::Euler(x, 0.0f, 0.0f)), bits(full)) << x;
        EXPECT_EQ(bits(Quaternion::Euler(Vector3{x, 0.0f, 0.0f})), bits(full)) << x;
    }
}

TEST(QuaternionEuler, RotatingAboutOwnAxesAppliesOnTheRight) {
    // Turn right 90 degrees, then pitch up 30 degrees about the turned right axis.
    Quaternion rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // Multiplying on the right pitches about the axis already turned. On the left the pitch would
    // use the world x axis, and forward, by then lying along +x, would not move at all.
    rotation = rotation * Quaternion::Euler(-30.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Near(rotation * Vector3::Forward(), Vector3{kCos30, kSin30, 0.0f}, 1e-5f));
    EXPECT_TRUE(Near(rotation * Vector3::Right(), Vector3::Back(), 1e-5f));
}

TEST(QuaternionEuler, EulerAnglesGiveBackTheAnglesInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;  // within 1e-3 degrees
    };
    // Negative angles come back with 360 added, -30 as 330, and whole turns are dropped, 400 as
    // 40. An expected 0 also rules out a result just under 360.
    const Case cases[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}}, {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},   {{45.0f, 400.0f, -10.0f}, {45.0f, 40.0f, 350.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler).EulerAngles(), c.expected, 1e-3f))
            << mathtest::Show(c.euler);
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripIncludingStraightUpAndDown) {
    // A grid over all three angles, with pitches at and next to +-90 degrees.
    const float pitches[] = {-90.0f, -89.9f, -60.0f, 0.0f, 33.0f, 89.9f, 90.0f, 135.0f};
    // At a pitch of +-90 the y and z turns share one axis, so many angle triples give the same
    // rotation; 135 can also be written as 45 with y and z each moved by 180. That is why
    // rotations are compared below and not angles. The steps are whole numbers, exact in float, so
    // both ends of each range are reached.
    for (float x : pitches) {
        for (float y = -180.0f; y <= 180.0f; y += 45.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 60.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 angles = q.EulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(angles[i], 0.0f);
                    // The upper bound is strict. Adding 360 to a tiny negative angle such as -1e-6
                    // rounds to exactly 360 in float, which must not be returned.
                    EXPECT_LT(angles[i], 360.0f);
                }
                // Near straight up or down the sine of the pitch hardly changes with the angle, so
                // rounding in q grows when the pitch is recovered; the wider tolerance leaves room
                // for it.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.05f)) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(QuaternionLookRotation, TurnsForwardToTheDirectionAndUpTowardUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, Vector3::Up()},
        {{0.0f, 0.0f, -1.0f}, Vector3::Up()},
        {{1.0f, 1.0f, 0.0f}, Vector3::Up()},
        {{0.3f, -0.8f, 2.0f}, Vector3::Up()},
        {{0.0f, 0.0f, 1.0f}, Vector3::Right()},
        {{0.0f, 5.0f, 0.0f}, Vector3::Up()},  // up parallel to forward
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized(), 1e-5f)) << mathtest::Show(c.forward);
        const Vector3 up = q * Vector3::Up();
        // The resulting up axis must be perpendicular to forward even where the requested up is
        // not, as with forward (1, 1, 0).
        EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-5f);
        // When up is parallel to forward, the resulting up is perpendicular to both and its dot
        // product is about 0, so there is no side to check.
        if (Vector3::Cross(c.up, c.forward).Magnitude() > 1e-3f) {
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        }
    }
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
                     Vector3::Right(), 1e-5f));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity(), 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0.0f, 90.0f, 0.0f),
                             1e-3f));
    // A zero forward has no direction; the answer is the identity, not NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3{}), Quaternion::Identity());
}

TEST(QuaternionFromTo, TakesFromOntoTo) {
    // Opposite directions need care because their cross product is zero and gives no axis for the
    // half turn. The (0, 3, 0) case is parallel with another length and needs no turn.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::Forward(), Vector3::Right()},     {Vector3::Right(), Vector3::Left()},  // opposite
        {Vector3::Up(), Vector3::Down()},  // opposite, along the fallback axis
        {Vector3::Up(), Vector3{0.0f, 3.0f, 0.0f}}, {Vector3{1.0f, 2.0f, 3.0f}, Vector3{-2.0f, 0.5f, 1.0f}},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized(), 1e-5f)) << mathtest::Show(from);
    }
}

TEST(QuaternionInterpolation, SlerpHitsEndpointsAndMidpoint) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f), 1e-3f));
    // The quarter point separates Slerp from a normalised straight blend, which would give about
    // 21.6 degrees here instead of 22.5; at the midpoint both agree.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0.0f, 22.5f, 0.0f), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b, 1e-3f));  // t clamped
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f), 1e-3f));
}

TEST(QuaternionInterpolation, TakesTheShortestPath) {
    // 170 and -170 degrees are 20 degrees apart through 180, not 340 through 0.
    const Quaternion a = Quaternion::Euler(0.0f, 170.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, -170.0f, 0.0f);
    // q and -q are the same rotation. The dot product of a and b is cos(170), about -0.98, so b
    // has to be flipped to go the short way while bNegated must be left as it is.
    const Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
    const Quaternion expected = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    for (const Quaternion target : {b, bNegated}) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, target, 0.5f), expected, 1e-3f));
        const Quaternion lerped = Quaternion::Lerp(a, target, 0.5f);
        EXPECT_TRUE(SameRotation(lerped, expected, 1e-3f));
        // The plain average of a and -b has a squared length of about 0.992, so Lerp has to
        // normalise to pass.
        EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
    }
}

TEST(QuaternionMeasures, AngleInverseAndRotateTowards) {
    const Quaternion q = Quaternion::Euler(20.0f, 75.0f, -40.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f,
                1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by about 4e-9, which float rounds away. An
    // arccosine of the dot product alone would return 0 here.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up())), 0.01f,
                1e-4f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-3f));
    const Vector3 v{1.0f, -2.0f, 0.5f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));

    const Quaternion target = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The last argument is the largest step in degrees: 30 covers a third of the way, while 100
    // exceeds the 90 available and stops at the target.
    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), target, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0.0f, 30.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 100.0f), target, 1e-3f));
}

TEST(QuaternionMeasures, ToAngleAxisUndoesAngleAxis) {
    float angle = 0.0f;
    Vector3 axis;
    // The axis has length sqrt(14); AngleAxis accepts that, and ToAngleAxis gives back the unit
    // axis.
    Quaternion::AngleAxis(75.0f, Vector3{1.0f, 2.0f, 3.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3{1.0f, 2.0f, 3.0f}.Normalized(), 1e-5f));
    // With no turn the axis is arbitrary, so only the angle is checked.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3{}), Quaternion::Identity());  // no axis, no turn
}

}  // namespace
