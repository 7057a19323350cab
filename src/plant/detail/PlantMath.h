#pragma once

// Small helpers shared by the plant's components; nobody else's business.

#include <cmath>
#include <string>

#include "plant/TreeConfigData.h"
#include "platform/Component.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta::detail {

// The component's configuration, or the missing-reference error that names the component,
// its object and the field "config".
inline const Data::TreeConfigData& RequireConfig(const Data::TreeConfigRef& config, const platform::Component& owner) {
    if (!config) {
        throw platform::MissingReferenceError(std::string(owner.TypeName()), owner.Object().Path(), "config");
    }
    return *config;
}

// x moved toward target by at most maxDelta.
inline float MoveTowards(float x, float target, float maxDelta) {
    if (std::fabs(target - x) <= maxDelta) {
        return target;
    }
    return x + (target > x ? maxDelta : -maxDelta);
}

// The difference from `current` to `target` the shorter way round, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// `current` turned toward `target` by at most maxDelta degrees; the target itself once within reach.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

// A number drawn uniformly from the range (minimum in x, maximum in y), both ends included.
inline float Draw(platform::Vector2 range) {
    return platform::Random::Range(range.x, range.y);
}

// The same factor on all three axes.
inline platform::Vector3 Uniform(float factor) {
    return {factor, factor, factor};
}

}  // namespace Quarnwell::Orvanta::detail
