#pragma once

// How every panel of the game appears and hides.
//
//   1. Showing: someone activates the panel's object; its panel component, on becoming
//      active, sets the bool "show" of the object's animator to true and the show clip plays.
//   2. Hiding: someone (or the panel's own hide()) sets "show" to false; the hide clip plays
//      while the panel stays active.
//   3. The hide clip ends with the animation event OnHideAnimationDone: the panel's canvas
//      group goes to alpha 0 and the object is deactivated.
//   4. The next activation starts at 1 again, the alpha still 0 until the show clip raises it.
//
// Hiding is therefore always asynchronous; deactivating a panel directly skips its hide clip.
// A panel needs an animator (with "show"), a canvas group and the hide clip's event: one that
// lacks the animator or the canvas group fails with a MissingObjectError that names the object
// and what it lacks, instead of silently never going away.

#include <string_view>

namespace platform {
class Animator;
class CanvasGroup;
class SceneObject;
}  // namespace platform

namespace panel {

// The animator of `object`; none: platform::MissingObjectError.
platform::Animator& AnimatorOf(const platform::SceneObject& object);
// The canvas group of `object`; none: platform::MissingObjectError.
platform::CanvasGroup& CanvasGroupOf(const platform::SceneObject& object);

// Sets the animator bool `name` of `object` (step 1 or 2 with "show").
void SetBool(const platform::SceneObject& object, std::string_view name, bool value);
// The animator bool `name` of `object`.
bool GetBool(const platform::SceneObject& object, std::string_view name);

// Step 1: "show" <- true.
inline void Show(const platform::SceneObject& object) { SetBool(object, "show", true); }
// Step 2: "show" <- false; the hide clip plays, the panel stays active.
inline void Hide(const platform::SceneObject& object) { SetBool(object, "show", false); }
// Step 3: alpha 0, then deactivate.
void FinishHide(platform::SceneObject& object);

}  // namespace panel
