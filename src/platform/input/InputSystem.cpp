/*
 * Turns queued pointer input into per-frame touches and sends the resulting events to UI and scene
 * objects. The Queue functions just store events; Process, hooked to the engine's input stage,
 * applies them, updates the UI, then serves UI handlers and after them objects with colliders. All
 * steps share one static state, which remembers between frames what each touch pressed and what
 * the pointer hovers over. Those objects are held by handle and resolved again at each use,
 * because a handler may destroy them.
 */
#include "platform/input/InputSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/input/Collider.h"
#include "platform/input/Touch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiWalk.h"

namespace platform {
namespace {

constexpr size_t kMaxQueued = 1024;  // events waiting for the next input stage

using EventKind = QueuedInput::Kind;

struct QueuedEvent {
    EventKind kind;
    int fingerId = 0;
    Vector2 position;
};

// What one touch pressed in the UI, held by handle so a destroyed object reads as none.
struct PointerTargets {
    int fingerId = 0;
    Handle pressed;  // got the press (or would get the click)
    Handle click;    // the click handler under the press
    Handle drag;     // the drag handler under the press
    Vector2 pressPosition;
};

struct InputState {
    std::vector<QueuedEvent> queue;
    std::vector<QueuedEvent> deferred;  // for the next frame (a release of a touch that began now)
    std::vector<Touch> touches;
    // One entry for each touch that began on a UI graphic, kept until that touch ends or is
    // cancelled.
    std::vector<PointerTargets> pointers;
    bool hovering = false;
    Vector2 hoverPosition;
    Handle sceneHovered;          // the scene object under the pointer
    Handle scenePressed;          // the scene object a touch pressed
    InputQueueObserver observer;  // Input::SetQueueObserver; may be empty
};

InputState& State() {
    static InputState state;
    return state;
}

SceneObject* Resolve(Handle handle) {
    return static_cast<SceneObject*>(detail::ResolveHandle(handle, detail::SlotKind::Object));
}

Handle HandleOf(SceneObject* object) { return object ? object->GetHandle() : Handle{}; }

// The pointer leads into the vector, so it holds until touches are next added or erased.
Touch* FindTouch(int fingerId) {
    for (Touch& touch : State().touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

PointerTargets* FindPointer(int fingerId) {
    for (PointerTargets& p : State().pointers)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

// 1. Touches.
void ApplyQueuedEvents() {
    InputState& s = State();
    // Last frame's ended touches go; the rest stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        // Also turns last frame's Began into Stationary, which is what frees a deferred release to
        // be applied now.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    // What waited from last frame comes first, then what was queued since.
    s.deferred.insert(s.deferred.end(), s.queue.begin(), s.queue.end());
    // After the swap, queue holds the merged list and deferred the old one. The loop below can
    // then append to deferred without disturbing the list it walks, and both buffers keep their
    // storage.
    std::swap(s.queue, s.deferred);
    s.deferred.clear();
    bool deferring = false;
    for (const QueuedEvent& e : s.queue) {
        Touch* touch = FindTouch(e.fingerId);
        // An event for a touch that began or ended in this frame waits for the next, and so does
        // everything after it, so the order of events is kept.
        const bool busy = touch && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended ||
                                    touch->phase == TouchPhase::Canceled);
        if (deferring || (busy && e.kind != EventKind::Move && e.kind != EventKind::Hover &&
                          e.kind != EventKind::HoverEnd)) {
            // A press and release queued in one frame show as Began now and Ended in the next, so
            // a quick tap is not lost. For two such taps the second press waits too: Began, Ended,
            // Began, Ended over four frames.
            deferring = true;
            s.deferred.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EventKind::Press:
                if (!touch) {
                    s.touches.push_back({e.fingerId, e.position, {0.0f, 0.0f}, TouchPhase::Began});
                    break;
                }
                [[fallthrough]];  // pressed again while down: a move
            case EventKind::Move:
                // A move without a live touch, such as a finger whose press was not seen, is
                // dropped.
                if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
                    // Adds up, since several moves may be applied in one frame; deltaPosition is
                    // the whole travel of the frame.
                    touch->deltaPosition += e.position - touch->position;
                    touch->position = e.position;
                    // Began must survive a move in the same frame, or the senders would miss the
                    // press.
                    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                }
                break;
            case EventKind::Release:
                if (touch) {
                    touch->deltaPosition += e.position - touch->position;
                    touch->position = e.position;
                    touch->phase = TouchPhase::Ended;
                }
                break;
            case EventKind::Cancel:
                // Position and delta stay as they were; a cancel carries no usable position.
                if (touch) touch->phase = TouchPhase::Canceled;
                break;
            case EventKind::Hover:
                s.hovering = true;
                s.hoverPosition = e.position;
                break;
            case EventKind::HoverEnd:
                s.hovering = false;
                break;
        }
    }
    s.queue.clear();
}

PointerEventData EventFor(const Touch& touch, const PointerTargets* targets) {
    PointerEventData data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    if (targets) {
        data.pressPosition = targets->pressPosition;
        // Null while the press itself is being sent, because the pressed object is known after
        // that event has run.
        data.pressed = Resolve(targets->pressed);
    }
    return data;
}

// 2. The UI.
void SendUiEvents() {
    InputState& s = State();
    for (const Touch& touch : s.touches) {
        if (touch.phase == TouchPhase::Began) {
            Graphic* hit = RaycastUi(touch.position);
            // Without an entry in pointers, the later phases of this touch are skipped here, even
            // if it moves over the UI.
            if (!hit) continue;
            SceneObject& object = hit->Object();
            PointerTargets targets;
            targets.fingerId = touch.fingerId;
            targets.pressPosition = touch.position;
            PointerEventData data = EventFor(touch, &targets);
            SceneObject* pressed =
                ExecuteEventUpward<PointerDownHandler>(object, data, &PointerDownHandler::OnPointerDown);
            SceneObject* click = FindEventHandler<PointerClickHandler>(object);
            // An object that handles clicks but not presses still counts as pressed, so the later
            // events can name it.
            targets.pressed = HandleOf(pressed ? pressed : click);
            targets.click = HandleOf(click);
            targets.drag = HandleOf(FindEventHandler<DragHandler>(object));
            s.pointers.push_back(targets);
            continue;
        }
        PointerTargets* targets = FindPointer(touch.fingerId);
        if (!targets) continue;
        PointerEventData data = EventFor(touch, targets);
        if (touch.phase == TouchPhase::Moved) {
            // Goes to the handler found at the press, wherever the touch is now. Travel in the
            // first or last frame comes with the down or up event instead.
            if (SceneObject* drag = Resolve(targets->drag))
                ExecuteEvent<DragHandler>(*drag, data, &DragHandler::OnDrag);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (SceneObject* pressed = Resolve(targets->pressed))
                ExecuteEvent<PointerUpHandler>(*pressed, data, &PointerUpHandler::OnPointerUp);
            // Resolved after the up handler has run, so an object destroyed there gets no click.
            SceneObject* click = Resolve(targets->click);
            if (touch.phase == TouchPhase::Ended && click) {
                Graphic* over = RaycastUi(touch.position);
                // Compares handlers, not graphics: pressing a button's label and releasing on its
                // icon is still a click, while releasing elsewhere is not. A cancelled touch does
                // not get this far.
                if (over && FindEventHandler<PointerClickHandler>(over->Object()) == click)
                    ExecuteEvent<PointerClickHandler>(*click, data, &PointerClickHandler::OnPointerClick);
            }
            const int id = touch.fingerId;
            // Must come last, since it removes the entry that targets points to.
            std::erase_if(s.pointers, [id](const PointerTargets& p) { return p.fingerId == id; });
        }
    }
}

// 3. Scene objects with colliders.
SceneObject* SceneObjectUnder(Vector2 position) {
    // UI in front hides the scene, so a pointer that moves onto a graphic also makes the scene
    // object below receive its exit.
    if (RaycastUi(position)) return nullptr;
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Collider* hit = RaycastColliders(camera->ScreenPointToRay({position.x, position.y, 0.0f}));
    return hit ? &hit->Object() : nullptr;
}

void SendSceneEvents() {
    InputState& s = State();
    // Scene objects follow the first touch alone, and a touch takes precedence over a hovering
    // mouse. If the first finger lifts while a second stays down, the second takes over hovering,
    // but its Began has passed and it presses nothing.
    const Touch* touch = s.touches.empty() ? nullptr : &s.touches.front();
    const bool hasPointer = touch || s.hovering;
    const Vector2 position = touch ? touch->position : s.hoverPosition;
    SceneObject* under = hasPointer ? SceneObjectUnder(position) : nullptr;
    // A touch that ends this frame is still over what it is over: exit comes next frame.
    PointerEventData data;
    data.position = position;
    if (touch) {
        data.pointerId = touch->fingerId;
        data.delta = touch->deltaPosition;
    }
    SceneObject* hovered = Resolve(s.sceneHovered);
    // Compares the objects that own the colliders, so passing between two children of one handler
    // sends that handler an exit and then an enter. A destroyed object resolves to null and gets
    // no exit.
    if (hovered != under) {
        if (hovered)
            ExecuteEventUpward<PointerExitHandler>(*hovered, data, &PointerExitHandler::OnPointerExit);
        if (under)
            ExecuteEventUpward<PointerEnterHandler>(*under, data, &PointerEnterHandler::OnPointerEnter);
        s.sceneHovered = HandleOf(under);
    }
    if (!touch) return;
    // Runs after the hover change, so a new touch sends enter before down.
    if (touch->phase == TouchPhase::Began && under) {
        ExecuteEventUpward<PointerDownHandler>(*under, data, &PointerDownHandler::OnPointerDown);
        s.scenePressed = HandleOf(under);
    } else if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        if (SceneObject* pressed = Resolve(s.scenePressed)) {
            // The release goes to the object that was pressed, even if the touch has slid off it;
            // the click also needs the touch to end over that same object.
            ExecuteEventUpward<PointerUpHandler>(*pressed, data, &PointerUpHandler::OnPointerUp);
            if (touch->phase == TouchPhase::Ended && pressed == under)
                ExecuteEventUpward<PointerClickHandler>(*pressed, data, &PointerClickHandler::OnPointerClick);
        }
        s.scenePressed = {};
    }
}

void Queue(EventKind kind, int fingerId, Vector2 position) {
    // An observer that returns false keeps the event out of the queue. It is asked before moves
    // are merged, so it sees each one.
    if (State().observer && !State().observer(QueuedInput{kind, fingerId, position})) return;
    std::vector<QueuedEvent>& queue = State().queue;
    // Moves between two frames count only where they end: a mouse that reports every pixel
    // adds one event per frame, not hundreds.
    if ((kind == EventKind::Move || kind == EventKind::Hover) && !queue.empty() &&
        queue.back().kind == kind && queue.back().fingerId == fingerId) {
        // Merges with the newest event alone; a move that follows a release stays separate, which
        // keeps the order.
        queue.back().position = position;
        return;
    }
    // Without an input stage (a tool window that never attached one) nothing takes them: keep
    // the newest only.
    if (queue.size() >= kMaxQueued) queue.erase(queue.begin());
    queue.push_back({kind, fingerId, position});
}

}  // namespace

// Starts from a clean slate, so touches and handles from an earlier engine do not leak in; the
// observer is kept. Each call adds another hook, and the result is what AddStageHook returned for
// it.
int InputSystem::Attach(Engine& engine) {
    InputState& s = State();
    s.queue.clear();
    s.deferred.clear();
    s.touches.clear();
    s.pointers.clear();
    s.hovering = false;
    s.sceneHovered = {};
    s.scenePressed = {};
    s.queue.reserve(64);
    s.deferred.reserve(64);
    s.touches.reserve(16);
    s.pointers.reserve(16);
    return engine.AddStageHook(Stage::Input, [] { Process(); });
}

void InputSystem::Process() {
    ApplyQueuedEvents();
    // Comes before both senders because each of them tests positions against the UI.
    UpdateUi();
    SendUiEvents();
    SendSceneEvents();
}

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touches.size()) + " touches");
    // Returns a copy, which stays valid when the next input stage changes the list; the view from
    // Touches does not.
    return touches[static_cast<size_t>(index)];
}

