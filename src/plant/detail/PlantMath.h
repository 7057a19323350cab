#pragma once

// Small helpers shared by the plant's components; nobody else's business.

#include <cstddef>
#include <cstdint>
#include <string>

#include "plant/TreeConfigData.h"
#include "platform/Component.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/compat/BitCast.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta::detail {

// The component's configuration, or the missing-reference error that names the component,
// its object and the field "config".
inline const Data::TreeConfigData& RequireConfig(const Data::TreeConfigRef& config,
                                                 const platform::Component& owner) {
    if (!config) {
        throw platform::MissingReferenceError(std::string(owner.TypeName()), owner.Object().Path(), "config");
    }
    return *config;
}

// Asks the processor ahead for an object's memory, a cache line at a time: a plant's parts lie
// all over the heap, and a step that reaches them in turn would wait for each one otherwise.
inline void Prefetch(const void* object, size_t bytes) {
    const char* at = static_cast<const char*>(object);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

// A number drawn uniformly from the range (minimum in x, maximum in y), both ends included.
inline float RandomDraw(platform::Vector2 range) { return platform::Random::Range(range.x, range.y); }

// The same float to the bit: a zero keeps its sign, a NaN equals its own copy.
inline bool SameBits(float a, float b) {
    return platform::BitCast<uint32_t>(a) == platform::BitCast<uint32_t>(b);
}

// The same factor on all three axes.
inline platform::Vector3 Uniform(float factor) { return {factor, factor, factor}; }

}  // namespace Quarnwell::Orvanta::detail
