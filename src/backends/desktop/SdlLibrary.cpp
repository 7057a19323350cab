// The SDL2 functions the desktop calls, each loading libSDL2 the first time it is called
// (backends/detail/SharedLibrary.h says why). SDL brings the window system, the sound
// servers and their friends with it, which the headless commands never need.
//
// A function the desktop starts to call must be added here too, or the link fails with an
// undefined reference to it: the program is not linked with libSDL2 itself.

#include <SDL.h>

#include "backends/detail/SharedLibrary.h"

namespace {

const backends::detail::SharedLibrary& Sdl() {
    static const backends::detail::SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}

template <auto Forwarder>
auto Real(const char* name) {
    return backends::detail::RealFunction<Forwarder>(&Sdl, name);
}

}  // namespace

extern "C" {

// Starting and stopping.
int SDL_Init(Uint32 flags) { return Real<&SDL_Init>(__func__)(flags); }
int SDL_InitSubSystem(Uint32 flags) { return Real<&SDL_InitSubSystem>(__func__)(flags); }
void SDL_QuitSubSystem(Uint32 flags) { Real<&SDL_QuitSubSystem>(__func__)(flags); }
void SDL_Quit(void) { Real<&SDL_Quit>(__func__)(); }
const char* SDL_GetError(void) { return Real<&SDL_GetError>(__func__)(); }
char* SDL_getenv(const char* name) { return Real<&SDL_getenv>(__func__)(name); }

// The window and its OpenGL ES context.
const char* SDL_GetCurrentVideoDriver(void) { return Real<&SDL_GetCurrentVideoDriver>(__func__)(); }
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Real<&SDL_CreateWindow>(__func__)(title, x, y, w, h, flags);
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return Real<&SDL_GetDisplayUsableBounds>(__func__)(displayIndex, rect);
}
void SDL_DestroyWindow(SDL_Window* window) { Real<&SDL_DestroyWindow>(__func__)(window); }
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    Real<&SDL_GetWindowSize>(__func__)(window, w, h);
}
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    return Real<&SDL_GL_SetAttribute>(__func__)(attr, value);
}
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    return Real<&SDL_GL_CreateContext>(__func__)(window);
}
void SDL_GL_DeleteContext(SDL_GLContext context) { Real<&SDL_GL_DeleteContext>(__func__)(context); }
int SDL_GL_SetSwapInterval(int interval) { return Real<&SDL_GL_SetSwapInterval>(__func__)(interval); }
void SDL_GL_SwapWindow(SDL_Window* window) { Real<&SDL_GL_SwapWindow>(__func__)(window); }
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    Real<&SDL_GL_GetDrawableSize>(__func__)(window, w, h);
}

// Events and the keyboard.
int SDL_PollEvent(SDL_Event* event) { return Real<&SDL_PollEvent>(__func__)(event); }
const Uint8* SDL_GetKeyboardState(int* numkeys) { return Real<&SDL_GetKeyboardState>(__func__)(numkeys); }
SDL_Keymod SDL_GetModState(void) { return Real<&SDL_GetModState>(__func__)(); }
SDL_Scancode SDL_GetScancodeFromName(const char* name) {
    return Real<&SDL_GetScancodeFromName>(__func__)(name);
}

// Frame pacing.
Uint64 SDL_GetPerformanceCounter(void) { return Real<&SDL_GetPerformanceCounter>(__func__)(); }
Uint64 SDL_GetPerformanceFrequency(void) { return Real<&SDL_GetPerformanceFrequency>(__func__)(); }
void SDL_Delay(Uint32 ms) { Real<&SDL_Delay>(__func__)(ms); }

// Sound.
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    return Real<&SDL_OpenAudioDevice>(__func__)(device, iscapture, desired, obtained, allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    Real<&SDL_PauseAudioDevice>(__func__)(dev, pause_on);
}
void SDL_LockAudioDevice(SDL_AudioDeviceID dev) { Real<&SDL_LockAudioDevice>(__func__)(dev); }
void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) { Real<&SDL_UnlockAudioDevice>(__func__)(dev); }
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { Real<&SDL_CloseAudioDevice>(__func__)(dev); }

}  // extern "C"
