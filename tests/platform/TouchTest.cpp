// Touches through the real frame loop: the topmost interactable control gets a touch, a
// control under a canvas group at alpha 0 is missed, the pointer-event relay forwards while
// enabled, and pointer enter / exit / click over scene objects with colliders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Collider.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/ui/Ui.h"

namespace {

using platform::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the named operations the controls call.
class Recorder : public platform::ComponentOf<Recorder> {
public:
    // Takes one string where the two below take nothing, so the tests can bind both shapes of
    // operation and tell several buttons apart by the noted name.
    void Note(std::string what) { calls.push_back(what); }
    void Pressed() { calls.push_back("pressed"); }
    void Released() { calls.push_back("released"); }
    // Bind finds a method by these strings and throws std::invalid_argument for a name it does not
    // know, so a method that a test binds has to be listed here under the same spelling.
    static void RegisterOperations() {
        platform::RegisterOperation<Recorder>("Note", &Recorder::Note);
        platform::RegisterOperation<Recorder>("Pressed", &Recorder::Pressed);
        platform::RegisterOperation<Recorder>("Released", &Recorder::Released);
    }
    std::vector<std::string> calls;
};

// Pointer events over a scene object.
class PointerProbe : public platform::ComponentOf<PointerProbe>,
                     public platform::PointerEnterHandler,
                     public platform::PointerExitHandler,
                     public platform::PointerClickHandler {
public:
    // The three handlers write to one list, so a test sees the order in which the events came as
    // well as their number.
    void OnPointerEnter(platform::PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(platform::PointerEventData&) override { calls.push_back("exit"); }
    void OnPointerClick(platform::PointerEventData&) override { calls.push_back("click"); }
    std::vector<std::string> calls;
};

// Each test gets its own engine, canvas and recorder. Nothing is dispatched until the engine
// steps, so a test queues finger actions and then calls Step once for each frame it wants to see.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At this size one reference pixel of the canvas is one screen pixel, so the tests can use
        // the same numbers for button positions and touches.
        platform::Screen::SetSize(1080, 2340);
        platform::InputSystem::Attach(engine);
        platform::SceneObject* root = platform::CreateObject("Canvas");
        canvas = root->AddComponent<platform::Canvas>();
        recorder = platform::CreateObject("Game")->AddComponent<Recorder>();
    }

    // A button of 200 x 200 reference pixels centred at `centre`, clicking Note(name).
    platform::Button* AddButton(const std::string& name, Vector2 centre,
                                platform::Transform* parent = nullptr) {
        // Without a parent the button goes directly under the canvas. Later siblings are drawn on
        // top, so the order of AddButton calls decides which of two overlapping buttons is hit.
        platform::SceneObject* object =
            platform::CreateObject(name, parent ? parent : &canvas->GetTransform());
        // Both anchors sit at the parent's bottom-left corner and the pivot is the middle, so
        // `centre` counts from that corner: {500, 500} covers 400 to 600 on both axes.
        object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre,
                                                             {200, 200});
        object->AddComponent<platform::UiImage>();
        auto* button = object->AddComponent<platform::Button>();
        // Bind checks the operation and its argument at once, so the recorder has to exist before
        // the first button is added.
        button->onClick.push_back(platform::Bind(*recorder, "Note", name));
        return button;
    }

    // Press and release each get a frame of their own. A single Step would show only the Began
    // phase, and the click would still be waiting for the release.
    void Tap(Vector2 at) {
        finger.Press(at);
        engine.Step();
        finger.Release();
        engine.Step();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    platform::Engine engine;
    platform::Canvas* canvas = nullptr;
    Recorder* recorder = nullptr;
    platform::HeadlessInput finger;
};

// One finger is followed through its whole life, one phase per Step. The second Step has no new
// input queued, which is what makes the touch Stationary.
TEST_F(TouchTest, TouchesCarryPhasesAcrossFrames) {
    std::vector<platform::TouchPhase> phases;
    finger.Press({100, 100});
    engine.Step();
    phases.push_back(platform::Input::GetTouch(0).phase);
    engine.Step();
    phases.push_back(platform::Input::GetTouch(0).phase);
    finger.MoveTo({130, 90});
    engine.Step();
    phases.push_back(platform::Input::GetTouch(0).phase);
    // The delta is the move since the previous frame: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(platform::Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    finger.Release();
    engine.Step();
    phases.push_back(platform::Input::GetTouch(0).phase);
    engine.Step();
    // An ended touch can be read for one frame only; the Step after it finds no touch at all.
    EXPECT_EQ(platform::Input::TouchCount(), 0);
    using P = platform::TouchPhase;
    EXPECT_THAT(phases, ElementsAre(P::Began, P::Stationary, P::Moved, P::Ended));

    // A press and release queued together still show as Began, then Ended.
    finger.Press({5, 5});
    finger.Release();
    engine.Step();
    EXPECT_EQ(platform::Input::GetTouch(0).phase, P::Began);
    engine.Step();
    EXPECT_EQ(platform::Input::GetTouch(0).phase, P::Ended);
}

