#pragma once

// Components: the behaviour of the game, attached to scene objects.
//
// The call-ins, in the order of a component's life. Each is empty by default; a component
// overrides the ones it needs (public, `override`).
//
//   1. OnCreated()          once, when the component first exists on an object that is active
//                           in the hierarchy, or when its object first becomes so (enabled or
//                           not). At a scene load: after the builder has made and wired the
//                           whole scene, object by object in creation order.
//   2. OnBecameActive()     each time component and object become enabled and active in the
//                           hierarchy; right after OnCreated the first time.
//   3. OnBeforeFirstFrame() once, at the start of the first frame after the component became
//                           active, before its first OnFrame, and only while it is active. A
//                           component made during a frame gets it at the start of the next one.
//   4. OnFrame()            every frame while active and enabled, components in creation order.
//   5. OnAfterFrame()       every frame, after every component's OnFrame and the animators.
//   6. OnBecameInactive()   each time it stops being enabled and active in the hierarchy, and
//                           before OnDestroyed when an active component is destroyed.
//   7. OnDestroyed()        once, when it is destroyed, if OnCreated ran.
//
// Templates (platform::CreateTemplate) and everything below them never get call-ins.
//
// Only components whose class overrides OnFrame or OnAfterFrame are ticked: a scene of 10,000
// leaves that never tick costs nothing per frame. An exception thrown from any call-in is
// written to the console as an error naming the component and its object path, and the frame
// goes on with the next component.
//
// A component class derives from ComponentOf<Derived> (or ComponentOf<Derived, Base>), which
// supplies the clone through the copy constructor: plain data members and Ref<> members (also
// inside std::vector) clone with the object. Components are made by SceneObject::AddComponent.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Handle.h"
#include "platform/Operations.h"
#include "platform/Routine.h"
#include "platform/detail/BlockPool.h"

namespace platform {

class SceneObject;
class Transform;

namespace detail {
class World;
class Schedule;
struct TickMask {
    bool frame = false;       // class overrides OnFrame
    bool afterFrame = false;  // class overrides OnAfterFrame
};
std::string DemangledName(const char* mangled);

// Every component class gets a small number of its own the first time one of its components is
// attached, so "is this component a T?" is answered by a table per T, filled by one
// dynamic_cast per (class, T) pair, instead of a dynamic_cast walk of the class tree on every
// lookup (the UI walks and GetComponent ask this thousands of times a frame). Classes past
// the table's end are answered by dynamic_cast every time.
inline constexpr uint32_t kComponentClassLimit = 512;
inline constexpr uint32_t kNoComponentClass = UINT32_MAX;
uint32_t NewComponentClassIndex();
template <class T>
struct KindAnswers {
    // Per class index: 0 not asked yet, 1 a T, -1 not a T. Atomic so that the odd lookup off
    // the main thread is safe; relaxed loads cost what plain ones do.
    static inline std::array<std::atomic<int8_t>, kComponentClassLimit> table{};
};
}  // namespace detail

class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    // Components live in the engine's block pool (platform/detail/BlockPool.h); a class
    // aligned beyond 16 bytes goes to the heap.
    static void* operator new(size_t bytes) { return detail::AllocateBlock(bytes); }
    static void operator delete(void* component, size_t bytes) noexcept {
        detail::FreeBlock(component, bytes);
    }
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* component, size_t, std::align_val_t alignment) noexcept {
        ::operator delete(component, alignment);  // the unsized form: clang leaves out sized deletes
    }

    // Adds to `tally` the pool room `count` clones of this component take (platform::CloneReserve):
    // the component itself (ComponentOf) and what its copy allocates (CloneExtrasRoom).
    virtual void CloneRoom(detail::BlockTally& tally, size_t count) const;

    // ---- Call-ins, in order of life (see the top of this file).
    virtual void OnCreated() {}
    virtual void OnBecameActive() {}
    virtual void OnBeforeFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnBecameInactive() {}
    virtual void OnDestroyed() {}

    // ---- Where it lives. Object() before AddComponent has attached it (in the constructor):
    // std::logic_error; use OnCreated for set-up that needs the object.
    SceneObject& Object() const;
    bool HasObject() const { return object_ != nullptr; }
    Transform& GetTransform() const {
        if (transform_ == nullptr) ThrowNotAttached();
        return *transform_;
    }
    Handle GetHandle() const { return handle_; }

    // A disabled component keeps its object but gets no per-frame call-ins.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // platform::Destroy was called on it (or its object); it goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The class name, namespaces included ("Quarnwell::Orvanta::Trunk").
    virtual std::string_view TypeName() const = 0;
    // A copy of this component (same class, same field values), not yet on any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Its class's number (see detail::NewComponentClassIndex), the same for every component
    // of the class; kept in the component once it is attached.
    virtual uint32_t ClassIndex() const = 0;

    // ---- Named operations (platform/Operations.h). Unknown name, or an argument of another
    // type than the operation takes: std::invalid_argument. An int is accepted for a float.
    void CallOperation(std::string_view name);
    void CallOperation(std::string_view name, int arg);
    void CallOperation(std::string_view name, float arg);
    void CallOperation(std::string_view name, double arg) { CallOperation(name, static_cast<float>(arg)); }
    void CallOperation(std::string_view name, bool arg);
    void CallOperation(std::string_view name, std::string arg);
    void CallOperation(std::string_view name, const char* arg) { CallOperation(name, std::string(arg)); }
    void CallOperationWith(std::string_view name, const OperationArg& arg);
    bool HasOperation(std::string_view name) const { return FindOperation(name) != nullptr; }
    // This class's operation `name`, searching base classes too; nullptr if none.
    virtual const detail::Operation* FindOperation(std::string_view name) const;

    // ---- Delayed calls: the named operation (no argument) after `delaySeconds` of scaled game
    // time. They keep running while the component is inactive and are dropped when it is
    // destroyed or a scene loads. Unknown name: std::invalid_argument.
    void CallLater(std::string_view name, float delaySeconds);
    void CancelCallLater();
    void CancelCallLater(std::string_view name);
    bool IsCallLaterPending() const;
    bool IsCallLaterPending(std::string_view name) const;

    // ---- Routines (platform/Routine.h). Runs the routine up to its first co_await at once.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component();
    // A clone starts a life of its own: new handle, no object yet, no call-ins received.
    Component(const Component& other);

    // The pool room a copy of this component takes beyond the component itself (its lists);
    // nothing by default.
    virtual void CloneExtrasRoom(detail::BlockTally& tally, size_t count) const;

    // Which per-frame call-ins the class overrides (supplied by ComponentOf).
    virtual detail::TickMask TickCallIns() const = 0;

