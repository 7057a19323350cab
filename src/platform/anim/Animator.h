#pragma once

// Animators: a controller's state machine playing clips on the animator's own object.
//
// The contract, once per frame (the Animation step of the frame, platform/Engine.h: after the
// delayed calls and routines, before OnAfterFrame), for every animator that is enabled and
// active in the hierarchy, in the order the animators were made:
//
//   1. Transitions. The first transition (in the controller's order) out of the current state,
//      or out of any state, whose conditions all hold and whose exit time has come is taken:
//      the triggers among its conditions are consumed and the target state starts at clip
//      time 0. At most one transition a frame.
//   2. Time. The state's clip time advances by the scaled frame step times the state's speed
//      (a looping clip wraps at its length; any other holds its last pose after it).
//   3. Curves. Every curve of the clip writes its value at the new clip time into its named
//      property (platform/anim/AnimatedProperty.h) on the object.
//   4. Events. Every event whose time the clip passed in this frame (the first frame of a
//      state includes time 0) calls its named operation on every component of the object
//      that has it, in component order. An event that deactivates or destroys the object (a
//      panel's OnHideAnimationDone) ends the animator's frame there. An exception from an
//      event's operation is written to the console as an error and the next event goes on.
//
// Parameters: bool parameters keep their value; a trigger stays set until a transition
// consumes it (or ResetTrigger). Setting a parameter the controller lacks writes a warning.
//
// Binding: when an animator with a controller is first active on its object (and again when
// its controller changes), every curve's property and every event's operation is looked up on
// the object. A property whose class the object lacks, or an operation no component of the
// object has, is one console error at that moment (BindErrors() keeps the list); that curve
// or event is left out, and no frame ever fails on it.
//
// Deactivation: an animator whose object (or itself) stops being active goes back to its
// controller's default state with every parameter at its default, so a panel activated again
// starts from the beginning, and a "show" set while it activates is kept.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"

namespace platform {

class Animator : public ComponentOf<Animator> {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Starts the new controller from its default state (binding it if the animator is active).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // ---- Parameters. A name the controller lacks (or of the other type): a console warning.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // ---- Where it is. "" without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // Clip seconds played in the current state (not wrapped).
    float CurrentStateTime() const { return stateTime_; }

    // What the last binding left out, one message each (also written to the console).
    const std::vector<std::string>& BindErrors() const { return bindErrors_; }

    // One frame of the contract above, `seconds` of scaled time. The engine calls it through
    // detail::AdvanceAnimators; tools may call it directly.
    void Advance(float seconds);

private:
    // What binding found for one curve or event of one state's clip.
    struct BoundState {
        std::vector<const AnimatedProperty*> curves;  // per clip curve; nullptr = left out
        std::vector<uint8_t> events;                  // per clip event; 0 = left out
    };

    void Bind();
    void ResetToDefault();
    void EnterState(int state);
    bool TransitionHolds(const AnimatorTransition& transition) const;
    void ApplyCurves(const AnimationClip& clip, const BoundState& bound, float clipTime);
    // Fires the events of the clip in the clip-time window (from, to]; `from` < 0 includes 0.
    void FireEvents(const AnimationClip& clip, const BoundState& bound, float from, float to);
    bool StillPlaying(uint64_t serial) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* use) const;

    std::shared_ptr<const AnimatorController> controller_;  // shared scene data
    std::vector<BoundState> bound_;                         // per state; empty until bound
    std::vector<uint8_t> values_;                           // per parameter: bool value, or trigger set
    std::vector<std::string> bindErrors_;                   // see BindErrors()
    int state_ = -1;                                        // index into the controller's states; -1 = none
    float stateTime_ = 0.0f;                                // clip seconds played in the state
    bool stateFresh_ = true;  // no frame played yet in this state (time 0 events due)
    bool bindDone_ = false;   // Bind ran for this controller
    uint64_t serial_ = 0;     // changes at every state entry, reset and rebind
};

namespace detail {
// The Animation step of the frame: Advance(Time::DeltaTime()) on every enabled animator active
// in the hierarchy, in creation order. Animators made meanwhile start next frame.
void AdvanceAnimators();
}  // namespace detail

}  // namespace platform
