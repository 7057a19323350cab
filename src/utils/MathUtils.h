#pragma once

// Stateless math helpers used all over the game: range mapping, dead zones and soft limits,
// smooth steps, angles, orthonormal frames and quaternion twist, a ray leaving a rectangle,
// arrays as n-tuples, bisection on rising or falling curves, decibels and gamma, small
// combinatorics, and 4x4 blends and shears. The smoothing kernels (ExponentialDecayFilter and
// friends) come from the FilterKernels base.
//
// Scalars are single precision; where a step is done in double precision it says so.
// Integers are 32 bits and wrap on overflow.

#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "utils/filter/FilterKernels.h"

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Quarnwell::Utils {

namespace Engine {
class CachedCurve;
}

class MathUtils : public detail::FilterKernels {
public:
    // Three perpendicular unit directions, in this order.
    struct Frame {
        platform::Vector3 forward;
        platform::Vector3 left;
        platform::Vector3 up;
    };

    enum class CrossDirection { Upwards = 0, Downwards = 1 };

    // --- Scalar mapping and shaping ---

    // Maps value from [a, b] onto [r, s] without clamping. A degenerate source range (a == b)
    // answers r up to a and s beyond it, so callers never divide by zero.
    static float Map(float a, float b, float r, float s, float value);
    // Map, clamped to the target range (r may be above s).
    static float MapAndClamp(float a, float b, float r, float s, float value);
    // The clamped interpolation from r to s at MapAndClamp(a, b, 0, 1, value).
    static platform::Vector3 MapAndClamp(float a, float b, const platform::Vector3& r,
                                         const platform::Vector3& s, float value);
    // 1 outside [-domain, domain], 0 inside (bounds included).
    static float InvertedBox(float domain, float value);
    // 0 inside [-deadZone, deadZone], value outside.
    static float DeadZone(float deadZone, float value);
    // value inside [lower, upper]; beyond, an arctangent roll-off that never overshoots by
    // more than width * pi / 2.
    static float SoftLimit(float lower, float upper, float width, float value);
    // tanh(sign(x) * |x|^sharpness); the engine's Tanh. sign(0) = +1.
    static float SmoothSign(float x, float sharpness);
    // A sigmoid from 0 to 1 centred at zeroPoint; the engine's Tanh.
    static float SmoothStep(float x, float sharpness, float zeroPoint);
    static float smoothstepAMD(float edge0, float edge1, float x);
    static float smoothstepPerlin(float edge0, float edge1, float x);
    // Remainder with the sign of m (Mod(-1, 3) = 2, Mod(4, -3) = -2). m must not be 0.
    static int32_t Mod(int32_t x, int32_t m);
    // fmod(fmod(x, m) + m, m): Mod(-0.5, 2) = 1.5.
    static float Mod(float x, float m);
    // Literal forms: a decimal on either side means the float form (Mod(-0.5, 2)).
    template <class X, class M>
    requires(std::is_arithmetic_v<X>&& std::is_arithmetic_v<M> &&
             (std::floating_point<X> || std::floating_point<M>)) static float Mod(X x, M m) {
        return Mod(static_cast<float>(x), static_cast<float>(m));
    }
    // First index of a group, and one past its last.
    static int32_t rangeStart(int32_t groupIndex, int32_t groupLength);
    static int32_t rangeEnd(int32_t groupIndex, int32_t groupLength);
    // Strictly passing crossingPoint between two samples; touching it is no crossing.
    static bool IsCrossing(float lastValue, float currentValue, float crossingPoint);
    static bool IsCrossing(float lastValue, float currentValue, float crossingPoint,
                           CrossDirection direction);

    // --- Angles and audio ---

    // angleA - angleB brought into [-180, 180] degrees (exactly 180 stays 180).
    static float signedAngleBetweenAngles(float angleA, float angleB);
    // atan2(dir.x, dir.y) in degrees.
    static float GetYRotFromVec(const platform::Vector2& dir);
    static float GetYRotFromVec(const platform::Vector3& dir);
    // The unsigned angle from a to b in degrees, signed by which side of the plane through b
    // and up a lies on.
    static float SignedAngle(const platform::Vector3& a, const platform::Vector3& b,
                             const platform::Vector3& up);
    static float dBToAmplitude(float db);
    static float AmplitudeToDB(float amplitude);
    static float GammaCorrect(float a);
    static float LinearToGamma(float value);
    static float GammaToLinear(float value);

    // --- Vectors and rotations ---

    static platform::Vector2 Clamp(const platform::Vector2& vec, const platform::Vector2& min,
                                   const platform::Vector2& max);
    static platform::Vector3 Clamp(const platform::Vector3& vec, const platform::Vector3& min,
                                   const platform::Vector3& max);
    static float Distance(const platform::Vector3& pos1, const platform::Vector3& pos2);
    // Distance from p to the segment v-w (to v when the segment has no length).
    static float DistanceToLineSegment(const platform::Vector3& v, const platform::Vector3& w,
                                       const platform::Vector3& p);
    // Despite the name, the scalar (dot) product.
    static float OuterProduct(const platform::Vector3& a, const platform::Vector3& b);
    // (1 - dot) / 2: 0 for equal unit vectors, 1 for opposite ones.
    static float VectorDisparity(const platform::Vector3& a, const platform::Vector3& b);
    // Acceleration from force and mass.
    static platform::Vector3 ApplyForce(const platform::Vector3& F, float m);
    // Component-wise mean; the list must not be empty.
    static platform::Vector3 Average(const std::vector<platform::Vector3>& list);
    // inverse(a) * b: the rotation that takes a to b, in a's frame.
    static platform::Quaternion DiffQuaternion(const platform::Quaternion& a, const platform::Quaternion& b);
    // Two unit vectors perpendicular to normal and to each other.
    static void FindOrthonormals(const platform::Vector3& normal, platform::Vector3& orthonormal1,
                                 platform::Vector3& orthonormal2);
    // Twist of q about axis in radians, within [-pi/2, pi/2].
    static float FindQuaternionTwist(const platform::Quaternion& q, const platform::Vector3& axis);
    // Rotation of q about axis in radians, within [-pi, pi].
    static float FindQuaternionRotation(const platform::Quaternion& q, const platform::Vector3& axis);
    // A frame from forward and up: forward kept exact when inForwardDirection, else up.
    static Frame constructOrthonormalFrameForwardUp(const platform::Vector3& forward,
                                                    const platform::Vector3& up, bool inForwardDirection);
    // A frame from left and up: left kept exact when inForwardDirection, else up.
    static Frame constructOrthonormalFrameLeftUp(const platform::Vector3& left, const platform::Vector3& up,
                                                 bool inForwardDirection);
    // Where a ray from the rectangle's centre in direction vec (x, y plane) leaves it.
    static platform::Vector3 DirectionRectangleIntersection(const platform::Vector3& vec,
                                                            const platform::Rect& rect);

    // --- Arrays as tuples (each returns a new array) ---

    // (sum of tuple[i]^norm)^(1/norm).
    static float NormNTuple(const std::vector<float>& tuple, float norm);
    static std::vector<float> NormalizeNTuple(const std::vector<float>& tuple, float norm);
    // As long as the longer one; sums below the shorter length, 0 beyond it.
    static std::vector<float> AddNTuple(const std::vector<float>& tuple1, const std::vector<float>& tuple2);
    // length evenly spaced values from inclusiveLower to inclusiveUpper (length >= 2).
    static std::vector<float> LinSpace(float inclusiveLower, float inclusiveUpper, int32_t length);
    // (1 - t) * from + t * to per element, t not clamped; to must be at least as long.
    static std::vector<float> Lerp(const std::vector<float>& from, const std::vector<float>& to, float t);
    // The largest element; the lowest value of the type for an empty array.
    static int32_t findMax(const std::vector<int32_t>& values);
    static float findMax(const std::vector<float>& values);
    // Index of the first element exactly equal to needle, -1 if none.
    static int32_t find(int32_t needle, const std::vector<int32_t>& heystack);
    static int32_t find(float needle, const std::vector<float>& heystack);

    // --- 4x4 matrices ---

    // Per element (1 - t) * a + t * b, t not clamped.
    static platform::Matrix4x4 Lerp(const platform::Matrix4x4& a, const platform::Matrix4x4& b, float t);
    // Per element from + (to - from) * clamp01(value).
    static platform::Matrix4x4 LerpMatrix(const platform::Matrix4x4& from, const platform::Matrix4x4& to,
                                          float value);
    // Identity with (0, 2) = cos(direction) * strength and (1, 2) = sin(direction) * strength.
    static platform::Matrix4x4 Shear(float direction, float strength);
    // Identity with (2, 0) = tan(phi) and (2, 1) = tan(rho).
    static platform::Matrix4x4 ShearZ(float phi, float rho);

    // --- Combinatorics (wrapping, exact up to 12!) ---

    static int32_t Factorial(int32_t n);
    static int32_t Binomial(int32_t n, int32_t k);
    // The factorial-base digits of index, permSize of them ([0] for sizes below 2).
    static std::vector<int32_t> IntegerToLehmerCode(int32_t index, int32_t permSize);
    // The permutation of data that the code selects. Consumes both lists: afterwards data
    // holds the last remaining element and lehmer its last digit. A digit not below the
    // number of remaining elements throws std::out_of_range.
    template <class T>
    static std::vector<T> LehmerToPermutation(std::vector<int32_t>& lehmer, std::vector<T>& data);
    // LehmerToPermutation(IntegerToLehmerCode(index, data.size()), data); consumes data.
    template <class T>
    static std::vector<T> IndexToPermutation(int32_t index, std::vector<T>& data);

    // --- Texts ---

    // "1st", "2nd", "3rd", "11th", "112th", "0th"; negative numbers take "th".
    static std::string ToOrdinal(int32_t num);
    // Milliseconds as "mm:ss.ff" (minutes of the hour, seconds, hundredths; hours dropped).
    static std::string ToPrettyTime(int64_t time);

    // --- Curve searches (bisection, at most 100 steps) ---

    // The time at which a rising curve reaches target, within eps.
    static float findMonotonicCurveParameter(Engine::CachedCurve& cachedCurve, float target, float eps);
    // The same for a falling curve.
    static float findMonotonicCurveParameterFalling(Engine::CachedCurve& cachedCurve, float target,
                                                    float eps);
};

template <class T>
std::vector<T> MathUtils::LehmerToPermutation(std::vector<int32_t>& lehmer, std::vector<T>& data) {
    std::vector<T> result;
    result.reserve(data.size());
    while (lehmer.size() != 1) {
        if (lehmer.empty()) throw std::out_of_range("LehmerToPermutation: the Lehmer code is empty");
        const int32_t digit = lehmer.front();
        if (digit < 0 || static_cast<size_t>(digit) >= data.size()) {
            throw std::out_of_range("LehmerToPermutation: digit " + std::to_string(digit) + " with " +
                                    std::to_string(data.size()) + " elements left");
        }
        result.push_back(std::move(data[static_cast<size_t>(digit)]));
        data.erase(data.begin() + digit);
        lehmer.erase(lehmer.begin());
    }
    // The last digit selects what is left: the rest of data, in order.
    result.insert(result.end(), data.begin(), data.end());
    return result;
}

template <class T>
std::vector<T> MathUtils::IndexToPermutation(int32_t index, std::vector<T>& data) {
    std::vector<int32_t> lehmer = IntegerToLehmerCode(index, static_cast<int32_t>(data.size()));
    return LehmerToPermutation(lehmer, data);
}

}  // namespace Quarnwell::Utils
