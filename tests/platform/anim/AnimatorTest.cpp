// The animator's contract: events call their operation at the clip time on every component
// that has it, a hide clip ends at alpha 0 before its event, transitions on bool and trigger
// parameters, the reset on deactivation, scaled time, and one clear message for what a clip
// names but the object lacks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/anim/AnimationLoader.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiImage.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Log = std::vector<std::string>;

// A panel as the game builds them: a float "alpha" the clips animate, and the operations the
// clips' events call. OnHideAnimationDone records the alpha it finds, then deactivates the
// panel, as every panel component does.
class PanelProbe : public platform::ComponentOf<PanelProbe> {
public:
    // The probe keeps the bare log pointer and doesn't own it. The operations that log use it
    // unchecked, so it must be non-null and outlive the probe. The tag begins each log line, which
    // tells apart several probes that share one log.
    PanelProbe(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    // The hook is empty unless a test sets it, and calling an empty std::function would throw,
    // hence the check.
    void OnBecameActive() override {
        if (onBecameActive) onBecameActive(*this);
    }
    // The line is logged before SetActive, so it holds the alpha that the event found and nothing
    // that deactivation may do to it. std::to_string prints six decimals, which is why the tests
    // expect "alpha=0.000000".
    void OnHideAnimationDone() {
        log_->push_back(tag_ + ".OnHideAnimationDone alpha=" + std::to_string(alpha));
        Object().SetActive(false);
    }
    void Ping() { log_->push_back(tag_ + ".Ping t=" + std::to_string(platform::Time::TimeSinceStart())); }
    // The value comes from the event's "argument" field: ping.json passes 0 and pulse.json passes
    // 1, so the log shows that the argument reached the operation.
    void Mark(int value) { log_->push_back(tag_ + ".Mark " + std::to_string(value)); }
    // The text "broken" is what the test of a throwing event looks for in the console, so the two
    // must change together.
    void Fail() { throw std::runtime_error("broken"); }
    // The strings are the names that the clips above write in their "operation" fields. An
    // operation renamed here must be renamed in those clips and in the expected messages too.
    static void RegisterOperations() {
        platform::RegisterOperation<PanelProbe>("OnHideAnimationDone", &PanelProbe::OnHideAnimationDone);
        platform::RegisterOperation<PanelProbe>("Ping", &PanelProbe::Ping);
        platform::RegisterOperation<PanelProbe>("Mark", &PanelProbe::Mark);
        platform::RegisterOperation<PanelProbe>("Fail", &PanelProbe::Fail);
    }

    float alpha = 0.0f;                               // animated as "PanelProbe.alpha"
    std::function<void(PanelProbe&)> onBecameActive;  // runs in OnBecameActive

private:
    Log* log_;
    std::string tag_;
};

// A component without any of the operations, to show events skip it.
class Bystander : public platform::ComponentOf<Bystander> {};

// Clips and controllers as the game's files spell them, resolved by name.
const std::map<std::string, std::string> kClips = {
    {"show.json", R"({"length": 0.25, "curves": [{"property": "PanelProbe.alpha",
                       "keys": [{"time": 0, "value": 0, "outTangent": 4}, {"time": 0.25, "value": 1, "inTangent": 4}]}]})"},
    {"hide.json", R"({"length": 0.5, "curves": [{"property": "PanelProbe.alpha",
                       "keys": [{"time": 0, "value": 1, "outTangent": -2}, {"time": 0.5, "value": 0, "inTangent": -2}]}],
                       "events": [{"time": 0.5, "operation": "OnHideAnimationDone"}]})"},
    {"ping.json", R"({"length": 1, "curves": [{"property": "Transform.localScale.x",
                       "keys": [{"time": 0, "value": 1, "outTangent": 1}, {"time": 1, "value": 2, "inTangent": 1}]}],
                       "events": [{"time": 0, "operation": "Mark", "argument": 0},
                                  {"time": 0.5, "operation": "Ping"}]})"},
    {"failing.json",
     R"({"length": 1, "events": [{"time": 0.25, "operation": "Fail"}, {"time": 0.25, "operation": "Ping"}]})"},
    {"looping.json", R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "operation": "Ping"}],
                         "curves": [{"property": "Transform.localPosition.y",
                                     "keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1, "inTangent": 2}]}]})"},
    {"fade-image.json", R"({"length": 0.5, "curves": [
                       {"property": "Image.color.a", "keys": [{"time": 0, "value": 1, "outTangent": -2}, {"time": 0.5, "value": 0, "inTangent": -2}]},
                       {"property": "Image.color.r", "keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1, "inTangent": 2}]}]})"},
    {"pulse.json", R"({"length": 0.25, "events": [{"time": 0.125, "operation": "Mark", "argument": 1}]})"},
};

// Parses a controller from text, with its clips taken from kClips instead of from disk. The path
// given here shows up in the tests' expectations: loader errors begin with "anim/test.json", and
// the animator's own messages call the controller "test".
std::shared_ptr<const platform::AnimatorController> Controller(const std::string& text) {
    return platform::ParseAnimatorController(text, "anim/test.json", [](const std::string& file) {
        auto found = kClips.find(file);
        // An unknown file is reported with the loader's own exception type. The controller parser
        // turns it into an error at the state's "clip" field that ends in this text, as the
        // missing.json case expects.
        if (found == kClips.end()) throw platform::AnimationDataError("no such clip");
        return platform::ParseAnimationClip(found->second, "anim/" + file);
    });
}

// The panel convention: hidden until "show", the show clip while it holds, the hide clip after.
const char* const kPanel = R"({
  "parameters": [{"name": "show", "type": "bool"}, {"name": "keep", "type": "bool", "default": true}],
  "states": [{"name": "Hidden"}, {"name": "Show", "clip": "show.json"}, {"name": "Hide", "clip": "hide.json"}],
  "transitions": [
    {"from": "Hidden", "to": "Show", "conditions": [{"parameter": "show", "value": true}]},
    {"from": "Show", "to": "Hide", "conditions": [{"parameter": "show", "value": false}]},
    {"from": "Hide", "to": "Show", "conditions": [{"parameter": "show", "value": true}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to happen before any clip with a "PanelProbe.alpha" curve is parsed, because
        // the clip parser rejects a property that isn't registered. The tests build their
        // controllers after SetUp, so the order holds.
        platform::RegisterAnimatedProperty<PanelProbe>("PanelProbe.alpha", &PanelProbe::alpha);
        // 1/8 is exact in binary, so adding up frames gives no rounding error: frame 2 is exactly
        // 0.25 s and frame 4 exactly 0.5 s. At a rate such as 10 the sums would only come near the
        // event times, and the frame counts and logged times below could no longer be relied on.
        platform::Time::SetTargetFrameRate(8);  // 0.125 s frames: clip times land exactly on frames
    }

    // An active object with a panel probe and an animator playing `controller`.
    platform::Animator* MakePanel(const std::string& controller, PanelProbe** probe = nullptr) {
        // The probe is added before the animator and logs with the tag "panel". A caller that
        // needs the probe passes a pointer to receive it; others leave it null and get only the
        // animator.
        platform::SceneObject* object = platform::CreateObject("Panel");
        PanelProbe* panel = object->AddComponent<PanelProbe>(&log, "panel");
        if (probe) *probe = panel;
        return object->AddComponent<platform::Animator>(Controller(controller));
    }

    Log log;  // before the engine: probes write to it during its teardown
    platform::Engine engine;
};

TEST_F(AnimatorTest, EventCallsItsOperationAtTheClipTimeOnEveryComponentThatHasIt) {
    platform::SceneObject* object = platform::CreateObject("Button");
    object->AddComponent<PanelProbe>(&log, "first");
    object->AddComponent<Bystander>();
    object->AddComponent<PanelProbe>(&log, "second");
    object->AddComponent<platform::Animator>(
        Controller(R"({"states": [{"name": "Ping", "clip": "ping.json"}]})"));

    engine.Step();  // t = 0.125: the time-0 event of the state's first frame
    EXPECT_THAT(log, ElementsAre("first.Mark 0", "second.Mark 0"));
    // Two more frames bring the clip to 0.375 s, the last frame before the Ping event at 0.5 s.
    engine.RunFrames(2);
    EXPECT_EQ(log.size(), 2u) << "nothing before 0.5 s";
    engine.Step();  // t = 0.5
    EXPECT_THAT(
        log, ElementsAre("first.Mark 0", "second.Mark 0", "first.Ping t=0.500000", "second.Ping t=0.500000"));
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.5f)
        << "the curve at 0.5 s of a straight line 1 -> 2";
    // Eight more frames take the time to 1.5 s, half a second past the clip's length of 1 s. A
    // clip that wrapped would have logged Mark and Ping again by then.
    engine.RunFrames(8);
    EXPECT_EQ(log.size(), 4u) << "a clip that does not loop passes its events once";
}

TEST_F(AnimatorTest, ImageColourCurvesDriveTheirOwnChannelsAndLeaveTheOthers) {
    platform::SceneObject* object = platform::CreateObject("Arrow");
    auto* image = object->AddComponent<platform::UiImage>();
    // Red starts at 0.2, a value that is not on its curve, so the later 0.5 shows that a curve
    // sets its channel outright and doesn't add to it. Green and blue get values of their own so
    // that a change to either would show.
    image->SetColor({0.2f, 0.6f, 0.4f, 1.0f});
    object->AddComponent<platform::Animator>(
        Controller(R"({"states": [{"name": "Fade", "clip": "fade-image.json"}]})"));
    // At 0.25 s alpha is 1 - 2 * 0.25 = 0.5 and red is 0 + 2 * 0.25 = 0.5.
    engine.RunFrames(2);  // 0.25 s: half way along both straight lines
    EXPECT_FLOAT_EQ(image->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(image->Color().r, 0.5f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.6f) << "a channel no curve names keeps its value";
    EXPECT_FLOAT_EQ(image->Color().b, 0.4f);
    // This runs on to 0.75 s, past the clip's end at 0.5 s. The exact comparisons that follow
    // require the last key's value itself, not one extrapolated or rounded.
    engine.RunFrames(4);
    EXPECT_EQ(image->Color().a, 0.0f) << "the clip ends on its last key";
    EXPECT_EQ(image->Color().r, 1.0f);
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndPassesItsEventsOnceACycle) {
    platform::SceneObject* object = platform::CreateObject("Indicator");
    object->AddComponent<PanelProbe>(&log, "p");
    object->AddComponent<platform::Animator>(
        Controller(R"({"states": [{"name": "Loop", "clip": "looping.json"}]})"));
    // The clip is 0.5 s long, so 0.625 s wraps to 0.125 s, where the line of slope 2 gives 0.25.
    // Only the first cycle's event at 0.25 s has passed; the next is due at 0.75 s.
    engine.RunFrames(5);  // 0.625 s: the second cycle at 0.125
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 0.25f);
    EXPECT_THAT(log, ElementsAre("p.Ping t=0.250000"));
    // Twelve frames in all make three full cycles, with one Ping each at 0.25, 0.75 and 1.25 s.
    engine.RunFrames(7);  // 1.5 s
    EXPECT_THAT(log, ElementsAre("p.Ping t=0.250000", "p.Ping t=0.750000", "p.Ping t=1.250000"));
}

TEST_F(AnimatorTest, AdvancesInScaledTime) {
    // The count is 0.5 / (0.125 * timeScale): 4 frames at scale 1, 8 at scale 0.5 and 2 at scale
    // 2. At scale 0 the event is never reached, which -1 stands for.
    struct Case {
        float timeScale;
        int framesToEvent;  // frames of 0.125 unscaled seconds until the clip's 0.5 s event
    };
    for (const Case c : {Case{1.0f, 4}, Case{0.5f, 8}, Case{2.0f, 2}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.timeScale);
        // Each case starts from a reset engine. The log is cleared after the reset, not before,
        // because probes can write to it while they are torn down. Frame rate and time scale are
        // then both set again, so no case depends on what the one before it used.
        engine.Reset();
        log.clear();
        platform::Time::SetTargetFrameRate(8);
        platform::Time::SetTimeScale(c.timeScale);
        platform::SceneObject* object = platform::CreateObject("Button");
        object->AddComponent<PanelProbe>(&log, "p");
        object->AddComponent<platform::Animator>(
            Controller(R"({"states": [{"name": "Ping", "clip": "ping.json"}]})"));
        // Only Ping lines are counted, since ping.json also logs a Mark at time 0 that would upset
        // a plain size check.
        auto pinged = [&] {
            return std::count_if(log.begin(), log.end(), [](auto& l) { return l.starts_with("p.Ping"); });
        };
        if (c.framesToEvent < 0) {
            // Forty frames are 5 unscaled seconds, ten times what the event needs at scale 1.
            engine.RunFrames(40);
            EXPECT_EQ(pinged(), 0) << "a paused game holds its animations";
            continue;
        }
        // Stopping one frame short and then taking a single step pins the event to its exact
        // frame: one that came early fails the first check, one that came late the second.
        engine.RunFrames(c.framesToEvent - 1);
        EXPECT_EQ(pinged(), 0);
        engine.Step();
        EXPECT_EQ(pinged(), 1);
    }
}

TEST_F(AnimatorTest, HideClipEndsAtAlphaZeroThenCallsOnHideAnimationDone) {
    PanelProbe* panel = nullptr;
    platform::Animator* animator = MakePanel(kPanel, &panel);
    animator->SetBool("show", true);
    // The first frame takes the transition and already plays 0.125 s of the new clip. Three frames
    // therefore reach 0.375 s, past the show clip's end at 0.25 s, and alpha stays at its last
    // key.
    engine.RunFrames(3);
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f) << "the show clip ends fully visible";

    animator->SetBool("show", false);
    // Alpha is now 1 - 2 * 0.375 = 0.25, and the event at 0.5 s is still one frame away, so the
    // log must be empty.
    engine.RunFrames(3);  // 0.375 s of the 0.5 s hide clip
    EXPECT_TRUE(animator->IsInState("Hide"));
    EXPECT_GT(panel->alpha, 0.0f);
    EXPECT_TRUE(log.empty());
    engine.Step();
    EXPECT_THAT(log, ElementsAre("panel.OnHideAnimationDone alpha=0.000000"))
        << "the curve reaches 0 before the end-of-clip event runs";
    EXPECT_FALSE(panel->Object().ActiveSelf());
    // Read after the event has deactivated the panel: going inactive must not put back an earlier
    // alpha.
    EXPECT_EQ(panel->alpha, 0.0f);
}

