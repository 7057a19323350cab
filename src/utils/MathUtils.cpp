/*
 * Provides stateless numeric helpers: callers pass values in and get results back by value or
 * through output references, with no data kept here between calls. Small file-local functions
 * carry the rules that several public ones share, such as clamping, the sign of zero, 32-bit
 * wrapping and bisection. The larger results are chained from smaller ones: the twist and rotation
 * angles start from a perpendicular pair of vectors, while binomials and permutation codes rest on
 * the wrapping factorial. Integer inputs that would divide by zero are rejected with an exception,
 * whereas float divisions mostly follow ordinary floating-point rules.
 */
#include "utils/MathUtils.h"

#include "platform/math/Transcendental.h"
#include "utils/CachedCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarnwell::Utils {

using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

// Both comparisons are false for NaN, so NaN passes through unclamped. The caller must supply lo
// <= hi.
float ClampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Clamp01(float v) { return ClampTo(v, 0.0f, 1.0f); }

// sign(0) = +1, as every signed helper here expects.
float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Signed overflow is undefined in C++, while unsigned multiplication wraps modulo 2^32, so the
// product is formed unsigned and converted back.
int32_t WrappingMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The remainder rules above 32 bits, so that INT_MIN / -1 cannot trap.
int32_t WrappingDivide(int32_t a, int32_t b) {
    // INT_MIN / -1 gives 2^31 in 64 bits, which narrows back to INT_MIN. A zero b is not caught
    // here; callers must rule it out first.
    return static_cast<int32_t>(static_cast<int64_t>(a) / static_cast<int64_t>(b));
}

float Evaluate(const Engine::CachedCurve& cachedCurve, float t) { return cachedCurve.curve.Evaluate(t); }

// Bisection between the times lo and hi, where curve(lo) is the low end of the values.
float BisectCurve(const Engine::CachedCurve& cachedCurve, float lo, float hi, float target, float eps) {
    // Targets at or beyond either end answer that end's time. Past these two checks the target
    // lies strictly between the end values, which is what the halving relies on.
    if (target <= Evaluate(cachedCurve, lo)) return lo;
    if (target >= Evaluate(cachedCurve, hi)) return hi;
    float c = (lo + hi) * 0.5f;
    float v = Evaluate(cachedCurve, c);
    // The tolerance eps applies to the curve's value, not to time. The step cap ends the search
    // when eps is finer than float times can resolve.
    for (int step = 0; step < 100 && std::fabs(target - v) > eps; ++step) {
        // Keeps the target between the values at lo and hi. Only values are compared, never the
        // times, so lo may be the later time, as it is for falling curves. For curve(t) = t on [0,
        // 1] with target 0.25, the first midpoint 0.5 becomes hi and the next one, 0.25, is the
        // answer.
        if (v < target) {
            lo = c;
        } else {
            hi = c;
        }
        c = (hi + lo) * 0.5f;
        v = Evaluate(cachedCurve, c);
    }
    return c;
}

const std::vector<platform::CurveKey>& KeysForSearch(Engine::CachedCurve& cachedCurve,
                                                     const char* operation) {
    // Callers take front() and back() of the result, which is undefined on an empty vector, hence
    // the check. The operation name makes the exception point at the public function that was
    // called.
    const auto& keys = cachedCurve.CachedKeys();
    if (keys.empty()) {
        throw std::invalid_argument(std::string(operation) + ": the curve has no keys to search between");
    }
    return keys;
}

