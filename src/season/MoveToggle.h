#pragma once

// A three-position weather switch (sun / sun and cloud / cloud): its buttons move a knob to
// their place and ease a temperature gauge towards 1, 0.5 or 0, the second gauge a two-gauge
// scoring controller reads. Both ease exponentially every frame: the knob settles within a
// few tenths of a second, the gauge over several seconds.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/math/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

class MoveToggle : public platform::ComponentOf<MoveToggle> {
public:
    // Starts on sun.
    void OnBeforeFirstFrame() override;
    // Eases the knob and the gauge towards the selected position.
    void OnFrame() override;

    void MoveToSun();
    void MoveToSunCloud();
    void MoveToCloud();

    static void RegisterOperations();

    platform::Ref<platform::Button> sun{"sun"};            // designer; the positions, their places are
    platform::Ref<platform::Button> sunCloud{"sunCloud"};  //   the knob's targets
    platform::Ref<platform::Button> cloud{"cloud"};
    platform::Ref<platform::UiImage> knob{"knob"};                        // designer; the sliding knob
    platform::Ref<platform::UiImage> temperatureFill{"temperatureFill"};  // designer; the temperature gauge
    float newFillAmount = 0.0f;  // 0..1, the gauge's target: 1 sun, 0.5 sun and cloud, 0 cloud

    // Class-wide: shared by every MoveToggle of the process.
    static inline platform::Ref<platform::Button> currentButton{"currentButton"};  // the selected position
    static inline platform::Vector3 destinationPosition{};                         // the knob's target, world

private:
    void Select(platform::Ref<platform::Button>& button, float fill);
};