TEST_F(AnimatorTest, ReactivatedAnimatorIsBackInItsDefaultStateWithParametersReset) {
    PanelProbe* panel = nullptr;
    platform::Animator* animator = MakePanel(kPanel, &panel);
    animator->SetBool("show", true);
    // No transition uses "keep". It is here because its default is true: a reset that merely
    // cleared every bool to false would pass the check on "show" and fail the one on "keep".
    animator->SetBool("keep", false);
    engine.RunFrames(2);
    ASSERT_TRUE(animator->IsInState("Show"));

    // No frame runs between these calls and the checks, so the reset has to be complete once
    // SetActive(true) returns and can't wait for the next step.
    panel->Object().SetActive(false);
    panel->Object().SetActive(true);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_FALSE(animator->GetBool("show"));
    EXPECT_TRUE(animator->GetBool("keep")) << "back to its default, true";
    EXPECT_EQ(animator->CurrentStateTime(), 0.0f);
    // Had "show" survived the reset, the first of these frames would already have taken the
    // transition to Show.
    engine.RunFrames(4);
    EXPECT_TRUE(animator->IsInState("Hidden")) << "nothing asked it to show again";
}

TEST_F(AnimatorTest, ShowSetWhileThePanelActivatesIsKeptWhateverTheComponentOrder) {
    // The panel component sits before the animator, so its call-ins run first: at the first
    // activation (OnCreated of both included) and at every later one.
    platform::SceneObject* object = platform::CreateObject("Panel");
    // The object stays inactive while it is put together, so that the hook is in place before the
    // first activation. Otherwise the probe could become active with no hook set, and the first
    // round would test nothing.
    object->SetActive(false);
    PanelProbe* panel = object->AddComponent<PanelProbe>(&log, "panel");
    platform::Animator* animator = object->AddComponent<platform::Animator>(Controller(kPanel));
    // The bool is set from within the activation itself. If the animator's own activation then
    // reset its parameters, the request would be lost and the panel would stay in Hidden.
    panel->onBecameActive = [animator](PanelProbe&) { animator->SetBool("show", true); };
    for (const char* activation : {"first", "again"}) {
        SCOPED_TRACE(activation);
        object->SetActive(true);
        // A single frame is enough, as the transition to Show is taken in the first frame that
        // finds "show" set.
        engine.Step();
        EXPECT_TRUE(animator->IsInState("Show"));
        object->SetActive(false);
    }
}

