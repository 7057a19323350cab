/*
 * Turns browser events into touches queued for the engine and into key and drag state that the
 * game polls, and keeps the WebGL2 context and its drawing buffer. Init makes the context,
 * measures the canvas and then registers the functions of Callbacks, which get the canvas object
 * as their data pointer and write its fields directly. Key presses and drag motion add up until
 * EndFrame wipes them, so they must be read before it. A lone finger's press is held back and
 * queued either by its own lift or by EndFrame.
 */
#include "backends/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "platform/input/Touch.h"
#include "platform/math/Vector.h"

namespace backends::web {

namespace {

constexpr const char* kCanvas = "#canvas";

// The window's key names (SDL scancode names) from the browser's key codes.
int KeyIndex(const char* name) {
    // A name's place here is its slot in keys_ and pressed_: "W" is 0, "Up" 10, "Escape" 16. Those
    // arrays have 256 slots, which the list must not outgrow.
    static const char* const kNames[] = {"W", "A",  "S",    "D",    "Q",     "E",     "H",      "F",     "G",
                                         "R", "Up", "Down", "Left", "Right", "Space", "Return", "Escape"};
    for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof *kNames); ++i)
        if (std::strcmp(kNames[i], name) == 0) return i;
    return -1;
}

// Strips the browser's prefixes to reach the names above: "KeyW" becomes "W", "ArrowUp" becomes
// "Up". "Space" and "Escape" match as they are, and a letter not in the list, such as "KeyZ",
// gives -1.
int KeyIndexOfCode(const char* code) {
    if (std::strncmp(code, "Key", 3) == 0) return KeyIndex(code + 3);
    if (std::strncmp(code, "Arrow", 5) == 0) return KeyIndex(code + 5);
    if (std::strcmp(code, "Enter") == 0) return KeyIndex("Return");
    return KeyIndex(code);
}

}  // namespace

struct WebCanvas::Callbacks {
    // CSS pixels from the canvas's top-left to drawable pixels from its bottom-left.
    static platform::Vector2 ToScreen(const WebCanvas& c, double x, double y) {
        // An int divided by a double, so the scale keeps its fraction. With a 400 by 800 CSS
        // canvas and an 800 by 1600 buffer both scales are 2, and (100, 200) becomes (200, 1600 -
        // 400 = 1200). FitToPage keeps the CSS sizes at 1 or more, so neither divisor is zero.
        const double sx = c.width_ / c.cssWidth_, sy = c.height_ / c.cssHeight_;
        return {static_cast<float>(x * sx), static_cast<float>(c.height_ - y * sy)};
    }

