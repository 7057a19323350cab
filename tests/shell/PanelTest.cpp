// The show and hide protocol of the panels, on real animators and canvas groups: activation
// shows, "show" false plays the hide clip, whose end event puts the panel away at alpha 0.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PanelClips.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "shell/Shell.h"

namespace {

using season_test::MakePanel;

// Must match the default clip length of MakePanel, since Kind makes its panels without naming one
// and RunClip counts its frames from this value alone.
constexpr float clipSeconds = 0.25f;  // 15 frames at 60 frames a second

struct PanelKind {
    const char* name;
    // Hides the panel's type behind a plain component pointer, so one test body can serve
    // controllers that share no other type here.
    std::function<platform::Component*(const char*)> make;
};

// T is fixed by the template, so the lambda captures nothing and converts to the std::function.
// The name is kept as a bare pointer and must outlive the tests, as a string literal does.
template <class T>
PanelKind Kind(const char* name) {
    return {name,
            [](const char* object) -> platform::Component* { return MakePanel<T>(object, nullptr, false); }};
}

class PanelProtocolTest : public ::testing::TestWithParam<PanelKind> {
protected:
    // Built with the fixture, so it exists before HiddenPanel makes an object and each test starts
    // with a new one.
    platform::Engine engine;

    // A panel made inactive, as the scene keeps a panel until someone opens it.
    platform::SceneObject& HiddenPanel() { return GetParam().make("Panel")->Object(); }