TEST_F(AnimatorTest, TransitionsOnBoolsAndTriggersTriggersConsumed) {
    const char* const kButton = R"({
      "parameters": [{"name": "active", "type": "bool"}, {"name": "pulse", "type": "trigger"},
                     {"name": "FadeOff", "type": "trigger"}],
      "states": [{"name": "Idle"}, {"name": "Pulse", "clip": "pulse.json"}, {"name": "Active"}, {"name": "Off"}],
      "transitions": [
        {"from": "Any", "to": "Off", "conditions": [{"parameter": "FadeOff"}]},
        {"from": "Idle", "to": "Pulse", "conditions": [{"parameter": "pulse"}]},
        {"from": "Pulse", "to": "Idle", "exitTime": 1},
        {"from": "Idle", "to": "Active", "conditions": [{"parameter": "active", "value": true}]},
        {"from": "Active", "to": "Idle", "conditions": [{"parameter": "active", "value": false}]}]})";
    platform::Animator* animator = MakePanel(kButton);
    // Runs the given number of frames and returns the state the animator is in after the last one,
    // so each check below reads as frames and resulting state.
    auto step = [&](int frames) {
        engine.RunFrames(frames);
        return animator->CurrentStateName();
    };

    animator->SetTrigger("pulse");
    EXPECT_EQ(step(1), "Pulse");
    EXPECT_EQ(step(1), "Pulse") << "the 0.25 s clip plays to its end";
    EXPECT_EQ(step(1), "Idle") << "exit time 1: it leaves in the frame after the clip ended";
    EXPECT_EQ(step(3), "Idle") << "the trigger was consumed by the transition it let through";
    // There is exactly one Mark, although Pulse was current for two frames. The event sits at
    // 0.125 s, which the clip passes in the very frame that enters the state.
    EXPECT_THAT(log, ElementsAre("panel.Mark 1"));

    // Both transitions out of Idle are now allowed, and the one on "pulse" is listed first. The
    // later checks also show that Idle lasts a full frame before Active follows, even though
    // "active" has been true all along: one frame takes one transition here.
    animator->SetTrigger("pulse");
    animator->SetBool("active", true);
    EXPECT_EQ(step(1), "Pulse") << "the first transition in the controller's order wins";
    EXPECT_EQ(step(2), "Idle");
    EXPECT_EQ(step(1), "Active") << "the bool still holds once back in Idle";
    // The trigger is set where nothing can use it. It survives two frames in Active and one in
    // Idle, then lets the transition to Pulse through.
    animator->SetTrigger("pulse");
    EXPECT_EQ(step(2), "Active") << "no transition out of Active takes the trigger";
    animator->SetBool("active", false);
    EXPECT_EQ(step(1), "Idle");
    EXPECT_EQ(step(1), "Pulse") << "a trigger stays set until a transition consumes it";

    // The animator is in Pulse, 0.125 s into a 0.25 s clip, so the transition from "Any" doesn't
    // wait for the clip to end.
    animator->SetTrigger("FadeOff");
    EXPECT_EQ(step(1), "Off") << "from any state";
    EXPECT_EQ(step(3), "Off") << "an any-state transition never re-enters the state it leads to";
}

