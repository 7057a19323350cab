/*
 * Finds the animator and canvas group that panels are driven by, and turns a missing one into an
 * exception naming the object. The flag accessors and the last step of hiding build on these
 * lookups.
 */
#include "shell/PanelProtocol.h"

#include <string>

#include "platform/Errors.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace panel {

namespace {

// Returns a reference, so callers have no null to handle. The search runs on each call, which is
// why code that needs the animator every frame keeps the result.
template <class T>
T& Require(const platform::SceneObject& object, const char* what) {
    if (T* found = object.GetComponent<T>()) {
        return *found;
    }
    throw platform::MissingObjectError(
        "scene object '" + object.Path() + "' has no " + what +
        " (a panel needs an animator with \"show\" and a canvas group; arrows, "
        "stars and indicators an animator)");
}

}  // namespace

platform::Animator& AnimatorOf(const platform::SceneObject& object) {
    return Require<platform::Animator>(object, "animator");
}

platform::CanvasGroup& CanvasGroupOf(const platform::SceneObject& object) {
    return Require<platform::CanvasGroup>(object, "canvas group");
}

void SetBool(const platform::SceneObject& object, std::string_view name, bool value) {
    AnimatorOf(object).SetBool(name, value);
}

bool GetBool(const platform::SceneObject& object, std::string_view name) {
    return AnimatorOf(object).GetBool(name);
}

void FinishHide(platform::SceneObject& object) {
    // Comes before the deactivation, so an object without a canvas group throws while still
    // active. Alpha 0 also means the panel is invisible when it is next activated, until something
    // raises it.
    CanvasGroupOf(object).SetAlpha(0.0f);
    object.SetActive(false);
}

}  // namespace panel
