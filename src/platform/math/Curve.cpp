/*
 * Builds curves, edits their keys, and evaluates the cases the inline Evaluate passes on, such as
 * wrapped times and curves with fewer than two keys. Everything rests on keys being in ascending
 * time order: the constructors sort, AddKey inserts in place, and the segment search assumes it.
 * Code that edits keys directly has to call SortKeys before evaluating or adding.
 */
#include "platform/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/MathF.h"

namespace platform {
namespace {

bool EarlierKey(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

// The count is made signed before subtracting, so an empty curve reports 0..-1 instead of a huge
// number.
void CheckIndex(int index, std::size_t count, const char* operation) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range(std::string("Curve::") + operation + ": key index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(static_cast<long long>(count) - 1));
    }
}

}  // namespace

Curve::Curve(std::initializer_list<CurveKey> keyList) : keys(keyList) { SortKeys(); }

Curve::Curve(std::vector<CurveKey> keyList) : keys(std::move(keyList)) { SortKeys(); }

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve collapses to one key and valueEnd is
    // dropped.
    if (timeStart == timeEnd) return Curve{CurveKey{timeStart, valueStart, 0.0f, 0.0f}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Giving both inner tangents the line's slope makes the cubic straight: from (0, 0) to (2, 6)
    // the slope is 3 and time 1 evaluates to 3.
    return Curve{CurveKey{timeStart, valueStart, 0.0f, slope}, CurveKey{timeEnd, valueEnd, slope, 0.0f}};
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Curve{CurveKey{timeStart, valueStart, 0.0f, 0.0f}};
    return Curve{CurveKey{timeStart, valueStart, 0.0f, 0.0f}, CurveKey{timeEnd, valueEnd, 0.0f, 0.0f}};
}

float Curve::EvaluateKeys(float time) const {
    if (keys.empty()) return 0.0f;
    const CurveKey& first = keys.front();
    const CurveKey& last = keys.back();
    if (keys.size() == 1) return first.value;

    const float length = last.time - first.time;
    if (time < first.time || time > last.time) {
        const WrapMode wrap = time < first.time ? preWrapMode : postWrapMode;
        // When all keys share one time there is no range to repeat, so the end values are held
        // whatever the mode.
        if (wrap == WrapMode::Clamp || length <= 0.0f) return time < first.time ? first.value : last.value;
        // With keys from 1 to 3, time 4.5 lands on 2.5 when looping and on 1.5 when ping-ponging.
        time = first.time + (wrap == WrapMode::Loop ? Repeat(time - first.time, length)
                                                    : PingPong(time - first.time, length));
    }

    // First key after time: the segment is [next - 1, next). Curves have a handful of keys,
    // so a scan from the front beats a binary search.
    const size_t count = keys.size();
    size_t next = 0;
    while (next < count && !(time < keys[next].time)) ++next;
    // Reached at exactly the last key's time, and also for a NaN time, which compares false
    // everywhere.
    if (next == count) return last.value;
    if (next == 0) return first.value;
    return Hermite(keys[next - 1], keys[next], time);
}

int Curve::AddKey(CurveKey key) {
    // lower_bound finds the first key that is not earlier, so a key with the same time can only be
    // found here.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierKey);
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int Curve::MoveKey(int index, CurveKey key) {
    CheckIndex(index, keys.size(), "MoveKey");
    const CurveKey old = keys[static_cast<std::size_t>(index)];
    // The key is taken out before the insertion so that its own old time does not count as a
    // duplicate, for instance when just its value changes.
    keys.erase(keys.begin() + index);
    const int moved = AddKey(key);
    if (moved >= 0) return moved;
    // Another key already sits at that time: keep the curve as it was.
    keys.insert(keys.begin() + index, old);
    return index;
}

void Curve::RemoveKey(int index) {
    CheckIndex(index, keys.size(), "RemoveKey");
    keys.erase(keys.begin() + index);
}

// Stable, so keys with equal times keep their given order; evaluation at that time starts from the
// last of them.
void Curve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), EarlierKey); }

}  // namespace platform
