#pragma once

// A canvas group: fades, blocks or disables a whole branch of the UI at once (panels show and
// hide through its alpha). Its alpha multiplies down the tree with every group above it; a
// branch under a group at alpha 0, or one that does not block raycasts, is not hit by touches;
// a branch under a group that is not interactable keeps its controls from reacting.

#include "platform/Component.h"

namespace platform {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    // 0 (invisible) .. 1 (opaque); values outside are clamped. Animated by the panels' clips.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    bool interactable = true;    // false: the controls below do not react (drawn disabled)
    bool blocksRaycasts = true;  // false: touches go through this branch to what lies below

private:
    float alpha_ = 1.0f;
};

}  // namespace platform
