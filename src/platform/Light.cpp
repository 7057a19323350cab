/*
 * Keeps one process-wide list of raw, non-owning light pointers: construction appends, destruction
 * erases, and Lights() exposes the list itself.
 */
#include "platform/Light.h"

#include <algorithm>
#include <vector>

#include "platform/Transform.h"

namespace platform {
namespace {

std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light::Light() { Registry().push_back(this); }

Light::Light(const Light& other)
    : ComponentOf(other),
      type(other.type),
      color(other.color),
      intensity(other.intensity),
      range(other.range) {
    // A copy needs an entry of its own, because the destructor erases exactly one pointer, its
    // own.
    Registry().push_back(this);
}

Light::~Light() {
    std::vector<Light*>& registry = Registry();
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

std::span<Light* const> Lights() { return Registry(); }

}  // namespace platform
