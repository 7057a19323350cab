/*
 * Runs the state machines that play clips on scene objects. Constructors put each animator in one
 * global list, which AdvanceAnimators walks once a frame, calling Advance on the active ones.
 * Advance takes a transition if one holds, moves the state's time, writes the curves and last
 * fires events, since those run foreign code that may change or destroy the animator. Bind must
 * have filled the per-state tables before curves or events are used, so Advance binds when that
 * has not happened. A serial number, raised at each state entry, reset and bind, tells FireEvents
 * that the clip it was playing is no longer current.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Console.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace platform {
namespace {

// Every animator that exists, in creation order. A slot is nulled while the list is walked
// (an event may destroy an animator) and compacted afterwards.
struct AnimatorList {
    std::vector<Animator*> animators;
    // While true, Delist nulls a slot instead of erasing it, so the indices used by the walk stay
    // put.
    bool walking = false;
    bool hasHoles = false;
};

AnimatorList& List() {
    // Built on first use, so an animator constructed during static initialisation still finds a
    // ready list.
    static AnimatorList list;
    return list;
}

void Enlist(Animator* animator) { List().animators.push_back(animator); }

void Delist(Animator* animator) {
    AnimatorList& list = List();
    auto found = std::find(list.animators.begin(), list.animators.end(), animator);
    if (found == list.animators.end()) return;
    // Erasing mid-walk would shift later animators down one slot, and the walk would skip the next
    // one.
    if (list.walking) {
        *found = nullptr;
        list.hasHoles = true;
    } else {
        list.animators.erase(found);
    }
}

bool IsAlive(Handle self) { return detail::ResolveHandle(self, detail::SlotKind::Component) != nullptr; }

// An event's argument fits an operation: the same kind, or an int for a float.
bool ArgumentFits(const detail::Operation& operation, const OperationArg& argument) {
    return operation.argIndex == argument.index() || (operation.argIndex == 2 && argument.index() == 1);
}

// Trims the six decimals of to_string for messages: 0.25 gives "0.250000", then "0.25"; 1 gives
// "1.000000", then "1.", then "1". The decimal point stops the trimming, so 100 keeps its zeros.
std::string FormatSeconds(float seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

Animator::Animator() { Enlist(this); }

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    Enlist(this);
    ResetToDefault();
}

// A clone takes the controller only; its state starts over when it is first active.
Animator::Animator(const Animator& other) : ComponentOf(other), controller_(other.controller_) {
    Enlist(this);
    // bindDone_ stays false in the copy, so the clone looks its properties up on its own object
    // rather than sharing the source's tables.
    ResetToDefault();
}

Animator::~Animator() { Delist(this); }

// The parameters are at their defaults since construction (or SetController); resetting them
// here would lose a "show" that a component before this one set in its own first call-ins.
void Animator::OnCreated() { Bind(); }

// Binding is kept over deactivation, so a reactivated animator binds again only if SetController
// cleared the flag meanwhile.
void Animator::OnBecameActive() {
    if (!bindDone_) Bind();
}

// The reset also raises serial_, so when an event's operation deactivates the object, FireEvents
// stops even if the object is active again by the time the call returns.
void Animator::OnBecameInactive() { ResetToDefault(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindDone_ = false;
    bound_.clear();
    bindErrors_.clear();
    ResetToDefault();
    // An inactive animator is left unbound here; OnBecameActive sees the cleared flag and binds
    // later.
    if (HasObject() && Object().ActiveInHierarchy()) Bind();
}

// ---- Parameters ------------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* use) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == type) return index;
    std::string line = "Animator on '";
    line += HasObject() ? Object().Path() : std::string("(no object)");
    line += "': ";
    line += use;
    line += " \"";
    line += name;
    line += "\": ";
    if (!controller_) {
        line += "the animator has no controller";
    } else if (index < 0) {
        line += "controller \"" + controller_->name + "\" has no parameter of that name";
    } else {
        line += "that parameter of controller \"" + controller_->name + "\" is a ";
        line += type == AnimatorParameterType::Bool ? "trigger" : "bool";
    }
    Console::LogWarning(line);
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0) values_[static_cast<size_t>(index)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && values_[static_cast<size_t>(index)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0) values_[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0) values_[static_cast<size_t>(index)] = 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    // The function returns a reference, so the empty name must outlive the call.
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states[static_cast<size_t>(state_)].name;
}

// ---- Binding and state -----------------------------------------------------------------------

void Animator::ResetToDefault() {
    values_.clear();
    state_ = -1;
    if (controller_) {
        for (const AnimatorParameter& parameter : controller_->parameters) {
            values_.push_back(parameter.type == AnimatorParameterType::Bool && parameter.defaultValue ? 1
                                                                                                      : 0);
        }
        if (!controller_->states.empty()) state_ = controller_->defaultState;
    }
    stateTime_ = 0.0f;
    stateFresh_ = true;
    ++serial_;
}

void Animator::Bind() {
    bound_.clear();
    bindErrors_.clear();
    // Set before the early return, so an animator without a controller does not try again each
    // frame; SetController clears it.
    bindDone_ = true;
    ++serial_;
    if (!controller_ || !HasObject()) return;
    SceneObject& object = Object();
    auto fail = [&](std::string message) {
        std::string line = "Animator on '" + object.Path() + "': " + message;
        Console::LogError(line);
        bindErrors_.push_back(std::move(line));
    };

    std::vector<const AnimationClip*> reported;  // a clip used by two states is checked once
    // States without a clip keep an empty entry, so bound_ can be indexed by state_ directly.
    bound_.resize(controller_->states.size());
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const AnimationClip* clip = controller_->states[s].clip.get();
        if (!clip) continue;
        // Only the messages are suppressed for a repeated clip; the second state still needs its
        // own filled table.
        const bool report = std::find(reported.begin(), reported.end(), clip) == reported.end();
        reported.push_back(clip);
        BoundState& bound = bound_[s];
        for (const PropertyCurve& curve : clip->curves) {
            const AnimatedProperty* property = FindAnimatedProperty(curve.property);
            if (property && !property->find(object)) {
                if (report) {
                    fail("clip \"" + clip->name + "\" animates \"" + curve.property +
                         "\", but the object has no " + property->className + "; that curve is left out");
                }
                property = nullptr;
            } else if (!property && report) {
                fail("clip \"" + clip->name + "\" animates \"" + curve.property +
                     "\", which no class registered as an animated property; that curve is left out");
            }
            // A left-out curve is stored as nullptr rather than skipped, because ApplyCurves pairs
            // this list with clip.curves by index.
            bound.curves.push_back(property);
        }
        for (const AnimationEvent& event : clip->events) {
            bool found = false;
            bool fits = false;
            for (size_t i = 0; i < object.ComponentCount(); ++i) {
                if (const detail::Operation* operation =
                        object.GetComponentAt(i).FindOperation(event.operation)) {
                    found = true;
                    // One component that takes the argument is enough. Others that have the
                    // operation with a different argument type raise no error and are passed over
                    // when the event fires.
                    fits = fits || ArgumentFits(*operation, event.argument);
                }
            }
            if (!fits && report) {
                fail("clip \"" + clip->name + "\" calls \"" + event.operation + "\" at " +
                     FormatSeconds(event.time) + " s, but " +
                     (found ? std::string("no component of the object takes that argument")
                            : std::string("no component of the object has that operation")) +
                     "; the event is left out");
            }
            bound.events.push_back(fits ? 1 : 0);
        }
    }
}

void Animator::EnterState(int state) {
    state_ = state;
    stateTime_ = 0.0f;
    stateFresh_ = true;
    ++serial_;
}

bool Animator::TransitionHolds(const AnimatorTransition& transition) const {
    // A negative from means any state. Such a transition is refused while its target is already
    // current; otherwise a bool that stays true would restart the target every frame.
    if (transition.from >= 0 ? transition.from != state_ : transition.to == state_) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if ((values_[static_cast<size_t>(condition.parameter)] != 0) != condition.value) return false;
    }
    if (transition.hasExitTime) {
        const AnimationClip* clip = controller_->states[static_cast<size_t>(state_)].clip.get();
        const float length = clip ? clip->length : 0.0f;
        // exitTime counts clip lengths, not seconds: 0.5 on a 2 s clip holds the transition back
        // until 1 s. stateTime_ is not wrapped, so 2 on a looping clip waits for two full cycles.
        if (length > 0.0f && stateTime_ < transition.exitTime * length) return false;
        if (length <= 0.0f && stateFresh_) return false;  // a pose plays one frame first
    }
    return true;
}

void Animator::ApplyCurves(const AnimationClip& clip, const BoundState& bound, float clipTime) {
    SceneObject& object = Object();
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimatedProperty* property = bound.curves[i];
        if (!property) continue;
        // The owner is looked up again every frame instead of being kept from Bind, so no pointer
        // to a component that has since gone is used.
        if (void* owner = property->find(object))
            property->set(owner, clip.curves[i].curve.Evaluate(clipTime));
    }
}

bool Animator::StillPlaying(uint64_t serial) const {
    return serial == serial_ && IsActiveAndEnabled() && !IsDestroyRequested();
}

// Takes unwrapped state times and tests each event at its time plus whole cycles. With length 1,
// from 0.75 and to 2.25, cycles 0 to 2 are tried: an event at 0.5 falls at 0.5, 1.5 and 2.5, and
// only 1.5 is in the window, so it fires once.
void Animator::FireEvents(const AnimationClip& clip, const BoundState& bound, float from, float to) {
    if (clip.events.empty()) return;
    const Handle self = GetHandle();
    const uint64_t serial = serial_;
    // The lower end is open because the previous frame already fired an event exactly there; a
    // fresh state passes -1, which lets time 0 in.
    auto due = [&](float t) { return (from < 0.0f ? t >= 0.0f : t > from) && t <= to; };
    // A looping clip passes each event once per cycle; a long frame may pass several cycles.
    const bool loops = clip.loop && clip.length > 0.0f;
    const float firstCycle = loops ? std::floor(std::max(from, 0.0f) / clip.length) : 0.0f;
    // The cap bounds the work after a very long frame to 65 cycles. Events in cycles beyond it are
    // dropped, as the next window starts at to.
    const float lastCycle = loops ? std::min(std::floor(to / clip.length), firstCycle + 64.0f) : 0.0f;
    for (float cycle = firstCycle; cycle <= lastCycle; cycle += 1.0f) {
        for (size_t e = 0; e < clip.events.size(); ++e) {
            const AnimationEvent& event = clip.events[e];
            if (!bound.events[e] || !due(cycle * clip.length + event.time)) continue;
            SceneObject& object = Object();
            for (size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& target = object.GetComponentAt(i);
                const detail::Operation* operation = target.FindOperation(event.operation);
                if (!operation || !ArgumentFits(*operation, event.argument)) continue;
                try {
                    target.CallOperationWith(event.operation, event.argument);
                } catch (const std::exception& error) {
                    Console::LogError("Animator on '" + object.Path() + "': event \"" + event.operation +
                                      "\" of clip \"" + clip.name + "\" failed on " +
                                      std::string(target.TypeName()) + ": " + error.what());
                }
                // The handle is checked first, since StillPlaying reads members that are gone if
                // the operation destroyed this animator. A changed serial means clip and bound may
                // no longer be valid, so nothing more is read from them.
                if (!IsAlive(self) || !StillPlaying(serial)) return;
            }
        }
    }
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0 || !HasObject()) return;
    if (!bindDone_) Bind();

    // 1. Transitions.
    for (const AnimatorTransition& transition : controller_->transitions) {
        if (!TransitionHolds(transition)) continue;
        // Only the transition taken consumes its triggers; one that fails on another condition
        // leaves them set for later frames.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (controller_->parameters[static_cast<size_t>(condition.parameter)].type ==
                AnimatorParameterType::Trigger) {
                values_[static_cast<size_t>(condition.parameter)] = 0;
            }
        }
        EnterState(transition.to);
        break;
    }

    // 2. Time.
    const AnimatorState& state = controller_->states[static_cast<size_t>(state_)];
    const float from = stateFresh_ ? -1.0f : stateTime_;
    // A state entered just above gets this frame's whole step too, so it does not start with a
    // frame at time 0.
    stateTime_ += seconds * state.speed;
    stateFresh_ = false;
    // Time and the fresh flag are updated before this return, so a state without a clip can leave
    // by exit time on the next frame.
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    // With length 0.25 and state time 0.4, a plain clip holds its pose at 0.25 while a looping one
    // wraps to 0.15.
    float clipTime = std::min(stateTime_, clip.length);
    if (clip.loop && clip.length > 0.0f) clipTime = std::fmod(stateTime_, clip.length);

    // 3. Curves, then 4. events.
    const BoundState& bound = bound_[static_cast<size_t>(state_)];
    ApplyCurves(clip, bound, clipTime);
    FireEvents(clip, bound, from, stateTime_);
}

// Returns the first match when names repeat, or -1 if there is none.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace detail {

void AdvanceAnimators() {
    AnimatorList& list = List();
    const float seconds = Time::DeltaTime();
    list.walking = true;
    const size_t count = list.animators.size();  // animators made meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, because an animator created during the walk may make the vector
        // reallocate.
        Animator* animator = list.animators[i];
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        try {
            animator->Advance(seconds);
        } catch (const std::exception& error) {
            // Caught per animator, so one failure does not stop the rest or leave the list marked
            // as walking.
            Console::LogError("Animator on '" + animator->Object().Path() + "' failed: " + error.what());
        }
    }
    list.walking = false;
    if (list.hasHoles) {
        // Erasing the nulled slots keeps the remaining animators in creation order.
        std::erase(list.animators, nullptr);
        list.hasHoles = false;
    }
}

}  // namespace detail
}  // namespace platform
