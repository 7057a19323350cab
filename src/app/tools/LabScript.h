#pragma once
// A headless script for the plant lab's pointer: "press the button Grow x10 at frame 2". Each
// press is three frames of real pointer input, as a finger or the mouse would give them: the
// pointer arrives over the button, goes down, comes up. The button's place is read from the
// test panel's last drawing (DebugPanel::lastRects), so the script follows the layout.
//
// Written on the command line as CAPTION@FRAME ("Grow x10@2"), frames counted from 1; the
// panel is first drawn in frame 1, so a press starts at frame 2 or later.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/render/GuiInput.h"
#include "platform/math/Geometry.h"

namespace app {

struct LabPress {
    std::string caption;  // the button's caption ("Grow x10")
    int frame = 1;        // the frame the pointer arrives over it; down at frame + 1, up at frame + 2
};

// "Grow x10@2" -> {"Grow x10", 2}; none when there is no "@" followed by a frame number >= 2.
std::optional<LabPress> ParseLabPress(const std::string& text);

class LabScript {
public:
    explicit LabScript(std::vector<LabPress> presses) : presses_(std::move(presses)) {}

    // The input of `frame`, with the buttons where `rects` (by caption) says they were drawn.
    // `missing` gets the caption of a press whose button is not on the panel.
    backends::render::GuiInput InputFor(int frame, const std::map<std::string, platform::Rect>& rects,
                                        std::string& missing) const;
    // The last frame any press needs.
    int LastFrame() const;

private:
    std::vector<LabPress> presses_;
};

}  // namespace app
