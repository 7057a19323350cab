#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/math/Transcendental.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::Canvas(const Canvas& other)
    : ComponentOf(other),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      sortingOrder(other.sortingOrder) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::vector<Canvas*>& registry = Registry();
    // The search always succeeds because both constructors register the new canvas. A further
    // constructor must do so too, since erasing end() is undefined.
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

void Canvas::OnCreated() { UpdateLayout(); }

float Canvas::ScaleFactor() const {
    const float byWidth =
        platform::Log2(static_cast<float>(Screen::Width()) / std::max(referenceResolution.x, 1.0f));
    const float byHeight =
        platform::Log2(static_cast<float>(Screen::Height()) / std::max(referenceResolution.y, 1.0f));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return platform::Exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::UpdateLayout() {
    if (!HasObject()) return;
    SceneObject& object = Object();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = object.AddComponent<RectTransform>();
    const float scale = ScaleFactor();
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Transform& t = object.GetTransform();
    const Vector3 wantedScale{scale, scale, 1.0f};
    if (!(t.LocalScale() == wantedScale)) t.SetLocalScale(wantedScale);
    if (rect->Pivot().x != 0.5f || rect->Pivot().y != 0.5f) rect->SetPivot({0.5f, 0.5f});
    // A root: its anchored position is its local position, the middle of the screen. While
    // that stays as it is, only what changed below it is laid out again (most frames: nothing).
    const Vector2 centre = screen * 0.5f;
    const Vector2 size = screen * (1.0f / scale);
    if (rect->IsLaidOutAs({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, centre, size)) {
        rect->ApplyLayoutBelowWhereChanged();
    } else {
        rect->Set({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, centre, size);
    }
}

std::span<Canvas* const> Canvases() {
    std::vector<Canvas*>& registry = Registry();
    // Creation order is the registry's order; an insertion sort keeps it inside one sorting
    // order and, unlike std::stable_sort, needs no buffer (this runs every frame).
    for (size_t i = 1; i < registry.size(); ++i) {
        Canvas* moving = registry[i];
        size_t j = i;
        // The strict comparison keeps ties in place: with orders 5, 0, 0 each 0 moves past the 5,
        // but the second stops behind the first.
        for (; j > 0 && registry[j - 1]->sortingOrder > moving->sortingOrder; --j)
            registry[j] = registry[j - 1];
        registry[j] = moving;
    }
    return registry;
}

}  // namespace platform
