// The order of the call-ins: at a scene load, for a component made during a frame, for an
// object deactivated before it started, on deactivation and destruction, and for templates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each probe writes its label and the call-in's name to the log, such as "a.OnFrame", so one list
// shows the order across several components. Calls made outside a scene builder act at once, which
// is why many tests empty the log after their setup.
class LifecycleTest : public ::testing::Test {
protected:
    // Taken and cleared, so each expectation reads only what happened since the last one.
    CallLog Take() { return std::exchange(log, {}); }

    CallLog log;  // before the engine: the probes write to it during the engine's teardown
    platform::Engine engine;
};

TEST_F(LifecycleTest, SceneLoadCreatesEverythingThenStartsInTheFirstFrame) {
    // The builder runs inside Load. Call-ins are held back until it returns, so it can set
    // references between objects before any OnCreated reads them.
    platform::Scenes::Register("Main", [this] {
        platform::CreateObject("A")->AddComponent<Probe>(&log, "a");
        platform::CreateObject("B")->AddComponent<Probe>(&log, "b");
        EXPECT_THAT(log, IsEmpty()) << "no call-in may run while the builder wires the scene";
    });
    platform::Scenes::Load("Main");
    // Each component is created and activated before the next one's turn; the list is not all
    // creations followed by all activations. OnBeforeFirstFrame is left for the first Step.
    EXPECT_THAT(Take(), ElementsAre("a.OnCreated", "a.OnBecameActive", "b.OnCreated", "b.OnBecameActive"));

    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a.OnBeforeFirstFrame", "b.OnBeforeFirstFrame", "a.OnFrame", "b.OnFrame",
                                    "a.OnAfterFrame", "b.OnAfterFrame"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a.OnFrame", "b.OnFrame", "a.OnAfterFrame", "b.OnAfterFrame"));
}

TEST_F(LifecycleTest, ComponentMadeDuringAFrameStartsAtTheNextFrameStart) {
    Probe* a = platform::CreateObject("A")->AddComponent<Probe>(&log, "a");
    platform::CreateObject("B")->AddComponent<Probe>(&log, "b");
    engine.Step();
    Take();

    // The hook clears itself, otherwise every later frame would make another C and the second
    // expectation would not hold.
    a->onFrame = [this](Probe& self) {
        platform::CreateObject("C")->AddComponent<Probe>(&log, "c");
        self.onFrame = nullptr;
    };
    engine.Step();
    // C is created and activated in the middle of A's OnFrame, but joins neither the OnFrame nor
    // the OnAfterFrame pass of the frame that made it.
    EXPECT_THAT(Take(), ElementsAre("a.OnFrame", "c.OnCreated", "c.OnBecameActive", "b.OnFrame",
                                    "a.OnAfterFrame", "b.OnAfterFrame"));
    engine.Step();
    // The pending start runs before any OnFrame, even that of the older A, so C is ready when the
    // others tick.
    EXPECT_THAT(Take(), ElementsAre("c.OnBeforeFirstFrame", "a.OnFrame", "b.OnFrame", "c.OnFrame",
                                    "a.OnAfterFrame", "b.OnAfterFrame", "c.OnAfterFrame"));
}

TEST_F(LifecycleTest, ObjectDeactivatedByAnotherOnCreatedStartsOnlyWhenActivated) {
    platform::SceneObject* plant = nullptr;
    platform::Scenes::Register("Main", [&] {
        Probe* placement = platform::CreateObject("Placement")->AddComponent<Probe>(&log, "placement");
        plant = platform::CreateObject("Plant");
        plant->AddComponent<Probe>(&log, "plant");
        placement->other = plant;
        // Placement was made first, so its OnCreated runs before the plant's turn comes.
        // Deactivating the plant there means that the plant gets no call-in at all during the
        // load. The reference set on the line above is already in place, because call-ins wait for
        // the builder.
        placement->onCreated = [](Probe& self) { self.other->SetActive(false); };
    });
    platform::Scenes::Load("Main");
    engine.RunFrames(3);
    // A result of 0 from rfind with start position 0 means that the line begins with "placement.",
    // so a line from the plant fails.
    for (const std::string& line : Take()) {
        EXPECT_EQ(line.rfind("placement.", 0), 0u) << "the inactive plant got " << line;
    }

    // Activation delivers the creation that was skipped at once, within this call. The start still
    // waits for the next Step, and there it comes before Placement's OnFrame.
    plant->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("plant.OnCreated", "plant.OnBecameActive"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("plant.OnBeforeFirstFrame", "placement.OnFrame", "plant.OnFrame",
                                    "placement.OnAfterFrame", "plant.OnAfterFrame"));
}

