#include "platform/math/Transcendental.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/compat/BitCast.h"

// Every function works in double and rounds to float once. The polynomials are truncated
// Taylor series on small reduced ranges, with the coefficients written as exact quotients (the
// compiler rounds each to the nearest double, as IEEE requires); their truncation error is far
// below a float ulp, so the one rounding to float decides the result. Nothing here calls the C
// library except sqrt (exact) and the sign and classification helpers.

namespace platform {
inline namespace MathF {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kSixthPi = 0.5235987755982989;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTwoMinusSqrt3 = 0.2679491924311227;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kInvLn2 = 1.4426950408889634;
constexpr double kInvLn10 = 0.4342944819032518;
// ln 2 split so that k * kLn2Hi is exact for |k| < 2^21.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
// pi / 2 in three parts of which the first two have 28 significant bits: k * part is exact
// for k < 2^25, which covers every float below 2^25.
constexpr double kHalfPi1 = 0x1.921fb54000000p+0;
constexpr double kHalfPi2 = 0x1.10b4610000000p-30;
constexpr double kHalfPi3 = 0x1.a62633145c06ep-58;
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number.
constexpr double kRoundingShift = 6755399441055744.0;
// 2 / pi, its first 256 bits after the point, for reducing huge arguments.
constexpr uint32_t kTwoOverPiBits[8] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                        0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kDoubleInf = std::numeric_limits<double>::infinity();

double RoundToWhole(double x) { return (x + kRoundingShift) - kRoundingShift; }

// Rounds to float, overflowing to infinity as IEEE does (a plain conversion of a double above
// the float range is undefined in C++).
float ToFloat(double x) {
    if (x > static_cast<double>(kFloatMax)) return x >= 0x1.ffffffp127 ? kFloatInf : kFloatMax;
    if (x < -static_cast<double>(kFloatMax)) return x <= -0x1.ffffffp127 ? -kFloatInf : -kFloatMax;
    return static_cast<float>(x);
}

// 2^k for -1022 <= k <= 1023.
double PowerOfTwo(int32_t k) { return platform::BitCast<double>(static_cast<uint64_t>(k + 1023) << 52); }

// ---- Sine and cosine ----------------------------------------------------------------------

// sin r and cos r for |r| <= pi / 4 (a little more is fine): Taylor series through r^11 and
// r^12, whose truncation (below 2e-11 of the value) is far under a float's half ulp (3e-8).
// The sums are taken in pairs (a + b r^2) + r^4 (c + d r^2) rather than one after the other,
// which halves the chain of dependent operations; the order is fixed, so the bits are too.
[[gnu::always_inline]] inline double SinKernel(double r) {
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double low = -1.0 / 6.0 + r2 * (1.0 / 120.0);
    const double high = (-1.0 / 5040.0 + r2 * (1.0 / 362880.0)) + r4 * (-1.0 / 39916800.0);
    return r + (r * r2) * (low + r4 * high);
}
[[gnu::always_inline]] inline double CosKernel(double r) {
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double low = 1.0 / 24.0 + r2 * (-1.0 / 720.0);
    const double high = (1.0 / 40320.0 + r2 * (-1.0 / 3628800.0)) + r4 * (1.0 / 479001600.0);
    return (1.0 - 0.5 * r2) + r4 * (low + r4 * high);
}

// |x| = quadrant * pi / 2 + r with |r| <= pi / 4 (about), for finite |x|.
struct Reduced {
    double r;
    uint32_t quadrant;  // modulo 4
};

// Huge arguments (|x| >= 2^25): x * 2 / pi modulo 4 computed exactly in integers from the
// float's 24-bit significand and 96 bits of 2 / pi taken at the right place.
inline uint32_t TwoOverPiBitsFrom(int32_t start) {  // bits start .. start + 31, counted from 1
    const int32_t word = (start - 1) / 32;
    const int32_t shift = (start - 1) % 32;
    if (shift == 0) return kTwoOverPiBits[word];
    return (kTwoOverPiBits[word] << shift) | (kTwoOverPiBits[word + 1] >> (32 - shift));
}
[[gnu::noinline]] Reduced ReduceHuge(float absX) {
    const uint32_t bits = platform::BitCast<uint32_t>(absX);
    const uint64_t significand = (bits & 0x7fffffu) | 0x800000u;
    const int32_t exponent = static_cast<int32_t>(bits >> 23) - 150;  // absX = significand * 2^exponent
    // Bits of 2 / pi before position exponent - 1 give multiples of 4 quadrants: skip them.
    const int32_t start = exponent - 1;
    const uint64_t w0 = TwoOverPiBitsFrom(start), w1 = TwoOverPiBitsFrom(start + 32),
                   w2 = TwoOverPiBitsFrom(start + 64);
    // significand * (w0 w1 w2) modulo 2^96, in units of 2^-94 quadrants.
    const uint64_t p2 = significand * w2;
    const uint64_t p1 = significand * w1 + (p2 >> 32);
    const uint64_t p0 = significand * w0 + (p1 >> 32);
    const uint32_t l2 = static_cast<uint32_t>(p0), l1 = static_cast<uint32_t>(p1),
                   l0 = static_cast<uint32_t>(p2);
    uint32_t quadrant = l2 >> 30;
    // The fraction of a quadrant, its first 64 bits; a fraction above one half counts from the
    // next quadrant down.
    const uint64_t fraction =
        (static_cast<uint64_t>(l2 & 0x3fffffffu) << 34) | (static_cast<uint64_t>(l1) << 2) | (l0 >> 30);
    const int64_t signedFraction = static_cast<int64_t>(fraction);
    if (signedFraction < 0) quadrant += 1;
    return {static_cast<double>(signedFraction) * (kHalfPi * 0x1p-64), quadrant & 3u};
}

// Inlined into each caller: the game's angles are small and take the first branch.
[[gnu::always_inline]] inline Reduced Reduce(float absX) {
    // Below pi / 4 the reduction below gives quadrant 0 and r = x exactly: skip it.
    if (absX < 0.7853981f) return {absX, 0u};
    if (absX < 0x1p25f) {
        const double x = absX;
        const double k = RoundToWhole(x * kTwoOverPi);
        const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
        return {r, static_cast<uint32_t>(static_cast<int32_t>(k)) & 3u};
    }
    return ReduceHuge(absX);
}

// ---- Arc tangent --------------------------------------------------------------------------

// atan u for |u| <= 2 - sqrt 3.
double AtanKernel(double u) {
    const double u2 = u * u;
    double p = 1.0 / 25.0;
    p = -1.0 / 23.0 + u2 * p;
    p = 1.0 / 21.0 + u2 * p;
    p = -1.0 / 19.0 + u2 * p;
    p = 1.0 / 17.0 + u2 * p;
    p = -1.0 / 15.0 + u2 * p;
    p = 1.0 / 13.0 + u2 * p;
    p = -1.0 / 11.0 + u2 * p;
    p = 1.0 / 9.0 + u2 * p;
    p = -1.0 / 7.0 + u2 * p;
    p = 1.0 / 5.0 + u2 * p;
    p = -1.0 / 3.0 + u2 * p;
    return u + u * u2 * p;
}
// atan t for 0 <= t <= 1: above 2 - sqrt 3, atan t = pi / 6 + atan((sqrt 3 t - 1) / (t + sqrt 3)).
double AtanUnit(double t) {
    if (t <= kTwoMinusSqrt3) return AtanKernel(t);
    return kSixthPi + AtanKernel((kSqrt3 * t - 1.0) / (t + kSqrt3));
}
// atan t for t >= 0 (infinity included).
double AtanPositive(double t) { return t <= 1.0 ? AtanUnit(t) : kHalfPi - AtanUnit(1.0 / t); }

double Atan2Double(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double angle;
    if (ax == kDoubleInf && ay == kDoubleInf) {
        angle = kQuarterPi;
    } else if (ay <= ax) {
        angle = ay == 0.0 ? 0.0 : AtanUnit(ay / ax);
    } else {
        angle = kHalfPi - AtanUnit(ax / ay);
    }
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

// sqrt(1 - v^2) for |v| <= 1 without losing bits near 1.
double Cosine(double sine) { return std::sqrt((1.0 - sine) * (1.0 + sine)); }

// ---- Exponential and logarithm ------------------------------------------------------------

// e^x for |x| <= 700, within about a double ulp.
double ExpDouble(double x) {
    const double k = RoundToWhole(x * kInvLn2);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln 2 / 2
    double p = 1.0 / 6227020800.0;
    p = 1.0 / 479001600.0 + r * p;
    p = 1.0 / 39916800.0 + r * p;
    p = 1.0 / 3628800.0 + r * p;
    p = 1.0 / 362880.0 + r * p;
    p = 1.0 / 40320.0 + r * p;
    p = 1.0 / 5040.0 + r * p;
    p = 1.0 / 720.0 + r * p;
    p = 1.0 / 120.0 + r * p;
    p = 1.0 / 24.0 + r * p;
    p = 1.0 / 6.0 + r * p;
    p = 0.5 + r * p;
    const double er = 1.0 + (r + r * r * p);
    // Two steps of 2^(k/2) keep the scale inside the double range for every |x| <= 700.
    const int32_t whole = static_cast<int32_t>(k);
    const int32_t half = whole / 2;
    return er * PowerOfTwo(half) * PowerOfTwo(whole - half);
}

// ln x for finite x > 0, within a few double ulp.
double LogDouble(double x) {
    const uint64_t bits = platform::BitCast<uint64_t>(x);
    int32_t exponent = static_cast<int32_t>((bits >> 52) & 0x7ffu) - 1023;
    double m =
        platform::BitCast<double>((bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull);  // 1 <= m < 2
    if (exponent == -1023) {  // a denormal double (never a float's): scale it up first
        return LogDouble(x * 0x1p64) - 64.0 * kLn2Hi - 64.0 * kLn2Lo;
    }
    if (m > kSqrt2) {
        m *= 0.5;
        exponent += 1;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double s2 = s * s;
    double p = 1.0 / 23.0;
    p = 1.0 / 21.0 + s2 * p;
    p = 1.0 / 19.0 + s2 * p;
    p = 1.0 / 17.0 + s2 * p;
    p = 1.0 / 15.0 + s2 * p;
    p = 1.0 / 13.0 + s2 * p;
    p = 1.0 / 11.0 + s2 * p;
    p = 1.0 / 9.0 + s2 * p;
    p = 1.0 / 7.0 + s2 * p;
    p = 1.0 / 5.0 + s2 * p;
    p = 1.0 / 3.0 + s2 * p;
    const double logM = 2.0 * s + 2.0 * s * s2 * p;
    const double e = exponent;
    return e * kLn2Hi + (e * kLn2Lo + logM);
}

// NaN for x < 0 or NaN, -inf at 0, +inf at +inf, else nothing (the caller computes).
bool LogSpecial(float x, float& result) {
    if (std::isnan(x) || x < 0.0f) {
        result = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (x == 0.0f) {
        result = -kFloatInf;
        return true;
    }
    if (x == kFloatInf) {
        result = kFloatInf;
        return true;
    }
    return false;
}

// e^x rounded to float, for any double x.
float ExpToFloat(double x) {
    if (std::isnan(x)) return static_cast<float>(x);
    if (x > 200.0) return kFloatInf;
    if (x < -200.0) return 0.0f;
    return ToFloat(ExpDouble(x));
}

bool IsWhole(float y) { return std::floor(y) == y; }
bool IsOddWhole(float y) {
    if (!(std::fabs(y) < 0x1p24f)) return false;  // from 2^24 up every float is even
    return IsWhole(y) && (static_cast<int32_t>(y) & 1) != 0;
}

}  // namespace

// ---- Trigonometry -------------------------------------------------------------------------

float Sin(float radians) {
    const float absX = std::fabs(radians);
    if (!(absX <= kFloatMax)) return radians - radians;  // infinity or NaN: NaN
    const Reduced reduced = Reduce(absX);
    double s;
    switch (reduced.quadrant) {
        case 0:
            s = SinKernel(reduced.r);
            break;
        case 1:
            s = CosKernel(reduced.r);
            break;
        case 2:
            s = -SinKernel(reduced.r);
            break;
        default:
            s = -CosKernel(reduced.r);
            break;
    }
    return std::signbit(radians) ? -static_cast<float>(s) : static_cast<float>(s);
}

float Cos(float radians) {
    const float absX = std::fabs(radians);
    if (!(absX <= kFloatMax)) return radians - radians;
    const Reduced reduced = Reduce(absX);
    switch (reduced.quadrant) {
        case 0:
            return static_cast<float>(CosKernel(reduced.r));
        case 1:
            return static_cast<float>(-SinKernel(reduced.r));
        case 2:
            return static_cast<float>(-CosKernel(reduced.r));
        default:
            return static_cast<float>(SinKernel(reduced.r));
    }
}

void SinCos(float radians, float& sine, float& cosine) {
    const float absX = std::fabs(radians);
    if (!(absX <= kFloatMax)) {
        sine = cosine = radians - radians;
        return;
    }
    const Reduced reduced = Reduce(absX);
    const double s = SinKernel(reduced.r), c = CosKernel(reduced.r);
    double sinAbs, cosAbs;
    switch (reduced.quadrant) {
        case 0:
            sinAbs = s;
            cosAbs = c;
            break;
        case 1:
            sinAbs = c;
            cosAbs = -s;
            break;
        case 2:
            sinAbs = -s;
            cosAbs = -c;
            break;
        default:
            sinAbs = -c;
            cosAbs = s;
            break;
    }
    sine = std::signbit(radians) ? -static_cast<float>(sinAbs) : static_cast<float>(sinAbs);
    cosine = static_cast<float>(cosAbs);
}

float Tan(float radians) {
    const float absX = std::fabs(radians);
    if (!(absX <= kFloatMax)) return radians - radians;
    const Reduced reduced = Reduce(absX);
    const double s = SinKernel(reduced.r), c = CosKernel(reduced.r);
    const double t = (reduced.quadrant & 1u) == 0 ? s / c : -c / s;
    return std::signbit(radians) ? -ToFloat(t) : ToFloat(t);
}

double Asin(double value) { return Atan2Double(value, Cosine(value)); }
double Atan2(double y, double x) { return Atan2Double(y, x); }

float Asin(float value) { return static_cast<float>(Asin(static_cast<double>(value))); }
float Acos(float value) {
    const double v = value;
    return static_cast<float>(Atan2Double(Cosine(v), v));
}
float Atan(float value) {
    if (std::isnan(value)) return value;
    const double a = AtanPositive(std::fabs(static_cast<double>(value)));
    return static_cast<float>(std::signbit(value) ? -a : a);
}
float Atan2(float y, float x) {
    return static_cast<float>(Atan2Double(static_cast<double>(y), static_cast<double>(x)));
}

// ---- Exponentials and logarithms ----------------------------------------------------------

float Exp(float value) { return ExpToFloat(static_cast<double>(value)); }

float Exp2(float value) {
    if (std::isnan(value)) return value;
    if (value > 200.0f) return kFloatInf;
    if (value < -200.0f) return 0.0f;
    // 2^x = 2^k * e^(f ln 2) with k whole: exact powers of two stay exact.
    const double x = value;
    const double k = RoundToWhole(x);
    const double f = x - k;
    const double scaled = f == 0.0 ? 1.0 : ExpDouble(f * (kLn2Hi + kLn2Lo));
    const int32_t whole = static_cast<int32_t>(k);
    const int32_t half = whole / 2;
    return ToFloat(scaled * PowerOfTwo(half) * PowerOfTwo(whole - half));
}

float Log(float value) {
    float special;
    if (LogSpecial(value, special)) return special;
    return static_cast<float>(LogDouble(value));
}

float Log2(float value) {
    float special;
    if (LogSpecial(value, special)) return special;
    // Powers of two come out exact: the exponent is added to log2 of the significand.
    const uint32_t bits = platform::BitCast<uint32_t>(value);
    int32_t exponent = static_cast<int32_t>(bits >> 23) - 127;
    double m;
    if (exponent == -127) {  // denormal float
        const double d = value;
        const double log2 = LogDouble(d) * kInvLn2;
        return static_cast<float>(log2);
    }
    m = platform::BitCast<float>((bits & 0x7fffffu) | 0x3f800000u);
    if (m > kSqrt2) {
        m *= 0.5;
        exponent += 1;
    }
    return static_cast<float>(static_cast<double>(exponent) + LogDouble(m) * kInvLn2);
}

float Log10(float value) {
    float special;
    if (LogSpecial(value, special)) return special;
    return static_cast<float>(LogDouble(value) * kInvLn10);
}

float Pow(float value, float power) {
    const float x = value, y = power;
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const float ax = std::fabs(x);
    if (std::isinf(y)) {
        if (ax == 1.0f) return 1.0f;
        return (ax > 1.0f) == (y > 0.0f) ? kFloatInf : 0.0f;
    }
    const bool oddWhole = IsOddWhole(y);
    if (x == 0.0f || std::isinf(x)) {
        // 0^y and inf^y: zero or infinity, negative only for a negative base to an odd power.
        const bool large = (x == 0.0f) == (y < 0.0f);
        const float magnitude = large ? kFloatInf : 0.0f;
        return std::signbit(x) && oddWhole ? -magnitude : magnitude;
    }
    if (x < 0.0f && !IsWhole(y)) return std::numeric_limits<float>::quiet_NaN();
    const float result = ExpToFloat(static_cast<double>(y) * LogDouble(ax));
    return x < 0.0f && oddWhole ? -result : result;
}

float Cbrt(float value) {
    if (value == 0.0f || !std::isfinite(value)) return value + value;
    const double a = ExpDouble(LogDouble(std::fabs(static_cast<double>(value))) * (1.0 / 3.0));
    return static_cast<float>(std::signbit(value) ? -a : a);
}

float Tanh(float value) {
    if (std::isnan(value)) return value;
    const double x = std::fabs(static_cast<double>(value));
    double t;
    if (x < 0x1p-12) {
        const double x2 = x * x;
        t = x - x * x2 * (1.0 / 3.0) + x * x2 * x2 * (2.0 / 15.0);
    } else if (x > 20.0) {
        t = 1.0;
    } else {
        const double e = ExpDouble(2.0 * x);
        t = (e - 1.0) / (e + 1.0);
    }
    return static_cast<float>(std::signbit(value) ? -t : t);
}

}  // namespace MathF
}  // namespace platform
