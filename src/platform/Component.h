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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Handle.h"
#include "platform/Operations.h"
#include "platform/Routine.h"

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
}  // namespace detail

class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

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

    // Which per-frame call-ins the class overrides (supplied by ComponentOf).
    virtual detail::TickMask TickCallIns() const = 0;

private:
    friend class detail::World;
    friend class detail::Schedule;
    friend class SceneObject;

    [[noreturn]] void ThrowNotAttached() const;

    SceneObject* object_ = nullptr;   // owner; set when added to an object
    Transform* transform_ = nullptr;  // the owner's transform, set with object_
    Handle handle_;                   // own slot; refs to this component hold it
    uint64_t creationIndex_ = 0;      // world-wide creation order, decides frame order
    bool enabled_ = true;             // the component's own switch (copied by clones)
    bool created_ = false;            // OnCreated ran
    bool active_ = false;             // OnBecameActive ran and OnBecameInactive not since
    bool started_ = false;            // OnBeforeFirstFrame ran
    bool startQueued_ = false;        // waiting for OnBeforeFirstFrame at the next frame start
    bool ticked_ = false;             // listed in the world's tick list
    bool destroyRequested_ = false;   // platform::Destroy called, goes at the end of the frame
    uint32_t routineCount_ = 0;       // routines running for it, so stopping none costs nothing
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

}  // namespace platform