// "under" covers 400 to 600 and "over" 450 to 650 on both axes, so 560 lies in both and 420 in
// "under" alone.
TEST_F(TouchTest, TheTopmostControlUnderTheTouchGetsIt) {
    AddButton("under", {500, 500});
    platform::Button* over = AddButton("over", {550, 550});  // a later sibling: drawn on top
    Tap({560, 560});                                         // inside both
    Tap({420, 420});                                         // inside "under" only
    EXPECT_THAT(recorder->calls, ElementsAre("over", "under"));

    // Not interactable: it stops the touch but does not click.
    recorder->calls.clear();
    // The list must stay empty, which also shows that the touch does not fall through to "under",
    // although that button could take it.
    over->SetInteractable(false);
    Tap({560, 560});
    EXPECT_THAT(recorder->calls, IsEmpty());
}

TEST_F(TouchTest, AControlUnderAGroupAtAlphaZeroOrNotBlockingIsMissed) {
    AddButton("below", {500, 500});
    platform::SceneObject* panel = platform::CreateObject("Panel", &canvas->GetTransform());
    // Stretched over the whole canvas, so "hidden" lands on exactly the same pixels as "below". It
    // is created later and therefore wins whenever its group lets touches in.
    panel->AddComponent<platform::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    AddButton("hidden", {500, 500}, &panel->GetTransform());

    struct Case {
        float alpha;
        bool blocks;
        const char* gets;
    };
    // Alpha counts only at exactly 0: a group at 0.01 still takes the touch. Switching
    // blocksRaycasts off lets it through even when the group is half visible.
    for (const Case& c : {Case{1.0f, true, "hidden"}, Case{0.0f, true, "below"}, Case{0.5f, false, "below"},
                          Case{0.01f, true, "hidden"}}) {
        group->SetAlpha(c.alpha);
        group->blocksRaycasts = c.blocks;
        // ElementsAre compares the whole list, so the previous case's entry has to go first.
        recorder->calls.clear();
        Tap({500, 500});
        EXPECT_THAT(recorder->calls, ElementsAre(c.gets)) << "alpha " << c.alpha << ", blocks " << c.blocks;
    }
}

// The press lands on the button (400 to 600) and the finger then leaves it. The Step between
// MoveTo and Release gives the move its own frame before the touch ends at (900, 900).
TEST_F(TouchTest, AClickNeedsTheReleaseOverThePressedControl) {
    AddButton("grow", {500, 500});
    finger.Press({500, 500});
    engine.Step();
    finger.MoveTo({900, 900});
    engine.Step();
    finger.Release();
    engine.Step();
    EXPECT_THAT(recorder->calls, IsEmpty());
}

TEST_F(TouchTest, TheRelayForwardsPressAndReleaseWhileEnabled) {
    platform::Button* button = AddButton("grow", {500, 500});
    // Drops the Note that AddButton bound; otherwise the button's own click would appear among the
    // relay's entries.
    button->onClick.clear();
    auto* relay = button->Object().AddComponent<platform::PointerEventRelay>();
    relay->onPointerDown.push_back(platform::Bind(*recorder, "Pressed"));
    relay->onPointerUp.push_back(platform::Bind(*recorder, "Released"));

    Tap({500, 500});
    EXPECT_THAT(recorder->calls, ElementsAre("pressed", "released"));

    // The game disables the relay in the frame of the press (as the timeline does when a
    // mini-game begins): the release that follows goes nowhere.
    recorder->calls.clear();
    finger.Press({500, 500});
    engine.Step();
    // The press has already been forwarded by the Step above, so only the release meets a disabled
    // relay. "pressed" therefore stays without its "released".
    relay->SetEnabled(false);
    finger.Release();
    engine.Step();
    EXPECT_THAT(recorder->calls, ElementsAre("pressed"));

    recorder->calls.clear();
    Tap({500, 500});
    EXPECT_THAT(recorder->calls, IsEmpty()) << "a disabled relay forwards nothing";
}

