#include "plant/CoffeeLeaf.h"

#include "plant/CoffeePlant.h"
#include "plant/detail/PlantMath.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/MathF.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

using platform::Vector3;

namespace {

struct LeafProperties {
    int color = platform::MaterialPropertyBlock::PropertyToId("_Color");
    int addMul = platform::MaterialPropertyBlock::PropertyToId("_AddMul");
    int healthFactor = platform::MaterialPropertyBlock::PropertyToId("_HealthFactor");
};

const LeafProperties& Properties() {
    static const LeafProperties ids;
    return ids;
}

}  // namespace

void CoffeeLeaf::OnBeforeFirstFrame() {
    GetTransform().SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    appliedScale_ = 0.0f;
    scaleApplied_ = true;
    leafRenderer = platform::FindFirstMeshRenderer(Object());
    colourApplied_ = false;
    healthDecay = platform::Random::Range(3.0f, 7.0f);
}

void CoffeeLeaf::Grow(float dt, float unscaledDt, float health) {
    localTime += dt;
    localRealTime += unscaledDt;
    leafHealth = platform::MoveTowards(leafHealth, health, healthDecay * unscaledDt);
    if (leafHealth < 0.2f) {
        isDead = true;
    }
    if (isDead) {
        Fall(unscaledDt);
        return;
    }
    ApplyColour();
    Size(dt);
}

bool CoffeeLeaf::FallMovesItself() const {
    if (!isDead) {
        return false;
    }
    const platform::MeshRenderer* renderer = leafRenderer.Get();
    return renderer == nullptr || &renderer->Object() == &Object();
}

// Drops, spins and shrinks the leaf's visible part; it switches off once below the ground.
// A leaf that has not found its renderer yet (grown before its start-up) falls as a whole.
void CoffeeLeaf::Fall(float unscaledDt) {
    platform::MeshRenderer* renderer = leafRenderer.Get();
    platform::Transform& falling = renderer != nullptr ? renderer->GetTransform() : GetTransform();
    falling.SetPosition(falling.Position() + Vector3{0.0f, -7.0f * unscaledDt, 0.0f});
    falling.Rotate(Vector3{4000.0f * unscaledDt, 2000.0f * unscaledDt, 0.0f});
    falling.SetLocalScale(Vector3::MoveTowards(falling.LocalScale(), Vector3::Zero(), 50.0f * unscaledDt));
    if (renderer != nullptr && falling.Position().y < 0.0f) {
        renderer->SetEnabled(false);
    }
}

// Trunk leaves stay white; branch leaves colour with age over config.leafColorTime. The
// values go through the plant's one leaf block, copied into this leaf's renderer at once.
void CoffeeLeaf::ApplyColour() {
    platform::MaterialPropertyBlock* block = CoffeePlant::RequireInstance().LeafMaterialBlock();
    if (block == nullptr) {
        return;  // the plant has not started: nothing to colour with yet
    }
    const Data::TreeConfigData& cfg = detail::RequireConfig(config, *this);
    const LeafProperties& ids = Properties();
    platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float addMul = 0.0f;
    if (isBranch) {
        const float age = localRealTime / cfg.leafColorTime;
        color = cfg.leafColorAge.Evaluate(age);
        addMul = cfg.leafColorAgeAffMultFactor.Evaluate(age);
    }
    if (colourApplied_ && color == appliedColor_ && addMul == appliedAddMul_ && leafHealth == appliedHealth_) {
        return;  // the renderer shows these already
    }
    block->SetColor(ids.color, color);
    block->SetFloat(ids.addMul, addMul);
    block->SetFloat(ids.healthFactor, leafHealth);
    if (platform::MeshRenderer* renderer = leafRenderer.Get()) {
        renderer->SetPropertyBlock(*block);
        appliedColor_ = color;
        appliedAddMul_ = addMul;
        appliedHealth_ = leafHealth;
        colourApplied_ = true;
    }
}

// A trunk's tip pair stays at bud size (a tenth); replaced, it opens toward full size over
// 0.2 plant time. Branch leaves are full size from the start.
void CoffeeLeaf::Size(float dt) {
    const Data::TreeConfigData& cfg = detail::RequireConfig(config, *this);
    const float s = (isBranch ? cfg.branchLeafGrowth : cfg.leafGrowth).Evaluate(localTime);
    treeLeafScaleFactor = isTopLeaf ? 0.0f : platform::MoveTowards(treeLeafScaleFactor, 1.0f, 5.0f * dt);
    const float e = cfg.treeLeafGrowth.Evaluate(CoffeePlant::RequireInstance().PlantTime());
    const float size = s * (0.1f + (e - 0.1f) * treeLeafScaleFactor) * sizeScale;
    if (!scaleApplied_ || size != appliedScale_) {
        GetTransform().SetLocalScale(detail::Uniform(size));
        appliedScale_ = size;
        scaleApplied_ = true;
    }
}

}  // namespace Quarnwell::Orvanta
