#pragma once

// The smallest plant that grows: a configuration with straight-line curves and stand-in
// templates (one-triangle meshes, a growth blend shape on trunks and branches, leaf and
// cherry renderers on a child as the real models have them).
//
//   class MyTest : public PlantFixture {};
//   TEST_F(MyTest, ...) {
//       config->trunkFirstBranchTime = 0.2f;   // tune before growing
//       CoffeePlant& plant = StartPlant();      // plant object + first frame: three trunks
//       GrowFrames(plant, 100, 0.01f);          // one plant step per frame, as the season does
//   }
//
// The clock stands at millisecond 7, so every reset seeds the generator with 7.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "plant/Plant.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/math/Clock.h"

namespace Quarnwell::Orvanta::Testing {

// One triangle; with a "Growth" blend shape when asked (trunks and branches need one).
inline std::shared_ptr<platform::Mesh> TinyMesh(bool withGrowth) {
    auto mesh = std::make_shared<platform::Mesh>(withGrowth ? "TinyTube" : "TinyBlade");
    mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {0.01f, 0.0f, 0.0f}, {0.0f, 0.01f, 0.0f}});
    mesh->SetTriangles({0, 1, 2});
    if (withGrowth) {
        mesh->AddBlendShape({"Growth", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}}, {}});
    }
    return mesh;
}

// A component on a template whose visible part sits on a child, as the real models have it.
inline platform::MeshRenderer* AddRendererChild(platform::SceneObject& parent, const char* name) {
    platform::SceneObject* child = platform::CreateObject(name, &parent.GetTransform());
    auto* renderer = child->AddComponent<platform::MeshRenderer>();
    renderer->SetSharedMesh(TinyMesh(false));
    return renderer;
}

// Calls plant.Grow(dt, health) in its per-frame call-in, as the season timeline does: after
// the frame's start-ups, so a leaf cloned in one step starts up before the next.
class GrowDriver : public platform::ComponentOf<GrowDriver> {
public:
    void OnFrame() override { plant->Grow(dt, health); }

    platform::Ref<CoffeePlant> plant{"plant"};  // the plant to grow
    float dt = 0.0f;                            // plant time per frame
    float health = 1.0f;                        // 0..1, handed to the leaves
};

class PlantFixture : public ::testing::Test {
protected:
    PlantFixture() {
        platform::SetClock(&clock);
        CoffeeFruitCluster::NumberOfFruits = 0;
        CoffeeFruitCluster::SkippedFruits = 0;
        FillConfig(*config);
        BuildTemplates();
    }

    ~PlantFixture() override { platform::SetClock(nullptr); }

