#include "plant/CoffeeFruitCluster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "plant/CoffeePlant.h"
#include "plant/detail/PlantMath.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Transcendental.h"

namespace Quarnwell::Orvanta {

using platform::Quaternion;
using platform::Random;
using platform::Vector3;

int32_t CoffeeFruitCluster::NumberOfFruits = 0;
int32_t CoffeeFruitCluster::SkippedFruits = 0;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

int ColorId() {
    static const int id = platform::MaterialPropertyBlock::PropertyToId("_Color");
    return id;
}

// The counters count like the rest of the game's integers: 32 bits, wrapping.
void CountUp(int32_t& counter) { counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u); }

// A spot on the spiral around the cluster's x axis: a radians round, x along.
Vector3 SpiralPoint(float a, float x, float radius) {
    return {x, platform::Sin(a) * radius, platform::Cos(a) * radius};
}

}  // namespace

void CoffeeFruitCluster::Grow(float dt) {
    CoffeePlant& plant = CoffeePlant::RequireInstance();
    const Data::TreeConfigData& cfg = detail::RequireConfig(config, *this);
    if (plant.PlantTime() < cfg.fruitGrowthStartTime) {
        return;
    }
    if (!isGenerated) {
        plant.FetchFruitRatio();
        CreateFruits(false);
        isGenerated = true;
    }
    localTime += dt;

    ScaleAll(flowers, cfg.flowerGrowth.Evaluate(localTime / cfg.flowerGrowthTime), appliedFlowerScale_);

    // Cherries swell from half a flower period on and colour up to each one's own cap.
    const float u = (localTime - 0.5f * cfg.flowerGrowthTime) / cfg.fruitGrowthTime;
    ScaleAll(fruits, cfg.fruitGrowth.Evaluate(u), appliedFruitScale_);
    if (platform::MaterialPropertyBlock* block = plant.FruitMaterialBlock()) {
        ColourCherries(cfg, u, *block, plant.IsLowQuality());
    }
}

void CoffeeFruitCluster::ScaleAll(std::vector<platform::Ref<platform::Transform>>& parts, float scale,
                                  float& applied) {
    if (scale == applied) {
        return;
    }
    // A cluster's parts were made one after another: their objects and handle slots lie in
    // order, where the processor finds them ahead unasked.
    for (const platform::Ref<platform::Transform>& part : parts) {
        part->SetLocalScale(detail::Uniform(scale));
    }
    applied = scale;
}

CoffeeFruitCluster::~CoffeeFruitCluster() { StopFeeding(); }

