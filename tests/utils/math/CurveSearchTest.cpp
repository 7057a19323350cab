/*
 * Searches a monotonic curve for the time at which it reaches a target value, through a
 * CachedCurve that keeps its own copy of the keys. Targets between the end values are bisected to
 * a precision, while those at or beyond them give the time of an end key. A replaced curve reaches
 * the search after Invalidate.
 */
#include "utils/CachedCurve.h"
#include "utils/MathUtils.h"

#include "platform/math/Curve.h"

#include <gtest/gtest.h>

using platform::Curve;
using platform::CurveKey;
using Quarnwell::Utils::MathUtils;
using Quarnwell::Utils::Engine::CachedCurve;

namespace {

// A straight line through (t0, v0) and (t1, v1).
Curve Line(float t0, float v0, float t1, float v1) {
    Curve curve;
    // The chord's slope as tangent on both sides of both keys keeps the segment straight, so
    // expected times follow by hand. The times must differ, as their difference is the divisor.
    const float slope = (v1 - v0) / (t1 - t0);
    curve.keys = {CurveKey{t0, v0, slope, slope}, CurveKey{t1, v1, slope, slope}};
    return curve;
}

}  // namespace

TEST(CurveSearchTest, BisectionOnRisingAndFallingCurves) {
    CachedCurve rising(Line(1, 0, 3, 10));
    CachedCurve falling(Line(1, 10, 3, 0));
    struct Case {
        CachedCurve* curve;
        bool isFalling;
        float target;
        float expectedTime;
        float tolerance;
    };
    // Target 2.5 is reached at 1 + 2.5 / 5 = 1.5 when rising and at 1 + 7.5 / 5 = 2.5 when
    // falling. Zero tolerance marks rows that must return a key's exact time.
    const Case cases[] = {
        {&rising, false, 5, 2, 1e-3f},       {&rising, false, 2.5f, 1.5f, 1e-3f},
        {&rising, false, -1, 1, 0.0f},  // below the first key: its time, no bisection
        {&rising, false, 0, 1, 0.0f},        {&rising, false, 20, 3, 0.0f},
        {&falling, true, 2.5f, 2.5f, 1e-3f}, {&falling, true, 11, 1, 0.0f},
        {&falling, true, -5, 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isFalling ? "falling" : "rising") << " to " << c.target);
        const float t = c.isFalling ? MathUtils::findMonotonicCurveParameterFalling(*c.curve, c.target, 1e-4f)
                                    : MathUtils::findMonotonicCurveParameter(*c.curve, c.target, 1e-4f);
        EXPECT_NEAR(t, c.expectedTime, c.tolerance);
    }
}

TEST(CurveSearchTest, ASearchNeedsKeys) {
    CachedCurve empty{Curve{}};
    EXPECT_THROW(MathUtils::findMonotonicCurveParameter(empty, 1, 0.1f), std::invalid_argument);
}

TEST(CurveSearchTest, CachedKeysStayUntilInvalidated) {
    CachedCurve cached(Line(0, 0, 1, 10));
    EXPECT_EQ(cached.CachedKeys().size(), 2u);
    cached.curve = Line(0, 0, 4, 10);
    // The search still spans the cached keys, 0 to 1 ...
    EXPECT_FLOAT_EQ(cached.CachedKeys().back().time, 1.0f);
    // Both lines end at value 10, so target 50 returns the last key's time and shows which keys
    // were searched.
    EXPECT_EQ(MathUtils::findMonotonicCurveParameter(cached, 50, 0.01f), 1.0f);
    cached.Invalidate();
    // ... and the new ones, 0 to 4, once invalidated.
    EXPECT_FLOAT_EQ(cached.CachedKeys().back().time, 4.0f);
    EXPECT_EQ(MathUtils::findMonotonicCurveParameter(cached, 50, 0.01f), 4.0f);
}
