#include "app/scenes/PlantTemplates.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "app/scenes/ProceduralMeshes.h"
#include "plant/CatmullRom.h"
#include "plant/CoffeeBranch.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeePlant.h"
#include "plant/CoffeeTrunk.h"
#include "plant/CoffeeUtils.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SkinnedMeshRenderer.h"

namespace app {

using namespace Quarnwell::Orvanta;
using Data::TreeConfigRef;

namespace {

constexpr int kTrunkRings = 64;  // about 1.6 cm apart on a metre of stem
constexpr int kTrunkSides = 8;
constexpr int kBranchRings = 32;  // about 1.2 cm apart on a branch of 0.38 m
constexpr int kBranchSides = 6;

// Detail by size on screen: a part drawn at most maxPixels across (its bounds' sphere) is drawn
// with `segments` instead of its recipe's, when that is fewer. At the default framing a cherry
// is 4 to 8 pixels across and a leaf 15 to 40 (twice that when the player walks up to the plant):
// the coarse cherry (24 triangles for 80, 8 when it is a dot of 6 pixels or less) and blade (24
// or 16 for 32; six segments stray less than half a pixel from the outline of eight at 72
// pixels) look the same there, and near the camera the full meshes come back.
struct DetailStep {
    int segments;
    float maxPixels;
};
constexpr DetailStep kCherryDetail[] = {{4, 24.0f}, {3, 12.0f}, {2, 6.0f}};
constexpr DetailStep kLeafDetail[] = {{6, 72.0f}, {4, 24.0f}, {2, 8.0f}};
constexpr DetailStep kFlowerDetail[] = {{2, 16.0f}, {1, 6.0f}};

// The same for the growth tubes, whose rings and sides go down together. In the game's window a
// grown branch's bounds are 80 to 240 pixels across and the branch one to four pixels wide, a
// trunk's 200 to 480 and it some six wide: a ring every three pixels along it and six sides
// around a line two pixels wide draw nothing that a ring every ten and four sides do not. Every
// level grows the same way (its rings collapse onto the same growing tip, and the renderer grows
// it along the full tube's rings), so only how round and how smoothly bent it is can change.
struct TubeDetailStep {
    int rings;
    int sides;
    float maxPixels;
};
constexpr TubeDetailStep kTrunkDetail[] = {{32, 8, 640.0f}, {24, 6, 320.0f}, {16, 5, 160.0f}};
constexpr TubeDetailStep kBranchDetail[] = {
    {16, 5, 320.0f}, {12, 5, 240.0f}, {12, 4, 160.0f}, {8, 4, 80.0f}, {6, 3, 40.0f}};

// A growth tube along `path` with the coarser levels that `steps` give below its own rings.
template <size_t N>
std::shared_ptr<platform::Mesh> TubeWithDetailLevels(const CatmullRom& path, const TubeOptions& options,
                                                     const std::string& name,
                                                     const TubeDetailStep (&steps)[N]) {
    std::shared_ptr<platform::Mesh> tube = MakeGrowthTube(path, options, name);
    std::vector<platform::MeshDetailLevel> levels;
    for (const TubeDetailStep& step : steps) {
        if (step.rings >= options.rings && step.sides >= options.sides) continue;
        TubeOptions coarser = options;
        coarser.rings = std::min(step.rings, options.rings);
        coarser.sides = std::min(step.sides, options.sides);
        levels.push_back({.mesh = MakeGrowthTube(path, coarser, name), .maxPixels = step.maxPixels});
    }
    tube->SetDetailLevels(std::move(levels));
    return tube;
}

// The mesh make(segments) with the coarser levels that `steps` give below `segments`.
template <class Make, size_t N>
std::shared_ptr<platform::Mesh> WithDetailLevels(Make make, int segments, const DetailStep (&steps)[N]) {
    std::shared_ptr<platform::Mesh> mesh = make(segments);
    std::vector<platform::MeshDetailLevel> levels;
    for (const DetailStep& step : steps) {
        if (step.segments >= segments) continue;
        levels.push_back({.mesh = make(step.segments), .maxPixels = step.maxPixels});
    }
    mesh->SetDetailLevels(std::move(levels));
    return mesh;
}

// The control points a trunk of that path name grows along, as the plant gives them.
std::vector<platform::Vector3> TrunkPoints(const std::string& pathName) {
    if (pathName == "trunkPath") return CoffeeUtils::ParsePath(CoffeePlant::trunkPath);
    std::vector<platform::Vector3> points = CoffeeUtils::ParsePath(CoffeePlant::trunk2Path);
    if (pathName == "trunk3Path") {
        for (platform::Vector3& point : points) point.y -= 0.1f;  // the third trunk stands 0.1 lower
    }
    return points;
}

std::shared_ptr<platform::Material> MakeMaterial(const std::string& shader, const std::string& name) {
    return std::make_shared<platform::Material>(shader, name);
}

class Builder {
public:
    explicit Builder(TreeConfigRef config) : config_(std::move(config)) {}