// Writes the tens and units only, so higher digits are dropped and 5 becomes "05". The value must
// not be negative, or the character arithmetic would leave the range of digits.
void AppendTwoDigits(std::string& text, int64_t value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

// --- Scalar mapping and shaping ---

float MathUtils::Map(float a, float b, float r, float s, float value) {
    // With a == b the division below would be by zero, so the range acts as a step: Map(5, 5, 0,
    // 1, 5) is 0 and Map(5, 5, 0, 1, 6) is 1.
    if (a == b) return value <= a ? r : s;
    return r + (s - r) * ((value - a) / (b - a));
}

float MathUtils::MapAndClamp(float a, float b, float r, float s, float value) {
    // Sorting the bounds lets the target range run downwards: Map(0, 10, 100, 0, 12) gives -20,
    // which is clamped to 0.
    return ClampTo(Map(a, b, r, s, value), std::min(r, s), std::max(r, s));
}

Vector3 MathUtils::MapAndClamp(float a, float b, const Vector3& r, const Vector3& s, float value) {
    return Vector3::Lerp(r, s, MapAndClamp(a, b, 0.0f, 1.0f, value));
}

float MathUtils::InvertedBox(float domain, float value) {
    return (value > domain || value < -domain) ? 1.0f : 0.0f;
}

// Values outside the zone are passed on without rescaling, so the output jumps at the edge: with a
// zone of 0.2, an input of 0.2 gives 0 and 0.21 gives 0.21.
float MathUtils::DeadZone(float deadZone, float value) { return InvertedBox(deadZone, value) * value; }

float MathUtils::SoftLimit(float lower, float upper, float width, float value) {
    // Dividing by width and multiplying again gives the roll-off a slope of 1 at the limit, so it
    // joins the straight part without a kink. With upper 10 and width 1, a value of 11 gives about
    // 10.785. The width must not be 0.
    if (value > upper) return upper + platform::Atan((value - upper) / width) * width;
    if (value < lower) return lower + platform::Atan((value - lower) / width) * width;
    return value;
}

float MathUtils::SmoothSign(float x, float sharpness) {
    // The power is taken of the magnitude and the sign put back afterwards, which keeps the curve
    // symmetric about 0 and spares Pow a negative base.
    const float shaped = SignOf(x) * platform::Pow(std::fabs(x), sharpness);
    return platform::Tanh(shaped);
}

float MathUtils::SmoothStep(float x, float sharpness, float zeroPoint) {
    // Equals sharpness * (x - zeroPoint), so the argument is 0 and the result 0.5 at zeroPoint.
    // The rescaling from [-1, 1] to [0, 1] runs in double precision.
    const float argument = x * sharpness - sharpness * zeroPoint;
    return static_cast<float>(static_cast<double>(platform::Tanh(argument)) * 0.5 + 0.5);
}

float MathUtils::smoothstepAMD(float edge0, float edge1, float x) {
    // The edges must differ, since equal ones divide by zero. With edge0 above edge1 the step
    // falls instead of rising.
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    // The cubic has zero slope at both edges; t = 0.25 gives 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

float MathUtils::smoothstepPerlin(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    // The quintic also has zero curvature at both edges, so it starts more gently than the cubic:
    // t = 0.25 gives about 0.104.
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

int32_t MathUtils::Mod(int32_t x, int32_t m) {
    if (m == 0) throw std::invalid_argument("Mod: m must not be 0");
    // In 64 bits, so that x rem m + m cannot overflow and the result keeps the sign of m.
    const int64_t wide = static_cast<int64_t>(m);
    // For x = -1 and m = 3 the inner remainder is -1, and adding 3 gives 2. The outer remainder is
    // for inputs that already had the right sign: x = 4 gives 1, then 4, then 1 again.
    return static_cast<int32_t>((static_cast<int64_t>(x) % wide + wide) % wide);
}

// Unlike the integer form this does not throw for m = 0; fmod then returns NaN.
float MathUtils::Mod(float x, float m) { return std::fmod(std::fmod(x, m) + m, m); }

int32_t MathUtils::rangeStart(int32_t groupIndex, int32_t groupLength) {
    return WrappingMultiply(groupIndex, groupLength);
}

int32_t MathUtils::rangeEnd(int32_t groupIndex, int32_t groupLength) {
    // The increment is unsigned so that the largest index wraps rather than overflowing. The end
    // of a group equals the start of the next: with length 5, group 2 spans 10 up to but excluding
    // 15.
    const auto next = static_cast<int32_t>(static_cast<uint32_t>(groupIndex) + 1u);
    return WrappingMultiply(groupLength, next);
}

bool MathUtils::IsCrossing(float lastValue, float currentValue, float crossingPoint) {
    if (lastValue < currentValue) return lastValue < crossingPoint && crossingPoint < currentValue;
    // Equal samples also end up here and give false, because no point lies strictly between them.
    return currentValue < crossingPoint && crossingPoint < lastValue;
}

bool MathUtils::IsCrossing(float lastValue, float currentValue, float crossingPoint,
                           CrossDirection direction) {
    switch (direction) {
        case CrossDirection::Upwards:
            return lastValue < currentValue && lastValue < crossingPoint && crossingPoint < currentValue;
        case CrossDirection::Downwards:
            return lastValue > currentValue && currentValue < crossingPoint && crossingPoint < lastValue;
    }
    // Reached only for a value that is neither of the two enumerators.
    return false;
}

// --- Angles and audio ---

float MathUtils::signedAngleBetweenAngles(float angleA, float angleB) {
    float d = angleA - angleB;
    // Stepping by 360 never ends for an infinity and crawls (or stalls, once 360 is below the
    // float's resolution) for huge angles: reduce those first.
    if (!std::isfinite(d)) return std::numeric_limits<float>::quiet_NaN();
    // After fmod the magnitude is below 360, so the loops below need at most one step: 3700
    // becomes 100. Ordinary differences skip this, for example 350 - 10 = 340, which one step
    // turns into -20.
    if (std::fabs(d) > 3600.0f) d = std::fmod(d, 360.0f);
    while (d < -180.0f) d += 360.0f;
    while (d > 180.0f) d -= 360.0f;
    return d;
}

float MathUtils::GetYRotFromVec(const Vector2& dir) { return platform::Atan2(dir.x, dir.y) * 57.29578f; }

float MathUtils::GetYRotFromVec(const Vector3& dir) { return platform::Atan2(dir.x, dir.y) * 57.29578f; }

float MathUtils::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& up) {
    // The triple product a . (b x up) changes sign when a and b are swapped. When a lies in the
    // plane of b and up the product is 0 and the angle counts as positive.
    return SignOf(Vector3::Dot(a, Vector3::Cross(b, up))) * Vector3::Angle(a, b);
}

// Inverse of AmplitudeToDB: 0 dB is 1, 20 dB is 10 and -20 dB is 0.1.
float MathUtils::dBToAmplitude(float db) { return platform::Pow(10.0f, db / 20.0f); }

float MathUtils::AmplitudeToDB(float amplitude) { return 20.0f * platform::Log10(amplitude); }

float MathUtils::GammaCorrect(float a) { return platform::Pow(a, 2.2f); }

float MathUtils::LinearToGamma(float value) { return platform::Pow(value, 2.2f); }

float MathUtils::GammaToLinear(float value) { return platform::Pow(value, 0.45454544f); }

// --- Vectors and rotations ---

Vector2 MathUtils::Clamp(const Vector2& vec, const Vector2& min, const Vector2& max) {
    return Vector2{ClampTo(vec.x, min.x, max.x), ClampTo(vec.y, min.y, max.y)};
}

Vector3 MathUtils::Clamp(const Vector3& vec, const Vector3& min, const Vector3& max) {
    return Vector3{ClampTo(vec.x, min.x, max.x), ClampTo(vec.y, min.y, max.y), ClampTo(vec.z, min.z, max.z)};
}

float MathUtils::Distance(const Vector3& pos1, const Vector3& pos2) { return (pos1 - pos2).Magnitude(); }

float MathUtils::DistanceToLineSegment(const Vector3& v, const Vector3& w, const Vector3& p) {
    const float l2 = (v - w).SqrMagnitude();
    // A segment without length would make the projection below 0 / 0.
    if (l2 == 0.0f) return (p - v).Magnitude();
    // The projection of p along the segment, as a fraction of its length. Clamping it makes the
    // end points the nearest ones for p beyond them: for v = (0, 0, 0), w = (4, 0, 0) and p = (6,
    // 2, 0), 24 / 16 = 1.5 becomes 1, and the distance is measured to w, about 2.83.
    const float u = Clamp01(Vector3::Dot(p - v, w - v) / l2);
    return (p - (v + (w - v) * u)).Magnitude();
}

float MathUtils::OuterProduct(const Vector3& a, const Vector3& b) {
    return a.z * b.z + (a.x * b.x + a.y * b.y);
}

float MathUtils::VectorDisparity(const Vector3& a, const Vector3& b) {
    return (Vector3::Dot(a, b) + 1.0f) * -0.5f + 1.0f;
}

Vector3 MathUtils::ApplyForce(const Vector3& F, float m) { return F / m; }

Vector3 MathUtils::Average(const std::vector<Vector3>& list) {
    Vector3 sum{0.0f, 0.0f, 0.0f};
    for (const Vector3& v : list) sum = sum + v;
    return sum / static_cast<float>(list.size());
}

Quaternion MathUtils::DiffQuaternion(const Quaternion& a, const Quaternion& b) {
    // The order of the factors matters: a times this result gives b.
    return Quaternion::Inverse(a) * b;
}

void MathUtils::FindOrthonormals(const Vector3& normal, Vector3& orthonormal1, Vector3& orthonormal2) {
    // Any vector not parallel to normal will do as a helper for the cross products. Normal must
    // have unit length, because the threshold below is compared with a plain dot product.
    Vector3 w = Quaternion::AngleAxis(90.0f, Vector3{1.0f, 0.0f, 0.0f}) * normal;
    const double dot = static_cast<double>(normal.x) * w.x + static_cast<double>(normal.y) * w.y +
                       static_cast<double>(normal.z) * w.z;
    // Turning about x leaves the x component alone, so this dot product is x squared, and near the
    // x axis the helper would be almost parallel to normal. Turning about y gives y squared
    // instead, which is below 0.4 whenever this branch is taken.
    if (std::fabs(dot) > 0.6) w = Quaternion::AngleAxis(90.0f, Vector3{0.0f, 1.0f, 0.0f}) * normal;
    w = w.Normalized();
    // The second cross product reads normal again after orthonormal1 is written, so the outputs
    // must not alias normal.
    orthonormal1 = Vector3::Cross(normal, w).Normalized();
    orthonormal2 = Vector3::Cross(normal, orthonormal1).Normalized();
}

namespace {

// Shared steps of the twist and the rotation: the reference r perpendicular to the axis n,
// and r turned by q and flattened back onto the plane perpendicular to n.
struct TwistProbe {
    Vector3 n, r, t;
};

TwistProbe ProbeTwist(const Quaternion& q, const Vector3& axis) {
    TwistProbe probe;
    probe.n = axis.Normalized();
    Vector3 unused;
    MathUtils::FindOrthonormals(probe.n, probe.r, unused);
    Vector3 t = q * probe.r;
    // Removing the part along n leaves only the turn about the axis; any tilt that q gives the
    // reference is discarded.
    t = t - probe.n * Vector3::Dot(t, probe.n);
    probe.t = t.Normalized();
    return probe;
}

float TurningSign(const TwistProbe& probe) {
    // Both r and t lie in the plane perpendicular to n, so their cross product runs along n or
    // against it, and the dot product yields the direction of the turn.
    return Vector3::Dot(Vector3::Cross(probe.r, probe.t).Normalized(), probe.n);
}

// acos of a dot product of unit vectors, which rounding can push just past 1.
float SafeAcos(float cosine) { return platform::Acos(ClampTo(cosine, -1.0f, 1.0f)); }

}  // namespace

float MathUtils::FindQuaternionTwist(const Quaternion& q, const Vector3& axis) {
    const TwistProbe probe = ProbeTwist(q, axis);
    // The absolute value treats t and -t as the same line, which folds the angle into a quarter
    // turn: a turn of 120 degrees has a cosine of -0.5, taken as 0.5, and gives pi / 3 rather than
    // 2 pi / 3.
    return SafeAcos(std::fabs(Vector3::Dot(probe.r, probe.t))) * TurningSign(probe);
}

float MathUtils::FindQuaternionRotation(const Quaternion& q, const Vector3& axis) {
    const TwistProbe probe = ProbeTwist(q, axis);
    return SafeAcos(Vector3::Dot(probe.r, probe.t)) * TurningSign(probe);
}

MathUtils::Frame MathUtils::constructOrthonormalFrameForwardUp(const Vector3& forward, const Vector3& up,
                                                               bool inForwardDirection) {
    Frame frame;
    // Forward and up need not be perpendicular, but they must not be parallel, as their cross
    // product would then have no direction. For up (0, 1, 0) and forward (0, 0, 1), left is (1, 0,
    // 0).
    frame.left = Vector3::Cross(up, forward).Normalized();
    if (inForwardDirection) {
        frame.forward = forward.Normalized();
        frame.up = Vector3::Cross(forward, frame.left).Normalized();
    } else {
        frame.up = up.Normalized();
        // left x up, not up x left: the latter would point the frame backwards.
        frame.forward = Vector3::Cross(frame.left, up).Normalized();
    }
    return frame;
}

MathUtils::Frame MathUtils::constructOrthonormalFrameLeftUp(const Vector3& left, const Vector3& up,
                                                            bool inForwardDirection) {
    Frame frame;
    // Forward is derived first because both branches build on it, and it is perpendicular to both
    // inputs whichever one is kept. For left (1, 0, 0) and up (0, 1, 0) it is (0, 0, -1).
    frame.forward = Vector3::Cross(up, left).Normalized();
    if (inForwardDirection) {
        frame.left = left.Normalized();
        frame.up = Vector3::Cross(left, frame.forward).Normalized();
    } else {
        frame.up = up.Normalized();
        // forward x up, not up x forward: the latter would mirror left to the right.
        frame.left = Vector3::Cross(frame.forward, up).Normalized();
    }
    return frame;
}

Vector3 MathUtils::DirectionRectangleIntersection(const Vector3& vec, const platform::Rect& rect) {
    const Vector3 direction = vec.Normalized();
    const Vector3 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0.0f};
    // Stretches the direction until its y reaches the top or bottom edge; the next line does the
    // same for x and the sides. In a rectangle at (0, 0) of width 4 and height 2, direction (1, 1,
    // 0) reaches (1, 1), within the half width of 2, so the exit is (3, 2) once the centre is
    // added.
    const Vector3 throughTopOrBottom = direction / std::fabs(direction.y) * (std::fabs(rect.height) * 0.5f);
    const Vector3 throughSide = direction / std::fabs(direction.x) * (std::fabs(rect.width) * 0.5f);
    // Also settles directions along an axis: a horizontal one divides by zero above and gets an
    // infinite x, so the side is chosen, while a vertical one has x = 0 and keeps the top or
    // bottom.
    const bool leavesThroughSide = std::fabs(throughTopOrBottom.x) > rect.width * 0.5f;
    return (leavesThroughSide ? throughSide : throughTopOrBottom) + centre;
}

// --- Arrays as tuples ---

float MathUtils::NormNTuple(const std::vector<float>& tuple, float norm) {
    float sum = 0.0f;
    for (float e : tuple) sum += platform::Pow(e, norm);
    return platform::Pow(sum, 1.0f / norm);
}

std::vector<float> MathUtils::NormalizeNTuple(const std::vector<float>& tuple, float norm) {
    // With norm 2, (3, 4) has length 5 and becomes (0.6, 0.8). A length of 0 is not guarded
    // against.
    const float length = NormNTuple(tuple, norm);
    std::vector<float> result(tuple.size());
    for (size_t i = 0; i < tuple.size(); ++i) result[i] = tuple[i] / length;
    return result;
}

std::vector<float> MathUtils::AddNTuple(const std::vector<float>& tuple1, const std::vector<float>& tuple2) {
    std::vector<float> result(std::max(tuple1.size(), tuple2.size()), 0.0f);
    const size_t shorter = std::min(tuple1.size(), tuple2.size());
    // Only the common part is written and the rest keeps its initial 0: (1, 2, 3) and (10, 20)
    // give (11, 22, 0).
    for (size_t i = 0; i < shorter; ++i) result[i] = tuple1[i] + tuple2[i];
    return result;
}

std::vector<float> MathUtils::LinSpace(float inclusiveLower, float inclusiveUpper, int32_t length) {
    if (length < 0)
        throw std::invalid_argument("LinSpace: length must not be negative, got " + std::to_string(length));
    // Two end points enclose length - 1 gaps: 0 to 1 in 5 values has a step of 0.25. Each value is
    // computed from its index rather than by repeated adding, so rounding errors do not build up.
    const float step = (inclusiveUpper - inclusiveLower) / static_cast<float>(length - 1);
    std::vector<float> result(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        result[static_cast<size_t>(i)] = step * static_cast<float>(i) + inclusiveLower;
    return result;
}

std::vector<float> MathUtils::Lerp(const std::vector<float>& from, const std::vector<float>& to, float t) {
    if (to.size() < from.size()) {
        throw std::out_of_range("Lerp: to has " + std::to_string(to.size()) + " elements, from has " +
                                std::to_string(from.size()));
    }
    std::vector<float> result(from.size());
    // This form lands exactly on to at t = 1 for finite values, which from + (to - from) * t can
    // miss by rounding. Extra elements of to are ignored.
    for (size_t i = 0; i < from.size(); ++i) result[i] = (1.0f - t) * from[i] + to[i] * t;
    return result;
}

int32_t MathUtils::findMax(const std::vector<int32_t>& values) {
    int32_t best = std::numeric_limits<int32_t>::min();
    for (int32_t v : values) best = v > best ? v : best;
    return best;
}

float MathUtils::findMax(const std::vector<float>& values) {
    // lowest() is the most negative float; min() would be the smallest positive normal one and
    // would beat an array of negatives. NaN elements are passed over, since comparisons with them
    // are false.
    float best = std::numeric_limits<float>::lowest();
    for (float v : values) best = v > best ? v : best;
    return best;
}

int32_t MathUtils::find(int32_t needle, const std::vector<int32_t>& heystack) {
    for (size_t i = 0; i < heystack.size(); ++i) {
        if (heystack[i] == needle) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t MathUtils::find(float needle, const std::vector<float>& heystack) {
    for (size_t i = 0; i < heystack.size(); ++i) {
        // Exact comparison without tolerance, so a NaN needle is never found.
        if (heystack[i] == needle) return static_cast<int32_t>(i);
    }
    return -1;
}

// --- 4x4 matrices ---

Matrix4x4 MathUtils::Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
    Matrix4x4 result = a;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = (1.0f - t) * a(row, col) + b(row, col) * t;
    }
    return result;
}

Matrix4x4 MathUtils::LerpMatrix(const Matrix4x4& from, const Matrix4x4& to, float value) {
    const float t = Clamp01(value);
    Matrix4x4 result = from;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            result(row, col) = from(row, col) + (to(row, col) - from(row, col)) * t;
    }
    return result;
}

Matrix4x4 MathUtils::Shear(float direction, float strength) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(0, 2) = platform::Cos(direction) * strength;
    m(1, 2) = platform::Sin(direction) * strength;
    return m;
}

