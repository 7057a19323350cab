#pragma once
// The desktop window: SDL2 with an OpenGL ES 3 context, portrait and resizable.
//
// Can: one window, keyboard state, mouse buttons / motion / wheel, close requests, a frame
// pacer that holds the loop to the engine's frame-rate target. The left mouse button is the
// engine's touch 0 and the mouse over the window its hover pointer (platform/input/Touch.h);
// the screen size is the drawable size.
// Cannot (yet): touch screens as several touches, audio, high-DPI scaling choices.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/Vector.h"

namespace backends {

struct WindowSettings {
    std::string title = "Coffee season";
    int width = 540;  // logical pixels, portrait (half the phone's 1080 x 2340)
    int height = 1170;
    bool resizable = true;
    bool vsync = false;       // the pacer holds the frame rate; vsync may be switched on too
    bool fitDisplay = false;  // width and height replaced by FitPortrait of the display's usable area
};

// The largest window of the phone's portrait shape (1080 x 2340) that fits a display's usable
// area (what its panels and docks leave) with room for the window's title bar: a 1024-high
// display gets a 450 x 975 window. Never below 160 x 346.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize FitPortrait(int usableWidth, int usableHeight);

// The mouse as the last ProcessEvents left it.
struct MouseState {
    int x = 0, y = 0;            // pixels from the top-left of the window
    int deltaX = 0, deltaY = 0;  // motion since the previous ProcessEvents
    float wheel = 0.0f;          // wheel steps since the previous ProcessEvents
    bool left = false, right = false;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and makes its GL context current. false and Error() on failure.
    bool Init(const WindowSettings& settings = {});
    void Shutdown();
    const std::string& Error() const { return error_; }

    // Handles pending events; false once the window was asked to close (or Escape pressed).
    bool ProcessEvents();
    // Shows the frame drawn into the default framebuffer.
    void Present();
    // Waits until 1 / targetFrameRate seconds have passed since the previous call and returns
    // the seconds that really passed (at most 0.1, so a stall does not jump the game).
    float PaceFrame(int targetFrameRate);

    int DrawableWidth() const;
    int DrawableHeight() const;
    // SDL scancode names, e.g. IsKeyDown("G"), IsKeyDown("Space").
    bool IsKeyDown(const char* keyName) const;
    // True once for each press since the previous ProcessEvents.
    bool WasKeyPressed(const char* keyName) const;
    const MouseState& Mouse() const { return mouse_; }
    // Sees every SDL_Event (passed as a pointer to it) that ProcessEvents handles, before the
    // window does; the debug GUI's input (DesktopGuiInput.h) listens here.
    void SetEventObserver(std::function<void(const void* sdlEvent)> observer) {
        observer_ = std::move(observer);
    }

private:
    platform::Vector2 ToScreenPoint(int windowX, int windowY) const;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    MouseState mouse_;
    uint64_t lastFrameTicks_ = 0;
    uint8_t pressed_[512] = {};                  // scancodes pressed since the previous ProcessEvents
    std::function<void(const void*)> observer_;  // SetEventObserver; may be empty
    std::string error_;
};

}  // namespace backends
