#pragma once

// Colliders: the shapes that pointer enter, exit, press and click over scene objects are
// tested against (a ray from the main camera through the pointer). Handlers are the UI's
// (platform/ui/UiEvents.h) on the collider's object or an ancestor's.

#include <span>

#include "platform/Component.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace platform {

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;
    // The distance along `ray` (unit direction, world space) where it enters the shape; false
    // when it misses or the shape lies behind the origin. From inside, the distance is 0.
    virtual bool Raycast(const Ray& ray, float& distance) const = 0;
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    Vector3 center;       // local space
    float radius = 0.5f;  // local units, times the largest axis of the object's scale
    bool Raycast(const Ray& ray, float& distance) const override;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    Vector3 center;                  // local space
    Vector3 size{1.0f, 1.0f, 1.0f};  // local units; turns and scales with the object
    bool Raycast(const Ray& ray, float& distance) const override;
};

// Every collider that exists, in creation order.
std::span<Collider* const> Colliders();

// The nearest active, enabled collider that `ray` hits, or nullptr.
Collider* RaycastColliders(const Ray& ray, float* distance = nullptr);

}  // namespace platform