Matrix4x4 MathUtils::ShearZ(float phi, float rho) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(2, 0) = platform::Tan(phi);
    m(2, 1) = platform::Tan(rho);
    return m;
}

// --- Combinatorics ---

int32_t MathUtils::Factorial(int32_t n) {
    // Unsigned, so that overflow wraps. Results are exact up to 12!; 13! already wraps to
    // 1932053504, and from 34! on the product holds at least 32 factors of two and is 0. Any n
    // below 2, negatives included, gives 1.
    uint32_t product = 1;
    for (int32_t i = 2; i <= n; ++i) product *= static_cast<uint32_t>(i);
    return static_cast<int32_t>(product);
}

int32_t MathUtils::Binomial(int32_t n, int32_t k) {
    // Binomial(5, 2) is 120 / (2 * 6) = 10. For k above n, the factorial of the negative
    // difference is 1, so small cases truncate to 0: Binomial(2, 3) is 2 / 6.
    const int32_t denominator = WrappingMultiply(Factorial(k), Factorial(n - k));
    if (denominator == 0) {
        throw std::domain_error("Binomial(" + std::to_string(n) + ", " + std::to_string(k) +
                                "): the wrapped factorials divide by zero (exact only up to 12!)");
    }
    return WrappingDivide(Factorial(n), denominator);
}

