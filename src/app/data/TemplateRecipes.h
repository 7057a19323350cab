#pragma once
// What the "Templates" group of the plant's configuration file says about each template object:
// the shape and colour of its procedural mesh and the designer values of its component. The
// configuration's template fields ("trunk", "leaf", "fruitCluster", ...) name one of them.

#include <map>
#include <string>
#include <variant>

#include "platform/math/Color.h"

namespace app {

// A trunk: a tube along one of the plant's three embedded paths.
struct TrunkTemplateRecipe {
    std::string path;         // "trunkPath", "trunk2Path" or "trunk3Path" (the second path 0.1 lower)
    float delay = 0.0f;       // plant time; the trunk's own wait (the plant overrides it for trunks 2 and 3)
    float baseRadius = 0.0f;  // metres at the foot of the stem
    float tipRadius = 0.0f;   // metres at the tip
    platform::Color color{};  // bark colour
};

// The branch template, shared by trunk branches, crown branches and twigs.
struct BranchTemplateRecipe {
    float branchScale = 1.0f;  // factor on the branch path (the path is about 0.19 m long)
    float baseRadius = 0.0f;   // metres where it leaves its parent
    float tipRadius = 0.0f;    // metres at the tip
    platform::Color color{};   // bark colour of young wood
};

// A leaf: a blade along its local +z, petiole at the origin.
struct LeafTemplateRecipe {
    float length = 0.0f;      // metres at size factor 1
    float width = 0.0f;       // metres across the widest part
    int segments = 1;         // quads along the blade (low quality: few)
    platform::Color color{};  // the leaf material's base colour, before age and health
};

// A five-petal flower facing its local +x (the branch's axis seen from the cluster).
struct FlowerTemplateRecipe {
    float radius = 0.0f;      // metres from centre to petal tip, in cluster space
    int segments = 1;         // quads along each petal
    platform::Color color{};  // petal colour
};

// A cherry: a slightly long ellipsoid.
struct FruitTemplateRecipe {
    float radius = 0.0f;      // metres, in cluster space (the branch scales a cluster by 0.5)
    int segments = 3;         // rings from pole to pole (and twice as many around)
    platform::Color color{};  // the material's colour before the first colour update
};

// The fruit cluster's layout (the designer fields of CoffeeFruitCluster).
struct ClusterTemplateRecipe {
    float angleDelta = 10.0f;     // degrees between successive cherries around the spiral
    float xDelta = 0.003f;        // cluster units along x between successive cherries
    float clusterRadius = 0.02f;  // cluster units; radius of the spiral
    int numFruits = 30;           // cherry positions
    int numFlowers = 30;          // flower positions
};

using TemplateRecipe = std::variant<TrunkTemplateRecipe, BranchTemplateRecipe, LeafTemplateRecipe,
                                    FlowerTemplateRecipe, FruitTemplateRecipe, ClusterTemplateRecipe>;

// The "kind" written in the file for each alternative, in the variant's order.
inline constexpr const char* kTemplateKinds[] = {"CoffeeTrunk", "CoffeeBranch", "CoffeeLeaf",
                                                 "Flower",      "Fruit",        "CoffeeFruitCluster"};

// Which template each template field of the configuration names.
struct TemplateChoice {
    std::string trunk, trunk2, trunk3;               // "Trunk" group
    std::string branch;                              // "Branch" group
    std::string leaf, leafLow;                       // "Leaf" group
    std::string flower, fruit, flowerLow, fruitLow;  // "Fruits" group
    std::string fruitCluster;                        // "Fruits" group
};

}  // namespace app
