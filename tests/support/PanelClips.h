#pragma once

// Animator controllers for tests of panels and the season's controls, made in code the way
// the scene's files describe them:
//
//   PanelController(0.25f)   bool "show": Hidden -> Show (alpha 0 -> 1 over 0.25 s) -> Hide
//                            (alpha 1 -> 0 over 0.25 s, OnHideAnimationDone at its end)
//   FlagController({"active"}, {"pulse"})   bools and triggers with one still state
//
// MakePanel puts a panel together: canvas group, animator with the panel controller, and the
// panel component.

#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/math/Curve.h"
#include "platform/ui/CanvasGroup.h"

namespace season_test {

inline std::shared_ptr<const platform::AnimationClip> FadeClip(const char* name, float from, float to,
                                                               float seconds, const char* endEvent) {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->curves.push_back({"CanvasGroup.alpha", platform::Curve::Linear(0.0f, from, seconds, to)});
    if (endEvent != nullptr) {
        clip->events.push_back({seconds, endEvent, {}});
    }
    return clip;
}

inline std::shared_ptr<const platform::AnimatorController> PanelController(float seconds = 0.25f) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "panel";
    controller->parameters = {{"show", platform::AnimatorParameterType::Bool, false}};
    controller->states = {{"Hidden", nullptr, 1.0f},
                          {"Show", FadeClip("panel_show", 0.0f, 1.0f, seconds, nullptr), 1.0f},
                          {"Hide", FadeClip("panel_hide", 1.0f, 0.0f, seconds, "OnHideAnimationDone"), 1.0f}};
    controller->transitions = {{0, 1, {{0, true}}, false, 1.0f},
                               {1, 2, {{0, false}}, false, 1.0f},
                               {2, 1, {{0, true}}, false, 1.0f}};
    return controller;
}

// One still state and the given parameters: bools (default false) and triggers.
inline std::shared_ptr<const platform::AnimatorController> FlagController(
    std::vector<std::string> bools, std::vector<std::string> triggers = {}) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "flags";
    for (auto& name : bools)
        controller->parameters.push_back({name, platform::AnimatorParameterType::Bool, false});
    for (auto& name : triggers)
        controller->parameters.push_back({name, platform::AnimatorParameterType::Trigger, false});
    controller->states = {{"Still", nullptr, 1.0f}};
    return controller;
}

// A panel object: canvas group at `alpha`, animator with the panel controller, then T. Its
// components are all on it before it first becomes active (as in a scene load), so the
// animator binds its clips' events to the panel component.
template <class T>
T* MakePanel(const char* name, platform::Transform* parent = nullptr, bool active = true, float alpha = 0.0f,
             float seconds = 0.25f) {
    platform::SceneObject* object = platform::CreateObject(name, parent);
    object->SetActive(false);
    object->AddComponent<platform::CanvasGroup>()->SetAlpha(alpha);
    object->AddComponent<platform::Animator>(PanelController(seconds));
    T* panel = object->AddComponent<T>();
    object->SetActive(active);
    return panel;
}

}  // namespace season_test