std::vector<int32_t> MathUtils::IntegerToLehmerCode(int32_t index, int32_t permSize) {
    std::vector<int32_t> digits;
    for (; permSize >= 2; --permSize) {
        // Digits come out with the largest factorial first. Index 4 with size 3 gives 4 / 2! = 2
        // with 0 left over, then 0 / 1! = 0, then the closing 0: [2, 0, 0], which
        // LehmerToPermutation turns from a, b, c into c, a, b.
        const int32_t f = Factorial(permSize - 1);
        if (f == 0) {
            throw std::domain_error("IntegerToLehmerCode: " + std::to_string(permSize - 1) +
                                    "! wraps to zero (exact only up to 12!)");
        }
        // An index of permSize! or more is not rejected here: index 6 with size 3 gives a first
        // digit of 3, on which LehmerToPermutation throws.
        digits.push_back(WrappingDivide(index, f));
        index = static_cast<int32_t>(static_cast<int64_t>(index) % f);
    }
    // The last element leaves no choice, so its digit is 0. It is also the single digit at which
    // LehmerToPermutation stops.
    digits.push_back(0);
    return digits;
}

// --- Texts ---

std::string MathUtils::ToOrdinal(int32_t num) {
    std::string text = std::to_string(num);
    const int32_t last = num % 10;
    // A tens digit of 1 marks the teens: 112 gives 11, then 1, and takes "th", while 21 gives 2
    // and takes "st". Negative numbers have a remainder of 0 or below in last, so none of the
    // endings match.
    const auto tens = static_cast<int64_t>(std::floor(static_cast<float>(num) / 10.0f)) % 10;
    if (tens != 1) {
        if (last == 1) return text + "st";
        if (last == 2) return text + "nd";
        if (last == 3) return text + "rd";
    }
    return text + "th";
}