TEST_F(LifecycleTest, DeactivationAndReactivationRepeatOnlyTheActivityCallIns) {
    platform::SceneObject* root = platform::CreateObject("Root");
    platform::CreateObject("Child", &root->GetTransform())->AddComponent<Probe>(&log, "child");
    engine.Step();
    Take();

    // Only the root's own flag changes, yet the child's component is told, because activity
    // depends on the whole chain of parents.
    root->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("child.OnBecameInactive"));
    engine.Step();
    EXPECT_THAT(Take(), IsEmpty());
    root->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.OnBecameActive"));
    engine.Step();
    // Neither OnCreated nor OnBeforeFirstFrame comes back: both run once in a component's life,
    // however often it is switched off and on.
    EXPECT_THAT(Take(), ElementsAre("child.OnFrame", "child.OnAfterFrame"));
}

TEST_F(LifecycleTest, DisabledComponentKeepsItsObjectButStopsTicking) {
    Probe* probe = platform::CreateObject("A")->AddComponent<Probe>(&log, "a");
    engine.Step();
    Take();
    probe->SetEnabled(false);
    engine.Step();
    // The one line comes from SetEnabled itself; the Step after it adds nothing.
    EXPECT_THAT(Take(), ElementsAre("a.OnBecameInactive"));
    probe->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("a.OnBecameActive"));
}

TEST_F(LifecycleTest, ComponentEnabledOnlyLaterStartsThen) {
    platform::SceneObject* object = nullptr;
    platform::Scenes::Register("Main", [&] {
        object = platform::CreateObject("A");
        // Disabled while the builder still runs, so the flag is already off when the held-back
        // call-ins are delivered.
        object->AddComponent<Probe>(&log, "a")->SetEnabled(false);
    });
    platform::Scenes::Load("Main");
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a.OnCreated")) << "created even while disabled, nothing else";
    object->GetComponent<Probe>()->SetEnabled(true);
    engine.Step();
    // OnBecameActive comes from SetEnabled and the other three from the Step. The start was kept
    // back through the first Step, when the component was disabled.
    EXPECT_THAT(Take(),
                ElementsAre("a.OnBecameActive", "a.OnBeforeFirstFrame", "a.OnFrame", "a.OnAfterFrame"));
}

TEST_F(LifecycleTest, DestroyingAnActiveComponentRunsBecameInactiveThenDestroyed) {
    Probe* a = platform::CreateObject("A")->AddComponent<Probe>(&log, "a");
    platform::CreateObject("B")->AddComponent<Probe>(&log, "b");
    engine.Step();
    Take();

    // Destroys the whole object from within its own OnFrame. It stays valid for the rest of the
    // frame, so A still gets its OnAfterFrame.
    a->onFrame = [](Probe& self) { platform::Destroy(&self.Object()); };
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a.OnFrame", "b.OnFrame", "a.OnAfterFrame", "b.OnAfterFrame",
                                    "a.OnBecameInactive", "a.OnDestroyed"))
        << "a deferred destroy leaves the object in the frame until its end";
}

