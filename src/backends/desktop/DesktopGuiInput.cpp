/*
 * Folds SDL events into one running GuiInput and hands out a copy on request. Events arrive
 * through the window's observer while it polls, so a frame's events must be processed before Take
 * is called to be part of that frame. Positions, buttons and keys last until another event changes
 * them, while wheel steps and text build up between two calls of Take.
 */
#include "backends/desktop/DesktopGuiInput.h"

#include <SDL.h>

namespace backends {

namespace {

using render::GuiKey;

// The GuiKey of an SDL scancode, or GuiKey::Count for keys the GUI does not use.
GuiKey KeyOf(SDL_Scancode scancode) {
    // Scancodes name physical keys, so the letters here follow key positions and not the
    // characters printed on another layout. Typed characters come separately, through
    // SDL_TEXTINPUT.
    switch (scancode) {
        case SDL_SCANCODE_TAB:
            return GuiKey::Tab;
        case SDL_SCANCODE_LEFT:
            return GuiKey::Left;
        case SDL_SCANCODE_RIGHT:
            return GuiKey::Right;
        case SDL_SCANCODE_UP:
            return GuiKey::Up;
        case SDL_SCANCODE_DOWN:
            return GuiKey::Down;
        case SDL_SCANCODE_HOME:
            return GuiKey::Home;
        case SDL_SCANCODE_END:
            return GuiKey::End;
        case SDL_SCANCODE_DELETE:
            return GuiKey::Delete;
        case SDL_SCANCODE_BACKSPACE:
            return GuiKey::Backspace;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return GuiKey::Enter;
        case SDL_SCANCODE_ESCAPE:
            return GuiKey::Escape;
        case SDL_SCANCODE_A:
            return GuiKey::A;
        case SDL_SCANCODE_C:
            return GuiKey::C;
        case SDL_SCANCODE_V:
            return GuiKey::V;
        case SDL_SCANCODE_X:
            return GuiKey::X;
        case SDL_SCANCODE_Z:
            return GuiKey::Z;
        default:
            return GuiKey::Count;
    }
}

}  // namespace

void DesktopGuiInput::Attach(DesktopWindow& window) {
    // The observer captures this object's address, so the object must stay in place and alive for
    // as long as the window may call it.
    window.SetEventObserver([this](const void* event) { Handle(event); });
}

render::GuiInput DesktopGuiInput::Take() {
    render::GuiInput taken = input_;
    // Cleared only after the copy was made. Buttons and keys are left alone, since a held key
    // sends no new press that would set it again.
    input_.wheel = 0.0f;
    input_.typed.clear();
    return taken;
}

void DesktopGuiInput::Handle(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // These are window coordinates from the top-left, without the conversion to drawable
            // pixels that the window does for the engine's input.
            input_.pointerX = static_cast<float>(event.motion.x);
            input_.pointerY = static_cast<float>(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            input_.pointerX = static_cast<float>(event.button.x);
            input_.pointerY = static_cast<float>(event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT)
                input_.pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_RIGHT)
                input_.secondaryDown = event.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_MOUSEWHEEL:
            // Summed, since several wheel events can arrive in one frame: two steps up and one
            // down give 1.
            input_.wheel += static_cast<float>(event.wheel.y);
            break;
        case SDL_TEXTINPUT:
            input_.typed += event.text.text;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const GuiKey key = KeyOf(event.key.keysym.scancode);
            // Count means that the GUI has no use for the key, and it must not be used as an index
            // here.
            if (key != GuiKey::Count) input_.keysDown[static_cast<int>(key)] = down;
            // Modifiers are refreshed on every key event, including keys the GUI ignores, because
            // Ctrl, Shift and Alt have no GuiKey of their own.
            const SDL_Keymod mods = SDL_GetModState();
            input_.ctrl = (mods & KMOD_CTRL) != 0;
            input_.shift = (mods & KMOD_SHIFT) != 0;
            input_.alt = (mods & KMOD_ALT) != 0;
            break;
        }
        case SDL_WINDOWEVENT:
            // A position outside the window keeps the GUI from hovering over whatever the pointer
            // touched last. The button states stay as they were.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input_.pointerX = input_.pointerY = -1.0f;
            break;
        default:
            break;
    }
}

}  // namespace backends
