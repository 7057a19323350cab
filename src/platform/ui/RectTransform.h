#pragma once

// The rectangle of a UI element inside its parent's rectangle (see platform/ui/Ui.h).
//
// Units are the canvas's reference pixels; world values are screen pixels. The anchored
// position is kept in the object's Transform (its local position): setting either moves the
// other, so game code may move an element by its world position.

#include <array>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace platform {

class RectTransform : public ComponentOf<RectTransform> {
public:
    // Fractions of the parent's rect, (0, 0) = its bottom-left corner.
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    // Fraction of its own rect that its position names, (0.5, 0.5) = the centre.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    // The pivot's offset from the anchor point (the anchors' corners blended by the pivot).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Size beyond the anchors' span; with both anchors at one point, the size itself.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // Anchors, pivot, position and size at once (what a scene builder sets).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 size);

    // Its size: the parent's size x (anchorMax - anchorMin) + size delta.
    Vector2 Size() const;
    // Its rect in its own units, relative to the pivot.
    Rect LocalRect() const;
    // Bottom-left, top-left, top-right, bottom-right in world space (= screen pixels).
    std::array<Vector3, 4> WorldCorners() const;
    // The screen box around the world corners.
    Rect ScreenRect() const;
    // The screen point lies inside the rect (as drawn: rotation and scale included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The RectTransform of the parent object, or nullptr.
    RectTransform* ParentRect() const;
    // Writes the anchored position into the transform for the parent's current size. Setters
    // call it; the canvas calls it for every element each frame (the screen size may change).
    void ApplyLayout();
    // ApplyLayout on this element and every element below it, parents first.
    void ApplyLayoutTree();
    // The same result as ApplyLayout on every element below this one, done only where it
    // could change something: an element moved through its transform since its last layout,
    // never laid out, or laid out under another parent (with all below it). Sizes and pivots
    // need no check here: their setters lay out the subtree at once. The canvas calls this
    // each frame while the screen has not changed.
    void ApplyLayoutBelowWhereChanged();
    // Laid out with exactly these values and not moved since (nothing for Set to change).
    bool IsLaidOutAs(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                     Vector2 size) const;

private:
    // Takes a move of the transform made since the last ApplyLayout into the anchored position.
    void AdoptTransformMove() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    mutable Vector2 writtenLocal_{0.0f, 0.0f};  // the local x, y that ApplyLayout last wrote
    mutable bool applied_ = false;              // ApplyLayout ran once
    Handle laidOutUnder_;                       // the parent rect ApplyLayout last used (none: a root)
};

}  // namespace platform