TEST_F(LifecycleTest, DestroyingAnInactiveOrNeverStartedObjectSkipsWhatDidNotHappen) {
    // Three objects stop at different points of their life: this one was created and then
    // deactivated, "fresh" is active but has seen no frame, and "never" was inactive before it got
    // its component, so its OnCreated has not run.
    platform::SceneObject* inactive = platform::CreateObject("Inactive");
    inactive->AddComponent<Probe>(&log, "inactive");
    inactive->SetActive(false);
    Probe* fresh = platform::CreateObject("Fresh")->AddComponent<Probe>(&log, "fresh");
    platform::SceneObject* never = platform::CreateObject("Never");
    never->SetActive(false);
    never->AddComponent<Probe>(&log, "never");
    Take();

    platform::DestroyImmediate(inactive);
    // OnBecameInactive was already delivered by SetActive(false) and must not come twice.
    EXPECT_THAT(Take(), ElementsAre("inactive.OnDestroyed"));
    platform::DestroyImmediate(fresh);
    // The object was active, so it gets the closing pair although it never started.
    EXPECT_THAT(Take(), ElementsAre("fresh.OnBecameInactive", "fresh.OnDestroyed"));
    platform::DestroyImmediate(never);
    EXPECT_THAT(Take(), IsEmpty()) << "a component that was never created is never destroyed either";
    // "fresh" was still waiting for its first frame when it was destroyed; a leftover entry for it
    // would show up in this Step.
    engine.Step();
    EXPECT_THAT(Take(), IsEmpty()) << "no start is left over for destroyed components";
}

TEST_F(LifecycleTest, TemplatesNeverGetCallInsAndTheirClonesStartDuringInstantiate) {
    platform::SceneObject* leaf = platform::CreateTemplate("Leaf");
    leaf->AddComponent<Probe>(&log, "leaf");
    // Being placed under a template is enough to make this ordinary object part of it, so its
    // component stays silent too.
    platform::CreateObject("Stem", &leaf->GetTransform())->AddComponent<Probe>(&log, "stem");
    engine.RunFrames(2);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(leaf->IsTemplate());
    EXPECT_FALSE(leaf->GetTransform().GetChild(0)->Object().ActiveInHierarchy());

    platform::SceneObject* clone = platform::Instantiate(*leaf);
    // The call-ins have run by the time Instantiate returns, parent before child. Values set on
    // the clone afterwards come too late for its OnCreated.
    EXPECT_THAT(Take(), ElementsAre("leaf.OnCreated", "leaf.OnBecameActive", "stem.OnCreated",
                                    "stem.OnBecameActive"));
    EXPECT_FALSE(clone->IsTemplate());
    EXPECT_EQ(clone->Name(), "Leaf") << "a clone keeps its template's name";
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("leaf.OnBeforeFirstFrame", "stem.OnBeforeFirstFrame", "leaf.OnFrame",
                                    "stem.OnFrame", "leaf.OnAfterFrame", "stem.OnAfterFrame"));
}

TEST_F(LifecycleTest, CloneMadeInactiveWaitsForItsActivation) {
    platform::SceneObject* flower = platform::CreateTemplate("Flower");
    // The clone takes over this flag, so it starts out inactive although it is no template.
    flower->SetActive(false);
    flower->AddComponent<Probe>(&log, "flower");
    platform::SceneObject* clone = platform::Instantiate(*flower);
    engine.Step();
    EXPECT_THAT(Take(), IsEmpty());
    clone->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("flower.OnCreated", "flower.OnBecameActive"));
}

TEST_F(LifecycleTest, ReparentingIntoAnInactiveBranchDeactivates) {
    platform::SceneObject* hidden = platform::CreateObject("Hidden");
    hidden->SetActive(false);
    platform::SceneObject* leaf = platform::CreateObject("Leaf");
    leaf->AddComponent<Probe>(&log, "leaf");
    Take();
    // The move itself triggers the call-in, without waiting for a frame. The leaf's own flag stays
    // set; only its state in the hierarchy changes.
    leaf->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("leaf.OnBecameInactive"));
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
}

TEST_F(LifecycleTest, EngineTeardownDestroysEverythingWithCallIns) {
    {
        platform::Engine::Current()->Reset();
        platform::CreateObject("A")->AddComponent<Probe>(&log, "a");
        Take();
        // Reset destroys the live objects before it returns, with the same closing call-ins as a
        // single destroy, and the engine stays usable.
        platform::Engine::Current()->Reset();
    }
    EXPECT_THAT(Take(), ElementsAre("a.OnBecameInactive", "a.OnDestroyed"));
    EXPECT_TRUE(platform::AllObjects(true).empty());
}

}  // namespace
}  // namespace platform_test
