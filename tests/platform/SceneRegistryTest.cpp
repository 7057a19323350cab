// The scenes of the build: loading by name and index, at once between frames and at the end
// of the frame during one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;

// Two small scenes, each a builder that creates one object with a logging probe. The builders
// capture the fixture, so they must not run after it is gone.
class SceneRegistryTest : public ::testing::Test {
protected:
    // Registration order sets the indices: Menu is 0 and Game is 1. Nothing is built until a scene
    // is loaded.
    void SetUp() override {
        platform::Scenes::Register(
            "Menu", [this] { platform::CreateObject("Title")->AddComponent<Probe>(&log, "title"); });
        platform::Scenes::Register(
            "Game", [this] { platform::CreateObject("Plant")->AddComponent<Probe>(&log, "plant"); });
    }

    // Declared before the engine and so destroyed after it: probes that are torn down with the
    // engine still have a list to write to.
    CallLog log;
    platform::Engine engine;
};

TEST_F(SceneRegistryTest, LoadByNameAndByIndex) {
    EXPECT_EQ(platform::Scenes::Count(), 2);
    EXPECT_EQ(platform::Scenes::ActiveIndex(), -1);
    EXPECT_EQ(platform::Scenes::ActiveName(), "");

    platform::Scenes::Load("Game");
    EXPECT_EQ(platform::Scenes::ActiveName(), "Game");
    EXPECT_EQ(platform::Scenes::ActiveIndex(), 1);
    ASSERT_EQ(platform::AllObjects().size(), 1u);
    EXPECT_EQ(platform::AllObjects()[0]->Name(), "Plant");

    platform::Scenes::Load(0);
    EXPECT_EQ(platform::Scenes::ActiveName(), "Menu");
    ASSERT_EQ(platform::AllObjects().size(), 1u);
    EXPECT_EQ(platform::AllObjects()[0]->Name(), "Title");

    EXPECT_THROW(platform::Scenes::Load("Garden"), std::invalid_argument);
    EXPECT_THROW(platform::Scenes::Load(2), std::out_of_range);
    EXPECT_THROW(platform::Scenes::Register("Menu", [] {}), std::invalid_argument);
}

TEST_F(SceneRegistryTest, LoadDuringAFrameReplacesTheSceneAtItsEnd) {
    platform::Scenes::Load("Game");
    // Uses up OnBeforeFirstFrame, so the next step logs only the regular calls and the reload.
    engine.Step();
    platform::Ref<platform::SceneObject> plant = platform::AllObjects()[0];
    // The action is set on this probe alone. The replacement comes from the registered builder
    // without it, so the scene does not reload on every frame.
    plant->GetComponent<Probe>()->onFrame = [](Probe&) { platform::Scenes::Load("Game"); };
    log.clear();

    engine.Step();
    // The old plant finishes its frame and is destroyed before the new one is created.
    EXPECT_THAT(log, ElementsAre("plant.OnFrame", "plant.OnAfterFrame", "plant.OnBecameInactive",
                                 "plant.OnDestroyed", "plant.OnCreated", "plant.OnBecameActive"));
    EXPECT_FALSE(plant) << "the old scene's objects are gone";
    EXPECT_EQ(platform::Time::TimeSinceSceneLoad(), 0.0f);
    log.clear();
    engine.Step();
    EXPECT_THAT(log, ElementsAre("plant.OnBeforeFirstFrame", "plant.OnFrame", "plant.OnAfterFrame"));
    EXPECT_EQ(platform::Time::TimeSinceSceneLoad(), platform::Time::DeltaTime());
}

TEST_F(SceneRegistryTest, ANewEngineStartsWithNoScenes) {
    engine.Reset();
    EXPECT_EQ(platform::Scenes::Count(), 0);
}

}  // namespace
}  // namespace platform_test
