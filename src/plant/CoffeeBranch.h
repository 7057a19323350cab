#pragma once

// One branch of the coffee plant: a branch of a trunk or a crown branch (iteration 1), or a
// twig, the one branch a branch makes (iteration 2).
//
// A branch grows along the embedded branch path scaled by branchScale, shows its growth as
// its mesh's first blend shape, makes a leaf pair at the tip every config.branchLeafDeltaTime
// of growth, its twig once, and, while the season is before config.fruitGrowthStartTime and
// its growth below 0.6, empty fruit clusters. It droops 40 degrees per unit of growth. Every
// step goes on to its leaves, twig and clusters.
//
// A creator sets iteration, delay and branchGrowth, calls SetData(), and then sets attachTime,
// attachedPoint and config: SetData reads the configuration the branch template carries.

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "plant/CatmullRom.h"
#include "plant/CoffeeLeaf.h"
#include "plant/TreeConfigData.h"
#include "plant/detail/LeafWalk.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

class CoffeeFruitCluster;

// A branch's growth curve. Every trunk branch grows by its configuration's branchGrowth and
// every twig by its twigGrowth, so a branch shares that curve with the configuration it holds
// instead of copying its keys: a twig made in a growing frame takes nothing from the heap. A
// branch may also be given a curve of its own. None: growth 0, as an empty curve.
class GrowthCurve {
public:
    GrowthCurve() = default;
    // A curve of the branch's own.
    GrowthCurve& operator=(platform::Curve own) {
        curve_ = std::make_shared<const platform::Curve>(std::move(own));
        return *this;
    }
    // `curve`, one of `config`'s own fields, shared for as long as the branch holds it.
    void Share(const Data::TreeConfigRef& config, const platform::Curve& curve) {
        curve_ = std::shared_ptr<const platform::Curve>(config, &curve);
    }
    float Evaluate(float time) const { return curve_ ? curve_->Evaluate(time) : 0.0f; }

private:
    std::shared_ptr<const platform::Curve> curve_;
};

class CoffeeBranch : public platform::ComponentOf<CoffeeBranch> {
public:
    // The embedded branch path: bracketed, LF, centimetres.
    static const std::string_view path;

    // Builds the path from `path` scaled by branchScale, and sets the first twig and fruit
    // cluster distances.
    void SetData();
    // One growth step: dt in plant time, health (0..1) handed to the leaves.
    void Grow(float dt, float health);
    // Its leaves' places on the path are worked out while the path is still there.
    void OnDestroyed() override { SettleLeafPlaces(); }
    // The same, with what the parent worked out for its leaves this step: the same for every
    // leaf of the plant's configuration, so a plant step works it out once per trunk.
    void Grow(const CoffeeLeaf::StepShared& shared, float dt, float health);

    // Own time since the delay ran out, plant time.
    float LocalTime() const { return localTime; }
    // A resting leaf of this branch whose renderer reads its colour (CoffeeLeaf::CatchUp).
    void CatchUpResting(CoffeeLeaf& leaf) { leafBeds_.CatchUpNow(leaf); }

    platform::Ref<platform::SkinnedMeshRenderer> mesh{
        "mesh"};                 // designer-set; first blend shape = growth x 100
    Data::TreeConfigRef config;  // designer-set on the template, then the creator's
    float iteration = 0.0f;      // creator; depth: 1 on a trunk, 2 for a twig
    float delay = 0.0f;          // plant time, creator; wait before growing (may start slightly negative)
    float attachTime = 0.0f;     // growth, creator; the parent's growth where it was attached
    float attachedPoint = 0.0f;  // growth, creator then the parent; its place on the parent's path
    float branchScale = 1.0f;    // designer-set; factor on the branch path's points
    GrowthCurve branchGrowth;    // creator; growth over the branch's own time
    std::array<platform::Ref<CoffeeLeaf>, 2>
        topLeaves;                         // CreateLeaf; the leaf pair at the tip, slots may be empty
    float grwothDeltaTillNextLeaf = 0.0f;  // growth, Grow; still to go until the next leaf pair
    float growthDeltaTillNextBranch =
        0.0f;  // growth, SetData/Grow; still to go until the twig (10000 once made)
    float growthDeltaTillNextFruitCluster =
        0.0f;                 // growth, SetData/Grow; still to go until the next fruit cluster
    detail::LeafList leafes;  // CreateLeaf; older leaves, dead ones included
    // CreateBranch; the twig, once made. Like the lists below, in the engine's block pool: a
    // branch made in a growing frame fills them without the heap.
    detail::PooledList<platform::Ref<CoffeeBranch>> branches;
    detail::PooledList<platform::Ref<CoffeeFruitCluster>>
        fruitClusters;                         // CreateFruitCluster; in creation order
    SplineList<platform::Vector3> splineData;  // SetData; the scaled path points, branch space
    std::optional<CatmullRom> spline;          // SetData; the path
    float lastGrowth = 0.0f;                   // growth, Grow; reached so far

protected:
    // A clone's leaf list and its walk's lists, with the room SetData gives them.
    void CloneExtrasRoom(platform::detail::BlockTally& tally, size_t count) const override;

private:
    // Room for every leaf pair a branch makes over a growth of one (0: none reserved).
    static size_t LeafRoom(const Data::TreeConfigData& cfg);
    // spline.GetPoint(time clamped to [0, 1]).position, in the branch's space.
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
    void CreateFruitCluster();
    void Step(const CoffeeLeaf::StepShared& shared, float dt, float health);
    void GrowChildren(const CoffeeLeaf::StepShared& shared, float dt, float health, float g, float d,
                      bool move);
    // The mesh's first blend shape, written only when it changes.
    void SetGrowthWeight(float weight);

    float localTime = 0.0f;  // plant time, Grow; own time since the delay ran out
    float appliedWeight_ = std::numeric_limits<
        float>::quiet_NaN();  // percent, SetGrowthWeight; last weight given to the mesh (NaN: none yet)
    // GrowChildren; leafes split into those that grow and those out of the picture.
    detail::LeafBeds leafBeds_;
};

}  // namespace Quarnwell::Orvanta