// A wrong binding fails where it is made, not when the control is first used. The cases are a
// misspelt name, an argument for an operation that takes none, and an argument of the wrong type.
TEST_F(TouchTest, BindingsAreCheckedWhenMade) {
    EXPECT_THROW(platform::Bind(*recorder, "Nte"), std::invalid_argument);
    EXPECT_THROW(platform::Bind(*recorder, "Pressed", 3), std::invalid_argument);
    try {
        platform::Bind(*recorder, "Note", 3);
        FAIL() << "an int bound to a string operation";
    } catch (const std::invalid_argument& e) {
        // The message has to name the object as well as the operation; 'Game' is the object that
        // SetUp puts the recorder on.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'Game', operation 'Note': expected a string"));
    }
}

// The probes sit on the same objects as the colliders. Screen points are worked out through the
// camera, so the test does not depend on its field of view.
TEST_F(TouchTest, PointerEnterExitAndClickOverSceneObjectsWithColliders) {
    platform::SceneObject* cameraObject = platform::CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    cameraObject->GetTransform().SetPosition({0, 0, -5});  // looking along +z at the origin
    platform::SceneObject* ball = platform::CreateObject("Ball");
    ball->AddComponent<platform::SphereCollider>()->radius = 0.5f;
    auto* probe = ball->AddComponent<PointerProbe>();
    platform::SceneObject* box = platform::CreateObject("Box");
    box->GetTransform().SetPosition({1.5f, 0, 0});
    box->AddComponent<platform::BoxCollider>();
    auto* boxProbe = box->AddComponent<PointerProbe>();

    const platform::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // A point half a unit nearer to the camera than the box's centre, and well to the side of the
    // ball, whose radius is 0.5.
    const platform::Vector3 boxPoint = camera->WorldToScreenPoint({1.5f, 0.3f, -0.5f});
    const Vector2 onBall{centre.x, centre.y};
    finger.Press(onBall);
    engine.Step();
    finger.Release();
    engine.Step();
    // The exit needs this third frame: in the frame of the release the pointer is still over the
    // ball, and the click is delivered there.
    engine.Step();  // no pointer any more
    EXPECT_THAT(probe->calls, ElementsAre("enter", "click", "exit"));

    // Pressed on the ball, released over the box: no click on either.
    probe->calls.clear();
    finger.Press(onBall);
    engine.Step();
    finger.MoveTo({boxPoint.x, boxPoint.y});
    engine.Step();
    finger.Release();
    engine.Step();
    EXPECT_THAT(probe->calls, ElementsAre("enter", "exit"));
    // No exit yet, because no Step follows the release. The ball got its exit when the finger
    // moved away.
    EXPECT_THAT(boxProbe->calls, ElementsAre("enter"));

    // A UI graphic over the ball hides it from the pointer.
    probe->calls.clear();
    // The screen point can serve as a canvas position only because the scale is 1 at this screen
    // size.
    AddButton("cover", {onBall.x, onBall.y});
    Tap(onBall);
    EXPECT_THAT(probe->calls, IsEmpty());
}

// The slider covers x from 100 to 500, with its pivot on the left edge. The value is the finger's
// share of that width, scaled to the range from minValue to maxValue.
TEST_F(TouchTest, PressingAndDraggingTheSliderSetsItsValueAndMovesItsFill) {
    platform::SceneObject* object = platform::CreateObject("Slider", &canvas->GetTransform());
    object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0.5f}, {100, 500}, {400, 40});
    object->AddComponent<platform::UiImage>();
    platform::SceneObject* fill = platform::CreateObject("Fill", &object->GetTransform());
    // The fill has no size of its own beyond its anchors, so its width on screen follows from the
    // anchors alone.
    fill->AddComponent<platform::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* slider = object->AddComponent<platform::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->fillRect = fill->GetComponent<platform::RectTransform>();
    struct Values : platform::ComponentOf<Values> {
        void Take(float v) { seen.push_back(v); }
        static void RegisterOperations() { platform::RegisterOperation<Values>("Take", &Values::Take); }
        std::vector<float> seen;
    };
    auto* values = recorder->Object().AddComponent<Values>();
    // BindValue passes on the value of each change, where Bind fixes its argument when the binding
    // is made.
    slider->onValueChanged.push_back(platform::BindValue(*values, "Take"));

    // (200 - 100) / 400 = 0.25, and 0.25 of the range 0 to 10 is 2.5.
    finger.Press({200, 500});  // a quarter along
    engine.Step();
    finger.MoveTo({400, 505});  // three quarters
    engine.Step();
    // (900 - 100) / 400 = 2 is held at 1, giving 10. The finger is far outside the rect by now,
    // but the drag goes on.
    finger.MoveTo({900, 505});  // past the end: clamped
    engine.Step();
    finger.Release();
    engine.Step();
    // Three entries for four frames: the release reports no further value.
    EXPECT_THAT(values->seen, ElementsAre(2.5f, 7.5f, 10.0f));
    EXPECT_FLOAT_EQ(fill->GetComponent<platform::RectTransform>()->AnchorMax().x, 1.0f);
    // Setting the value from code is clamped too: -3 becomes minValue, and the fill shrinks to
    // nothing.
    slider->SetValue(-3.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(fill->GetComponent<platform::RectTransform>()->ScreenRect().width, 0.0f);
}

