// The engine's own transcendental functions: accurate against long double over the ranges the
// game uses and far beyond, the C standard's special values, and the same bits on every build
// (a hash of their outputs over a fixed input set is a constant).

#include "platform/math/Transcendental.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/compat/BitCast.h"

namespace {

using platform::Acos;
using platform::Asin;
using platform::Atan;
using platform::Atan2;
using platform::Cbrt;
using platform::Cos;
using platform::Exp;
using platform::Exp2;
using platform::Log;
using platform::Log10;
using platform::Log2;
using platform::Pow;
using platform::Sin;
using platform::Tan;
using platform::Tanh;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The nearest float to pi; results expected to be pi or a fraction of it are compared with this by
// bits.
constexpr float kPi = 3.14159265358979323846f;

// Error of a float result in units of the last place of the exact value (long double stands in
// for it: 64 significant bits against float's 24).
double UlpError(float got, long double exact) {
    if (std::isnan(exact)) return std::isnan(got) ? 0.0 : 1e9;
    // Where the exact value is too large for a float, the right answer is infinity with the same
    // sign.
    if (std::isinf(static_cast<float>(exact))) return got == static_cast<float>(exact) ? 0.0 : 1e9;
    if (std::isinf(got) || std::isnan(got)) return 1e9;
    const float rounded = static_cast<float>(exact);
    // One ulp at the exact value: the gap above |rounded| (the smallest denormal at zero).
    const float magnitude = std::fabs(rounded);
    // At 1 the gap is 2^-23, so a correctly rounded result there scores at most 0.5. Above the
    // largest finite float the next value is infinity, so the gap below is used instead.
    const float next = std::nextafter(magnitude, kInf);
    const long double ulp = std::isinf(next)
                                ? static_cast<long double>(magnitude - std::nextafter(magnitude, 0.0f))
                                : static_cast<long double>(next - magnitude);
    // The difference is taken from the unrounded exact value, so the error includes the rounding
    // to float. The sign of a zero does not count here; the special value table checks that.
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// One function over one range, with the long double function that serves as its reference.
struct UnaryCase {
    const char* name;
    // This pointer type also selects the float overload of names such as Asin that have a double
    // form too.
    float (*function)(float);
    long double (*exact)(long double);
    float low;
    float high;
};

// Half an ulp is the best a float result can do; these stay within one ulp everywhere.
constexpr double kMaxUlp = 1.0;

// The same function appears with several ranges because evenly spaced samples of a wide range
// place few points where the function is delicate: near zero, near one, or where Exp sinks below
// 2^-126, at about x = -87.3, and loses bits. The Tan range stops just inside pi / 2.
const UnaryCase kUnaryCases[] = {
    {"Sin, one turn", Sin, [](long double x) { return sinl(x); }, -2.0f * kPi, 2.0f * kPi},
    {"Sin, many turns", Sin, [](long double x) { return sinl(x); }, -3.0e4f, 3.0e4f},
    {"Sin, large", Sin, [](long double x) { return sinl(x); }, 1.0e6f, 3.0e7f},
    {"Sin, huge", Sin, [](long double x) { return sinl(x); }, 3.0e7f, 1.0e12f},
    {"Sin, near zero", Sin, [](long double x) { return sinl(x); }, -1.0e-3f, 1.0e-3f},
    {"Cos, one turn", Cos, [](long double x) { return cosl(x); }, -2.0f * kPi, 2.0f * kPi},
    {"Cos, many turns", Cos, [](long double x) { return cosl(x); }, -3.0e4f, 3.0e4f},
    {"Cos, large", Cos, [](long double x) { return cosl(x); }, 1.0e6f, 3.0e7f},
    {"Cos, huge", Cos, [](long double x) { return cosl(x); }, 3.0e7f, 1.0e12f},
    {"Tan, half a turn", Tan, [](long double x) { return tanl(x); }, -1.57f, 1.57f},
    {"Tan, many turns", Tan, [](long double x) { return tanl(x); }, -1.0e4f, 1.0e4f},
    {"Asin", Asin, [](long double x) { return asinl(x); }, -1.0f, 1.0f},
    {"Asin, near one", Asin, [](long double x) { return asinl(x); }, 0.999f, 1.0f},
    {"Acos", Acos, [](long double x) { return acosl(x); }, -1.0f, 1.0f},
    {"Acos, near one", Acos, [](long double x) { return acosl(x); }, 0.999f, 1.0f},
    {"Atan", Atan, [](long double x) { return atanl(x); }, -4.0f, 4.0f},
    {"Atan, wide", Atan, [](long double x) { return atanl(x); }, -1.0e6f, 1.0e6f},
    {"Exp", Exp, [](long double x) { return expl(x); }, -87.0f, 88.0f},
    {"Exp, small", Exp, [](long double x) { return expl(x); }, -1.0f, 1.0f},
    {"Exp, into denormals", Exp, [](long double x) { return expl(x); }, -103.0f, -87.0f},
    {"Exp2", Exp2, [](long double x) { return exp2l(x); }, -126.0f, 127.0f},
    {"Log, near one", Log, [](long double x) { return logl(x); }, 0.5f, 2.0f},
    {"Log, wide", Log, [](long double x) { return logl(x); }, 1.0e-30f, 1.0e30f},
    {"Log2", Log2, [](long double x) { return log2l(x); }, 1.0e-30f, 1.0e30f},
    {"Log10", Log10, [](long double x) { return log10l(x); }, 1.0e-30f, 1.0e30f},
    {"Cbrt", Cbrt, [](long double x) { return cbrtl(x); }, -1.0e6f, 1.0e6f},
    {"Tanh", Tanh, [](long double x) { return tanhl(x); }, -12.0f, 12.0f},
    {"Tanh, near zero", Tanh, [](long double x) { return tanhl(x); }, -1.0e-2f, 1.0e-2f},
};

// Evenly spread samples of [low, high], both ends included.
std::vector<float> Samples(float low, float high, int count) {
    std::vector<float> samples;
    // Yields count + 1 values, which is how both ends get in. The count must be above 0, since 0 /
    // 0 would make the only sample NaN.
    for (int i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Interpolating in double and rounding once keeps the samples close to evenly spaced even
        // where the range is wide for float.
        samples.push_back(static_cast<float>(low + (static_cast<double>(high) - low) * t));
    }
    return samples;
}

TEST(TranscendentalTest, UnaryFunctionsStayWithinOneUlpOverTheirRanges) {
    for (const UnaryCase& c : kUnaryCases) {
        double worst = 0.0;
        float worstAt = 0.0f;
        for (float x : Samples(c.low, c.high, 40000)) {
            // The reference receives the very float that the function got, so rounding in the
            // sample itself is not counted as error.
            const double error = UlpError(c.function(x), c.exact(x));
            // Keeping only the worst point gives one failure message for a range instead of
            // thousands; on a tie the first is kept.
            if (error > worst) {
                worst = error;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, kMaxUlp) << c.name << ": worst at x = " << worstAt;
    }
}

// Every 130,000th float or so from the smallest denormal to the largest finite value, both signs: the
// huge arguments of Sin, Cos and Tan need the exact reduction.
TEST(TranscendentalTest, TrigonometryIsAccurateForEveryMagnitude) {
    double worst[3] = {0.0, 0.0, 0.0};
    float worstAt[3] = {0.0f, 0.0f, 0.0f};
    // Positive floats sort in the order of their bit patterns, so equal steps through the bits
    // spread over the magnitudes: 509 * 256 = 130304 against 2^23 patterns per power of two gives
    // about 64 samples in each. The loop ends before 0x7f800000, which is infinity.
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 509u * 256u) {
        // Negating the value covers the negative half, which the bit loop does not reach.
        for (float x : {platform::BitCast<float>(bits), -platform::BitCast<float>(bits)}) {
            const double errors[3] = {UlpError(Sin(x), sinl(x)), UlpError(Cos(x), cosl(x)),
                                      UlpError(Tan(x), tanl(x))};
            for (int f = 0; f < 3; ++f) {
                if (errors[f] > worst[f]) {
                    worst[f] = errors[f];
                    worstAt[f] = x;
                }
            }
        }
    }
    EXPECT_LE(worst[0], kMaxUlp) << "Sin, worst at " << worstAt[0];
    EXPECT_LE(worst[1], kMaxUlp) << "Cos, worst at " << worstAt[1];
    EXPECT_LE(worst[2], kMaxUlp) << "Tan, worst at " << worstAt[2];
}

// SinCos must return the very bits of the separate functions, so code can swap one form for the
// other without changing a result.
TEST(TranscendentalTest, SinCosMatchesSinAndCos) {
    for (float x : Samples(-100.0f, 100.0f, 5000)) {
        float s = 0.0f, c = 0.0f;
        platform::SinCos(x, s, c);
        EXPECT_EQ(platform::BitCast<uint32_t>(s), platform::BitCast<uint32_t>(Sin(x))) << x;
        EXPECT_EQ(platform::BitCast<uint32_t>(c), platform::BitCast<uint32_t>(Cos(x))) << x;
    }
}

TEST(TranscendentalTest, Atan2IsAccurateAllRoundTheCircle) {
    double worst = 0.0;
    float worstY = 0.0f, worstX = 0.0f;
    // The extreme radii matter: 1e-30 squared underflows to 0 and 1e20 squared overflows in float,
    // so a method that squares its inputs in float would fail here.
    for (float radius : {1.0e-30f, 1.0e-3f, 1.0f, 7.5f, 1.0e20f}) {
        for (int i = 0; i < 20000; ++i) {
            // Runs from just inside -pi to just short of +pi, through all four quadrants.
            const double angle = -3.14159 + 6.28318 * i / 20000.0;
            const float y = static_cast<float>(radius * std::sin(angle));
            const float x = static_cast<float>(radius * std::cos(angle));
            // The reference uses y and x after their rounding to float, so only the error of Atan2
            // is measured, not that of the point.
            const double error = UlpError(Atan2(y, x), atan2l(y, x));
            if (error > worst) {
                worst = error;
                worstY = y;
                worstX = x;
            }
        }
    }
    EXPECT_LE(worst, kMaxUlp) << "worst at (" << worstY << ", " << worstX << ")";
}

TEST(TranscendentalTest, PowIsAccurateForTheGamesBasesAndPowers) {
    double worst = 0.0;
    float worstX = 0.0f, worstY = 0.0f;
    // Steps of 0.02 in the base and 0.1 in the power. The base 0 is included; with a negative
    // power the reference is infinity, and UlpError then demands infinity.
    for (float x : Samples(0.0f, 12.0f, 600)) {
        for (float y : Samples(-8.0f, 8.0f, 160)) {
            const double error = UlpError(Pow(x, y), powl(x, y));
            if (error > worst) {
                worst = error;
                worstX = x;
                worstY = y;
            }
        }
    }
    // A negative base to a whole power, and powers whose results near the float range's ends.
    for (float x : {-3.0f, -0.5f, -10.0f, 10.0f, 2.0f, 1.0001f}) {
        for (float y : {-40.0f, -7.0f, -2.0f, 3.0f, 5.0f, 30.0f, 37.0f, 127.0f, 1000.0f}) {
            const double error = UlpError(Pow(x, y), powl(x, y));
            if (error > worst) {
                worst = error;
                worstX = x;
                worstY = y;
            }
        }
    }
    EXPECT_LE(worst, kMaxUlp) << "worst at " << worstX << " ^ " << worstY;
}

// Values that must come out exactly, the C standard's special cases among them.
struct ExactCase {
    // Text of the call, used only in the failure message.
    std::string call;
    // Filled while the table is being built, so the loop below only compares.
    float got;
    // NaN here means that any NaN is accepted; other values are matched bit for bit.
    float expected;
};

TEST(TranscendentalTest, SpecialValuesFollowTheCStandard) {
    // Zero signs are part of the answers: Atan2 tells +0 from -0 in x by giving 0 or pi, and
    // Pow(-0, -3) is minus infinity because the power is odd while Pow(-0, -2) is plus infinity.
    // Pow(-3, 2^25) is positive since floats that large are even whole numbers. Exp2(-149) and
    // Log2(2^-149) meet at the smallest denormal.
    const ExactCase cases[] = {
        {"Sin(+0)", Sin(0.0f), 0.0f},
        {"Sin(-0)", Sin(-0.0f), -0.0f},
        {"Sin(inf)", Sin(kInf), kNaN},
        {"Sin(-inf)", Sin(-kInf), kNaN},
        {"Sin(NaN)", Sin(kNaN), kNaN},
        {"Cos(+0)", Cos(0.0f), 1.0f},
        {"Cos(-0)", Cos(-0.0f), 1.0f},
        {"Cos(inf)", Cos(kInf), kNaN},
        {"Tan(-0)", Tan(-0.0f), -0.0f},
        {"Tan(NaN)", Tan(kNaN), kNaN},
        {"Asin(-0)", Asin(-0.0f), -0.0f},
        {"Asin(1)", Asin(1.0f), kPi / 2.0f},
        {"Asin(1.0001)", Asin(1.0001f), kNaN},
        {"Acos(1)", Acos(1.0f), 0.0f},
        {"Acos(-1)", Acos(-1.0f), kPi},
        {"Acos(-2)", Acos(-2.0f), kNaN},
        {"Atan(-0)", Atan(-0.0f), -0.0f},
        {"Atan(inf)", Atan(kInf), kPi / 2.0f},
        {"Atan(-inf)", Atan(-kInf), -kPi / 2.0f},
        {"Atan(NaN)", Atan(kNaN), kNaN},
        {"Atan2(+0, +0)", Atan2(0.0f, 0.0f), 0.0f},
        {"Atan2(-0, +0)", Atan2(-0.0f, 0.0f), -0.0f},
        {"Atan2(+0, -0)", Atan2(0.0f, -0.0f), kPi},
        {"Atan2(-0, -0)", Atan2(-0.0f, -0.0f), -kPi},
        {"Atan2(+0, -1)", Atan2(0.0f, -1.0f), kPi},
        {"Atan2(1, 0)", Atan2(1.0f, 0.0f), kPi / 2.0f},
        {"Atan2(-1, -0)", Atan2(-1.0f, -0.0f), -kPi / 2.0f},
        {"Atan2(inf, inf)", Atan2(kInf, kInf), kPi / 4.0f},
        {"Atan2(inf, -inf)", Atan2(kInf, -kInf), 3.0f * kPi / 4.0f},
        {"Atan2(-1, inf)", Atan2(-1.0f, kInf), -0.0f},
        {"Atan2(1, -inf)", Atan2(1.0f, -kInf), kPi},
        {"Atan2(NaN, 1)", Atan2(kNaN, 1.0f), kNaN},
        {"Exp(0)", Exp(0.0f), 1.0f},
        {"Exp(-0)", Exp(-0.0f), 1.0f},
        {"Exp(inf)", Exp(kInf), kInf},
        {"Exp(-inf)", Exp(-kInf), 0.0f},
        {"Exp(89)", Exp(89.0f), kInf},
        {"Exp(-110)", Exp(-110.0f), 0.0f},
        {"Exp(NaN)", Exp(kNaN), kNaN},
        {"Exp2(10)", Exp2(10.0f), 1024.0f},
        {"Exp2(-149)", Exp2(-149.0f), std::numeric_limits<float>::denorm_min()},
        {"Exp2(128)", Exp2(128.0f), kInf},
        {"Log(1)", Log(1.0f), 0.0f},
        {"Log(+0)", Log(0.0f), -kInf},
        {"Log(-0)", Log(-0.0f), -kInf},
        {"Log(-1)", Log(-1.0f), kNaN},
        {"Log(inf)", Log(kInf), kInf},
        {"Log(NaN)", Log(kNaN), kNaN},
        {"Log2(1024)", Log2(1024.0f), 10.0f},
        {"Log2(2^-149)", Log2(std::numeric_limits<float>::denorm_min()), -149.0f},
        {"Log10(1000)", Log10(1000.0f), 3.0f},
        {"Log10(0.001)", Log10(0.001f), -3.0f},
        {"Pow(NaN, 0)", Pow(kNaN, 0.0f), 1.0f},
        {"Pow(1, NaN)", Pow(1.0f, kNaN), 1.0f},
        {"Pow(2, NaN)", Pow(2.0f, kNaN), kNaN},
        {"Pow(10, 2)", Pow(10.0f, 2.0f), 100.0f},
        {"Pow(10, -2)", Pow(10.0f, -2.0f), 0.01f},
        {"Pow(2, 0.5)", Pow(2.0f, 0.5f), 1.41421356f},
        {"Pow(-2, 3)", Pow(-2.0f, 3.0f), -8.0f},
        {"Pow(-2, 2)", Pow(-2.0f, 2.0f), 4.0f},
        {"Pow(-2, 0.5)", Pow(-2.0f, 0.5f), kNaN},
        {"Pow(+0, -3)", Pow(0.0f, -3.0f), kInf},
        {"Pow(-0, -3)", Pow(-0.0f, -3.0f), -kInf},
        {"Pow(-0, -2)", Pow(-0.0f, -2.0f), kInf},
        {"Pow(-0, 3)", Pow(-0.0f, 3.0f), -0.0f},
        {"Pow(-0, 0.5)", Pow(-0.0f, 0.5f), 0.0f},
        {"Pow(-1, inf)", Pow(-1.0f, kInf), 1.0f},
        {"Pow(0.5, -inf)", Pow(0.5f, -kInf), kInf},
        {"Pow(2, -inf)", Pow(2.0f, -kInf), 0.0f},
        {"Pow(0.5, inf)", Pow(0.5f, kInf), 0.0f},
        {"Pow(-inf, -3)", Pow(-kInf, -3.0f), -0.0f},
        {"Pow(-inf, 3)", Pow(-kInf, 3.0f), -kInf},
        {"Pow(-inf, 2)", Pow(-kInf, 2.0f), kInf},
        {"Pow(inf, -1)", Pow(kInf, -1.0f), 0.0f},
        {"Pow(-3, 2^25)", Pow(-3.0f, 0x1p25f), kInf},
        {"Pow(2, 128)", Pow(2.0f, 128.0f), kInf},
        {"Cbrt(-27)", Cbrt(-27.0f), -3.0f},
        {"Cbrt(-0)", Cbrt(-0.0f), -0.0f},
        {"Cbrt(-inf)", Cbrt(-kInf), -kInf},
        {"Tanh(-0)", Tanh(-0.0f), -0.0f},
        {"Tanh(inf)", Tanh(kInf), 1.0f},
        {"Tanh(-30)", Tanh(-30.0f), -1.0f},
        {"Tanh(NaN)", Tanh(kNaN), kNaN},
    };
    for (const ExactCase& c : cases) {
        // NaN is unequal to itself and has many bit patterns, so it needs its own test.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.call << " = " << c.got;
        } else {
            // Compared as bits because == would accept -0 where +0 is expected.
            EXPECT_EQ(platform::BitCast<uint32_t>(c.got), platform::BitCast<uint32_t>(c.expected))
                << c.call << " = " << c.got << ", expected " << c.expected;
        }
    }
}

TEST(TranscendentalTest, DoubleFormsAreAccurateToAFewDoubleUlp) {
    // The Euler angles of a rotation work in double.
    double worst = 0.0;
    for (int i = 0; i <= 20000; ++i) {
        // Reaches exactly 0 at i = 10000, where both references are 0.
        const double v = -1.0 + 2.0 * i / 20000.0;
        const long double exact = asinl(v);
        // Measures relative error. The floor of 1e-300 keeps the division defined when the exact
        // value is 0, and any real error there would still come out huge.
        worst = std::max(worst, static_cast<double>(std::fabs(platform::Asin(v) - exact) /
                                                    std::max(std::fabs(exact), 1e-300L)));
        // With v in [-1, 1] the angle runs to +-3.2, slightly past pi, so Atan2 is also tested
        // just across the jump from pi to -pi.
        const double y = std::sin(3.2 * v), x = std::cos(3.2 * v);
        const long double exact2 = atan2l(y, x);
        worst = std::max(worst, static_cast<double>(std::fabs(platform::Atan2(y, x) - exact2) /
                                                    std::max(std::fabs(exact2), 1e-300L)));
    }
    // Eight epsilons is about 1.8e-15, shared by both functions since they feed one maximum.
    EXPECT_LE(worst, 8.0 * std::numeric_limits<double>::epsilon());
}

// FNV-1a over the bits of every function's results on a fixed input set. The constant is the
// same on every compiler, standard library and instruction set; if it changes, a change to
// Transcendental.cpp changed results, and every golden output of the game changes with it.
TEST(TranscendentalTest, ResultsAreTheSameBitsOnEveryBuild) {
    uint64_t hash = 14695981039346656037ull;
    // Feeds one float into the hash, xor first and multiply second, with the 64-bit product
    // wrapping. The hash depends on the order of the values, so adding, dropping or moving a call
    // below changes the final constant.
    auto mix = [&hash](float value) {
        uint32_t bits = platform::BitCast<uint32_t>(value);
        if (std::isnan(value)) bits = 0x7fc00000u;  // a NaN's payload is not ours to fix
        // Shifting takes the lowest byte first whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    uint32_t state = 12345u;
    // A small generator of its own, because the standard distributions may give different numbers
    // in different libraries. The 32-bit state wraps by design of unsigned arithmetic; its top 24
    // bits fit a float exactly, and multiplied by 2^-24 they form a fraction in [0, 1).
    auto next = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) * 0x1p-24f;
    };
    for (int i = 0; i < 4000; ++i) {
        // Each draw moves the shared state on, so the order of draws is part of the fixed input.
        // No statement below makes two draws, which keeps the result free of the order in which a
        // compiler evaluates arguments.
        const float angle = next(-1000.0f, 1000.0f);
        const float unit = next(-1.0f, 1.0f);
        const float positive = next(0.0f, 50.0f);
        mix(Sin(angle));
        mix(Cos(angle));
        mix(Tan(angle));
        mix(Asin(unit));
        mix(Acos(unit));
        mix(Atan(angle));
        mix(Atan2(unit, next(-1.0f, 1.0f)));
        // The range goes past both ends: above about 88.7 the result is infinity and below about
        // -87.3 it is denormal. The Exp2 range does the same around 128 and -126.
        mix(Exp(next(-90.0f, 90.0f)));
        mix(Exp2(next(-130.0f, 130.0f)));
        mix(Log(positive));
        mix(Log2(positive));
        mix(Log10(positive));
        mix(Pow(positive, next(-5.0f, 5.0f)));
        mix(Cbrt(angle));
        mix(Tanh(next(-10.0f, 10.0f)));
        // The double forms are rounded to float before hashing, so a change in their last bits
        // shows only if it alters the rounded value.
        mix(static_cast<float>(platform::Asin(static_cast<double>(unit))));
        mix(static_cast<float>(platform::Atan2(static_cast<double>(unit), static_cast<double>(angle))));
    }
    // Starts at 2^25 and ends before infinity. The step is half a power of two plus one pattern,
    // giving about two samples per power of two, with the extra one varying the low bits.
    for (uint32_t bits = 0x4c000000u; bits < 0x7f800000u; bits += 0x00400001u) {  // huge angles
        mix(Sin(platform::BitCast<float>(bits)));
        mix(Cos(platform::BitCast<float>(bits)));
    }
    // On a mismatch the message prints the computed hash in hex, ready to compare with the
    // constant.
    EXPECT_EQ(hash, 0xb814e5a4fb4b8edfull) << std::hex << "0x" << hash;
}

}  // namespace
