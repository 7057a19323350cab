/*
 * Keeps the parent/child links and derives world values from local ones on demand. The world
 * matrix, rotation and scale are a cache guarded by worldDirty_; a read refreshes it, bringing the
 * ancestors up to date first. World-space setters store nothing in world terms: they convert to
 * the parent's space and go through the local setters. Reparenting ties the two halves together,
 * since it changes the links, makes the cache stale and may change whether the object is active.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/SceneObject.h"
#include "platform/detail/World.h"

namespace platform {
namespace {

// A zero divisor gives 0, so a parent flattened on one axis does not put infinity or NaN into the
// local scale.
float SafeDivide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }

}  // namespace

// ---- Hierarchy -------------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf also counts the transform itself, so this refuses both self-parenting and a cycle.
    // The upward walks here end only at a null parent and would never finish in a cycle.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::invalid_argument("Transform::SetParent: '" + parent->Object().Path() +
                                    "' cannot become the parent of '" + object_->Path() +
                                    "': it is that object or one of its children");
    }
    // Read while the old parent is still linked; after Unlink these would be worked out without
    // it.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    Unlink();
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    }
    // The cached world values still belong to the old parent. They must be stale before the
    // setters below and before anything reads them.
    MarkWorldDirty();
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        // Undoes the per-axis product in UpdateWorld: a world scale of 6 under a parent scale of 2
        // becomes a local 3.
        SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)});
    }
    // Comes last, so that the world sees the new parent and the final local values.
    detail::World::Current("Transform::SetParent").ActivityMayHaveChanged(*object_);
}

Transform* Transform::GetChild(size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("Transform::GetChild: '" + object_->Path() + "' has " +
                                std::to_string(children_.size()) + " children, no child " +
                                std::to_string(index));
    }
    return children_[index];
}

size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;  // roots keep creation order; they have no sibling order of their own
    }
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index is the final place in the list. With children A, B, C, D, moving A to 2 first leaves
// B, C, D and then gives B, C, A, D. Clamping after the erase makes 3 the largest place here, so a
// larger index means last.
void Transform::SetSiblingIndex(size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

// Changes the links only. SetParent marks the world values dirty and informs the world itself,
// after the new parent is in place.
void Transform::Unlink() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
    }
}

// ---- Local values ----------------------------------------------------------------------------

Vector3 Transform::LocalEulerAngles() const { return localRotation_.EulerAngles(); }

void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

// ---- World values ----------------------------------------------------------------------------

void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

void Transform::ResolveLocalValues() const {
    const uint8_t stale = stale_;
    // Cleared before the call, so that anything marked stale while the resolver runs is not lost
    // afterwards.
    stale_ = 0;
    resolver_(resolverContext_, stale, localPosition_, localScale_);
}

void Transform::UpdateWorld() const {
    // Local position and scale may still be pending and must be settled before they are read.
    // Rotation is not passed to the resolver, so it is read directly.
    ResolveLocal();
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ == nullptr) {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    } else {
        world_ = parent_->LocalToWorldMatrix() * local;  // updates the parent first
        // This line and the next read the parent's cached fields directly, which is valid only
        // because LocalToWorldMatrix above has just refreshed them.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    }
    worldDirty_ = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        UpdateWorld();
    }
    return world_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

// A moved transform's position is its parent's world matrix applied to its local position:
// the last column of the product UpdateWorld would form, without forming the rest of it (a
// falling leaf asks for its position twice a step and nothing reads its matrix until it is
// drawn). The same as the matrix's but for the sign of a zero coordinate (and what a matrix
// with an infinite entry gives).
Vector3 Transform::Position() const {
    if (worldDirty_) {
        ResolveLocal();
        // Leaves worldDirty_ set, as this transform's own matrix has not been built. The parent's
        // matrix is cached by the call, so siblings asking next reuse it.
        return parent_ != nullptr ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_)
                                  : localPosition_;
    }
    return world_.MultiplyPoint3x4(Vector3{0.0f, 0.0f, 0.0f});
}

// Under an unrotated parent at x = 10 with scale 2, a world x of 16 is stored as a local (16 - 10)
// / 2 = 3.
void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    // Called only to refresh worldRotation_; the returned matrix is not used.
    LocalToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Under a
    // parent turned 90 degrees about Y, a world turn of 120 about Y is stored as 30.
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }

void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::LossyScale() const {
    LocalToWorldMatrix();
    return lossyScale_;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }

// Multiplying on the right turns about the transform's own axes; on the left it would turn about
// the parent's.
void Transform::Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }

void Transform::Rotate(Vector3 axis, float degrees) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 forward = target - Position();
    // The limit is on the squared length, so it means a distance of 1e-5. Nearer than that there
    // is no usable direction, and the rotation stays as it is.
    if (forward.SqrMagnitude() < 1e-10f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.Position(), worldUp); }

// ---- Conversions -----------------------------------------------------------------------------

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(localPoint);
}

// Inverts the matrix anew on each call; for many points, take WorldToLocalMatrix once and reuse
// it.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    return LocalToWorldMatrix().MultiplyVector(localVector);
}

}  // namespace platform
