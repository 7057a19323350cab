#pragma once

// Ref<T>: a component's reference to a scene object, a transform or another component.
//
//     platform::Ref<Trunk> trunk{"trunk"};     // the field's name, for error messages
//     trunk = someTrunk;                      // or trunk.Set(someTrunk)
//     if (trunk) { trunk->Grow(dt); }         // optional reference: test first
//     trunk->Grow(dt);                        // required: throws MissingReferenceError if none
//
// A Ref holds a handle (platform/Handle.h), so it reads as none once its target is destroyed.
// Cloning an object tree (platform::Instantiate) points every Ref of the clone whose target is
// inside the cloned tree at the matching clone; Refs to anything outside are kept. This works
// for Refs anywhere in a component's memory that its copy constructor copies (members, members
// of members, elements of std::vector and other containers).
//
// Assigning to a Ref changes its target only; the field name and owner stay.

#include <cstddef>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Errors.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace platform {

namespace detail {

// The part of a Ref that does not depend on T, so cloning can remap Refs of every type.
class RefBase {
public:
    // The field name given at construction ("" if none).
    const char* Field() const { return field_; }
    Handle Target() const { return target_; }

protected:
    RefBase() { Adopt(); }
    explicit RefBase(const char* field) : field_(field) { Adopt(); }
    explicit RefBase(Handle target) : target_(target) { Adopt(); }
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other) {
        target_ = other.target_;
        return *this;
    }
    ~RefBase();

    // Throws MissingReferenceError naming the owner, its object path and the field.
    [[noreturn]] void ThrowMissing() const;

    Handle target_;           // what it points at; none = default
    Handle owner_;            // the component whose field this is, if known
    const char* field_ = "";  // field name for messages; a string literal

private:
    friend class World;
    // Takes the component under construction as owner and joins a clone's fix-up list.
    void Adopt();
};

}  // namespace detail

template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    explicit Ref(const char* field) : RefBase(field) {}
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(HandleOf(target)) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;

    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        target_ = {};
        return *this;
    }
    void Set(T* target) { target_ = HandleOf(target); }

    // The target, or nullptr when none or destroyed.
    T* Get() const {
        static_assert(
            std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>,
            "Ref<T>: T is SceneObject, Transform or a component class");
        if constexpr (std::is_same_v<T, SceneObject>) {
            return static_cast<SceneObject*>(detail::ResolveHandle(target_, detail::SlotKind::Object));
        } else if constexpr (std::is_same_v<T, Transform>) {
            auto* object =
                static_cast<SceneObject*>(detail::ResolveHandle(target_, detail::SlotKind::Object));
            return object ? &object->GetTransform() : nullptr;
        } else {
            auto* component =
                static_cast<Component*>(detail::ResolveHandle(target_, detail::SlotKind::Component));
            return static_cast<T*>(component);
        }
    }

    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return Required(); }
    T& operator*() const { return *Required(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Required() const {
        if (T* target = Get()) {
            return target;
        }
        ThrowMissing();
    }

    static Handle HandleOf(T* target) {
        if (target == nullptr) {
            return {};
        }
        if constexpr (std::is_same_v<T, Transform>) {
            return target->Object().GetHandle();
        } else {
            return target->GetHandle();
        }
    }
};

}  // namespace platform
