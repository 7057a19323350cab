#include "plant/CoffeeTrunk.h"

#include <algorithm>
#include <utility>

#include "plant/CoffeeBranch.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeePlant.h"
#include "plant/detail/PlantMath.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/math/MathF.h"
#include "platform/math/Quaternion.h"
#include "utils/MathUtils.h"

namespace Quarnwell::Orvanta {

using detail::RandomDraw;
using detail::RequireConfig;
using platform::Quaternion;
using platform::Random;
using platform::Vector3;

void CoffeeTrunk::SetData(std::vector<Vector3> points) {
    SettleLeafPlaces();  // on the path they were given
    splineData = std::move(points);
    spline.emplace(splineData, 2, false);
    growthDeltaTillNextBranch = RequireConfig(config, *this).trunkFirstBranchTime;
}

void CoffeeTrunk::SettleLeafPlaces() {
    const auto settle = [](const auto& leaves) {
        for (const platform::Ref<CoffeeLeaf>& ref : leaves) {
            if (CoffeeLeaf* leaf = ref.Get()) leaf->SettlePlace();
        }
    };
    settle(leafes);
    settle(topLeaves);
}

void CoffeeTrunk::SetGrowthWeight(float weight) {
    if (weight != appliedWeight_) {
        mesh->SetBlendShapeWeight(0, weight);
        appliedWeight_ = weight;
    }
}

void CoffeeTrunk::ThrowNoPath() const {
    throw platform::MissingObjectError("CoffeeTrunk " + GetTransform().Object().Path() +
                                       " has no path: call SetData before growing it");
}

void CoffeeTrunk::Grow(float dt, float health) {
    // The step that runs the delay out grows nothing; growth starts with the next one.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    const Data::TreeConfigData& cfg = RequireConfig(config, *this);
    localTime += dt;
    const float g = cfg.trunkGrowth.Evaluate(localTime);
    const float d = g - lastGrowth;
    lastGrowth = g;
    SetGrowthWeight(g * 100.0f);
    bool created = false;

    growthDeltaTillNextLeaf -= d;
    if (growthDeltaTillNextLeaf < 0.0f) {
        CreateLeaf();
        created = true;
        growthDeltaTillNextLeaf = cfg.trunkLeafDeltaTimeCurve.Evaluate(g);
    }

    // Whorls come closer together toward the top: full spacing up to growth 0.5, a tenth at 1.
    growthDeltaTillNextBranch -= d;
    if (growthDeltaTillNextBranch < 0.0f && iteration == 0.0f) {
        CreateBranch();
        created = true;
        const float closer = Utils::MathUtils::MapAndClamp(0.5f, 1.0f, 1.0f, 0.1f, g);
        growthDeltaTillNextBranch = RandomDraw(cfg.trunkBranchDeltaTime) * closer;
    }

    if (g >= 1.0f && !didGrowCrown) {
        CreateCrown();
        created = true;
        didGrowCrown = true;
    }

    // A step that neither lengthened the path nor made anything leaves every attached thing
    // where it is: their places are skipped, not rewritten with the same values. Only a leaf
    // that falls as a whole has left its place and is put back.
    GrowChildren(dt, health, g, d, d != 0.0f || created);
}

// Everything made above takes this step too. Attached things slide toward the tip, the faster
// the further below it they sit, and never past it.
void CoffeeTrunk::GrowChildren(float dt, float health, float g, float d, bool move) {
    const Data::TreeConfigData& cfg = *config;
    const float scale = cfg.attachedGrowthScale;

    const CoffeeLeaf::StepShared shared = CoffeeLeaf::ShareStep(config);
    // Resting leaves sleep through a step that moves nothing, at the health they rest at, while
    // the end of a leaf's life is where their rests were measured against.
    const bool sameEnd = detail::SameBits(cfg.trunkLeafDestroyTime, restEnd_);
    restEnd_ = cfg.trunkLeafDestroyTime;
    leafBeds_.BeginStep(leafes, topLeaves, detail::LeafBeds::RestingOn::Of(shared, health), !move && sameEnd,
                        dt);
    for (const platform::Ref<CoffeeLeaf>& slot : topLeaves) {
        CoffeeLeaf* leaf = slot.Get();
        if (leaf == nullptr) {
            continue;
        }
        leaf->Grow(shared, dt, dt, health);
        leaf->attachTime = g;
        leaf->attachedPoint = g;
        if (!move && !leaf->FallMovesItself()) {
            continue;
        }
        leaf->PlaceOn(Path(), g);
    }

    // The leaves that fell out of the picture before this step still slide with the trunk (one
    // that fell as a whole was put back on its place by the step it fell out in, and stays there
    // while nothing moves); the others take their whole step.
    if (move) {
        leafBeds_.SlideFallen(leafes, [&](CoffeeLeaf& leaf) {
            const float p = leaf.attachedPoint;
            leaf.attachedPoint = p + d * (1.0f - p) * scale;
            leaf.PlaceOn(Path(), leaf.attachedPoint);
        });
    }
    // Trunk leaves age toward their end on their own clock, which runs on plant time: on a trunk
    // that no longer lengthens a leaf may rest, but never into the step its clock would pass
    // the end on (RestNoLongerThan), with room for the hair a float clock runs ahead by: a
    // hundredth of the end, forty times what a rest's longest run of rounding can add up to.
    const float end = cfg.trunkLeafDestroyTime;
    const float room = 0.01f * std::max(1.0f, end);
    const auto rests = [&](const CoffeeLeaf& leaf) {
        if (move || !(leaf.localTime + room < end) || !leaf.CanRest(shared, health, dt)) {
            return false;
        }
        leafBeds_.RestNoLongerThan(static_cast<double>(end) - static_cast<double>(leaf.localTime) - room);
        return true;
    };
    leafBeds_.GrowAwake(
        leafes, GetHandle(),
        [&](CoffeeLeaf& leaf) {
            leaf.Grow(shared, dt, dt, health);
            const float p = leaf.attachedPoint;
            leaf.attachedPoint = p + d * (1.0f - p) * scale;
            if (move || leaf.FallMovesItself()) {
                leaf.PlaceOn(Path(), leaf.attachedPoint);
            }
            if (leaf.localTime > cfg.trunkLeafDestroyTime) {
                leaf.isDead = true;
            }
        },
        rests);

    for (size_t i = 0; i < branches.size(); ++i) {
        CoffeeBranch& branch = *branches[i];
        // The next branch is asked for while this one and all it carries take their step.
        if (i + 1 < branches.size()) {
            if (const CoffeeBranch* next = branches[i + 1].Get()) {
                detail::Prefetch(next, sizeof(CoffeeBranch));
            }
        }
        branch.Grow(shared, dt, health);
        const float p = branch.attachedPoint;
        branch.attachedPoint = p + d * (1.0f - p) * scale;
        if (move) {
            branch.GetTransform().SetLocalPosition(GetSplinePoint(branch.attachedPoint));
        }
    }
}

// A new leaf pair at the tip; the old pair joins the older leaves. The two leaves of a pair
// face opposite ways and each pair turns 90 degrees from the last, with a little jitter.
void CoffeeTrunk::CreateLeaf() {
    const Data::TreeConfigData& cfg = *config;
    const bool lowQuality = CoffeePlant::RequireInstance().IsLowQuality();
    const float jitter = 0.5f * cfg.trunkLeafYAxisVariation;
    for (size_t i = 0; i < topLeaves.size(); ++i) {
        if (CoffeeLeaf* old = topLeaves[i].Get()) {
            old->isTopLeaf = false;
            leafes.push_back(topLeaves[i]);
        }
        CoffeeLeaf* leaf = platform::Instantiate(lowQuality ? *cfg.leafLow : *cfg.leaf, &GetTransform());
        topLeaves[i] = leaf;
        leaf->GetTransform().SetLocalPosition(GetSplinePoint(lastGrowth));
        const float yaw = (i == 1 ? 180.0f : 0.0f) + leafAngle + Random::Range(-jitter, jitter);
        leaf->GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        leaf->config = config;
        leaf->sizeScale = RandomDraw(cfg.leafScale);
        leaf->isTopLeaf = true;
    }
    leafAngle += 90.0f;
}

// A whorl of up to four branches around the current growth, a quarter turn apart, each pulled
// toward branchDirection by its own drawn amount. Attempts that would sit too near the tip
// are skipped without using up their quarter.
void CoffeeTrunk::CreateBranch() {
    const Data::TreeConfigData& cfg = *config;
    float a = 0.0f;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const float off = Random::Range(-0.01f, 0.1f);
        const float b = lastGrowth + off;
        if (b > 0.99f) {
            continue;
        }
        const float tilt = RandomDraw(cfg.branchXRotation);
        const float r = Random::Range(-45.0f, 45.0f);
        const float pull = RandomDraw(branchAngleOffset);
        const float yaw = platform::MoveTowardsAngle(a + r, branchDirection, pull);
        CoffeeBranch& branch = AddBranch(b, tilt, yaw);
        branch.iteration = iteration + 1.0f;
        branch.delay = off + RandomDraw(cfg.trunkBranchDelay);
        branch.branchGrowth.Share(config, cfg.branchGrowth);
        branch.SetData();
        branch.config = config;
        branches.emplace_back(&branch);
        a += 90.0f;
    }
}

// Two branches at the tip, opposite each other, not pulled toward branchDirection.
void CoffeeTrunk::CreateCrown() {
    const Data::TreeConfigData& cfg = *config;
    for (const float a : {0.0f, 180.0f}) {
        const float tilt = RandomDraw(cfg.branchXRotation);
        const float r = Random::Range(-45.0f, 45.0f);
        CoffeeBranch& branch = AddBranch(1.0f, tilt, a + r);
        branch.iteration = iteration + 1.0f;
        branch.delay = RandomDraw(cfg.trunkBranchDelay);
        branch.branchGrowth.Share(config, cfg.branchGrowth);
        branch.SetData();
        branch.config = config;
        branches.emplace_back(&branch);
    }
}

CoffeeBranch& CoffeeTrunk::AddBranch(float b, float tilt, float yaw) {
    CoffeeBranch* branch = platform::Instantiate(*config->branch, &GetTransform());
    branch->Object().SetName("Branch");
    branch->attachTime = b;
    branch->attachedPoint = b;
    branch->GetTransform().SetLocalPosition(GetSplinePoint(b));
    branch->GetTransform().SetLocalRotation(Quaternion::Euler(-tilt, yaw, 0.0f));
    return *branch;
}

}  // namespace Quarnwell::Orvanta
