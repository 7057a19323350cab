#pragma once

// A slider of the plant's test panel: DebugPanel draws it and, when the designer moves it,
// stores the new value and calls the named operation onValueChanged on its target (the
// binding a scene makes from a slider to a component's operation).

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Quarnwell::Orvanta::Debug {

class DebugSlider : public platform::ComponentOf<DebugSlider> {
public:
    // Stores `next` clamped to minValue..maxValue; when that changes the value, calls the bound
    // operation. The panel calls it; a script or test may too.
    void SetValue(float next);

    float value = 0.0f;                                   // minValue..maxValue; the slider's position
    float minValue = 0.0f;                                // scene-set; left end
    float maxValue = 1.0f;                                // scene-set; right end
    platform::Ref<platform::Component> target{"target"};  // scene-set, optional; who hears a change
    std::string onValueChanged;                           // scene-set; operation of target called on a change
};

}  // namespace Quarnwell::Orvanta::Debug