    // Straight lines throughout, so a test can tell the growth of a step from its time.
    static void FillConfig(Data::TreeConfigData& c) {
        c.trunkGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
        c.trunkLeafDeltaTimeCurve = platform::Curve::Constant(0.0f, 1.0f, 0.1f);
        c.branchGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.3f, 1.0f);
        c.twigGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
        c.treeLeafGrowth = platform::Curve::Constant(0.0f, 1.0f, 1.0f);
        c.leafGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.1f, 1.0f);
        c.branchLeafGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
        c.leafColorTime = 0.25f;
        c.leafColorAge.SetKeys({{{0.0f, 0.4f, 0.0f, 1.0f}, 0.0f}, {{0.9f, 0.8f, 0.1f, 1.0f}, 1.0f}},
                               {{1.0f, 0.0f}, {1.0f, 1.0f}});
        c.leafColorAgeAffMultFactor = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
        c.branchFirstFruitClusterDeltaTime = {0.2f, 0.3f};
        c.branchFruitClusterDeltaTime = {0.2f, 0.3f};
        c.trunk2BranchDirection = 120.0f;
        c.trunk3BranchDirection = 240.0f;
        c.flowerGrowth = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        c.fruitGrowth = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Black to white: a cherry's red channel reads back the gradient position it shows.
        c.fruitColors.SetKeys({{{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f}, {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f}},
                              {{1.0f, 0.0f}, {1.0f, 1.0f}});
        c.flowerGrowthTime = 0.1f;
        c.fruitGrowthTime = 0.2f;
        c.fruitGrowthStartTime = 0.7f;
    }

    void BuildTemplates() {
        config->trunk = MakeTrunk("Trunk template");
        config->trunk2 = MakeTrunk("Trunk2 template");
        config->trunk3 = MakeTrunk("Trunk3 template");
        config->branch = MakeBranch();
        config->leaf = MakeLeaf("Leaf");
        config->leafLow = MakeLeaf("LeafLow");
        config->flower = MakeFlower("Flower");
        config->flowerLow = MakeFlower("FlowerLow");
        config->fruit = MakeFruit("Fruit");
        config->fruitLow = MakeFruit("FruitLow");
        platform::SceneObject* cluster = platform::CreateTemplate("FruitCluster");
        cluster->AddComponent<CoffeeFruitCluster>()->config = config;
        config->fruitCluster = cluster->GetComponent<CoffeeFruitCluster>();
    }

    CoffeeTrunk* MakeTrunk(const char* name) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* mesh = object->AddComponent<platform::SkinnedMeshRenderer>();
        mesh->SetSharedMesh(TinyMesh(true));
        auto* trunk = object->AddComponent<CoffeeTrunk>();
        trunk->mesh = mesh;
        trunk->config = config;
        return trunk;
    }

    CoffeeBranch* MakeBranch() {
        platform::SceneObject* object = platform::CreateTemplate("Branch template");
        auto* mesh = object->AddComponent<platform::SkinnedMeshRenderer>();
        mesh->SetSharedMesh(TinyMesh(true));
        auto* branch = object->AddComponent<CoffeeBranch>();
        branch->mesh = mesh;
        branch->config = config;
        return branch;
    }

    CoffeeLeaf* MakeLeaf(const char* name) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* leaf = object->AddComponent<CoffeeLeaf>();
        AddRendererChild(*object, "Blade");
        return leaf;
    }

    // A leaf whose renderer sits on the leaf object itself, so its fall moves the leaf.
    CoffeeLeaf* MakeLeafRenderedOnItself(const char* name) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* leaf = object->AddComponent<CoffeeLeaf>();
        object->AddComponent<platform::MeshRenderer>()->SetSharedMesh(TinyMesh(false));
        return leaf;
    }

    platform::SceneObject* MakeFlower(const char* name) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        object->AddComponent<platform::MeshRenderer>()->SetSharedMesh(TinyMesh(false));
        return object;
    }

    platform::SceneObject* MakeFruit(const char* name) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        AddRendererChild(*object, "Cherry");
        return object;
    }

    // The plant root with its configuration; its first frame builds the three trunks.
    CoffeePlant& StartPlant(bool lowQuality = false) {
        platform::SceneObject* root = platform::CreateObject("Plant");
        CoffeePlant* plant = root->AddComponent<CoffeePlant>();
        plant->config = config;
        plant->SetIsLowQuality(lowQuality);
        engine.Step();
        return *plant;
    }

    // One plant step per frame for `frames` frames, as the season timeline drives it.
    void GrowFrames(CoffeePlant& plant, int frames, float dt, float health = 1.0f) {
        if (driver == nullptr) {
            driver = platform::CreateObject("Season")->AddComponent<GrowDriver>();
        }
        driver->plant = &plant;
        driver->dt = dt;
        driver->health = health;
        driver->SetEnabled(true);
        engine.RunFrames(frames);
        driver->SetEnabled(false);
    }

    // ResetPlant from inside a frame, as the game's buttons and tools call it: the old plant
    // goes at the end of that frame, before any of its parts could start up.
    void ResetDuringFrame(CoffeePlant& plant) {
        const int token = engine.AddStageHook(platform::Stage::Animation, [&plant] { plant.ResetPlant(); });
        engine.Step();
        engine.RemoveStageHook(token);
    }

    // A trunk of its own (no plant trunk) along a straight upright path of 11 points, 1 unit high.
    CoffeeTrunk& StandaloneTrunk(platform::Transform* parent = nullptr) {
        CoffeeTrunk* trunk = platform::Instantiate(*config->trunk, parent);
        std::vector<platform::Vector3> points;
        for (int i = 0; i <= 10; ++i) {
            points.push_back({0.0f, 0.1f * static_cast<float>(i), 0.0f});
        }
        trunk->SetData(points);
        return *trunk;
    }

    platform::FixedClock clock{platform::MakeLocalTime(2024, 5, 17, 10, 30, 12, 7)};
    std::shared_ptr<Data::TreeConfigData> config = std::make_shared<Data::TreeConfigData>();
    platform::Engine engine;  // after the clock and the configuration: its objects use both until it is gone
    GrowDriver* driver = nullptr;  // made by the first GrowFrames
};

}  // namespace Quarnwell::Orvanta::Testing