// The expected tints are read from the button's own colours, so other default colours do not break
// the test. Each change is followed by a Step before the tint is read.
TEST_F(TouchTest, AButtonTintsItsGraphicForNormalPressedAndDisabled) {
    platform::Button* button = AddButton("grow", {500, 500});
    platform::Graphic* graphic = button->TintedGraphic();
    // Stops the test here, since the pointer is used in every check below.
    ASSERT_NE(graphic, nullptr);
    const platform::Color pressed = button->colors.pressedColor;
    const platform::Color disabled = button->colors.disabledColor;
    engine.Step();
    EXPECT_EQ(graphic->Tint().r, 1.0f);
    finger.Press({500, 500});
    engine.Step();
    EXPECT_EQ(graphic->Tint().r, pressed.r);
    finger.Release();
    engine.Step();
    EXPECT_EQ(graphic->Tint().r, 1.0f);

    // A group above that is not interactable disables it, without touching its own switch.
    platform::SceneObject* group = platform::CreateObject("Group", &canvas->GetTransform());
    group->AddComponent<platform::RectTransform>();
    // SetParent keeps the local values unless asked otherwise; what matters here is only that the
    // button now has the group above it.
    button->Object().GetTransform().SetParent(&group->GetTransform());
    group->AddComponent<platform::CanvasGroup>()->interactable = false;
    engine.Step();
    EXPECT_EQ(graphic->Tint().a, disabled.a);
    // Interactable() is the button's own switch, while IsInteractable() also takes the groups
    // above into account.
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(graphic->Color().a, 1.0f) << "the designer's colour stays";
}

}  // namespace

namespace {

// Counts pointer-down events it receives, tagged with its object's name.
class DownProbe : public platform::ComponentOf<DownProbe>, public platform::PointerDownHandler {
public:
    // The log is borrowed, not owned, and has to live at least as long as the probe can receive
    // events.
    explicit DownProbe(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(platform::PointerEventData&) override { log_->push_back(Object().Name()); }

private:
    std::vector<std::string>* log_;
};

// Parents come before their children and siblings in the order of their creation, so "a1" is
// reached before "b".
TEST(UiEventDispatchTest, ReachesTheActiveEnabledHandlersOfAnObjectAndItsSubtreeInOrder) {
    std::vector<std::string> log;  // before the engine: the probes outlive nothing that writes to it
    platform::Engine engine;
    platform::SceneObject* panel = platform::CreateObject("panel");
    panel->AddComponent<DownProbe>(&log);
    platform::SceneObject* a = platform::CreateObject("a", &panel->GetTransform());
    a->AddComponent<DownProbe>(&log);
    platform::CreateObject("a1", &a->GetTransform())->AddComponent<DownProbe>(&log);
    platform::SceneObject* off = platform::CreateObject("off", &panel->GetTransform());
    off->AddComponent<DownProbe>(&log);
    // Two ways to be left out: here the whole object is inactive, while below the object stays
    // active and only its handler is disabled.
    off->SetActive(false);
    platform::SceneObject* disabled = platform::CreateObject("disabled", &panel->GetTransform());
    disabled->AddComponent<DownProbe>(&log)->SetEnabled(false);
    platform::CreateObject("b", &panel->GetTransform())->AddComponent<DownProbe>(&log);
    platform::SceneObject* plain = platform::CreateObject("plain", &panel->GetTransform());

    platform::PointerEventData event;
    platform::ExecuteEventInSubtree<platform::PointerDownHandler>(
        *panel, event, &platform::PointerDownHandler::OnPointerDown);
    EXPECT_THAT(log, ElementsAre("panel", "a", "a1", "b"));

    // Upward: from a child without a handler to the nearest ancestor with one.
    log.clear();
    // The return value is the object that handled the event. Only "panel" is logged, so the
    // siblings of "plain" are not asked although they have handlers.
    EXPECT_EQ(platform::ExecuteEventUpward<platform::PointerDownHandler>(
                  *plain, event, &platform::PointerDownHandler::OnPointerDown),
              panel);
    EXPECT_THAT(log, ElementsAre("panel"));
}

}  // namespace
