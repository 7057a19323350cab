#pragma once
// Keyframed float curve, as designers draw growth and colour timing. Between two keys the
// value follows a cubic Hermite segment whose end slopes are the keys' tangents (value per
// unit of time). Before the first key and after the last the wrap modes decide: Clamp holds
// the end value, Loop repeats the keyed range, PingPong plays it back and forth.
// An empty curve evaluates to 0, a single key to its value.

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace platform {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key; infinite makes the segment a step
    float outTangent = 0.0f;  // slope leaving the key; infinite makes the segment a step
};

enum class WrapMode { Clamp, Loop, PingPong };

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time.
    Curve(std::initializer_list<CurveKey> keyList);
    explicit Curve(std::vector<CurveKey> keyList);

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: a smooth ease in and out.
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const {
        // Past the last key of a clamped curve (where growth curves spend most of their time)
        // the answer is the last value, and between the keys the segment's: both in place.
        if (keys.size() >= 2) {
            const CurveKey& first = keys.front();
            const CurveKey& last = keys.back();
            if (postWrapMode == WrapMode::Clamp && time >= last.time && !(time < first.time)) {
                return last.value;
            }
            if (time >= first.time && time < last.time) {
                size_t next = 1;  // the first key after time: the segment is [next - 1, next)
                while (!(time < keys[next].time)) ++next;
                return Hermite(keys[next - 1], keys[next], time);
            }
        }
        return EvaluateKeys(time);
    }

    // Inserts the key in time order and returns its index; -1 (nothing added) when a key with
    // the same time exists.
    int AddKey(CurveKey key);
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0.0f, 0.0f}); }
    // Replaces key index by key (re-sorted); returns the key's new index.
    int MoveKey(int index, CurveKey key);
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(keys.size()); }
    // Restores time order after keys were edited directly.
    void SortKeys();

    std::vector<CurveKey> keys;               // sorted by time; edit through AddKey or call SortKeys
    WrapMode preWrapMode = WrapMode::Clamp;   // before the first key
    WrapMode postWrapMode = WrapMode::Clamp;  // after the last key

private:
    float EvaluateKeys(float time) const;
    // Cubic Hermite between two keys; tangents are slopes per unit of time, so they are scaled
    // by the key interval to become the segment's end derivatives in s = 0..1.
    static float Hermite(const CurveKey& k0, const CurveKey& k1, float time) {
        if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped
        const float dt = k1.time - k0.time;
        const float s = (time - k0.time) / dt;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float m0 = k0.outTangent * dt;
        const float m1 = k1.inTangent * dt;
        return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
               (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
    }
};

}  // namespace platform
