#pragma once

// The plant's test panel on screen: one Dear ImGui window with the buttons, labels and slider
// a scene lists in `controls`. A button calls its bound operation on its target (by name, as a
// scene binding does); a label shows its DebugText; a slider moves its DebugSlider, which
// calls its own bound operation.
//
// It draws after all other components of the frame (so the labels show what DebugGui wrote
// this frame), inside the GUI frame the running mode opened (the lab opens one per engine
// frame, fed from the window's mouse or a headless script). With no GUI frame open it draws
// nothing, so the plant and its panel run in tests without any GUI at all.

#include <map>
#include <string>
#include <vector>

#include "plant/debug/DebugSlider.h"
#include "plant/debug/DebugText.h"
#include "platform/Component.h"
#include "platform/Operations.h"
#include "platform/Ref.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta::Debug {

struct PanelControl {
    enum class Kind { Button, Label, Slider, Separator };
    Kind kind = Kind::Label;
    std::string caption;                        // button text, or the label's or slider's heading
    platform::Ref<platform::Component> target;  // Button: whose operation runs
    std::string operation;                      // Button: the operation's name ("StartGrow")
    platform::OperationArg argument;            // Button: its bound argument (10), or none
    platform::Ref<DebugText> text;              // Label: what it shows
    platform::Ref<DebugSlider> slider;          // Slider: what it moves
    bool sameLine = false;                      // placed right of the control before it
};

class DebugPanel : public platform::ComponentOf<DebugPanel> {
public:
    void OnAfterFrame() override;

    // Presses the button `caption` as a click would (for scripts without a pointer).
    // false when there is no such button.
    bool Press(const std::string& caption);

    std::string title = "Plant test panel";    // scene-set; the window's title
    platform::Vector2 position{12.0f, 12.0f};  // pixels from the top-left, scene-set; first placement
    float width = 330.0f;                      // pixels, scene-set
    std::vector<PanelControl> controls;        // scene-set; top to bottom
    // Each control's rectangle as last drawn (pixels, origin top-left), by caption: where a
    // scripted pointer presses it.
    std::map<std::string, platform::Rect> lastRects;
};

}  // namespace Quarnwell::Orvanta::Debug
