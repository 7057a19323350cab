#include "plant/CoffeeBranch.h"

#include <algorithm>

#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeePlant.h"
#include "plant/CoffeeUtils.h"
#include "plant/detail/PlantMath.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"

namespace Quarnwell::Orvanta {

using detail::RandomDraw;
using detail::RequireConfig;
using platform::Quaternion;
using platform::Random;
using platform::Vector3;

// The branch path as exported, in centimetres: bracketed lines ending in LF, the last without.
const std::string_view CoffeeBranch::path =
    "[0.0, 0.0, 0.0]\n"
    "[-0.09455171112672246, 0.08343752529365667, 2.091789211454727]\n"
    "[-0.37971237737132707, -0.155971545320855, 4.166231676453926]\n"
    "[-0.5437846012188026, -0.49086335097955036, 6.225362804167491]\n"
    "[-0.8661512293804716, -0.8691624998734075, 8.263671878851573]\n"
    "[-1.0207403077283117, -0.8688846108239103, 10.364363362364246]\n"
    "[-0.7038615208211456, -1.2949120789133508, 12.384872690274163]\n"
    "[-0.8570759865542139, -2.049442475222461, 14.369591393971145]\n"
    "[-0.6845838024506359, -3.1292174716879178, 16.070024287741383]\n"
    "[-0.35140846686378574, -4.192038337190296, 17.732485441378067]\n"
    "[0.08643727232615173, -5.759620587043035, 19.246596115594578]";

void CoffeeBranch::SetData() {
    const Data::TreeConfigData& cfg = RequireConfig(config, *this);
    SettleLeafPlaces();  // on the path they were given
    // The path is the same text for every branch: parsed once, scaled per branch.
    static const std::vector<Vector3> parsedPath = CoffeeUtils::ParsePath(path);
    splineData.assign(parsedPath.begin(), parsedPath.end());
    for (Vector3& point : splineData) {
        point = point * branchScale;
    }
    spline.emplace(splineData, 2, false);
    // Room for every leaf pair the branch makes over a growth of one (one pair at the tip, the
    // older ones in leafes), so the list and the walk's lists that follow its room are sized
    // once instead of growing by doubling while the branch makes leaves.
    if (leafes.capacity() == 0) {
        leafes.reserve(LeafRoom(cfg));
    }
    growthDeltaTillNextBranch = cfg.branchTwigDeltaTime;
    growthDeltaTillNextFruitCluster = RandomDraw(cfg.branchFirstFruitClusterDeltaTime);
}

size_t CoffeeBranch::LeafRoom(const Data::TreeConfigData& cfg) {
    if (!(cfg.branchLeafDeltaTime > 0.0f)) return 0;
    const auto pairs = static_cast<size_t>(1.0f / cfg.branchLeafDeltaTime) + 1;
    return 2 * pairs;
}

void CoffeeBranch::CloneExtrasRoom(platform::detail::BlockTally& tally, size_t count) const {
    ComponentOf::CloneExtrasRoom(tally, count);
    if (const Data::TreeConfigData* cfg = config.get()) {
        detail::LeafBeds::Room(tally, LeafRoom(*cfg), count);
    }
}

void CoffeeBranch::SettleLeafPlaces() {
    const auto settle = [](const auto& leaves) {
        for (const platform::Ref<CoffeeLeaf>& ref : leaves) {
            if (CoffeeLeaf* leaf = ref.Get()) leaf->SettlePlace();
        }
    };
    settle(leafes);
    settle(topLeaves);
}

void CoffeeBranch::SetGrowthWeight(float weight) {
    if (weight != appliedWeight_) {
        mesh->SetBlendShapeWeight(0, weight);
        appliedWeight_ = weight;
    }
}

void CoffeeBranch::ThrowNoPath() const {
    throw platform::MissingObjectError("CoffeeBranch " + GetTransform().Object().Path() +
                                       " has no path: call SetData before growing it");
}

void CoffeeBranch::Grow(float dt, float health) {
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    Step(CoffeeLeaf::ShareStep(config), dt, health);
}

void CoffeeBranch::Grow(const CoffeeLeaf::StepShared& shared, float dt, float health) {
    if (shared.config == nullptr || shared.config != config.get()) {
        Grow(dt, health);  // another configuration, or no plant: its own
        return;
    }
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    Step(shared, dt, health);
}

void CoffeeBranch::Step(const CoffeeLeaf::StepShared& shared, float dt, float health) {
    const Data::TreeConfigData& cfg = RequireConfig(config, *this);
    // The tip pair comes first once the growth is worked out: asked for now, it is in by then.
    for (const platform::Ref<CoffeeLeaf>& slot : topLeaves) {
        if (const CoffeeLeaf* leaf = slot.Get()) detail::Prefetch(leaf, sizeof(CoffeeLeaf));
    }
    localTime += dt;
    const float g = branchGrowth.Evaluate(localTime);
    const float d = g - lastGrowth;
    lastGrowth = g;
    SetGrowthWeight(g * 100.0f);
    bool created = false;

    grwothDeltaTillNextLeaf -= d;
    if (grwothDeltaTillNextLeaf < 0.0f) {
        CreateLeaf();
        created = true;
        grwothDeltaTillNextLeaf = cfg.branchLeafDeltaTime;
    }

    // One twig per branch: the counter is parked far out once it is made. Twigs make none.
    growthDeltaTillNextBranch -= d;
    if (growthDeltaTillNextBranch < 0.0f && iteration < 2.0f) {
        CreateBranch();
        created = true;
        growthDeltaTillNextBranch = 10000.0f;
    }

    // Clusters only on the inner part of a branch and only before the fruit season; from then
    // on the counter is no longer drawn.
    growthDeltaTillNextFruitCluster -= d;
    if (growthDeltaTillNextFruitCluster < 0.0f && iteration < 2.0f &&
        CoffeePlant::RequireInstance().PlantTime() < cfg.fruitGrowthStartTime) {
        if (g < 0.6f) {
            CreateFruitCluster();
            created = true;
        }
        growthDeltaTillNextFruitCluster = RandomDraw(cfg.branchFruitClusterDeltaTime);
    }

    // A step that neither lengthened the path nor made anything leaves every attached thing
    // where it is: their places are skipped, not rewritten with the same values. Only a leaf
    // that falls as a whole has left its place and is put back.
    GrowChildren(shared, dt, health, g, d, d != 0.0f || created);

    // The branch sinks back from its upward tilt as it lengthens: 40 degrees per unit of growth.
    if (d != 0.0f) {
        GetTransform().Rotate(Vector3{d * 40.0f, 0.0f, 0.0f});
    }
}

// Everything made above takes this step too. A branch leaf's own clock is its branch's growth.
void CoffeeBranch::GrowChildren(const CoffeeLeaf::StepShared& shared, float dt, float health, float g,
                                float d, bool move) {
    const float scale = config->attachedGrowthScale;
    // The twig and the clusters come after all the leaves: asked for now, they are in by then.
    for (const platform::Ref<CoffeeBranch>& ref : branches) {
        if (const CoffeeBranch* twig = ref.Get()) detail::Prefetch(twig, sizeof(CoffeeBranch));
    }
    for (const platform::Ref<CoffeeFruitCluster>& ref : fruitClusters) {
        if (const CoffeeFruitCluster* cluster = ref.Get()) {
            detail::Prefetch(cluster, sizeof(CoffeeFruitCluster));
        }
    }
    // Resting leaves sleep through a step that moves nothing, at the health they rest at.
    leafBeds_.BeginStep(leafes, topLeaves, detail::LeafBeds::RestingOn::Of(shared, health), !move, dt);
    for (size_t i = 0; i < topLeaves.size(); ++i) {
        CoffeeLeaf* leaf = leafBeds_.TipRests(i) ? nullptr : topLeaves[i].Get();
        if (leaf == nullptr) {
            continue;
        }
        leaf->Grow(shared, d, dt, health);
        leaf->attachTime = g;
        leaf->attachedPoint = g;
        leaf->branchGrowth += d;
        if (!move && !leaf->FallMovesItself()) {
            if (leaf->CanRest(shared, health, 0.0f)) {
                leafBeds_.RestTip(i, *leaf, GetHandle());
            }
            continue;
        }
        leaf->PlaceOn(Path(), g);
    }

    // The leaves that fell out of the picture before this step still slide with the branch (one
    // that fell as a whole was put back on its place by the step it fell out in, and stays there
    // while nothing moves); the others take their whole step.
    if (move) {
        leafBeds_.SlideFallen(leafes, [&](CoffeeLeaf& leaf) {
            const float p = leaf.attachedPoint;
            leaf.attachedPoint = p + d * (1.0f - p) * scale;
            leaf.branchGrowth += d;
            leaf.PlaceOn(Path(), leaf.attachedPoint);
        });
    }
    const auto rests = [&](const CoffeeLeaf& leaf) { return !move && leaf.CanRest(shared, health, 0.0f); };
    leafBeds_.GrowAwake(
        leafes, GetHandle(),
        [&](CoffeeLeaf& leaf) {
            leaf.Grow(shared, d, dt, health);
            const float p = leaf.attachedPoint;
            leaf.attachedPoint = p + d * (1.0f - p) * scale;
            leaf.branchGrowth += d;
            if (move || leaf.FallMovesItself()) {
                leaf.PlaceOn(Path(), leaf.attachedPoint);
            }
            if (leaf.branchGrowth > leaf.timeToDie) {
                leaf.isDead = true;
            }
        },
        rests);

    for (const platform::Ref<CoffeeBranch>& ref : branches) {
        CoffeeBranch& twig = *ref;
        twig.Grow(shared, dt, health);
        const float p = twig.attachedPoint;
        twig.attachedPoint = p + d * (1.0f - p) * scale;
        if (move) {
            twig.GetTransform().SetLocalPosition(GetSplinePoint(twig.attachedPoint));
        }
    }

    for (const platform::Ref<CoffeeFruitCluster>& cluster : fruitClusters) {
        cluster->Grow(dt);
    }
}

// A leaf pair at the tip, one leaf on each side of the branch, each tipped and rolled a little.
void CoffeeBranch::CreateLeaf() {
    const Data::TreeConfigData& cfg = *config;
    leafBeds_.WakeAll(leafes, topLeaves);  // the tip pair joins the older leaves awake
    const bool lowQuality = CoffeePlant::RequireInstance().IsLowQuality();
    for (size_t i = 0; i < topLeaves.size(); ++i) {
        if (topLeaves[i].Get() != nullptr) {
            leafes.push_back(topLeaves[i]);
        }
        CoffeeLeaf* leaf = platform::Instantiate(lowQuality ? *cfg.leafLow : *cfg.leaf, &GetTransform());
        topLeaves[i] = leaf;
        leaf->GetTransform().SetLocalPosition(GetSplinePoint(lastGrowth));
        leaf->isBranch = true;
        const float rx = Random::Range(-cfg.leafMaxXRotation, cfg.leafMaxXRotation);
        const float rz = Random::Range(-cfg.leafMaxZRotation, cfg.leafMaxZRotation);
        leaf->GetTransform().SetLocalRotation(Quaternion::Euler(rx, i == 0 ? 270.0f : 90.0f, rz));
        leaf->config = config;
        leaf->sizeScale = RandomDraw(cfg.leafScale);
        leaf->timeToDie = RandomDraw(cfg.branchLeafDeathTime);
    }
}

// The one twig, turned left or right at random; the next growth step puts it on the path.
void CoffeeBranch::CreateBranch() {
    const Data::TreeConfigData& cfg = *config;
    CoffeeBranch* twig = platform::Instantiate(*cfg.branch, &GetTransform());
    twig->Object().SetName("Branch");
    twig->branchGrowth.Share(config, cfg.twigGrowth);
    const int32_t side = Random::Range(0, 2);
    const float rx = RandomDraw(cfg.twigXRotation);
    const float ry = RandomDraw(cfg.twigYRotation);
    twig->GetTransform().SetLocalRotation(Quaternion::Euler(rx, ry * static_cast<float>(2 * side - 1), 0.0f));
    twig->iteration = iteration + 1.0f;
    twig->delay = RandomDraw(cfg.twigDelay);
    twig->SetData();
    twig->attachTime = lastGrowth;
    twig->attachedPoint = lastGrowth;
    twig->config = config;
    branches.emplace_back(twig);
}

// An empty cluster at the tip; it keeps its template's configuration and its place.
void CoffeeBranch::CreateFruitCluster() {
    CoffeeFruitCluster* cluster = platform::Instantiate(*config->fruitCluster, &GetTransform());
    cluster->Object().SetName("Fruits");
    cluster->growthpoint = lastGrowth;
    platform::Transform& transform = cluster->GetTransform();
    transform.SetLocalPosition(GetSplinePoint(lastGrowth));
    transform.SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    transform.SetLocalScale(detail::Uniform(0.5f));
    fruitClusters.emplace_back(cluster);
}

}  // namespace Quarnwell::Orvanta