    static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* event, void* data) {
        auto& c = *static_cast<WebCanvas*>(data);
        const int key = KeyIndexOfCode(event->code);
        // False leaves an unknown key to the browser; true for a known one stops the browser's own
        // action, such as scrolling with the arrows.
        if (key < 0) return EM_FALSE;
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        // A held key repeats its keydown, so only the change from up to down is a press, and keys_
        // must be tested before it is updated. A keyup leaves pressed_ set: a key tapped within
        // one frame is still seen.
        if (down && !c.keys_[key]) c.pressed_[key] = true;
        c.keys_[key] = down;
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto& c = *static_cast<WebCanvas*>(data);
        const platform::Vector2 at = ToScreen(c, event->targetX, event->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
            const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
            // Comparing with leftButton_ keeps presses and releases in pairs: mouseup is heard on
            // the whole window, and one whose press was not on the canvas queues nothing.
            if (event->button == 0 && down != c.leftButton_) {
                c.leftButton_ = down;
                if (down)
                    platform::Input::QueuePress(0, at);
                else
                    platform::Input::QueueRelease(0, at);
            }
            if (event->button == 2) c.rightButton_ = down;
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            if (c.leftButton_)
                platform::Input::QueueMove(0, at);
            else
                platform::Input::QueueHover(at);
            if (c.rightButton_) {
                c.drag_.x += event->movementX;
                c.drag_.y += event->movementY;
            }
        } else if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
            platform::Input::QueueHoverEnd();
        }
        // Worked out from both sources, so letting go of the mouse button does not end a drag that
        // two fingers still hold.
        c.drag_.dragging = c.rightButton_ || c.fingers_ >= 2;
        return EM_TRUE;
    }

    // Makes the held-back finger the game's finger, so that its later moves, lift or cancel find a
    // matching id. Clearing the flag keeps the press from being queued twice, as both Touch and
    // EndFrame call this.
    static void SendWaitingPress(WebCanvas& c) {
        if (!c.waitingPress_.waiting) return;
        c.waitingPress_.waiting = false;
        c.gameFinger_ = c.waitingPress_.finger;
        platform::Input::QueuePress(c.gameFinger_, {c.waitingPress_.x, c.waitingPress_.y});
    }

    // One finger is a touch of the game; two together move the phone (their midpoint's
    // motion turns it, as the right mouse button's drag does): the game's touch is let go,
    // or never sent if it still waited, and the fingers mean nothing more to the game until
    // every one is lifted.
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto& c = *static_cast<WebCanvas*>(data);
        const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        int down = 0;
        double mx = 0.0, my = 0.0;
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            // An end or cancel event still lists the lifted fingers, marked as changed, so they
            // are left out: with two down and one lifting, the count is 1.
            if (!(t.isChanged && ends)) {
                ++down;
                mx += t.targetX;
                my += t.targetY;
            }
        }
        if (down >= 2) {
            mx /= down;
            my /= down;
            // Mean distance of the fingers from their midpoint: 50 for two fingers 100 pixels
            // apart, so moving them to 140 apart adds 70 - 50 = 20 to the drag's spread.
            double spread = 0.0;
            for (int i = 0; i < event->numTouches; ++i) {
                const EmscriptenTouchPoint& t = event->touches[i];
                if (t.isChanged && ends) continue;
                const double dx = static_cast<double>(t.targetX) - mx,
                             dy = static_cast<double>(t.targetY) - my;
                spread += std::sqrt(dx * dx + dy * dy);
            }
            spread /= down;
            // Only between two events with the same fingers down: a finger landing or lifting
            // moves the midpoint and the spread without the player moving anything.
            if (c.fingers_ == down) {
                c.drag_.x += static_cast<int>(mx - c.twoFingerX_);
                c.drag_.y += static_cast<int>(my - c.twoFingerY_);
                c.drag_.spread += spread - c.twoFingerSpread_;
            }
            // Stored even when no motion was added, so that a change in the number of fingers sets
            // a new starting point for the next event.
            c.twoFingerX_ = mx;
            c.twoFingerY_ = my;
            c.twoFingerSpread_ = spread;
            c.twoFingers_ = true;
            c.waitingPress_.waiting = false;
            if (c.gameFinger_ >= 0) platform::Input::QueueCancel(c.gameFinger_);
            c.gameFinger_ = -1;
        } else if (c.twoFingers_) {
            if (down == 0) c.twoFingers_ = false;
        } else {
            for (int i = 0; i < event->numTouches; ++i) {
                const EmscriptenTouchPoint& t = event->touches[i];
                if (!t.isChanged) continue;
                const platform::Vector2 at = ToScreen(c, t.targetX, t.targetY);
                const int id = static_cast<int>(t.identifier);
                const bool waiting = c.waitingPress_.waiting && c.waitingPress_.finger == id;
                switch (type) {
                    case EMSCRIPTEN_EVENT_TOUCHSTART:
                        c.waitingPress_ = {.waiting = true,
                                           .finger = id,
                                           .x = at.x,
                                           .y = at.y,
                                           .since = emscripten_get_now()};
                        break;
                    case EMSCRIPTEN_EVENT_TOUCHMOVE:  // a finger never rests still: it waits on
                        if (waiting) {
                            c.waitingPress_.x = at.x;
                            c.waitingPress_.y = at.y;
                        } else if (c.gameFinger_ == id) {
                            platform::Input::QueueMove(id, at);
                        }
                        break;
                    case EMSCRIPTEN_EVENT_TOUCHEND:
                        // This makes the finger the game's, so the test below then holds and a
                        // quick tap queues its press and release in that order.
                        if (waiting) SendWaitingPress(c);
                        if (c.gameFinger_ == id) {
                            platform::Input::QueueRelease(id, at);
                            c.gameFinger_ = -1;
                        }
                        break;
                    default:  // cancelled: the game's touch let go, a waiting press dropped
                        if (waiting) c.waitingPress_.waiting = false;
                        if (c.gameFinger_ == id) {
                            platform::Input::QueueCancel(id);
                            c.gameFinger_ = -1;
                        }
                        break;
                }
            }
        }
        // Updated last, since the comparison above needs the count from the previous event.
        c.fingers_ = down;
        c.drag_.dragging = c.rightButton_ || c.fingers_ >= 2;
        return EM_TRUE;
    }

    static EM_BOOL Lost(int, const void*, void* data) {
        static_cast<WebCanvas*>(data)->lost_ = true;
        return EM_TRUE;  // lets the browser restore it
    }

    static EM_BOOL Restored(int, const void*, void* data) {
        auto& c = *static_cast<WebCanvas*>(data);
        emscripten_webgl_make_context_current(c.context_);
        c.lost_ = false;
        c.restored_ = true;
        return EM_TRUE;
    }
};

