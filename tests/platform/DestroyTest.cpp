// Destroying: deferred to the end of the frame or at once, handles that read as none after,
// and the misuse that cannot be deferred.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

namespace platform_test {
namespace {

using ::testing::HasSubstr;

class DestroyTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: probes hold its address and log
    // their own destruction.
    CallLog log;
    platform::Engine engine;
};

TEST_F(DestroyTest, DeferredDestroyStaysAChildUntilTheEndOfTheFrame) {
    platform::SceneObject* trunk = platform::CreateObject("Trunk");
    platform::SceneObject* leaf = platform::CreateObject("Leaf", &trunk->GetTransform());
    Probe* watcher = platform::CreateObject("Watcher")->AddComponent<Probe>(&log, "watcher");
    std::vector<size_t> childCounts;
    // Counts the children right after Destroy, within the same call: the leaf must still be there,
    // so the count is 1 and drops to 0 only when the frame ends.
    watcher->onFrame = [&](Probe&) {
        platform::Destroy(leaf);
        childCounts.push_back(trunk->GetTransform().ChildCount());
    };
    // The raw leaf pointer dangles after the step; the Ref can still be asked.
    platform::Ref<platform::SceneObject> leafRef = leaf;
    engine.Step();  // the watcher's first frame
    EXPECT_EQ(childCounts, (std::vector<size_t>{1u}));
    EXPECT_EQ(trunk->GetTransform().ChildCount(), 0u);
    EXPECT_FALSE(leafRef);
}

TEST_F(DestroyTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    // Made and destroyed between frames (as a plant reset outside the frame loop does with
    // the old plant's new leaves): no OnBeforeFirstFrame, no OnFrame, only the way out.
    platform::SceneObject* branch = platform::CreateObject("Branch");
    platform::CreateObject("Leaf", &branch->GetTransform())->AddComponent<Probe>(&log, "leaf");
    // The twig is the control: its calls prove that the frame ran its start-ups while the leaf was
    // skipped.
    platform::CreateObject("Twig")->AddComponent<Probe>(&log, "twig");
    platform::Destroy(branch);
    // Drops whatever was logged while the objects were being made, so the comparison covers this
    // one frame only.
    log.clear();
    engine.Step();
    // The leaf's two calls come after the twig's OnAfterFrame, because the pending destroy is
    // carried out at the end of the frame.
    EXPECT_EQ(log, (CallLog{"twig.OnBeforeFirstFrame", "twig.OnFrame", "twig.OnAfterFrame",
                            "leaf.OnBecameInactive", "leaf.OnDestroyed"}));
}

TEST_F(DestroyTest, HandlesReadNoneOnceTheTargetIsDestroyed) {
    platform::SceneObject* object = platform::CreateObject("Object");
    Probe* probe = object->AddComponent<Probe>(&log, "probe");
    platform::Ref<platform::SceneObject> objectRef = object;
    platform::Ref<Probe> probeRef = probe;
    platform::Ref<platform::Transform> transformRef = &object->GetTransform();

    // Destroying a component leaves its object alive. The count of 0 also shows that the transform
    // is not counted as a component.
    platform::DestroyImmediate(probe);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(object->ComponentCount(), 0u);

    platform::DestroyImmediate(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(transformRef);
    // A new object reusing the freed slot must not revive the old handles.
    platform::SceneObject* newcomer = platform::CreateObject("Newcomer");
    // The newcomer gets a probe as well, so that a freed component slot can be reused, not just an
    // object slot.
    newcomer->AddComponent<Probe>(&log, "newcomer");
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
}

// Slot 0 is "none" and stays free while objects come and go: no handle with index 0 resolves,
// whatever generation it names.
TEST_F(DestroyTest, AHandleOfIndexZeroResolvesToNothing) {
    platform::SceneObject* object = platform::CreateObject("Object");
    object->AddComponent<Probe>(&log, "probe");
    platform::DestroyImmediate(object);
    platform::CreateObject("Newcomer");
    using platform::detail::SlotKind;
    // Several generations are tried because a lookup that compared only generations could match an
    // empty slot 0.
    for (const uint32_t generation : {0u, 1u, 2u}) {
        const platform::Handle zero{0, generation};
        EXPECT_EQ(platform::detail::ResolveHandle(zero, SlotKind::Object), nullptr) << generation;
        EXPECT_EQ(platform::detail::ResolveHandle(zero, SlotKind::Component), nullptr) << generation;
    }
    EXPECT_FALSE(platform::Ref<platform::SceneObject>{});
}

TEST_F(DestroyTest, DestroyingAParentTakesItsWholeSubtree) {
    platform::SceneObject* root = platform::CreateObject("Root");
    platform::SceneObject* child = platform::CreateObject("Child", &root->GetTransform());
    // Held as a Ref because the object is gone when it is checked; only the root is passed to
    // Destroy.
    platform::Ref<platform::SceneObject> grandChild =
        platform::CreateObject("GrandChild", &child->GetTransform());
    grandChild->AddComponent<Probe>(&log, "grandChild");
    platform::Destroy(root);
    engine.Step();
    EXPECT_FALSE(grandChild);
    EXPECT_TRUE(platform::AllObjects().empty());
    EXPECT_EQ(log.back(), "grandChild.OnDestroyed");
}

TEST_F(DestroyTest, DestroyImmediateOfTheObjectWhoseCallInRunsFailsAndSaysWhatToDo) {
    platform::ConsoleCapture console;
    Probe* probe = platform::CreateObject("Plant")->AddComponent<Probe>(&log, "probe");
    // The probe destroys the object whose call is still running. This is refused with a message
    // naming the object and the deferred Destroy to use instead.
    probe->onFrame = [](Probe& self) { platform::DestroyImmediate(&self.Object()); };
    platform::Ref<Probe> ref = probe;
    engine.Step();
    // ASSERT rather than EXPECT, since the checks below index the first line.
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("'Plant'"));
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("platform::Destroy"));
    EXPECT_TRUE(ref) << "refused, so nothing was destroyed";
}

TEST_F(DestroyTest, DestroyImmediateOfAnotherObjectDuringTheFrameIsFine) {
    // The killer is created before the victim, so its OnFrame comes first; the other way round,
    // the victim would log an OnFrame before being destroyed.
    Probe* killer = platform::CreateObject("Killer")->AddComponent<Probe>(&log, "killer");
    platform::SceneObject* victim = platform::CreateObject("Victim");
    victim->AddComponent<Probe>(&log, "victim");
    killer->onFrame = [victim](Probe& self) {
        platform::DestroyImmediate(victim);
        self.onFrame = nullptr;
    };
    engine.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "victim.OnFrame"), 0) << "destroyed before its turn";
    EXPECT_EQ(std::count(log.begin(), log.end(), "victim.OnDestroyed"), 1);
    // A further frame without the victim; the killer has dropped its hook by then, so the stale
    // victim pointer is not used again.
    engine.Step();
}

}  // namespace
}  // namespace platform_test
