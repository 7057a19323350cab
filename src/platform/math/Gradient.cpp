/*
 * Samples keyed colour and alpha tracks. SetKeys checks and sorts both lists before storing them;
 * Evaluate runs one shared sampler over each non-empty list and merges the results. The sampler
 * relies on ascending times, so keys written straight into the public vectors must already be in
 * order.
 */
#include "platform/math/Gradient.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/math/MathF.h"

namespace platform {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stability matters for keys sharing a time: the scan stops at the first, and just past that
    // time blending starts from the last, giving a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class Key>
void CheckCount(const std::vector<Key>& keys, const char* what) {
    if (keys.size() > static_cast<std::size_t>(Gradient::kMaxKeys)) {
        throw std::invalid_argument(std::string("Gradient::SetKeys: ") + std::to_string(keys.size()) + " " +
                                    what + " keys given, at most " + std::to_string(Gradient::kMaxKeys) +
                                    " allowed");
    }
}

// Value of a sorted key list at t (already clamped to 0..1); read(key) gives the keyed value.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, GradientMode mode, float t, Read read) {
    // First key at or after t (a scan: at most eight keys).
    auto next = keys.begin();
    while (next != keys.end() && next->time < t) ++next;
    if (next == keys.end()) return read(keys.back());
    if (next == keys.begin() || mode == GradientMode::Fixed) return read(*next);
    const Key& previous = *(next - 1);
    // The divisor is above zero because previous.time < t <= next->time; keys at 0.2 and 0.6 with
    // t = 0.3 give f = 0.25.
    const float f = (t - previous.time) / (next->time - previous.time);
    return read(previous) + (read(*next) - read(previous)) * f;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Both counts are checked before either member changes, so a throw leaves the old keys in
    // place.
    CheckCount(colors, "colour");
    CheckCount(alphas, "alpha");
    SortByTime(colors);
    SortByTime(alphas);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    const float t = Clamp01(time);
    Color result = Color::White();
    if (!colorKeys.empty()) {
        result = Sample<GradientColorKey, Color>(colorKeys, mode, t,
                                                 [](const GradientColorKey& k) { return k.color; });
    }
    // Replaces whatever alpha the colour keys carried, so it must follow the colour sampling.
    result.a = alphaKeys.empty() ? 1.0f
                                 : Sample<GradientAlphaKey, float>(
                                       alphaKeys, mode, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return result;
}

}  // namespace platform