std::span<const Touch> Input::Touches() { return State().touches; }

// Nothing changes in the touches until the next Process. The state has no lock, so these belong on
// the thread that runs it.
void Input::QueuePress(int fingerId, Vector2 position) { Queue(EventKind::Press, fingerId, position); }
void Input::QueueMove(int fingerId, Vector2 position) { Queue(EventKind::Move, fingerId, position); }
void Input::QueueRelease(int fingerId, Vector2 position) { Queue(EventKind::Release, fingerId, position); }
void Input::QueueCancel(int fingerId) { Queue(EventKind::Cancel, fingerId, {}); }
// The finger id 0 is a filler: hover events are applied without looking at a touch, and they do
// not wait for a busy finger 0.
void Input::QueueHover(Vector2 position) { Queue(EventKind::Hover, 0, position); }
void Input::QueueHoverEnd() { Queue(EventKind::HoverEnd, 0, {}); }

InputQueueObserver Input::SetQueueObserver(InputQueueObserver observer) {
    // The swap leaves the previous observer in the parameter, so a caller can put it back later.
    std::swap(State().observer, observer);
    return observer;
}

void HeadlessInput::Press(Vector2 position) {
    position_ = position;
    Input::QueuePress(fingerId_, position);
}
void HeadlessInput::MoveTo(Vector2 position) {
    position_ = position;
    Input::QueueMove(fingerId_, position);
}
// Releases at the last position given to Press or MoveTo, so the release itself adds no travel.
void HeadlessInput::Release() { Input::QueueRelease(fingerId_, position_); }
void HeadlessInput::Cancel() { Input::QueueCancel(fingerId_); }

}  // namespace platform
