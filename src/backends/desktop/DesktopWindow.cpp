/*
 * Opens an SDL window with an OpenGL ES context and passes its events on to the engine's screen
 * and input. Once Init has succeeded, a frame is ProcessEvents, drawing, Present and PaceFrame.
 * ProcessEvents resets the per-frame part of the mouse and key state and refills it from SDL's
 * queue, so Mouse and WasKeyPressed describe the latest call. The window pointer doubles as the
 * sign that SDL is running: Shutdown calls SDL_Quit only when it is set, and without it Present
 * does nothing and the drawable size is 0.
 */
#include "backends/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "backends/render/ShaderCache.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"

namespace backends {

namespace {
constexpr const char* kNoDisplay =
    "no display: no window system to open a window on (DISPLAY and WAYLAND_DISPLAY are not set or not "
    "reachable); `coffee-ar render` draws a picture without one";
}  // namespace

// The height leads: the width follows from the usable height less the title bar, and the width
// leads instead when that comes out too wide. A usable area of 400 x 1024 gives height 976 and
// width 450; 450 is over 400, so the result is 400 x 866.
WindowSize FitPortrait(int usableWidth, int usableHeight) {
    constexpr int kTitleBar = 48;  // pixels kept for the decorations above the drawable area
    constexpr int kMinWidth = 160;
    int height = std::max(usableHeight - kTitleBar, 0);
    int width = static_cast<int>(static_cast<int64_t>(height) * 1080 / 2340);
    if (width > usableWidth) {
        width = usableWidth;
        height = static_cast<int>(static_cast<int64_t>(width) * 2340 / 1080);
    }
    // The minimum wins over the usable area, so on a very small display the window can be larger
    // than the space free for it. A usable height of 48 or less gives width 0 and also ends here.
    if (width < kMinWidth) return {kMinWidth, kMinWidth * 2340 / 1080};
    return {width, height};
}

DesktopWindow::~DesktopWindow() { Shutdown(); }

bool DesktopWindow::Init(const WindowSettings& settings) {
    Shutdown();
    // Without any window system there is nothing to try: SDL's own probing would only print
    // its drivers' complaints ("XDG_RUNTIME_DIR is invalid ...") before our message.
    auto set = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error_ = kNoDisplay;
        return false;
    }
    render::KeepShaderCacheSafe();  // before the driver opens its cache
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("SDL could not start its video: ") + SDL_GetError();
        return false;
    }
    // Without a window system SDL falls back to drivers that draw nowhere ("offscreen",
    // "dummy"): the window would never be seen and never closed. Only an explicit
    // SDL_VIDEODRIVER may ask for one of those.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The fallback driver must be the very one asked for: with "dummy" asked and "offscreen"
    // running, Init still fails.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        error_ = kNoDisplay;
        SDL_Quit();
        return false;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = settings.width, height = settings.height;
    SDL_Rect usable{};
    // When the display's bounds cannot be read, the width and height from the settings stand.
    if (settings.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const WindowSize fit = FitPortrait(usable.w, usable.h);
        width = fit.width;
        height = fit.height;
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error_ = std::string("SDL could not open the window: ") + SDL_GetError();
        // window_ is still null here, so Shutdown would skip SDL_Quit; it has to be called
        // directly.
        SDL_Quit();
        return false;
    }
    // Stored before the context is created, so that Shutdown after a context failure finds the
    // window and closes SDL too.
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error_ = std::string("no OpenGL ES 3 context for the window: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    context_ = context;
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // Gives the first PaceFrame a starting point; without it the elapsed time would count from
    // zero ticks.
    lastFrameTicks_ = SDL_GetPerformanceCounter();
    return true;
}

// The context is deleted before the window it belongs to. Clearing both pointers makes a repeated
// call harmless, which Init and the destructor rely on.
void DesktopWindow::Shutdown() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_Quit();
    }
    context_ = nullptr;
    window_ = nullptr;
}

platform::Vector2 DesktopWindow::ToScreenPoint(int windowX, int windowY) const {
    // Window points are logical pixels from the top-left; the screen is drawable pixels from
    // the bottom-left (they differ on high-density displays).
    int w = 1, h = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    // With a 540 x 1170 window and a 1080 x 2340 drawable both scales are 2, so window point (100,
    // 200) becomes (200, 1940). The lower limit of 1 keeps a zero-sized window from dividing by
    // zero.
    const float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(h, 1));
    return {static_cast<float>(windowX) * sx,
            static_cast<float>(DrawableHeight()) - static_cast<float>(windowY) * sy};
}

