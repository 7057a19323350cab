#pragma once
// The desktop window's mouse and keyboard as the debug GUI's input (render/GuiInput.h):
// attach it to the window, and take one GuiInput per frame.
//
// Can: mouse position and the left and right buttons, wheel, typed text, the editing keys and
//      modifiers. Cannot: several touches (the first finger of a touch screen arrives as the
//      mouse through SDL's mouse emulation).

#include "backends/desktop/DesktopWindow.h"
#include "backends/render/GuiInput.h"

namespace backends {

class DesktopGuiInput {
public:
    // Starts listening to the window's events (replaces any other observer of it).
    void Attach(DesktopWindow& window);
    // The input since the previous Take: the pointer and keys as they are, the wheel steps and
    // typed text gathered meanwhile (those are then cleared).
    render::GuiInput Take();

    // Handles one SDL_Event (given as a pointer to it).
    void Handle(const void* sdlEvent);

private:
    render::GuiInput input_;
};

}  // namespace backends
