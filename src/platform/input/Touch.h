#pragma once

// Touches and the input that backends and scripts feed (see platform/input/InputSystem.h for
// when it is applied).
//
// A touch lives from the frame its press is applied (phase Began) to the frame its release is
// applied (Ended, or Canceled), and is gone the frame after. In between it is Moved in a frame
// that moved it and Stationary otherwise. Positions are screen pixels, origin bottom-left.
// A press and its release queued in the same frame are applied in two frames, so every touch
// is seen Began once and Ended once, as on a phone.

#include <functional>
#include <span>

#include "platform/math/Vector.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One call of Input::Queue*, as the queue's observer sees it.
struct QueuedInput {
    enum class Kind { Press, Move, Release, Cancel, Hover, HoverEnd };
    Kind kind = Kind::Press;
    int fingerId = 0;  // 0 for Hover and HoverEnd
    Vector2 position;  // pixels; (0, 0) for Cancel and HoverEnd
    friend bool operator==(const QueuedInput&, const QueuedInput&) = default;
};

// The queue's observer (Input::SetQueueObserver): called with every Queue* call, in the order
// made, before the queue takes the event; returning false drops the event as if never queued.
using InputQueueObserver = std::function<bool(const QueuedInput& input)>;

struct Touch {
    int fingerId = 0;       // the desktop mouse is touch 0
    Vector2 position;       // pixels
    Vector2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int TouchCount();
    // Out of range: std::out_of_range.
    static Touch GetTouch(int index);
    // The touches of this frame, in the order they began.
    static std::span<const Touch> Touches();

    // Raw input, applied at the start of the next frame in the order queued.
    static void QueuePress(int fingerId, Vector2 position);
    static void QueueMove(int fingerId, Vector2 position);
    static void QueueRelease(int fingerId, Vector2 position);
    static void QueueCancel(int fingerId);
    // A pointer over the screen without a touch (the desktop mouse with no button down), for
    // pointer enter and exit over scene objects; none clears it.
    static void QueueHover(Vector2 position);
    static void QueueHoverEnd();

    // Installs the one observer of the queue (an empty function removes it) and returns the
    // one installed before. It sees each call exactly as made, before moves are merged (the
    // queue keeps only the last of consecutive moves of one finger, and of hovers), so what
    // it keeps and queues again later gives the same queue. It runs on the thread that
    // queues, may not queue itself, and may drop events: the input recorder keeps every
    // event (app/play/InputReplay.h), a replay drops the live mouse's and queues the recorded.
    static InputQueueObserver SetQueueObserver(InputQueueObserver observer);
};

// A finger for tests and scripts (the autopilot): press, move and release at screen points.
//
//     platform::HeadlessInput finger;      // touch 0
//     finger.Press({540.0f, 300.0f});
//     engine.Step();                       // the button is pressed in this frame
//     finger.Release();
//     engine.Step();                       // released (and clicked) in this one
class HeadlessInput {
public:
    explicit HeadlessInput(int fingerId = 0) : fingerId_(fingerId) {}
    void Press(Vector2 position);
    void MoveTo(Vector2 position);
    // Where it was last pressed or moved to.
    void Release();
    void Cancel();
    Vector2 Position() const { return position_; }

private:
    int fingerId_;
    Vector2 position_;
};

}  // namespace platform
