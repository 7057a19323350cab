#pragma once
// The debug GUI's frame: what a pointer and a keyboard did since the last frame, handed to
// Dear ImGui, and the GUI frame opened and closed around one engine frame.
//
// GuiInput is the one seam between input sources and the GUI: the desktop window fills it from
// its events (backends/desktop/DesktopGuiInput.h), a headless script or a test fills it by
// hand, and a touch source can fill it the same way later (the first touch as the pointer).
//
//     backends::render::BeginGuiFrame(input, width, height, dt);   // before the frame's call-ins
//     ... components draw their panels with ImGui ...
//     ImDrawData* data = backends::render::EndGuiFrame();          // after them
//     guiRenderer.Render(data, width, height);                      // over the scene's picture

#include <string>

struct ImDrawData;

namespace backends::render {

// Keys that text fields and sliders use, as the desktop window reports them.
enum class GuiKey : int {
    Tab = 1,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Delete,
    Backspace,
    Enter,
    Escape,
    A,
    C,
    V,
    X,
    Z,
    Count
};

struct GuiInput {
    float pointerX = -1.0f, pointerY = -1.0f;             // pixels from the top-left; negative: no pointer
    bool pointerDown = false;                             // the main button (or the first touch) is held
    bool secondaryDown = false;                           // the right button
    float wheel = 0.0f;                                   // wheel steps since the last frame, up positive
    std::string typed;                                    // text typed since the last frame, UTF-8
    bool keysDown[static_cast<int>(GuiKey::Count)] = {};  // by GuiKey
    bool ctrl = false, shift = false, alt = false;
};

// Makes the GUI context once (dark style, the given font, no .ini file). false and `error`
// when the font cannot be loaded; an empty `fontFile` uses the built-in one.
bool InitGui(const std::string& fontFile, float fontPixels, std::string& error);
void ShutdownGui();
bool GuiReady();

// Hands `input` to the GUI and opens its frame for a picture of width x height pixels.
void BeginGuiFrame(const GuiInput& input, int width, int height, float seconds);
// Closes the GUI frame; what to draw over the picture. nullptr when no frame is open.
ImDrawData* EndGuiFrame();

// True while the pointer is over a GUI window or the GUI holds it: the scene should not take
// the pointer then (no camera orbit while a slider is dragged).
bool GuiWantsPointer();
bool GuiWantsKeyboard();

}  // namespace backends::render
