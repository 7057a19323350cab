#pragma once

// The coffee plant's configuration asset: every number, curve, gradient and template a
// designer tunes about the plant. The plant root holds it and hands the same asset to every
// trunk, branch, leaf and fruit cluster it makes (each keeps it in a field `config`).
//
// Nothing writes to it while the game runs; components hold it as TreeConfigRef (shared,
// read-only). The fields sit in the inspector groups "Plant", "Trunk", "Branch", "Twig",
// "Leaf" and "Fruits", in this order. The bounds in the comments are the inspector's slider
// bounds, hints for the designer only: no code clamps the values.
//
// Units: plant time = the season as a fraction, 0 at its start and 1 at its end; growth = a
// trunk's or branch's growth-curve value, 0 (nothing grown) to 1 (full length), which is also
// the parameter along its path; angles in degrees; sizes are factors on the template's size. A
// range (platform::Vector2) holds (minimum, maximum) in x and y; drawing from it means a number
// from [minimum, maximum], both ends included, from the plant's random generator.
//
// A freshly constructed asset has only the numeric defaults below: no curves, no gradient
// keys and no templates. A plant cannot grow from it until a designer fills them in.

#include <memory>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/math/Curve.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {
class CoffeeTrunk;
class CoffeeBranch;
class CoffeeLeaf;
class CoffeeFruitCluster;
}  // namespace Quarnwell::Orvanta

namespace Quarnwell::Orvanta::Data {

class TreeConfigData {
public:
    // ---- "Plant"
    float attachedGrowthScale =
        0.5f;  // 0..1; how fast attached leaves and sub-branches drift toward the growing tip
    float secondTrunkDelay =
        0.2f;  // 0..1, plant time; the wait of the second and third trunk before they grow

    // ---- "Trunk"
    platform::Ref<CoffeeTrunk> trunk{"trunk"};    // template of the first trunk
    platform::Ref<CoffeeTrunk> trunk2{"trunk2"};  // template of the second trunk
    platform::Ref<CoffeeTrunk> trunk3{"trunk3"};  // template of the third trunk
    float trunk1BranchDirection = 0.0f;  // 0..360, degrees; yaw the first trunk's branches are pulled toward
    platform::Vector2 trunk1BranchAngleOffset = {
        0.0f, 0.0f};                     // 0..90, degrees; range of a branch's largest pull toward it
    float trunk2BranchDirection = 0.0f;  // 0..360, degrees; as above, second trunk
    platform::Vector2 trunk2BranchAngleOffset = {15.0f, 45.0f};  // 0..90, degrees; as above, second trunk
    float trunk3BranchDirection = 0.0f;                          // 0..360, degrees; as above, third trunk
    platform::Vector2 trunk3BranchAngleOffset = {15.0f, 45.0f};  // 0..90, degrees; as above, third trunk
    platform::Curve trunkGrowth;  // trunk growth over the trunk's own time; reaching 1 grows the crown
    platform::Curve
        trunkLeafDeltaTimeCurve;            // growth until the next trunk leaf pair, over the trunk's growth
    float trunkLeafYAxisVariation = 10.0f;  // 0..90, degrees; full width of a trunk leaf's random yaw jitter
    float trunkLeafDestroyTime = 0.7f;      // 0.2..1, plant time; age at which an older trunk leaf dies
    platform::Vector2 trunkBranchDelay = {0.0f,
                                          0.1f};  // 0..0.2, plant time; extra start delay of a trunk's branch
    platform::Vector2 trunkBranchDeltaTime = {
        0.01f, 0.02f};                  // 0..0.3, growth; distance between whorls before the late-growth cut
    float trunkFirstBranchTime = 0.3f;  // 0..0.5, growth; trunk growth of the first whorl