    platform::SceneObject* Build(const std::string& name, const TemplateRecipe& recipe) {
        return std::visit([&](const auto& s) { return Make(name, s); }, recipe);
    }

private:
    platform::SceneObject* Make(const std::string& name, const TrunkTemplateRecipe& recipe) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        const CatmullRom path(TrunkPoints(recipe.path), 2, false);
        auto* renderer = object->AddComponent<platform::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(TubeWithDetailLevels(path,
                                                     {.rings = kTrunkRings,
                                                      .sides = kTrunkSides,
                                                      .baseRadius = recipe.baseRadius,
                                                      .tipRadius = recipe.tipRadius},
                                                     name + " tube", kTrunkDetail));
        renderer->SetSharedMaterial(Bark(name, recipe.color));
        auto* trunk = object->AddComponent<CoffeeTrunk>();
        trunk->mesh = renderer;
        trunk->config = config_;
        trunk->iteration = 0.0f;
        trunk->delay = recipe.delay;
        return object;
    }

    platform::SceneObject* Make(const std::string& name, const BranchTemplateRecipe& recipe) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        std::vector<platform::Vector3> points = CoffeeUtils::ParsePath(CoffeeBranch::path);
        for (platform::Vector3& point : points) point = point * recipe.branchScale;
        const CatmullRom path(points, 2, false);
        auto* renderer = object->AddComponent<platform::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(TubeWithDetailLevels(path,
                                                     {.rings = kBranchRings,
                                                      .sides = kBranchSides,
                                                      .baseRadius = recipe.baseRadius,
                                                      .tipRadius = recipe.tipRadius},
                                                     name + " tube", kBranchDetail));
        renderer->SetSharedMaterial(Bark(name, recipe.color));
        auto* branch = object->AddComponent<CoffeeBranch>();
        branch->mesh = renderer;
        branch->config = config_;
        branch->branchScale = recipe.branchScale;
        return object;
    }