std::string MathUtils::ToPrettyTime(int64_t time) {
    if (time < 0) {
        throw std::invalid_argument("ToPrettyTime: time must not be negative, got " + std::to_string(time) +
                                    " ms");
    }
    std::string text;
    // Each unit is divided out before its remainder is taken, and fractions are cut off rather
    // than rounded: 83456 ms gives 1 minute, 23 seconds and 45 hundredths, "01:23.45".
    AppendTwoDigits(text, time / 60000 % 60);
    text += ':';
    AppendTwoDigits(text, time / 1000 % 60);
    text += '.';
    AppendTwoDigits(text, time / 10 % 100);
    return text;
}

// --- Curve searches ---

float MathUtils::findMonotonicCurveParameter(Engine::CachedCurve& cachedCurve, float target, float eps) {
    const auto& keys = KeysForSearch(cachedCurve, "findMonotonicCurveParameter");
    return BisectCurve(cachedCurve, keys.front().time, keys.back().time, target, eps);
}

float MathUtils::findMonotonicCurveParameterFalling(Engine::CachedCurve& cachedCurve, float target,
                                                    float eps) {
    const auto& keys = KeysForSearch(cachedCurve, "findMonotonicCurveParameterFalling");
    // The ends are passed in reverse because a falling curve has its lowest value at the last key,
    // and BisectCurve expects the low value first.
    return BisectCurve(cachedCurve, keys.back().time, keys.front().time, target, eps);
}

}  // namespace Quarnwell::Utils