TEST_F(AnimatorTest, WhatTheObjectLacksIsOneMessageAtBindAndNoFrameFails) {
    // The capture must exist before the animator is added, because the messages are written while
    // the animator binds its clips, before any frame.
    platform::ConsoleCapture console;
    platform::SceneObject* object = platform::CreateObject("Hint");
    object->AddComponent<Bystander>();  // no PanelProbe: neither the alpha nor the operation
    platform::Animator* animator = object->AddComponent<platform::Animator>(Controller(kPanel));
    // kPanel gives three mismatches: the alpha curve in the show clip, and both the alpha curve
    // and the event in the hide clip. They are listed in clip order, which is why the event is at
    // index 2.
    ASSERT_EQ(animator->BindErrors().size(), 3u);
    EXPECT_EQ(
        animator->BindErrors()[0],
        "Animator on 'Hint': clip \"show\" animates \"PanelProbe.alpha\", but the object has no PanelProbe; "
        "that curve is left out");
    EXPECT_EQ(
        animator->BindErrors()[2],
        "Animator on 'Hint': clip \"hide\" calls \"OnHideAnimationDone\" at 0.5 s, but no component of the "
        "object has that operation; the event is left out");
    EXPECT_EQ(console.Count(platform::LogKind::Error), 3u);

    animator->SetBool("show", true);
    engine.RunFrames(3);
    animator->SetBool("show", false);
    // Eight frames are 1 s, twice the hide clip's length. The animator is still in Hide because no
    // component has the operation that would deactivate the object.
    engine.RunFrames(8);
    EXPECT_TRUE(animator->IsInState("Hide"));
    EXPECT_EQ(console.Count(platform::LogKind::Error), 3u) << "frames play what is bound, silently";

    // The name is misspelt on purpose. The call comes after the last count of errors, so its own
    // message can't disturb that check.
    animator->SetBool("shwo", true);
    EXPECT_TRUE(console.Contains(
        "Animator on 'Hint': SetBool \"shwo\": controller \"test\" has no parameter of that name"));
}

