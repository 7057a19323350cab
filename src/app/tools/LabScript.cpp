/*
 * Reads scripted button presses from text and plays them back as pointer input, frame by frame.
 */
#include "app/tools/LabScript.h"

#include <algorithm>
#include <charconv>

namespace app {

std::optional<LabPress> ParseLabPress(const std::string& text) {
    // The last "@" splits the text, so a caption may hold one itself: "A@B@3" is "A@B" at frame 3.
    const size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return std::nullopt;
    int frame = 0;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, frame);
    // The number must reach the end of the text: "Grow x1@2s" and "Grow x1@" are both refused.
    if (result.ec != std::errc() || result.ptr != last || frame < 2) return std::nullopt;
    return LabPress{text.substr(0, at), frame};
}

backends::render::GuiInput LabScript::InputFor(int frame, const std::map<std::string, platform::Rect>& rects,
                                               std::string& missing) const {
    backends::render::GuiInput input;
    for (const LabPress& press : presses_) {
        // A press at frame 2 covers frames 2, 3 and 4, with the pointer down in 3. Where presses
        // overlap, the later one in the list decides.
        if (frame < press.frame || frame > press.frame + 2) continue;
        const auto found = rects.find(press.caption);
        if (found == rects.end()) {
            missing = press.caption;
            continue;
        }
        const platform::Rect& r = found->second;
        input.pointerX = r.x + r.width * 0.5f;
        input.pointerY = r.y + r.height * 0.5f;
        input.pointerDown = frame == press.frame + 1;
    }
    return input;
}

int LabScript::LastFrame() const {
    int last = 0;
    for (const LabPress& press : presses_) last = std::max(last, press.frame + 2);
    return last;
}

}  // namespace app
