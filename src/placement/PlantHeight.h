#pragma once

// The height the placed plant has reached: the growth of its first trunk (0..1, the visible
// length along that trunk's path). The weather effects hang above it.

#include <optional>

#include "plant/CoffeePlant.h"
#include "plant/CoffeeTrunk.h"

namespace placement {

// The plant root, or nullptr while there is none (the plant starts when placement first
// activates it).
inline Quarnwell::Orvanta::CoffeePlant* Plant() { return Quarnwell::Orvanta::CoffeePlant::Instance(); }

// Growth of the first trunk of the plant root; the plant must exist and have its trunks.
inline float TrunkHeight() {
    return Quarnwell::Orvanta::CoffeePlant::RequireInstance().Trunks().at(0)->Growth();
}

}  // namespace placement

#include <string>
#include <string_view>

#include "platform/Errors.h"
#include "platform/SceneObject.h"

namespace placement {

// The component T of `object`; none: MissingObjectError naming the object and what it lacks
// (a scene without it is broken, and should say so instead of crashing).
template <class T>
T& Require(const platform::SceneObject& object, std::string_view what) {
    T* found = object.GetComponent<T>();
    if (found == nullptr) {
        throw platform::MissingObjectError(object.Path() + " has no " + std::string(what));
    }
    return *found;
}

}  // namespace placement