TEST_F(AnimatorTest, AnEventThatThrowsIsLoggedAndTheOthersStillRun) {
    platform::ConsoleCapture console;
    platform::SceneObject* object = platform::CreateObject("Button");
    object->AddComponent<PanelProbe>(&log, "p");
    object->AddComponent<platform::Animator>(
        Controller(R"({"states": [{"name": "S", "clip": "failing.json"}]})"));
    // Two frames reach 0.25 s, where failing.json has both events, with Fail written first. The
    // exception must not leave RunFrames, and Ping must still be called in the same frame.
    engine.RunFrames(2);
    // The message is checked in two pieces, which leaves open the text between them that says what
    // the event failed on.
    EXPECT_TRUE(console.Contains("Animator on 'Button': event \"Fail\" of clip \"failing\" failed on "));
    EXPECT_TRUE(console.Contains(": broken"));
    EXPECT_THAT(log, ElementsAre("p.Ping t=0.250000"));
}

// ---- Reading the files -----------------------------------------------------------------------

TEST(AnimationLoaderTest, BadClipsSayWhichFileFieldAndWhatWasExpected) {
    // The message need only be part of the error text. This lets a case stop early, as the one
    // with the list of registered properties does, so names that come later in that list don't
    // affect it.
    struct Case {
        const char* text;
        const char* message;
    };
    // Some cases sit at a precise limit. 1e400 is too large even for a double and fails as JSON,
    // while 1e300 is a valid double and fails only the 32-bit float range, about 3.4e38. The
    // cut-off text is 13 characters long, so its error is at column 14, just past the end.
    const Case cases[] = {
        {R"({"curves": []})", "anim/c.json: /length: missing field; expected the clip's length in seconds"},
        {R"({"length": -1})",
         "anim/c.json: /length: expected a length of 0 seconds or more, found the number -1"},
        {R"({"length": 1, "curves": [{"property": "CanvasGroup.alfa", "keys": [{"time": 0, "value": 1}]}]})",
         "anim/c.json: /curves/0/property: expected a registered animated property (one of "
         "\"CanvasGroup.alpha\", \"Image.color.a\", \"Image.color.b\", "},
        {R"({"length": 1, "curves": [{"property": "Transform.localScale.x", "keys": []}]})",
         "anim/c.json: /curves/0/keys: expected at least one key"},
        {R"({"length": 1, "curves": [{"property": "Transform.localScale.x", "keys": [{"time": 2, "value": 1}]}]})",
         "anim/c.json: /curves/0/keys/0/time: expected a time from 0 to the clip's length (1 s), found the "
         "number 2"},
        {R"({"length": 1, "curves": [{"property": "Transform.localScale.x",
             "keys": [{"time": 0.5, "value": 1}, {"time": 0.5, "value": 2}]}]})",
         "anim/c.json: /curves/0/keys/1/time: expected a time after the previous key's, found the number "
         "0.5"},
        {R"({"length": 1, "events": [{"time": 0.5}]})",
         "anim/c.json: /events/0/operation: missing field; expected the name of an operation"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": "hide", "argument": [true]}]})",
         "anim/c.json: /events/0/argument: expected a number, true or false, or a text, found an array of 1"},
        {R"({"length": 1, "lenght": 2})",
         "anim/c.json: /lenght: unknown field; expected one of length, loop, curves, events"},
        {R"({"length": 1,)", "anim/c.json: malformed JSON at line 1, column 14"},
        {R"({"length": 1e400})", "anim/c.json: malformed JSON: the number '1e400' is too large"},
        {R"({"length": 1, "loop": true, "length": 2})",
         "anim/c.json: /length: key written twice in one object; expected each field once"},
        {R"({"length": 1, "curves": [{"property": "Transform.localScale.x", "keys": [{"time": 0, "value": 1e300}]}]})",
         "anim/c.json: /curves/0/keys/0/value: expected a number within the range of a 32-bit float, found "
         "the "
         "number 1e+300"},
        {R"({"length": 1, "events": [{"time": 0, "operation": "hide", "argument": -1e300}]})",
         "anim/c.json: /events/0/argument: expected a number within the range of a 32-bit float"},
    };
    for (const Case& c : cases) {
        try {
            platform::ParseAnimationClip(c.text, "anim/c.json");
            // Reached only when the parser didn't throw. ADD_FAILURE records the failure without
            // ending the test, so the remaining cases still run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const platform::AnimationDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(AnimationLoaderTest, HugeFilesAndLongTextsAreCut) {
    try {
        // /dev/zero never ends, and its reported size doesn't show that. The limit must therefore
        // apply to the bytes actually read; a check of the file size alone would let the read run
        // on.
        platform::LoadAnimationClip("/dev/zero");
        ADD_FAILURE() << "read a clip from /dev/zero";
    } catch (const platform::AnimationDataError& error) {
        EXPECT_STREQ(error.what(),
                     "/dev/zero: is larger than 1024 KiB; expected the animation clip, a JSON file "
                     "of a few kilobytes");
    }
    // The name is far longer than any message should be. The error has to quote its first 80
    // characters and give the full length instead of repeating it.
    const std::string longName(100000, 'p');
    try {
        platform::ParseAnimationClip(R"({"length": 1, "curves": [{"property": ")" + longName +
                                         R"(", "keys": [{"time": 0, "value": 1}]}]})",
                                     "anim/c.json");
        ADD_FAILURE() << "a property of 100000 characters was accepted";
    } catch (const platform::AnimationDataError& error) {
        const std::string message = error.what();
        EXPECT_THAT(message,
                    HasSubstr("found the string \"" + std::string(80, 'p') + "... (100000 characters)\""));
        // Bounds the whole message, including the list of registered properties that follows the
        // expected part, and not just the quoted name.
        EXPECT_LT(message.size(), 1000u);
    }
}

