#include "backends/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace backends {

DesktopWindow::~DesktopWindow() { Shutdown(); }

bool DesktopWindow::Init(const WindowSettings& settings) {
  Shutdown();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error_ = std::string("SDL could not start its video: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    error_ = std::string("SDL could not open the window: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  window_ = window;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error_ = std::string("no OpenGL ES 3 context for the window: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  context_ = context;
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  lastFrameTicks_ = SDL_GetPerformanceCounter();
  return true;
}

void DesktopWindow::Shutdown() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_Quit();
  }
  context_ = nullptr;
  window_ = nullptr;
}

bool DesktopWindow::ProcessEvents() {
  std::memset(pressed_, 0, sizeof pressed_);
  mouse_.deltaX = mouse_.deltaY = 0;
  mouse_.wheel = 0.0f;
  bool open = window_ != nullptr;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) open = false;
        if (!event.key.repeat && event.key.keysym.scancode < 512) pressed_[event.key.keysym.scancode] = 1;
        break;
      case SDL_MOUSEMOTION:
        mouse_.x = event.motion.x;
        mouse_.y = event.motion.y;
        mouse_.deltaX += event.motion.xrel;
        mouse_.deltaY += event.motion.yrel;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) mouse_.left = down;
        if (event.button.button == SDL_BUTTON_RIGHT) mouse_.right = down;
        mouse_.x = event.button.x;
        mouse_.y = event.button.y;
        break;
      }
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
    for (;;) {
      const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameTicks_) / frequency;
      if (elapsed >= frameSeconds) break;
      const double remainingMs = (frameSeconds - elapsed) * 1000.0;
      if (remainingMs > 2.0) SDL_Delay(static_cast<Uint32>(remainingMs - 1.0));
    }
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  const double elapsed = static_cast<double>(now - lastFrameTicks_) / frequency;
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