// A cherry whose gradient position min(cap, u) is what it showed last step keeps its colour.
// The first colouring copies the plant's fruit block into every cherry's renderer; from then
// on, until every cherry has reached its cap, the cluster feeds those renderers and a step only
// notes the colours that changed.
void CoffeeFruitCluster::ColourCherries(const Data::TreeConfigData& cfg, float u,
                                        platform::MaterialPropertyBlock& block, bool darker) {
    const bool unchangedLook = coloured_ && darker == colouredDarker_;
    // A cherry shows another colour when its gradient position moved or the look changed.
    // With the look unchanged and u gone on past the last colouring's (the common step), that is
    // the cherries whose cap is not at or below the last u: one comparison (a NaN cap moves).
    const bool onwards = unchangedLook && u > colouredAt_;
    const auto moves = [&](size_t i) {
        if (onwards) {
            return !(stopAtValue[i] <= colouredAt_);
        }
        return !(unchangedLook && std::min(stopAtValue[i], u) == std::min(stopAtValue[i], colouredAt_));
    };
    // Every cherry not yet at its cap shows the gradient at u: that colour is worked out once.
    float evaluatedAt = std::numeric_limits<float>::quiet_NaN();
    platform::Color evaluated{};
    const auto colourAt = [&](size_t i) {
        const float shown = std::min(stopAtValue[i], u);
        if (!(shown == evaluatedAt)) {
            evaluated = cfg.fruitColors.Evaluate(shown);
            if (darker) {
                evaluated = platform::Color{evaluated.r * 0.7f, evaluated.g * 0.7f, evaluated.b * 0.7f,
                                            evaluated.a * 0.7f};
            }
            evaluatedAt = shown;
        }
        return evaluated;
    };
    // Colouring a cherry adds and removes none: the lengths are read once.
    const size_t count = fruits.size();
    // u only grows: once every cherry is at its cap, none changes colour again.
    const auto allCapped = [&] {
        for (size_t i = 0; i < count; ++i) {
            if (stopAtValue[i] > u) return false;
        }
        return true;
    };
    if (feedsRenderers) {
        bool noted = false;
        for (size_t i = 0; i < count; ++i) {
            if (moves(i)) {
                cherryColours_[i] = colourAt(i);
                noted = true;
            }
        }
        colouredAt_ = u;
        colouredDarker_ = darker;
        if (noted) {
            ++changes;
        } else if (allCapped()) {
            StopFeeding();
        }
        return;
    }
    const int colorId = ColorId();
    cherryColours_.resize(count);
    bool wrote = false;
    for (size_t i = 0; i < count; ++i) {
        if (!moves(i)) {
            continue;
        }
        wrote = true;
        const platform::Color c = colourAt(i);
        cherryColours_[i] = c;
        if (coloured_) {
            // Every cherry took a copy of the block on the first colouring: from then on its
            // one colour changes in place.
            fruitRenderers[i]->EditPropertyBlock().SetColor(colorId, c);
            continue;
        }
        block.SetColor(colorId, c);
        fruitRenderers[i]->SetPropertyBlock(block);
    }
    colouredAt_ = u;
    colouredDarker_ = darker;
    coloured_ = true;
    if (!wrote || allCapped()) {
        return;  // nothing changes from here on, or nothing has yet
    }
    for (const platform::Ref<platform::MeshRenderer>& ref : fruitRenderers) {
        if (platform::MeshRenderer* renderer = ref.Get()) {
            renderer->SetPropertyFeed(*this, *this);
        }
    }
    feedsRenderers = true;
}

void CoffeeFruitCluster::StopFeeding() {
    if (!feedsRenderers) {
        return;
    }
    feedsRenderers = false;
    for (const platform::Ref<platform::MeshRenderer>& ref : fruitRenderers) {
        platform::MeshRenderer* renderer = ref.Get();
        if (renderer != nullptr && renderer->IsFedBy(this)) {
            renderer->ClearPropertyFeed();
        }
    }
}

void CoffeeFruitCluster::WriteProperties(const platform::Renderer& renderer,
                                         platform::MaterialPropertyBlock& block) {
    const platform::Handle fed = renderer.GetHandle();
    const size_t count = std::min(fruitRenderers.size(), cherryColours_.size());
    for (size_t i = 0; i < count; ++i) {
        if (fruitRenderers[i].Target() == fed) {
            block.SetColor(ColorId(), cherryColours_[i]);
            return;
        }
    }
}

void CoffeeFruitCluster::CreateFruits(bool createFull) {
    if (!config) {
        return;
    }
    StopFeeding();  // the old cherries keep their colours until they go
    platform::Transform& own = GetTransform();
    for (size_t i = own.ChildCount(); i-- > 0;) {
        platform::Destroy(&own.GetChild(i)->Object());
    }
    // The old flowers and cherries go with the old Root; the lists describe the new layout only.
    flowers.clear();
    fruits.clear();
    fruitRenderers.clear();
    stopAtValue.clear();
    cherryColours_.clear();
    appliedFlowerScale_ = kNotApplied;
    appliedFruitScale_ = kNotApplied;
    coloured_ = false;
    platform::Transform& root = platform::CreateObject("Root", &own)->GetTransform();
    CreateCherries(createFull, root);
    const float flowerLength = CreateFlowers(createFull, root);
    // Centres the spiral on the cluster.
    root.SetLocalPosition(Vector3{-0.5f * flowerLength, 0.0f, 0.0f});
}

bool CoffeeFruitCluster::KeepPosition(bool createFull, float fruitFactor) {
    const float v = Random::Value();
    if (createFull) {
        return true;
    }
    if (v > fruitFactor) {
        CountUp(SkippedFruits);
        return false;
    }
    CountUp(NumberOfFruits);
    return true;
}

