/*
 * Keeps a list of living colliders and finds the nearest one a ray hits. RaycastColliders asks
 * each enabled, active collider for its entry distance and keeps the smallest. The shapes share
 * one rule: a hit behind the origin is a miss, and a start inside gives 0.
 */
#include "platform/input/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Transform.h"

namespace platform {
namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

}  // namespace

Collider::Collider() { Registry().push_back(this); }
Collider::Collider(const Collider& other) : Component(other) { Registry().push_back(this); }
Collider::~Collider() {
    std::vector<Collider*>& registry = Registry();
    // Both constructors register, so the find succeeds. Erasing keeps the others in creation
    // order.
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

bool SphereCollider::Raycast(const Ray& ray, float& distance) const {
    const Transform& t = GetTransform();
    const Vector3 c = t.TransformPoint(center);
    const Vector3 s = t.LossyScale();
    const float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vector3 toCenter = c - ray.origin;
    // Needs a unit direction. For a centre 5 ahead and 0.6 off the line with r = 1, d2 is 0.36 and
    // half is 0.8, so the ray enters at 4.2 and leaves at 5.8.
    const float along = Vector3::Dot(toCenter, ray.direction);
    const float d2 = toCenter.SqrMagnitude() - along * along;
    if (d2 > r * r) return false;
    const float half = std::sqrt(r * r - d2);
    const float enter = along - half;
    const float exit = along + half;
    if (exit < 0.0f) return false;
    distance = std::max(enter, 0.0f);
    return true;
}

bool BoxCollider::Raycast(const Ray& ray, float& distance) const {
    // In the box's own space the ray o' + t d' meets the same points at the same t.
    const Transform& t = GetTransform();
    const Vector3 o = t.InverseTransformPoint(ray.origin) - center;
    // Left unnormalised on purpose: rescaling d would turn t into a local length instead of the
    // world distance.
    const Vector3 d = t.InverseTransformPoint(ray.origin + ray.direction) - center - o;
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float half = std::fabs(size[axis]) * 0.5f;
        // Parallel to this pair of faces: there is no crossing to divide for, so the origin must
        // already lie between them.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -half || o[axis] > half) return false;
            continue;
        }
        float t0 = (-half - o[axis]) / d[axis];
        float t1 = (half - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    if (far < 0.0f) return false;
    distance = std::max(near, 0.0f);
    return true;
}

std::span<Collider* const> Colliders() { return Registry(); }

Collider* RaycastColliders(const Ray& ray, float* distance) {
    Collider* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* collider : Registry()) {
        if (!collider->IsActiveAndEnabled()) continue;
        float d = 0.0f;
        // The strict comparison lets the earlier-created collider win a tie.
        if (collider->Raycast(ray, d) && d < best) {
            best = d;
            nearest = collider;
        }
    }
    // On a miss the caller's distance keeps its old value.
    if (nearest && distance) *distance = best;
    return nearest;
}

}  // namespace platform
