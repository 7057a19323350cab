#pragma once

// The page's canvas as the game's screen: a WebGL2 context drawn by the same renderer as the
// desktop, sized to the window and the device pixel ratio (portrait), and the browser's input.
//
// Can: the left mouse button and every finger into the engine's touch queue (finger ids kept
//   per touch, positions in drawable pixels from the bottom-left, as the window's); the mouse
//   over the canvas as the hover pointer; keys by the window's names ("W", "Left", "H"); the
//   phone's drag (right mouse button, or two fingers together) as pixels moved; a lost WebGL
//   context noticed and its restoration reported so the renderer can start again.
//   Fingers land one after the other, so a lone finger's press waits a moment
//   (kSecondFingerSeconds) for a second one: a two-finger drag then never reaches the game
//   as a tap of its first finger (placing the plant, pressing a button). A lift sends the
//   waiting press at once, before its release; a move while it waits moves where it lands.
// Cannot: several canvases; pointer lock.

#include <string>

namespace backends::web {

struct PhoneDrag {
    bool dragging = false;  // the right mouse button or two fingers are down
    int x = 0, y = 0;       // CSS pixels moved since the previous frame
    double spread = 0.0;    // CSS pixels two fingers moved apart (a pinch: less than 0 together)
};

class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The context on "#canvas", made current, and the input callbacks. false and `error`.
    bool Init(std::string& error);
    // Sizes the drawing buffer to the canvas's size on the page times the device pixel ratio.
    void FitToPage();
    int Width() const { return width_; }
    int Height() const { return height_; }

    bool IsKeyDown(const char* keyName) const;
    // True once for each press since the previous EndFrame.
    bool WasKeyPressed(const char* keyName) const;
    PhoneDrag Drag() const { return drag_; }
    // Forgets this frame's presses and drag; sends a lone finger's press that waited long
    // enough for a second finger, for the next frame.
    void EndFrame();

    // How long a lone finger's press waits for a second finger.
    static constexpr double kSecondFingerSeconds = 0.1;

    // The context is gone (the browser took it back); nothing can be drawn until it returns.
    bool ContextLost() const { return lost_; }
    // True once after the context was restored and made current again: the renderer's GL
    // objects are gone and must be made anew.
    bool TakeRestored();

    // For the browser's callbacks (WebCanvas.cpp).
    struct Callbacks;

private:
    friend struct Callbacks;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width_ = 0, height_ = 0;
    double cssWidth_ = 1.0, cssHeight_ = 1.0;
    bool keys_[256] = {};
    bool pressed_[256] = {};
    PhoneDrag drag_;
    bool rightButton_ = false;
    bool leftButton_ = false;
    int fingers_ = 0;
    double twoFingerX_ = 0.0, twoFingerY_ = 0.0;  // the two fingers' midpoint, CSS pixels
    double twoFingerSpread_ = 0.0;                // their mean distance from it, CSS pixels
    bool twoFingers_ = false;  // two fingers came down since the screen was last free of them
    int gameFinger_ = -1;      // the finger the game has as a touch, -1 none
    struct WaitingPress {
        bool waiting = false;
        int finger = 0;
        float x = 0.0f, y = 0.0f;  // drawable pixels from the bottom-left
        double since = 0.0;        // milliseconds, the page's clock
    } waitingPress_;
    bool lost_ = false;
    bool restored_ = false;
};

}  // namespace backends::web
