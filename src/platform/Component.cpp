/*
 * Gives a component its identity, its on/off switch and its access to named operations, delayed
 * calls and routines. Construction takes a handle and destruction releases it; between the two,
 * the component may exist without an object. Operations are found by name through the class chain,
 * then called at once with a checked argument or passed to the current world's schedule with a due
 * time. Cancelling, stopping and querying do nothing or answer false when there is no current
 * world.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/detail/RefTracking.h"
#include "platform/detail/World.h"

namespace platform {
namespace detail {

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The name is copied before the buffer is freed, since __cxa_demangle allocates it with
    // malloc. On failure the mangled name is used and free receives null, which it ignores.
    std::string name = (status == 0 && readable != nullptr) ? readable : mangled;
    std::free(readable);
    return name;
}

uint32_t NewComponentClassIndex() {
    static std::atomic<uint32_t> next{0};
    // Relaxed order is enough: the numbers must differ between classes, but they order no other
    // memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

namespace {

// The index is the position of the held alternative in OperationArg, so these cases must keep the
// same order as its types.
const char* ArgKindName(size_t index) {
    switch (index) {
        case 0:
            return "no argument";
        case 1:
            return "an int";
        case 2:
            return "a float";
        case 3:
            return "a bool";
        case 4:
            return "a string";
    }
    return "?";
}

}  // namespace

Component::Component() : handle_(detail::AcquireHandle(this, detail::SlotKind::Component)) {
    detail::SetConstructingComponent(handle_);
}

// Just the enabled switch is carried over; the other fields take their defaults from the class.
// New per-component state that clones should keep has to be added to this list.
Component::Component(const Component& other)
    : handle_(detail::AcquireHandle(this, detail::SlotKind::Component)), enabled_(other.enabled_) {
    detail::SetConstructingComponent(handle_);
}

Component::~Component() {
    // Clears the record only if it still names this component, since one constructed later will
    // have replaced it. This destructor also runs when a derived constructor throws.
    if (detail::ConstructingComponent() == handle_) {
        detail::SetConstructingComponent({});
    }
    detail::ReleaseHandle(handle_);
}

SceneObject& Component::Object() const {
    if (object_ == nullptr) {
        ThrowNotAttached();
    }
    return *object_;
}

void Component::ThrowNotAttached() const {
    throw std::logic_error(std::string(TypeName()) +
                           ": Object() was used before AddComponent attached the component "
                           "(in its constructor?); do that set-up in OnCreated");
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the world is told, so whatever reads the switch during that call sees the new
    // value. Without an object, the change is just remembered.
    enabled_ = enabled;
    if (object_ != nullptr) {
        if (detail::World* world = detail::World::TryCurrent()) {
            world->EnabledChanged(*this);
        }
    }
}

bool Component::IsActiveAndEnabled() const {
    // The object test comes before the dereference, so a component not yet attached counts as
    // inactive even though its switch is on.
    return enabled_ && object_ != nullptr && object_->ActiveInHierarchy();
}

void Component::CloneRoom(detail::BlockTally&, size_t) const {}

void Component::CloneExtrasRoom(detail::BlockTally&, size_t) const {}

// ---- Named operations ------------------------------------------------------------------------

const detail::Operation* Component::FindOperation(std::string_view name) const {
    // End of the lookup chain: ComponentOf tries its own class first and then its base, so a
    // derived operation hides one of the same name registered here.
    return detail::FindOperation(typeid(Component), name);
}

void Component::CallOperation(std::string_view name) { CallOperationWith(name, OperationArg{}); }
void Component::CallOperation(std::string_view name, int arg) { CallOperationWith(name, OperationArg{arg}); }
void Component::CallOperation(std::string_view name, float arg) {
    CallOperationWith(name, OperationArg{arg});
}
void Component::CallOperation(std::string_view name, bool arg) { CallOperationWith(name, OperationArg{arg}); }
void Component::CallOperation(std::string_view name, std::string arg) {
    CallOperationWith(name, OperationArg{std::move(arg)});
}

void Component::CallOperationWith(std::string_view name, const OperationArg& arg) {
    const detail::Operation* operation = FindOperation(name);
    if (operation == nullptr) {
        throw std::invalid_argument(std::string(TypeName()) + " has no operation named '" +
                                    std::string(name) + "'; register it with platform::RegisterOperation<" +
                                    std::string(TypeName()) + ">(\"" + std::string(name) + "\", ...)");
    }
    // An exact type match goes straight through, so an int operation receives its int unchanged.
    if (operation->argIndex == arg.index()) {
        operation->call(*this, arg);
        return;
    }
    // The one conversion made: passing 3 to a float operation has argument index 1 against 2, and
    // the operation receives 3.0f. A float for an int, or a bool for either, falls through to the
    // error.
    if (operation->argIndex == 2 && arg.index() == 1) {  // an int for a float
        operation->call(*this, OperationArg{static_cast<float>(std::get<int>(arg))});
        return;
    }
    throw std::invalid_argument("operation '" + std::string(name) + "' of " + std::string(TypeName()) +
                                " takes " + ArgKindName(operation->argIndex) + " but was given " +
                                ArgKindName(arg.index()));
}

// ---- Delayed calls ---------------------------------------------------------------------------

void Component::CallLater(std::string_view name, float delaySeconds) {
    // Looked up now rather than when the call is due, so a wrong name or an operation that needs
    // an argument fails at the caller.
    const detail::Operation* operation = FindOperation(name);
    if (operation == nullptr) {
        throw std::invalid_argument("CallLater: " + std::string(TypeName()) + " has no operation named '" +
                                    std::string(name) + "'; register it with platform::RegisterOperation<" +
                                    std::string(TypeName()) + ">(\"" + std::string(name) + "\", ...)");
    }
    if (operation->argIndex != 0) {
        throw std::invalid_argument("CallLater: operation '" + std::string(name) + "' of " +
                                    std::string(TypeName()) + " takes " + ArgKindName(operation->argIndex) +
                                    ", but a delayed call passes none");
    }
    // Zero, negative and NaN delays all become 0, because none of them compares greater than zero.
    // The due time is summed in double: a delay of 2 at scaled time 120.5 gives 122.5.
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    detail::World::Current("CallLater")
        .GetSchedule()
        .CallLater(*this, *operation, Time::ScaledTimeExact() + delay);
}

void Component::CancelCallLater() {
    if (detail::World* world = detail::World::TryCurrent()) {
        // A null name stands for every delayed call of this component; the overload below passes a
        // name to narrow it.
        world->GetSchedule().Cancel(*this, nullptr);
    }
}

void Component::CancelCallLater(std::string_view name) {
    if (detail::World* world = detail::World::TryCurrent()) {
        world->GetSchedule().Cancel(*this, &name);
    }
}

bool Component::IsCallLaterPending() const {
    detail::World* world = detail::World::TryCurrent();
    return world != nullptr && world->GetSchedule().IsPending(*this, nullptr);
}

bool Component::IsCallLaterPending(std::string_view name) const {
    detail::World* world = detail::World::TryCurrent();
    return world != nullptr && world->GetSchedule().IsPending(*this, &name);
}

// ---- Routines --------------------------------------------------------------------------------

RoutineId Component::StartRoutine(Routine routine) {
    // Tests the object and not the component's own switch, so a disabled component on an active
    // object can still start a routine.
    if (object_ == nullptr || !object_->ActiveInHierarchy()) {
        // A component without an object also lands here, so the path is read only when there is
        // one.
        throw std::logic_error("StartRoutine: " + std::string(TypeName()) + " on '" +
                               (object_ != nullptr ? object_->Path() : std::string("(no object)")) +
                               "' is not active in the hierarchy, and routines stop when their "
                               "object becomes inactive; activate the object first");
    }
    return detail::World::Current("StartRoutine").GetSchedule().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    // With nothing running, an id left over from a finished routine is ignored without looking up
    // the world.
    if (routineCount_ == 0) {
        return;
    }
    if (detail::World* world = detail::World::TryCurrent()) {
        world->GetSchedule().Stop(*this, id);
    }
}

void Component::StopAllRoutines() {
    if (routineCount_ == 0) {
        return;
    }
    if (detail::World* world = detail::World::TryCurrent()) {
        world->GetSchedule().StopAll(*this);
    }
}

}  // namespace platform