    // Dereferences the component without a check: the panel must carry a canvas group, which
    // MakePanel adds.
    static float Alpha(platform::SceneObject& panel) {
        return panel.GetComponent<platform::CanvasGroup>()->Alpha();
    }
    static bool Show(platform::SceneObject& panel) {
        return panel.GetComponent<platform::Animator>()->GetBool("show");
    }
    // Frames a clip takes, with one to spare for the frame the transition is taken.
    void RunClip() { engine.RunFrames(static_cast<int>(clipSeconds * 60.0f) + 2); }
};

TEST_P(PanelProtocolTest, ActivationShowsAndTheShowClipRaisesTheAlpha) {
    platform::SceneObject& panel = HiddenPanel();
    panel.SetActive(true);
    EXPECT_TRUE(Show(panel));
    // No frame has run yet, so the flag is set by the activation itself while the alpha is still
    // the 0 that MakePanel gave it.
    EXPECT_EQ(Alpha(panel), 0.0f) << "nothing shows before the show clip raises the alpha";
    RunClip();
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_P(PanelProtocolTest, HidingPlaysTheHideClipAndItsEndPutsThePanelAway) {
    platform::SceneObject& panel = HiddenPanel();
    panel.SetActive(true);
    RunClip();
    panel::Hide(panel);
    // Three frames are enough to enter the hide clip and lower the alpha, but far fewer than its
    // 15, so the end event has not fired.
    engine.RunFrames(3);
    EXPECT_TRUE(panel.ActiveSelf()) << "the panel stays while its hide clip plays";
    EXPECT_LT(Alpha(panel), 1.0f);
    // With the three frames above, 20 have now run since Hide, which is past the end of the
    // 15-frame clip.
    RunClip();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(Alpha(panel), 0.0f);
}

TEST_P(PanelProtocolTest, TheNextActivationStartsAgainFromAlphaZero) {
    platform::SceneObject& panel = HiddenPanel();
    panel.SetActive(true);
    RunClip();
    panel::Hide(panel);
    RunClip();
    // An assertion that stops the test, because activating a panel that is still active does
    // nothing and the checks below would then mislead.
    ASSERT_FALSE(panel.ActiveSelf());
    panel.SetActive(true);
    EXPECT_TRUE(Show(panel));
    // The hide clip left the alpha at 0, so the second activation starts as the first did.
    EXPECT_EQ(Alpha(panel), 0.0f);
    RunClip();
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
}

TEST_P(PanelProtocolTest, ActivatingAPanelThatIsStillHidingHasNoEffect) {
    platform::SceneObject& panel = HiddenPanel();
    panel.SetActive(true);
    RunClip();
    panel::Hide(panel);
    engine.RunFrames(3);
    panel.SetActive(true);  // still active: its activation step does not run
    // Only a real activation raises the flag. If it rose here, the controller's transition from
    // Hide back to Show would be taken and the end event would never put the panel away.
    EXPECT_FALSE(Show(panel));
    RunClip();
    EXPECT_FALSE(panel.ActiveSelf());
}

// Five panels run through four tests each, 20 in all. The names become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, PanelProtocolTest,
                         ::testing::Values(Kind<AppearDisappearController>("AppearDisappear"),
                                           Kind<ImpressumController>("Impressum"),
                                           Kind<TeaserController>("Teaser"),
                                           Kind<TutorialStartController>("TutorialStart"),
                                           Kind<TimelineCanvasController>("TimelineCanvas")),
                         [](const auto& info) { return std::string(info.param.name); });

class PanelTest : public ::testing::Test {
protected:
    platform::Engine engine;
};

TEST_F(PanelTest, WasShownRecordsTheFirstActivationEvenIfHiddenAtOnce) {
    auto* teaser = MakePanel<TeaserController>("Teaser");
    auto* start = MakePanel<TutorialStartController>("TutorialStart");
    auto* tutorial = platform::CreateObject("Tutorial")->AddComponent<TutorialController>();
    EXPECT_TRUE(teaser->wasShown);  // made active: activated
    // The casts give the list one element type; three different pointer types would not compile in
    // a braced range.
    for (platform::Component* c :
         {static_cast<platform::Component*>(teaser), static_cast<platform::Component*>(start),
          static_cast<platform::Component*>(tutorial)}) {
        c->Object().SetActive(false);
    }
    // Being made active has already set the flags, so they are cleared while the objects are
    // inactive; otherwise the checks at the end would pass on the old values.
    teaser->wasShown = start->wasShown = tutorial->wasShown = false;
    for (platform::Component* c :
         {static_cast<platform::Component*>(teaser), static_cast<platform::Component*>(start),
          static_cast<platform::Component*>(tutorial)}) {
        c->Object().SetActive(true);
        // No frame runs between the two calls, so the flag has to be set during the activation and
        // not in a later update.
        c->Object().SetActive(false);
    }
    engine.RunFrames(3);
    EXPECT_TRUE(teaser->wasShown);
    EXPECT_TRUE(start->wasShown);
    EXPECT_TRUE(tutorial->wasShown);
}

TEST_F(PanelTest, ATutorialPanelPlaysNoClipFromCode) {
    platform::ConsoleCapture console;
    // No animator and no canvas group at all: the tutorial controller needs neither.
    platform::SceneObject* object = platform::CreateObject("Tutorial");
    auto* tutorial = object->AddComponent<TutorialController>();
    object->SetActive(false);
    object->SetActive(true);
    tutorial->CallOperation("OnHideAnimationDone");
    engine.RunFrames(2);
    EXPECT_TRUE(tutorial->wasShown);
    EXPECT_TRUE(object->ActiveSelf()) << "its OnHideAnimationDone does nothing";
    EXPECT_EQ(console.Count(platform::LogKind::Error), 0u);
}

TEST_F(PanelTest, TheImprintClosesThroughItsHideOperation) {
    auto* imprint = MakePanel<ImpressumController>("Impressum");
    // 20 frames outlast the 15-frame show clip, so the panel is fully shown before it is told to
    // hide.
    engine.RunFrames(20);
    imprint->CallOperation("hide");
    // Read before another frame runs: the operation lowers the flag itself, and the animator acts
    // on it afterwards.
    EXPECT_FALSE(imprint->Object().GetComponent<platform::Animator>()->GetBool("show"));
    engine.RunFrames(20);
    EXPECT_FALSE(imprint->Object().ActiveSelf());
}

TEST_F(PanelTest, APanelWithoutAnAnimatorSaysWhichObjectLacksIt) {
    platform::ConsoleCapture console;
    platform::SceneObject* object = platform::CreateObject("Broken teaser");
    object->AddComponent<platform::CanvasGroup>();
    // The object is already active, so the controller activates as it is added, and the error is
    // there without running a frame.
    object->AddComponent<TeaserController>();
    const auto errors = console.Texts(platform::LogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Broken teaser' has no animator"), std::string::npos) << errors[0];
}

}  // namespace