private:
    friend class detail::World;
    friend class detail::Schedule;
    friend class SceneObject;
    template <class T>
    friend T* ComponentAs(Component* component);

    [[noreturn]] void ThrowNotAttached() const;

    SceneObject* object_ = nullptr;                    // owner; set when added to an object
    Transform* transform_ = nullptr;                   // the owner's transform, set with object_
    Handle handle_;                                    // own slot; refs to this component hold it
    uint64_t creationIndex_ = 0;                       // world-wide creation order, decides frame order
    uint32_t classIndex_ = detail::kNoComponentClass;  // ClassIndex(), written when attached
    bool enabled_ = true;                              // the component's own switch (copied by clones)
    bool created_ = false;                             // OnCreated ran
    bool active_ = false;                              // OnBecameActive ran and OnBecameInactive not since
    bool started_ = false;                             // OnBeforeFirstFrame ran
    bool startQueued_ = false;       // waiting for OnBeforeFirstFrame at the next frame start
    bool ticked_ = false;            // listed in the world's tick list
    bool destroyRequested_ = false;  // platform::Destroy called, goes at the end of the frame
    uint32_t routineCount_ = 0;      // routines running for it, so stopping none costs nothing
};

// Supplies cloning (through Derived's copy constructor), the class name, the per-frame
// tick mask and the lookup of Derived's named operations (calling Derived::RegisterOperations()
// once, if the class has it). Base is Component or another component class.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    // The class this ComponentOf clones; AddComponent checks that it is the class added.
    using ComponentClass = Derived;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    void CloneRoom(detail::BlockTally& tally, size_t count) const override;

    uint32_t ClassIndex() const override {
        static const uint32_t index = detail::NewComponentClassIndex();
        return index;
    }

    std::string_view TypeName() const override {
        static const std::string name = detail::DemangledName(typeid(Derived).name());
        return name;
    }

    const detail::Operation* FindOperation(std::string_view name) const override {
        if constexpr (requires { Derived::RegisterOperations(); }) {
            static const bool registered = (Derived::RegisterOperations(), true);
            (void)registered;
        }
        if (const detail::Operation* own = detail::FindOperation(typeid(Derived), name)) {
            return own;
        }
        return Base::FindOperation(name);
    }

protected:
    // Call-ins must be public for this check: an override declared private or protected in
    // Derived is a compile error here rather than a component that silently never ticks.
    detail::TickMask TickCallIns() const override {
        return {
            .frame = !std::is_same_v<decltype(&Derived::OnFrame), void (Component::*)()>,
            .afterFrame = !std::is_same_v<decltype(&Derived::OnAfterFrame), void (Component::*)()>,
        };
    }
};

template <class Derived, class Base>
void ComponentOf<Derived, Base>::CloneRoom(detail::BlockTally& tally, size_t count) const {
    tally.Add(sizeof(Derived), count);
    this->CloneExtrasRoom(tally, count);
}

// The component as a T (a component class, a base class such as Graphic, or an interface a
// component class implements), or nullptr: what dynamic_cast<T*> answers, looked up by the
// component's class index once it is attached.
template <class T>
T* ComponentAs(Component* component) {
    if (component == nullptr) return nullptr;
    const uint32_t index = component->classIndex_;
    if (index >= detail::kComponentClassLimit) return dynamic_cast<T*>(component);
    std::atomic<int8_t>& answer = detail::KindAnswers<std::remove_cv_t<T>>::table[index];
    int8_t known = answer.load(std::memory_order_relaxed);
    if (known == 0) {
        known = dynamic_cast<T*>(component) != nullptr ? 1 : -1;
        answer.store(known, std::memory_order_relaxed);
    }
    if (known < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // a cross-cast to an interface needs the walk
    }
}

template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<const T>(const_cast<Component*>(component));
}

}  // namespace platform