// Skipped positions leave no gap: the spiral advances only for the cherries kept.
void CoffeeFruitCluster::CreateCherries(bool createFull, platform::Transform& root) {
    const Data::TreeConfigData& cfg = *config;
    CoffeePlant* plant = CoffeePlant::Instance();
    const float fruitFactor = createFull ? 1.0f : CoffeePlant::RequireInstance().FruitFactor();
    const bool lowQuality = plant != nullptr && plant->IsLowQuality();
    float a = 0.0f;
    float x = 0.0f;
    for (int32_t i = 0; i < numFruits; ++i) {
        if (!KeepPosition(createFull, fruitFactor)) {
            continue;
        }
        const platform::Ref<platform::SceneObject>& source =
            !createFull && lowQuality ? cfg.fruitLow : cfg.fruit;
        platform::SceneObject* fruit = platform::Instantiate(*source, &root);
        fruit->SetName("Fruit " + std::to_string(i));
        platform::Transform& transform = fruit->GetTransform();
        transform.SetLocalPosition(SpiralPoint(a, x, clusterRadius));
        transform.SetLocalRotation(Quaternion::Euler(-a * kRadiansToDegrees, 0.0f, 0.0f));
        if (createFull) {
            transform.SetLocalScale(detail::Uniform(0.0f));
        }
        fruits.emplace_back(&transform);
        platform::MeshRenderer* renderer = platform::FindFirstMeshRenderer(*fruit);
        fruitRenderers.emplace_back(renderer);
        platform::MaterialPropertyBlock* block = plant != nullptr ? plant->FruitMaterialBlock() : nullptr;
        if (block != nullptr) {
            block->SetColor(ColorId(), cfg.fruitColors.Evaluate(0.0f));
            fruitRenderers.back()->SetPropertyBlock(*block);
        }
        stopAtValue.push_back(Random::Range(growthpoint + 0.2f, growthpoint + 0.5f));
        a = a + angleDelta * kDegreesToRadians;
        x = x + xDelta;
    }
}

// Flowers cover the same length as the cherries would with every position kept, turning 1.4
// times as fast per unit of length. Returns the length laid out along x.
float CoffeeFruitCluster::CreateFlowers(bool createFull, platform::Transform& root) {
    const Data::TreeConfigData& cfg = *config;
    CoffeePlant* plant = CoffeePlant::Instance();
    const float fruitFactor = createFull ? 1.0f : CoffeePlant::RequireInstance().FruitFactor();
    const bool lowQuality = plant != nullptr && plant->IsLowQuality();
    const int32_t n = lowQuality ? numFlowers / 2 : numFlowers;
    if (n <= 0) {
        return 0.0f;
    }
    const float q = static_cast<float>(n) / static_cast<float>(numFruits);
    float a = 0.0f;
    float x = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        if (!KeepPosition(createFull, fruitFactor)) {
            continue;
        }
        const platform::Ref<platform::SceneObject>& source =
            !createFull && lowQuality ? cfg.flowerLow : cfg.flower;
        platform::SceneObject* flower = platform::Instantiate(*source, &root);
        platform::Transform& transform = flower->GetTransform();
        transform.SetLocalPosition(SpiralPoint(a, x, clusterRadius));
        transform.SetLocalScale(detail::Uniform(0.0f));
        transform.SetLocalRotation(Quaternion::Euler(-a * kRadiansToDegrees, 0.0f, 0.0f));
        if (createFull) {
            transform.SetLocalScale(detail::Uniform(1.0f));
        }
        flowers.emplace_back(&transform);
        a = a + angleDelta * kDegreesToRadians * 1.4f / q;
        x = x + xDelta / q;
    }
    return x;
}

platform::Routine CoffeeFruitCluster::Destroy(platform::SceneObject* go) {
    const platform::Ref<platform::SceneObject> target{go};
    co_await platform::EndOfFrame{};
    if (platform::SceneObject* object = target.Get()) {
        platform::DestroyImmediate(object);
    }
}

}  // namespace Quarnwell::Orvanta
