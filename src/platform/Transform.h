#pragma once

// A scene object's place: parent, ordered children, local position / rotation / scale, and
// the world values derived from them.
//
// Conventions (platform/math): y up, +z forward, +x right; Euler angles in degrees applied
// z, then x, then y. The world matrix and rotation are cached and recomputed on first read
// after this transform or an ancestor changed.

#include <cstddef>
#include <vector>

#include "platform/detail/BlockPool.h"

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace platform {

class SceneObject;
namespace detail {
class World;
}

class Transform;

// A transform's children, in the engine's block pool (see platform/detail/BlockPool.h) so that
// a clone's lists come off the heap; reads like a std::vector and copies into one.
class ChildList : public std::vector<Transform*, detail::PoolAllocator<Transform*>> {
public:
    using std::vector<Transform*, detail::PoolAllocator<Transform*>>::vector;
    operator std::vector<Transform*>() const { return std::vector<Transform*>(begin(), end()); }
};

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *object_; }

    // ---- Hierarchy.
    Transform* Parent() const { return parent_; }
    // Appends this to `parent`'s children (nullptr = a root). keepWorld = false keeps the local
    // values (the object moves with its new parent); true keeps the world position, rotation
    // and scale. A parent below this transform, or this itself: std::invalid_argument.
    // Moving into or out of an inactive branch runs the activation call-ins.
    void SetParent(Transform* parent, bool keepWorld = false);
    size_t ChildCount() const { return children_.size(); }
    // The i-th child in order; out of range: std::out_of_range.
    Transform* GetChild(size_t index) const;
    const ChildList& Children() const { return children_; }
    // Position among the parent's children (or among the roots).
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // This transform or one of its ancestors is `ancestor`.
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // ---- Local values (relative to the parent).
    // The setters are the growth step's most frequent calls: in place, and the subtree is
    // walked only when it was clean.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        MarkWorldDirty();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = rotation;
        MarkWorldDirty();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        MarkWorldDirty();
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    // ---- World values.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    // The world scale, ignoring the skew a rotated, non-uniformly scaled parent adds.
    Vector3 LossyScale() const;
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    // Rotates about its own axes: rotation = rotation * Euler(degrees).
    void Rotate(Vector3 degrees);
    // Rotates about `axis` given in its own axes by `degrees`.
    void Rotate(Vector3 axis, float degrees);
    // Turns +z toward `target` (world) and +y toward `worldUp`. At the target: no change.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up());

    // ---- Conversions between local and world space.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // Direction: rotation only (no scale), length kept.
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    // Vector: rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const;
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

private:
    friend class SceneObject;
    friend class detail::World;

    explicit Transform(SceneObject& object) : object_(&object) {}
    // Marks this and its subtree for recomputation. A dirty node's subtree is dirty already (a
    // node is made clean only after its parent, see UpdateWorld), so a marked node stops it:
    // a growing plant moves thousands of transforms a step that nobody has read since.
    void MarkWorldDirty() {
        if (!worldDirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void UpdateWorld() const;
    // Unlinks from the parent's children (or the roots) without any call-ins.
    void Unlink();

    SceneObject* object_;          // owner, fixed for life
    Transform* parent_ = nullptr;  // nullptr = a root
    ChildList children_;           // in order; owned by the world
    Vector3 localPosition_ = Vector3{0.0f, 0.0f, 0.0f};
    Quaternion localRotation_ = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 localScale_ = Vector3{1.0f, 1.0f, 1.0f};
    // Beside the local values: a local change reads it, and touches one stretch of memory.
    mutable bool worldDirty_ = true;  // set by any change here or above
    mutable Matrix4x4 world_;         // local to world, valid when !worldDirty_
    mutable Quaternion worldRotation_ = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};  // likewise
    mutable Vector3 lossyScale_ = Vector3{1.0f, 1.0f, 1.0f};                 // likewise
};

}  // namespace platform
