/*
 * Turns touches into a value and the value into anchor positions. A press or drag maps the screen
 * point to a fraction of the rect; SetValue limits and rounds the result, stores it, moves the
 * fill and handle, then runs the bindings. Drags count only between an accepted press and its
 * release.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace platform {

void Slider::SetValue(float value) {
    // Sorted bounds let a slider run backwards: with minValue 10 and maxValue 0, values still
    // clamp to 0..10 and the left edge gives 10.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = value >= lo ? std::min(value, hi) : lo;  // NaN reads as the minimum
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs for an unchanged value too, since the public range or rects may have changed since the
    // last call.
    UpdateVisuals();
    if (!changed) return;
    for (const OperationBinding& binding : onValueChanged) binding.InvokeWith(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // The range can shrink after the value was stored: 8 in a range now 0..5 reads as 1.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::OnPointerDown(PointerEventData& event) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint(true);
    SetValueFromScreenPoint(event.position);
}

void Slider::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint(GroupsAllowInteraction());
}

void Slider::OnDrag(PointerEventData& event) {
    if (pressed_ && IsInteractable()) SetValueFromScreenPoint(event.position);
}

void Slider::SetValueFromScreenPoint(Vector2 screenPoint) {
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    const Vector3 local = GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    const Rect r = rect->LocalRect();
    const float t = r.width > 0.0f ? std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

}  // namespace platform