    platform::SceneObject* Make(const std::string& name, const LeafTemplateRecipe& recipe) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* leaf = object->AddComponent<CoffeeLeaf>();
        leaf->config = config_;
        // The blade sits on a child: a dying leaf spins and drops the object that carries it.
        platform::SceneObject* blade = platform::CreateObject("Blade", &object->GetTransform());
        auto* renderer = blade->AddComponent<platform::MeshRenderer>();
        auto bladeMesh = [&](int segments) {
            return MakeLeafBlade({.length = recipe.length, .width = recipe.width, .segments = segments},
                                 name + " blade");
        };
        renderer->SetSharedMesh(WithDetailLevels(bladeMesh, recipe.segments, kLeafDetail));
        auto material = MakeMaterial("leaf", name);
        material->SetColor("_BaseColor", recipe.color);
        material->SetColor("_Color", platform::Color::White());
        material->SetFloat("_AddMul", 0.0f);
        material->SetFloat("_HealthFactor", 1.0f);
        material->SetFloat("_Gloss", 0.6f);
        renderer->SetSharedMaterial(std::move(material));
        return object;
    }

    platform::SceneObject* Make(const std::string& name, const FlowerTemplateRecipe& recipe) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* renderer = object->AddComponent<platform::MeshRenderer>();
        auto petals = [&](int segments) {
            return MakeFlower({.radius = recipe.radius, .segments = segments}, name + " petals");
        };
        renderer->SetSharedMesh(WithDetailLevels(petals, recipe.segments, kFlowerDetail));
        auto material = MakeMaterial("flower", name);
        material->SetColor("_Color", recipe.color);
        renderer->SetSharedMaterial(std::move(material));
        return object;
    }

    platform::SceneObject* Make(const std::string& name, const FruitTemplateRecipe& recipe) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* renderer = object->AddComponent<platform::MeshRenderer>();
        auto cherry = [&](int segments) {
            return MakeCherry({.radius = recipe.radius, .segments = segments}, name + " cherry");
        };
        renderer->SetSharedMesh(WithDetailLevels(cherry, recipe.segments, kCherryDetail));
        auto material = MakeMaterial("fruit", name);
        material->SetColor("_Color", recipe.color);
        material->SetFloat("_Gloss", 0.8f);
        renderer->SetSharedMaterial(std::move(material));
        return object;
    }

    platform::SceneObject* Make(const std::string& name, const ClusterTemplateRecipe& recipe) {
        platform::SceneObject* object = platform::CreateTemplate(name);
        auto* cluster = object->AddComponent<CoffeeFruitCluster>();
        cluster->config = config_;
        cluster->angleDelta = recipe.angleDelta;
        cluster->xDelta = recipe.xDelta;
        cluster->clusterRadius = recipe.clusterRadius;
        cluster->numFruits = recipe.numFruits;
        cluster->numFlowers = recipe.numFlowers;
        return object;
    }

    std::shared_ptr<platform::Material> Bark(const std::string& name, platform::Color color) {
        auto material = MakeMaterial("bark", name);
        material->SetColor("_Color", color);
        return material;
    }

    TreeConfigRef config_;  // what every template carries as `config`
};

template <class T>
T* ComponentOn(const std::map<std::string, platform::SceneObject*>& objects, const std::string& name) {
    return objects.at(name)->GetComponent<T>();
}

}  // namespace

PlantTemplates BuildPlantTemplates(LoadedTreeConfig& loaded) {
    std::shared_ptr<Data::TreeConfigData> config = std::move(loaded.config);
    PlantTemplates built;
    built.config = config;

    Builder builder(config);
    for (const auto& [name, recipe] : loaded.templateRecipes)
        built.objects[name] = builder.Build(name, recipe);

    // The loader has checked that every name exists and has the right kind.
    const TemplateChoice& t = loaded.templates;
    config->trunk = ComponentOn<CoffeeTrunk>(built.objects, t.trunk);
    config->trunk2 = ComponentOn<CoffeeTrunk>(built.objects, t.trunk2);
    config->trunk3 = ComponentOn<CoffeeTrunk>(built.objects, t.trunk3);
    config->branch = ComponentOn<CoffeeBranch>(built.objects, t.branch);
    config->leaf = ComponentOn<CoffeeLeaf>(built.objects, t.leaf);
    config->leafLow = ComponentOn<CoffeeLeaf>(built.objects, t.leafLow);
    config->flower = built.objects.at(t.flower);
    config->fruit = built.objects.at(t.fruit);
    config->flowerLow = built.objects.at(t.flowerLow);
    config->fruitLow = built.objects.at(t.fruitLow);
    config->fruitCluster = ComponentOn<CoffeeFruitCluster>(built.objects, t.fruitCluster);
    return built;
}

}  // namespace app
