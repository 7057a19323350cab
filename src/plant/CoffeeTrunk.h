#pragma once

// One trunk of the coffee plant. The plant clones three trunk templates, gives each its path
// (SetData) and calls Grow on each once per growth step.
//
// A trunk turns its own time into growth through config.trunkGrowth, shows the growth as its
// mesh's first blend shape, and spends growth on new things: a leaf pair at the tip at
// intervals (config.trunkLeafDeltaTimeCurve), a whorl of up to four branches at intervals that
// shrink toward the top, and two crown branches once fully grown. Every step goes on to its
// leaves and branches, which slide toward the tip as the trunk lengthens.
//
// Leaves and branches are child objects of the trunk; the lists hold references only.

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "plant/CatmullRom.h"
#include "plant/CoffeeLeaf.h"
#include "plant/TreeConfigData.h"
#include "plant/detail/LeafWalk.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

class CoffeeBranch;

class CoffeeTrunk : public platform::ComponentOf<CoffeeTrunk> {
public:
    // Stores the points, builds the path (resolution 2, open) and sets the distance to the
    // first whorl from the configuration the trunk carries at that moment.
    void SetData(std::vector<platform::Vector3> splineData);
    // One growth step: dt in plant time, health (0..1) handed to the leaves.
    void Grow(float dt, float health);
    // Its leaves' places on the path are worked out while the path is still there.
    void OnDestroyed() override { SettleLeafPlaces(); }

    // Growth reached so far, 0..1: the visible height as a fraction of the path.
    float Growth() const { return lastGrowth; }
    // Every branch of this trunk, crown branches included, in creation order.
    const std::vector<platform::Ref<CoffeeBranch>>& Branches() const { return branches; }

    platform::Ref<platform::SkinnedMeshRenderer> mesh{
        "mesh"};                 // designer-set; first blend shape = growth x 100
    Data::TreeConfigRef config;  // designer-set on the template, then the plant's
    float iteration = 0.0f;      // designer-set; depth in the plant: makes whorls only at 0, branches get +1
    float delay = 0.0f;          // plant time, designer-set or the plant; wait before growing
    float branchDirection = 0.0f;  // degrees, the plant; yaw the branches are pulled toward
    platform::Vector2 branchAngleOffset{0.0f, 0.0f};  // degrees, the plant; range of a branch's largest pull
    std::array<platform::Ref<CoffeeLeaf>, 2>
        topLeaves;                           // CreateLeaf; the leaf pair at the tip, slots may be empty
    float leafAngle = 0.0f;                  // degrees, CreateLeaf; yaw of the next leaf pair, +90 per pair
    float localTime = 0.0f;                  // plant time, Grow; own time since the delay ran out
    float growthDeltaTillNextLeaf = 0.0f;    // growth, Grow; still to go until the next leaf pair
    float growthDeltaTillNextBranch = 0.0f;  // growth, SetData/Grow; still to go until the next whorl
    detail::LeafList leafes;                 // CreateLeaf; former top leaves, dead ones included
    std::vector<platform::Vector3> splineData;  // SetData; the path's control points, trunk space
    std::optional<CatmullRom> spline;           // SetData; the path
    bool didGrowCrown = false;                  // Grow; the two crown branches exist

private:
    // spline.GetPoint(time clamped to [0, 1]).position, in the trunk's space.
    platform::Vector3 GetSplinePoint(float time) const {
        if (!spline) ThrowNoPath();
        return spline->GetPosition(std::clamp(time, 0.0f, 1.0f));
    }
    [[noreturn]] void ThrowNoPath() const;
    const CatmullRom& Path() const {
        if (!spline) ThrowNoPath();
        return *spline;
    }
    // The places its leaves were given on the path are worked out before it changes or goes.
    void SettleLeafPlaces();
    void CreateLeaf();
    void CreateBranch();
    void CreateCrown();
    // A clone of config.branch named "Branch", attached at b and turned to (-tilt, yaw, 0).
    CoffeeBranch& AddBranch(float b, float tilt, float yaw);
    void GrowChildren(float dt, float health, float g, float d, bool move);
    // The mesh's first blend shape, written only when it changes.
    void SetGrowthWeight(float weight);

    std::vector<platform::Ref<CoffeeBranch>> branches;  // CreateBranch/CreateCrown; in creation order
    float lastGrowth = 0.0f;                            // growth, Grow; reached so far
    float appliedWeight_ = std::numeric_limits<
        float>::quiet_NaN();  // percent, SetGrowthWeight; last weight given to the mesh (NaN: none yet)
    // GrowChildren; leafes split into those that grow and those out of the picture.
    detail::LeafBeds leafBeds_;
    float restEnd_ = 0.0f;  // GrowChildren; config.trunkLeafDestroyTime when its leaves last took a step
};

}  // namespace Quarnwell::Orvanta
