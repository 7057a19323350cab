#pragma once
// Keyframed float curve, as designers draw growth and colour timing. Between two keys the
// value follows a cubic Hermite segment whose end slopes are the keys' tangents (value per
// unit of time). Before the first key and after the last the wrap modes decide: Clamp holds
// the end value, Loop repeats the keyed range, PingPong plays it back and forth.
// An empty curve evaluates to 0, a single key to its value.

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
        // the answer is the last value, worked out in place.
        if (keys.size() >= 2 && postWrapMode == WrapMode::Clamp && time >= keys.back().time &&
            !(time < keys.front().time)) {
            return keys.back().value;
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
};

}  // namespace platform
