/*
 * Turns anchors, pivot, anchored position and size delta into the local x and y of the object's
 * Transform. Setters first take in any move made directly on the Transform, then store their value
 * and lay out again, with the subtree where children depend on the change. writtenLocal_ remembers
 * the last position written, and a difference from it is how an outside move is recognised. Sizes
 * are not cached but computed up the parent chain on request.
 */
#include "platform/ui/RectTransform.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {

void RectTransform::SetAnchorMin(Vector2 anchor) {
    AdoptTransformMove();
    anchorMin_ = anchor;
    ApplyLayoutTree();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    AdoptTransformMove();
    anchorMax_ = anchor;
    ApplyLayoutTree();
}

void RectTransform::SetPivot(Vector2 pivot) {
    AdoptTransformMove();
    pivot_ = pivot;
    ApplyLayoutTree();
}

Vector2 RectTransform::AnchoredPosition() const {
    AdoptTransformMove();
    return anchoredPosition_;
}

// The pending move must be adopted before the assignment. With a move of 10 still pending,
// ApplyLayout would otherwise add it to a new position of 50 and give 60. Children depend on this
// rect's size and pivot, not its position, so they need no layout.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    AdoptTransformMove();
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    AdoptTransformMove();
    sizeDelta_ = size;
    ApplyLayoutTree();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 size) {
    // The adopted position is overwritten below, but this also brings writtenLocal_ up to date, so
    // ApplyLayout does not add the old move to the new position.
    AdoptTransformMove();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = size;
    ApplyLayoutTree();
}

RectTransform* RectTransform::ParentRect() const {
    if (!HasObject()) return nullptr;
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{0.0f, 0.0f};
    // Under a parent 200 wide, anchors 0 and 1 with a size delta of -40 give 160. Without a parent
    // rect the size delta is the whole size.
    return Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0.0f}), t.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
            t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = WorldCorners();
    Vector2 lo{corners[0].x, corners[0].y};
    Vector2 hi = lo;
    for (const Vector3& c : corners) {
        lo = Vector2::Min(lo, {c.x, c.y});
        hi = Vector2::Max(hi, {c.x, c.y});
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Testing in local space keeps the check exact for a rotated element, where ScreenRect would
    // be too large. Points on the edges count as inside.
    const Vector3 local = GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    const Rect r = LocalRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

void RectTransform::AdoptTransformMove() const {
    // Before the first layout writtenLocal_ holds no written position, so a difference from it
    // would not mean a move.
    if (!applied_ || !HasObject()) return;
    const Vector3 local = GetTransform().LocalPosition();
    if (local.x == writtenLocal_.x && local.y == writtenLocal_.y) return;
    // Last written x 30 and current x 45 add 15 to the anchored position. Updating writtenLocal_
    // next keeps the same move from being counted twice.
    anchoredPosition_ += Vector2{local.x - writtenLocal_.x, local.y - writtenLocal_.y};
    writtenLocal_ = {local.x, local.y};
}

void RectTransform::ApplyLayout() {
    if (!HasObject()) return;
    AdoptTransformMove();
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{0.0f, 0.0f};
    const Vector2 parentPivot = parent ? parent->Pivot() : Vector2{0.5f, 0.5f};
    // The anchors' corners relative to the parent's pivot, blended by this element's pivot.
    const Vector2 parentMin = Vector2::Scale(parentPivot, parentSize) * -1.0f;
    const Vector2 lo = parentMin + Vector2::Scale(anchorMin_, parentSize);
    const Vector2 hi = parentMin + Vector2::Scale(anchorMax_, parentSize);
    // With a parent 200 wide and pivot 0.5, anchors 0 and 1 give lo -100 and hi 100; a pivot of
    // 0.25 puts the anchor point at -50. A root has parent size zero, so its anchor point is zero.
    const Vector2 anchorPoint{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
    const Vector2 wanted = anchorPoint + anchoredPosition_;
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    // Only x and y belong to the layout; z keeps the value it has.
    if (local.x != wanted.x || local.y != wanted.y) t.SetLocalPosition({wanted.x, wanted.y, local.z});
    writtenLocal_ = wanted;
    applied_ = true;
    laidOutUnder_ = parent ? parent->GetHandle() : Handle{};
}

void RectTransform::ApplyLayoutTree() {
    if (!HasObject()) return;
    ApplyLayout();
    // Children are placed relative to this rect's size and pivot.
    for (Transform* child : GetTransform().Children()) {
        if (auto* rect = child->Object().GetComponent<RectTransform>()) rect->ApplyLayoutTree();
    }
}

void RectTransform::ApplyLayoutBelowWhereChanged() {
    if (!HasObject()) return;
    // ApplyLayout of an element reads its parent's size and pivot only, and writes neither, so
    // skipping the elements it would leave as they are gives what the whole walk gives.
    for (Transform* child : GetTransform().Children()) {
        auto* rect = child->Object().GetComponent<RectTransform>();
        if (!rect) continue;
        // Comparing handles finds a branch that now sits under another parent rect, whose size and
        // pivot its layout has not used yet.
        if (!rect->applied_ || !(rect->laidOutUnder_ == GetHandle())) {
            rect->ApplyLayoutTree();  // a new or moved-over branch: its sizes may be new too
            continue;
        }
        const Vector3 local = child->LocalPosition();
        if (local.x != rect->writtenLocal_.x || local.y != rect->writtenLocal_.y) rect->ApplyLayout();
        // Descends even when this element stayed put, since one further down may have been moved
        // on its own.
        rect->ApplyLayoutBelowWhereChanged();
    }
}

bool RectTransform::IsLaidOutAs(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                                Vector2 size) const {
    if (!applied_ || !HasObject()) return false;
    const RectTransform* parent = ParentRect();
    if (!(laidOutUnder_ == (parent ? parent->GetHandle() : Handle{}))) return false;
    const Vector3 local = GetTransform().LocalPosition();
    // A move not yet adopted means anchoredPosition_ is out of date, so comparing it below could
    // wrongly report a match.
    if (local.x != writtenLocal_.x || local.y != writtenLocal_.y) return false;
    return anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot &&
           anchoredPosition_ == anchoredPosition && sizeDelta_ == size;
}

}  // namespace platform
