#pragma once
// The coffee plant's template objects, assembled from its configuration file: the three trunk
// templates, the branch, the leaf and its low-quality twin, flower and cherry with their
// low-quality twins, and the fruit cluster. Their meshes are made in code (app/scenes/ProceduralMeshes.h).
//
//   template      object tree                                  components
//   trunk         "<name>"                                     SkinnedMeshRenderer (growth tube), CoffeeTrunk
//   branch        "<name>"                                     SkinnedMeshRenderer (growth tube), CoffeeBranch
//   leaf          "<name>" / "Blade"                           CoffeeLeaf; the child: MeshRenderer (blade)
//   flower        "<name>"                                     MeshRenderer (five petals)
//   fruit         "<name>"                                     MeshRenderer (cherry)
//   fruit cluster "<name>"                                     CoffeeFruitCluster (layout from the file)
//
// Every trunk, branch, leaf and cluster template carries the `config` reference itself: the
// plant reads a fresh clone's configuration before it overwrites it.
//
// Materials, one per template, shared by all its clones; what the renderer reads:
//
//   shader "bark"    trunks and branches
//       "_Color"        colour  bark colour (the template's "color")
//   shader "leaf"    leaves (the plant's leaf property block overrides the last three)
//       "_BaseColor"    colour  the leaf's own dark green (the template's "color")
//       "_Color"        colour  age colour of a branch leaf (white on trunk leaves); default white
//       "_AddMul"       float   how far the age colour replaces the base colour:
//                               albedo = lerp(_BaseColor, _Color, _AddMul); default 0
//       "_HealthFactor" float   1 = healthy; toward 0 the leaf wilts (drawn browner and duller); default 1
//       "_Gloss"        float   specular sheen of the waxy leaf top, 0..1
//   shader "flower"  flowers
//       "_Color"        colour  petal colour
//   shader "fruit"   cherries (the plant's fruit property block overrides "_Color")
//       "_Color"        colour  cherry colour (green to red as it ripens; darkened in low quality)
//       "_Gloss"        float   specular sheen of the cherry skin, 0..1

#include <map>
#include <string>

#include "app/data/TreeConfigLoader.h"
#include "platform/SceneObject.h"

namespace app {

struct PlantTemplates {
    // The finished configuration: every field of the file plus the template references.
    Quarnwell::Orvanta::Data::TreeConfigRef config;
    // Every template built, by its name in the file.
    std::map<std::string, platform::SceneObject*> objects;
};

// Builds every template of `loaded.templateRecipes` (needs a live platform::Engine), points the
// configuration's template fields at them and hands out the configuration, now complete.
// `loaded.config` is consumed: the plant shares it read-only from here on.
PlantTemplates BuildPlantTemplates(LoadedTreeConfig& loaded);

}  // namespace app