WebCanvas::~WebCanvas() {
    // The listeners hold this object's address, so they must go before it does. The call removes
    // every listener set through the html5 API, not just this object's.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Init(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.preserveDrawingBuffer = true;  // tests and the share button read the picture back
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(kCanvas, &attributes);
    if (handle <= 0 || emscripten_webgl_make_context_current(handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser gives the page no WebGL2 context";
        return false;
    }
    context_ = static_cast<int>(handle);
    // Comes before the callbacks are set, because ToScreen scales by width_ and height_, which are
    // 0 until this first call.
    FitToPage();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Callbacks::Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Callbacks::Key);
    emscripten_set_mousedown_callback(kCanvas, this, true, Callbacks::Mouse);
    // On the window, unlike the press, so that a button let go outside the canvas does not stay
    // down.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Callbacks::Mouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, Callbacks::Mouse);
    emscripten_set_mouseleave_callback(kCanvas, this, true, Callbacks::Mouse);
    emscripten_set_touchstart_callback(kCanvas, this, true, Callbacks::Touch);
    emscripten_set_touchmove_callback(kCanvas, this, true, Callbacks::Touch);
    emscripten_set_touchend_callback(kCanvas, this, true, Callbacks::Touch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, Callbacks::Touch);
    emscripten_set_webglcontextlost_callback(kCanvas, this, true,
                                             reinterpret_cast<em_webgl_context_callback>(Callbacks::Lost));
    emscripten_set_webglcontextrestored_callback(
        kCanvas, this, true, reinterpret_cast<em_webgl_context_callback>(Callbacks::Restored));
    return true;
}

void WebCanvas::FitToPage() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    cssWidth_ = w > 1.0 ? w : 1.0;
    cssHeight_ = h > 1.0 ? h : 1.0;
    const double ratio = emscripten_get_device_pixel_ratio();
    // Adding 0.5 rounds to the nearest pixel: 411.4 CSS pixels at a ratio of 2.625 make 1079.925,
    // so 1080.
    const int width = static_cast<int>(cssWidth_ * ratio + 0.5);
    const int height = static_cast<int>(cssHeight_ * ratio + 0.5);
    // Setting a canvas's size clears its picture even when the numbers are the same, so it is done
    // only on a change.
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
        width_ = width;
        height_ = height;
    }
}

bool WebCanvas::IsKeyDown(const char* keyName) const {
    const int key = KeyIndex(keyName);
    return key >= 0 && keys_[key];
}

bool WebCanvas::WasKeyPressed(const char* keyName) const {
    const int key = KeyIndex(keyName);
    return key >= 0 && pressed_[key];
}

void WebCanvas::EndFrame() {
    std::memset(pressed_, 0, sizeof pressed_);
    // The dragging flag is left alone: it is a state, not a sum, and lasts while the fingers or
    // button rest.
    drag_.x = drag_.y = 0;
    drag_.spread = 0.0;
    // Compared in milliseconds, 0.1 s being 100: a finger that landed at 1000 is sent by the first
    // EndFrame at 1100 or later.
    if (waitingPress_.waiting && emscripten_get_now() - waitingPress_.since >= kSecondFingerSeconds * 1000.0)
        Callbacks::SendWaitingPress(*this);
}

bool WebCanvas::TakeRestored() {
    const bool restored = restored_;
    restored_ = false;
    return restored;
}

}  // namespace backends::web