bool DesktopWindow::ProcessEvents() {
    if (window_) platform::Screen::SetSize(DrawableWidth(), DrawableHeight());
    std::memset(pressed_, 0, sizeof pressed_);
    mouse_.deltaX = mouse_.deltaY = 0;
    mouse_.wheel = 0.0f;
    // The result covers this call's events alone: a close request makes this one call return
    // false, so the caller has to act on it at once.
    bool open = window_ != nullptr;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The observer cannot hold an event back; the window handles it afterwards in either case.
        if (observer_) observer_(&event);
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) open = false;
                // Auto-repeat is left out, so a held key counts as one press. The limit of 512 is
                // the length of pressed_.
                if (!event.key.repeat && event.key.keysym.scancode < 512)
                    pressed_[event.key.keysym.scancode] = 1;
                break;
            case SDL_MOUSEMOTION:
                mouse_.x = event.motion.x;
                mouse_.y = event.motion.y;
                // Summed, because several motion events can arrive between two calls.
                mouse_.deltaX += event.motion.xrel;
                mouse_.deltaY += event.motion.yrel;
                // A motion with the left button held is a drag of touch 0; otherwise it moves the
                // hover pointer.
                if (mouse_.left)
                    platform::Input::QueueMove(0, ToScreenPoint(mouse_.x, mouse_.y));
                else
                    platform::Input::QueueHover(ToScreenPoint(mouse_.x, mouse_.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (event.button.button == SDL_BUTTON_LEFT) mouse_.left = down;
                if (event.button.button == SDL_BUTTON_RIGHT) mouse_.right = down;
                mouse_.x = event.button.x;
                mouse_.y = event.button.y;
                // The left button is touch 0 of the engine's input.
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const platform::Vector2 at = ToScreenPoint(mouse_.x, mouse_.y);
                    if (down)
                        platform::Input::QueuePress(0, at);
                    else
                        platform::Input::QueueRelease(0, at);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) platform::Input::QueueHoverEnd();
                break;
            case SDL_MOUSEWHEEL:
                mouse_.wheel += event.wheel.preciseY;
                break;
            default:
                break;
        }
    }
    return open;
}

void DesktopWindow::Present() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

float DesktopWindow::PaceFrame(int targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (targetFrameRate > 0) {
        const double frameSeconds = 1.0 / targetFrameRate;
        // Sleeps for the bulk of the wait and spins through the last 2 ms or so, since SDL_Delay
        // can oversleep. At 60 frames a second with 4 ms used, about 12.67 ms remain: it sleeps 11
        // ms, then polls the counter. A target of 0 or less skips the wait.
        for (;;) {
            const double elapsed =
                static_cast<double>(SDL_GetPerformanceCounter() - lastFrameTicks_) / frequency;
            if (elapsed >= frameSeconds) break;
            const double remainingMs = (frameSeconds - elapsed) * 1000.0;
            if (remainingMs > 2.0) SDL_Delay(static_cast<Uint32>(remainingMs - 1.0));
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastFrameTicks_) / frequency;
    // The full time is kept as the new start even when the returned value is capped, so a stall is
    // not carried into the next frame.
    lastFrameTicks_ = now;
    return static_cast<float>(std::min(elapsed, 0.1));
}

int DesktopWindow::DrawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int DesktopWindow::DrawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

// Reads SDL's live keyboard state, which changes as events are pumped, so a held key stays true
// from frame to frame. An unknown key name gives false.
bool DesktopWindow::IsKeyDown(const char* keyName) const {
    const SDL_Scancode code = SDL_GetScancodeFromName(keyName);
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    return SDL_GetKeyboardState(nullptr)[code] != 0;
}

bool DesktopWindow::WasKeyPressed(const char* keyName) const {
    const SDL_Scancode code = SDL_GetScancodeFromName(keyName);
    return code != SDL_SCANCODE_UNKNOWN && code < 512 && pressed_[code] != 0;
}

}  // namespace backends