    // ---- "Branch"
    platform::Ref<CoffeeBranch> branch{"branch"};  // template of every branch, crown branch and twig
    platform::Curve branchGrowth;                  // growth of trunk and crown branches over their own time
    platform::Curve twigGrowth;                    // growth of twigs over their own time
    platform::Vector2 branchXRotation = {30.0f,
                                         40.0f};  // 0..90, degrees; upward tilt of a trunk or crown branch
    float branchLeafDeltaTime = 0.25f;            // 0.1..1, growth; branch growth between two leaf pairs
    platform::Vector2 branchLeafDeathTime = {
        0.4f, 1.0f};                   // 0..1, growth; lifetime of a branch leaf in its branch's growth
    float branchTwigDeltaTime = 0.5f;  // 0.1..0.7, growth; branch growth at which its one twig is made
    platform::Vector2 branchFirstFruitClusterDeltaTime = {
        0.0f, 0.0f};  // 0.1..0.7, growth; branch growth of the first fruit cluster
    platform::Vector2 branchFruitClusterDeltaTime = {
        0.0f, 0.0f};  // 0.1..0.7, growth; branch growth between later clusters

    // ---- "Twig"
    platform::Vector2 twigXRotation = {30.0f, 30.0f};  // 0..90, degrees; a twig's turn about its local x axis
    platform::Vector2 twigYRotation = {
        10.0f, 20.0f};  // 0..90, degrees; a twig's yaw magnitude (the side is drawn apart)
    platform::Vector2 twigDelay = {0.01f, 0.02f};  // 0..0.05, plant time; a twig's start delay

    // ---- "Leaf"
    platform::Ref<CoffeeLeaf> leaf{"leaf"};        // leaf template
    platform::Ref<CoffeeLeaf> leafLow{"leafLow"};  // leaf template while the plant is in low quality
    platform::Curve treeLeafGrowth;                // size factor of every non-top leaf over plant time
    platform::Curve leafGrowth;                    // size of a trunk leaf over its own time (plant time)
    platform::Curve branchLeafGrowth;  // size of a branch leaf over its branch's growth since it was made
    float leafMaxXRotation = 20.0f;    // 0..30, degrees; a branch leaf's x turn is drawn from [-v, v]
    float leafMaxZRotation = 45.0f;    // 0..60, degrees; a branch leaf's z turn is drawn from [-v, v]
    platform::Vector2 leafScale = {0.45f, 1.0f};  // 0..2; every leaf's individual size factor
    float leafColorTime = 0.0f;  // 0..0.5, plant time; leaf age over which colour and "_AddMul" run 0 to 1
    platform::Gradient leafColorAge;            // colour of a branch leaf by age fraction
    platform::Curve leafColorAgeAffMultFactor;  // the leaf material's "_AddMul" by age fraction

    // ---- "Fruits"
    platform::Ref<platform::SceneObject> flower{"flower"};  // one flower
    platform::Ref<platform::SceneObject> fruit{"fruit"};    // one cherry; its mesh renderer on it or a child
    platform::Ref<platform::SceneObject> flowerLow{"flowerLow"};  // flower in low quality
    platform::Ref<platform::SceneObject> fruitLow{"fruitLow"};    // cherry in low quality
    platform::Ref<CoffeeFruitCluster> fruitCluster{
        "fruitCluster"};           // cluster template; carries its own `config` to this asset
    platform::Curve flowerGrowth;  // flower scale over cluster time / flowerGrowthTime
    platform::Curve fruitGrowth;  // cherry scale over (cluster time - flowerGrowthTime / 2) / fruitGrowthTime
    platform::Gradient fruitColors;  // cherry colour over the same fraction, capped per cherry
    float flowerGrowthTime = 0.0f;   // plant time; span of the flower curve
    float fruitGrowthTime = 0.0f;    // plant time; span of the cherry curve
    float fruitGrowthStartTime =
        0.0f;  // plant time; clusters fill from here, branches make new ones only before
};

// How every plant component holds the asset: shared with the scene that loaded it, never
// changed. None (nullptr) until the scene or the creating component sets it.
using TreeConfigRef = std::shared_ptr<const TreeConfigData>;

}  // namespace Quarnwell::Orvanta::Data
