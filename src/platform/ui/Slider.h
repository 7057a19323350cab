#pragma once

// A slider: a value between minValue and maxValue that a touch sets by pressing or dragging
// along the slider's rect (left = minValue). Its fill rect stretches from the left to the value
// and its handle sits at the value; a change calls onValueChanged with the new value.

#include <vector>

#include "platform/Ref.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"

namespace platform {

class Slider : public ComponentOf<Slider, Selectable>,
               public PointerDownHandler,
               public PointerUpHandler,
               public DragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;                     // values are rounded to whole numbers
    Ref<RectTransform> fillRect{"fillRect"};       // optional: its right anchor follows the value
    Ref<RectTransform> handleRect{"handleRect"};   // optional: its anchors' x follow the value
    std::vector<OperationBinding> onValueChanged;  // made with BindValue: get the value

    // Clamped to the range (and rounded with wholeNumbers). A change calls onValueChanged.
    float Value() const { return value_; }
    void SetValue(float value);
    // The value as 0..1 of the range (0 when the range is empty).
    float NormalizedValue() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void SetValueFromScreenPoint(Vector2 screenPoint);
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace platform
