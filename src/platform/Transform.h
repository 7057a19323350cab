#pragma once

// A scene object's place: parent, ordered children, local position / rotation / scale, and
// the world values derived from them.
//
// Conventions (platform/math): y up, +z forward, +x right; Euler angles in degrees applied
// z, then x, then y. The world matrix and rotation are cached and recomputed on first read
// after this transform or an ancestor changed.

#include <cstddef>
#include <cstdint>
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
    Vector3 LocalPosition() const {
        ResolveLocal();
        return localPosition_;
    }
    void SetLocalPosition(Vector3 position) {
        if ((stale_ & kStalePosition) != 0) ResolveLocalValues();  // the marker learns its mark is gone
        localPosition_ = position;
        MarkWorldDirty();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = rotation;
        MarkWorldDirty();
    }
    Vector3 LocalScale() const {
        ResolveLocal();
        return localScale_;
    }
    void SetLocalScale(Vector3 scale) {
        if ((stale_ & kStaleScale) != 0) ResolveLocalValues();  // likewise; a marked position stays marked
        localScale_ = scale;
        MarkWorldDirty();
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    // ---- Local values worked out when they are read.
    // A component that keeps what this transform's local position or scale is made of up to
    // date every step (a leaf's place on its branch's path) may mark the value stale instead of
    // working it out: `resolver(context, stale, position, scale)` writes the values named in
    // `stale` the next time anything reads this transform's local or world values or those of
    // a child, or sets a marked value; the marks are cleared before it runs. Until then the
    // step need not touch the transform again. The resolver works the values out of what it was
    // given when it marked, reads neither this transform nor its ancestors, and stays callable
    // while a mark stands. One resolver at a time: another's mark works out the marks standing
    // first.
    enum StaleLocal : uint8_t { kStalePosition = 1, kStaleScale = 2 };
    using LocalResolver = void (*)(void* context, uint8_t stale, Vector3& position, Vector3& scale);
    void MarkLocalStale(uint8_t what, LocalResolver resolver, void* context) {
        if (stale_ != 0 && (resolver != resolver_ || context != resolverContext_)) ResolveLocalValues();
        resolver_ = resolver;
        resolverContext_ = context;
        stale_ = static_cast<uint8_t>(stale_ | what);
        MarkWorldDirty();
    }
    // Works the marked local values out now.
    void ResolveLocal() const {
        if (stale_ != 0) ResolveLocalValues();
    }
    // Drops the marks without working them out: for a resolver that is going away with its
    // transform (what it left unworked is never read).
    void ForgetLocalMarks() { stale_ = 0; }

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
    void ResolveLocalValues() const;
    // Unlinks from the parent's children (or the roots) without any call-ins.
    void Unlink();

    SceneObject* object_;                                        // owner, fixed for life
    Transform* parent_ = nullptr;                                // nullptr = a root
    ChildList children_;                                         // in order; owned by the world
    mutable Vector3 localPosition_ = Vector3{0.0f, 0.0f, 0.0f};  // mutable: the resolver's, when read
    Quaternion localRotation_ = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    mutable Vector3 localScale_ = Vector3{1.0f, 1.0f, 1.0f};  // likewise
    // Beside the local values: a local change reads it, and touches one stretch of memory.
    mutable bool worldDirty_ = true;  // set by any change here or above
    // MarkLocalStale: the local values still to be worked out (StaleLocal bits; the world is
    // dirty while any is set). In the flag's padding: the world values keep their places.
    mutable uint8_t stale_ = 0;
    mutable Matrix4x4 world_;  // local to world, valid when !worldDirty_
    mutable Quaternion worldRotation_ = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};  // likewise
    mutable Vector3 lossyScale_ = Vector3{1.0f, 1.0f, 1.0f};                 // likewise
    // After what a draw reads: the resolver of the marks, valid while stale_.
    LocalResolver resolver_ = nullptr;
    void* resolverContext_ = nullptr;
};

}  // namespace platform
