#pragma once

// What an animator plays, as scene data (assets/anim/*.json, read by AnimationLoader.h):
// clips (curves over named float properties, events at clip times) and controllers (named
// parameters, states that play clips, transitions on the parameters). Both are immutable once
// loaded and shared by every animator that uses them.

#include <memory>
#include <string>
#include <vector>

#include "platform/Operations.h"
#include "platform/math/Curve.h"

namespace platform {

// One animated property: its curve over clip seconds.
struct PropertyCurve {
    std::string property;  // a registered animated property ("CanvasGroup.alpha")
    Curve curve;           // value over clip time, seconds
};

// A named operation called on every component of the animator's object that has it.
struct AnimationEvent {
    float time = 0.0f;      // clip seconds, 0..length
    std::string operation;  // "OnHideAnimationDone"
    OperationArg argument;  // monostate: the operation takes none
};

struct AnimationClip {
    std::string name;     // the file's name, for messages
    float length = 0.0f;  // seconds; 0 = a pose held while the state lasts
    bool loop = false;    // plays again from 0 after length
    std::vector<PropertyCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;  // "show", "active", "pulse", "FadeOn", "FadeOff"
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;  // bool parameters only; a trigger starts unset
};

// Holds when the parameter has the wanted value; a trigger holds while set (and is consumed
// by the transition it lets through).
struct AnimatorCondition {
    int parameter = 0;  // index into AnimatorController::parameters
    bool value = true;  // bool: the value wanted; trigger: always true
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = from any state (but never into the state it is in)
    int to = 0;     // state index
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Waits until the state has played this fraction of its clip (1 = the clip's end).
    // A transition with neither conditions nor an exit time is a load error.
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorState {
    std::string name;                           // "Show", "Hide"
    std::shared_ptr<const AnimationClip> clip;  // none: the state animates nothing
    float speed = 1.0f;                         // clip seconds per scaled second
};

struct AnimatorController {
    std::string name;  // the file's name, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in this order
    int defaultState = 0;                         // index into states

    // Index of the parameter / state `name`, or -1.
    int FindParameter(std::string_view parameterName) const;
    int FindState(std::string_view stateName) const;
};

}  // namespace platform