TEST(AnimationLoaderTest, BadControllersSayWhichFileFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A condition's "value" depends on the parameter's type: a bool must have one, a trigger must
    // not. 1e39 is just past the float range, which shows that the limit is that of a float and
    // not of a double.
    const Case cases[] = {
        {R"({"states": []})", "anim/test.json: /states: expected at least one state"},
        {R"({"states": [{"name": "A", "clip": "missing.json"}]})",
         "anim/test.json: /states/0/clip: clip \"missing.json\" could not be loaded: no such clip"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "anim/test.json: /states/1/name: expected a name no other state has (and not \"Any\")"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "anim/test.json: /defaultState: expected the name of a state of this controller, found the string "
         "\"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
         "anim/test.json: /transitions/0/to: expected the name of a state of this controller, found the "
         "string \"C\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "anim/test.json: /transitions/0: a transition needs conditions, an \"exitTime\", or both"},
        {R"({"parameters": [{"name": "show", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "show"}]}]})",
         "anim/test.json: /transitions/0/conditions/0/value: missing field; expected true or false"},
        {R"({"parameters": [{"name": "pulse", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "pulse", "value": true}]}]})",
         "anim/test.json: /transitions/0/conditions/0/value: a trigger condition takes no value"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
         "anim/test.json: /transitions/0/conditions/0/parameter: expected the name of a parameter of this "
         "controller"},
        {R"({"states": [{"name": "A"}], "states": [{"name": "B"}]})",
         "anim/test.json: /states: key written twice in one object; expected each field once"},
        {R"({"states": [{"name": "A", "speed": 1e39}]})",
         "anim/test.json: /states/0/speed: expected a number within the range of a 32-bit float"},
        {R"({"parameters": [{"name": "show", "type": "float"}], "states": [{"name": "A"}]})",
         "anim/test.json: /parameters/0/type: expected \"bool\" or \"trigger\", found the string \"float\""},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped, since only the exception matters. The helper passes
            // "anim/test.json" as the path, hence the start of each expected message.
            Controller(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const platform::AnimationDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(AnimationLoaderTest, EveryShippedControllerLoadsWithItsClips) {
    // Counts the controllers found, so that a folder without any fails the test instead of passing
    // with nothing checked.
    int loaded = 0;
    // The iterator doesn't enter subfolders, and it throws if the folder doesn't exist, which
    // fails the test as well.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(COFFEE_ASSETS_DIR) / "anim")) {
        const std::string name = entry.path().filename().string();
        // The full ending is compared because the clips are .json files too, and they are loaded
        // through the controllers that name them.
        if (!name.ends_with(".controller.json")) continue;
        SCOPED_TRACE(name);
        // Declared outside the macro so that the result can be used afterwards. If loading throws,
        // the failure is recorded and the pointer stays null, so the states are not looked at and
        // the loop goes on to the next file.
        std::shared_ptr<const platform::AnimatorController> controller;
        EXPECT_NO_THROW(controller = platform::LoadAnimatorController(entry.path()));
        if (controller) {
            EXPECT_FALSE(controller->states.empty());
        }
        ++loaded;
    }
    EXPECT_GT(loaded, 0) << "assets/anim holds the game's controllers";
}

}  // namespace
}  // namespace platform_test
