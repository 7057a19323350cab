#pragma once

// One leaf of the coffee plant. Trunks and branches clone leaf templates in pairs, place them
// along their paths and give each leaf one Grow per growth step.
//
// A leaf grows along the configured size curves, follows the plant's health with a lag of its
// own (healthDecay), colours by age when it sits on a branch, and dies when its health drops
// below 0.2 or its parent finds it too old: it then drops, spins and shrinks, and its renderer
// switches off once below world height 0. Colour goes through the plant's shared leaf block.
//
// A trunk passes Grow(dt, dt, health): both clocks count plant time. A branch passes
// Grow(d, dt, health): localTime counts the branch's growth, localRealTime plant time.

#include <cstddef>
#include <vector>

#include "plant/TreeConfigData.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

namespace Quarnwell::Orvanta {

class CoffeeLeaf : public platform::ComponentOf<CoffeeLeaf> {
public:
    // Start-up: scale 0, finds the renderer, draws healthDecay from [3, 7].
    void OnBeforeFirstFrame() override;

    // One step of the leaf's life: dt advances its own time, unscaledDt its age.
    void Grow(float dt, float unscaledDt, float health);
    // Kills the leaf; it falls from the next step on.
    void Die() { isDead = true; }
    // Dead, and its fall moves the leaf object itself (its renderer sits on it, or none was
    // found): the parent must put it back on its place even on a step that moves nothing else.
    bool FallMovesItself() const;

    // Asks the processor for the memory of leaves[index + 4], and of the renderer of
    // leaves[index + 2], whose colour the step writes: a plant's parts lie all over the heap, and
    // a growth step spends most of its time waiting for them otherwise. Changes nothing.
    static void PrefetchAhead(const std::vector<platform::Ref<CoffeeLeaf>>& leaves, size_t index);

    Data::TreeConfigRef config;  // the parent; configuration
    float attachTime = 0.0f;     // growth, the parent (top leaves); the parent's growth where it sits
    float attachedPoint = 0.0f;  // growth, the parent; its place on the parent's path
    float sizeScale = 1.0f;      // the parent; individual size factor
    float timeToDie = 1.0f;      // growth, the parent (branch leaves); lifetime in its branch's growth
    float branchGrowth = 0.0f;   // growth, the parent (branch leaves); branch growth since the leaf was made
    bool isBranch = false;       // the parent; sits on a branch, not on a trunk
    bool isTopLeaf = false;      // the parent (trunk leaves); one of the trunk's tip pair, kept at bud size
    float localTime = 0.0f;      // Grow; own time, the sum of the dt given
    float localRealTime = 0.0f;  // plant time, Grow; age, the sum of the unscaledDt given
    float treeLeafScaleFactor = 1.0f;  // 0..1, Grow; blend from bud size (0) to full size (1)
    float leafHealth = 1.0f;           // 0..1, Grow; own health, lagging the plant's
    bool isDead = false;               // Grow, Die or the parent; never cleared
    platform::Ref<platform::MeshRenderer> leafRenderer{
        "leafRenderer"};       // start-up; first mesh renderer on the leaf or below
    float healthDecay = 1.0f;  // per plant time, start-up; how fast leafHealth follows the plant's health

private:
    void Fall(float unscaledDt);
    void ApplyColour();
    void Size(float dt);

    // What this leaf last gave its renderer and transform, so a step that changes nothing
    // touches neither (a grown plant has thousands of leaves).
    platform::Color appliedColor_{};  // "_Color" in the renderer's block
    float appliedAddMul_ = 0.0f;      // "_AddMul" in the renderer's block
    float appliedHealth_ = 0.0f;      // "_HealthFactor" in the renderer's block
    bool colourApplied_ = false;      // the three above are what the current renderer shows
    const platform::MeshRenderer* appliedTo_ = nullptr;  // the renderer the leaf block was last copied into
    bool colourSettled_ = false;   // the age was past the ends of both age curves when last coloured
    bool fallenOut_ = false;       // the fall switched the renderer off below the ground
    float appliedScale_ = 0.0f;    // the leaf's local scale on all three axes
    bool scaleApplied_ = false;    // appliedScale_ is what the transform holds
    bool sizeSettled_ = false;     // when last sized: past the size curve's end, bud factor at its end
    bool sizedAsTop_ = false;      // isTopLeaf when last sized
    bool sizedAsBranch_ = false;   // isBranch when last sized
    float sizedWithE_ = 0.0f;      // the plant's treeLeafGrowth factor when last sized
    float sizedWithScale_ = 0.0f;  // sizeScale when last sized
};

}  // namespace Quarnwell::Orvanta
