#pragma once

// One leaf of the coffee plant. Trunks and branches clone leaf templates in pairs, place them
// along their paths and give each leaf one Grow per growth step.
//
// A leaf grows along the configured size curves, follows the plant's health with a lag of its
// own (healthDecay), colours by age when it sits on a branch, and dies when its health drops
// below 0.2 or its parent finds it too old: it then drops, spins and shrinks, and its renderer
// switches off once below world height 0. Colour goes through the plant's shared leaf block
// the first time; from then on, while its colour still changes with age, the leaf feeds its
// renderer (platform::PropertyFeed): a step notes the age and health the colour is of, and the
// colour is worked out and written when the renderer's block is read, as it is when the plant
// is drawn. A settled or dead leaf writes its last colour and lets go.
//
// A trunk passes Grow(dt, dt, health): both clocks count plant time. A branch passes
// Grow(d, dt, health): localTime counts the branch's growth, localRealTime plant time.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "plant/CatmullRom.h"
#include "plant/TreeConfigData.h"
#include "plant/detail/PlantMath.h"
#include "platform/Component.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/math/MathF.h"

namespace Quarnwell::Orvanta {

class CoffeeLeaf;

namespace detail {
struct AgeCurves;  // the age colour curves a branch leaf's colour was noted against
class RestLog;
}  // namespace detail

class CoffeeLeaf : public platform::ComponentOf<CoffeeLeaf>, private platform::PropertyFeed {
public:
    CoffeeLeaf() = default;
    CoffeeLeaf(const CoffeeLeaf&) = default;  // a clone feeds no renderer until it colours one (PropertyFeed)
    // Gives the renderer it feeds the colour it has last noted, and lets go of it.
    ~CoffeeLeaf() override;

    // Start-up: scale 0, finds the renderer, draws healthDecay from [3, 7].
    void OnBeforeFirstFrame() override;

    // What every leaf of one growth step reads of its plant and configuration, worked out
    // once by the parent for all of its leaves. A leaf of another configuration, or a plant
    // not there, takes the long way of Grow(dt, unscaledDt, health).
    struct StepShared {
        const Data::TreeConfigData* config = nullptr;  // the leaves' configuration; nullptr: none shared
        platform::MaterialPropertyBlock* block =
            nullptr;  // the plant's leaf block; nullptr before its first frame
        float plantTime = 0.0f;
        float treeLeafGrowth = 0.0f;  // config.treeLeafGrowth at the plant time
        // Which age colour curves the step's branch leaves note with their age: the
        // age-colour table's generation of them (a number, so sharing it costs nothing).
        uint32_t ageCurves = 0;
        float leafSizeSettlesAt = 0.0f;        // own time from which config.leafGrowth is constant
        float branchLeafSizeSettlesAt = 0.0f;  // the same for config.branchLeafGrowth
    };
    static StepShared ShareStep(const Data::TreeConfigRef& config);

    // One step of the leaf's life: dt advances its own time, unscaledDt its age.
    void Grow(float dt, float unscaledDt, float health);
    // The same, with what the parent worked out for the step's leaves.
    void Grow(const StepShared& shared, float dt, float unscaledDt, float health);
    // Kills the leaf; it falls from the next step on.
    void Die() { isDead = true; }
    // Dead, and its fall moves the leaf object itself (its renderer sits on it, or none was
    // found): the parent must put it back on its place even on a step that moves nothing else.
    bool FallMovesItself() const { return isDead && FallsAsAWhole(); }
    // Fell below the ground and switched its renderer off: out of the picture for good. Its
    // parent stops growing it (it no longer ages, falls or colours) and only keeps it in its
    // place on the path.
    bool OutOfThePicture() const { return fallenOut_; }

    // Resting (detail::LeafBeds): a leaf on a branch or trunk that no longer lengthens, with the
    // plant's health and a size and colour curves that stay, changes nothing anyone sees from
    // one step to the next but its clocks (and the colour fed to a branch leaf's renderer, which
    // follows the age). Such a leaf may rest: its parent skips it and logs the steps meanwhile,
    // and the leaf catches up on them one by one when it wakes, so its clocks and colour come
    // out as if it had taken every step. While it rests its clocks lag behind. A trunk leaf's
    // own clock counts plant time too: its trunk wakes it before that clock ends its life.
    //
    // This step's values, just taken, would leave the leaf as it is on a step of no growth
    // (`dt`: the step on its own clock, 0 for a branch leaf; any later step the same).
    bool CanRest(const StepShared& shared, float health, float dt) const;
    // Rests from the next step on, the `since`-th of `parent`'s log (a CoffeeBranch, or the
    // CoffeeTrunk of a trunk leaf).
    void Rest(uint64_t since, platform::Handle parent) {
        restSince_ = since;
        restingOn_ = parent;
    }
    // Takes the steps logged since it went to rest (or last caught up); it goes on resting.
    void CatchUp(const detail::RestLog& log);
    // Catches up and grows again.
    void WakeUp(const detail::RestLog& log) {
        CatchUp(log);
        restingOn_ = platform::Handle{};
    }

    // Puts the leaf at `place` on its parent's `path` (clamped to [0, 1]): what the path gives
    // there becomes its local position when something reads the transform (drawing, a hash, a
    // fall), not now. A growing plant re-places most of its leaves every step and nothing reads
    // them in a headless season; the value read is the one working it out now would give. The
    // path must stay as it is while the leaf is placed on it: its parent settles the places of
    // its leaves (SettlePlace) before it changes or loses the path.
    void PlaceOn(const CatmullRom& path, float place) {
        placedOn_ = &path;
        placedAt_ = place;
#ifndef NDEBUG
        eagerPlace_ = path.GetPosition(std::clamp(place, 0.0f, 1.0f));
#endif
        if (!placeMarked_.on) {
            placeMarked_.on = true;
            GetTransform().MarkLocalStale(platform::Transform::kStalePosition, &ResolvePlace, this);
        }
    }
    // Works out a place left to be read.
    void SettlePlace() {
        if (placeMarked_.on) GetTransform().ResolveLocal();
    }
    // Settles its place: the parent's path may go with it.
    void OnDestroyed() override { SettlePlace(); }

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

private:
    // Beside the clocks it advances with: a step writes one stretch of the leaf's memory.
    uint32_t ageSteps_ = 0;  // Grow calls so far: where the age colours look first

public:
    float treeLeafScaleFactor = 1.0f;  // 0..1, Grow; blend from bud size (0) to full size (1)
    float leafHealth = 1.0f;           // 0..1, Grow; own health, lagging the plant's
    bool isDead = false;               // Grow, Die or the parent; never cleared
    platform::Ref<platform::MeshRenderer> leafRenderer{
        "leafRenderer"};       // start-up; first mesh renderer on the leaf or below
    float healthDecay = 1.0f;  // per plant time, start-up; how fast leafHealth follows the plant's health

private:
    // leafRenderer.Get(), without waiting for the handle table when the reference still names
    // the renderer the colour was last copied into: that one's address is known already.
    platform::MeshRenderer* Renderer() const {
        const platform::Handle handle = leafRenderer.Target();
        if (appliedTo_ != nullptr && handle == appliedHandle_) {
            // The same handle, and its slot still of that generation: the same renderer.
            const platform::detail::HandleTable& table = platform::detail::g_handleTable;
            if (handle.index < table.size) {
                const platform::detail::HandleSlot& slot = table.slots[handle.index];
                if (slot.generation == handle.generation &&
                    slot.kind == platform::detail::SlotKind::Component) {
                    return appliedTo_;
                }
            }
        }
        return leafRenderer.Get();
    }
    // Its renderer sits on the leaf object itself, or none was found.
    bool FallsAsAWhole() const;
    // Advances the clocks and the health; true when the leaf is dead.
    bool AgeAndCheckHealth(float dt, float unscaledDt, float health);
    void Fall(float unscaledDt);
    // Colours the renderer through the plant's leaf block, or in place; once ColourNoted says no.
    void ApplyColour(platform::MaterialPropertyBlock& sharedBlock, const Data::TreeConfigData& cfg);
    // What most steps take: the colour has settled, or the leaf feeds the renderer it names and
    // notes what it is to show (`curves`: as for NoteColour). False: ApplyColour has work to do.
    bool ColourNoted(const Data::TreeConfigData& cfg, uint32_t curves);
    // Notes the age (branch leaves) and health the renderer's colour is now of; `curves` is
    // the generation of the age-colour table's current curves (read by branch leaves only).
    void NoteColour(float age, uint32_t curves);
    void NoteCurves();  // the rare part: takes the table's curves for the leaf's configuration
    // The generation of the table's curves for this leaf's configuration; 0 for a trunk leaf.
    uint32_t CurrentCurves() const;
    // Starts feeding `renderer`, which shows what was noted last.
    void Feed(platform::MeshRenderer& renderer);
    // Gives the renderer fed so far what was noted, and stops feeding it.
    void StopFeeding();
    // platform::PropertyFeed: the colour of what was noted last, written where it changed.
    void WriteProperties(const platform::Renderer& renderer, platform::MaterialPropertyBlock& block) override;
    // Everything a leaf's size is made of, taken together: two steps with equal inputs give it
    // the same size to the bit, so a step whose inputs equal those of the last sizing keeps the
    // size without working it out. A new input of the size goes here, or the size goes stale.
    struct SizeInputs {
        const platform::Curve* curve = nullptr;  // the size curve (the leaf's kind picks it); none: not sized
        float curveTime = 0.0f;  // where it is read: the leaf's own time, or the time from which
                                 // the curve gives its last value once past it
        float factor = 0.0f;     // the bud factor after the step (0 for a trunk's tip pair)
        float e = 0.0f;          // the plant's treeLeafGrowth factor at the plant time
        float sizeScale = 0.0f;  // the leaf's own size factor

        bool operator==(const SizeInputs& other) const {
            return curve == other.curve && detail::SameBits(curveTime, other.curveTime) &&
                   detail::SameBits(factor, other.factor) && e == other.e && sizeScale == other.sizeScale;
        }
    };
    // This step's size inputs: `growth` is the leaf's size curve, constant from `settlesAt` on;
    // e the plant's treeLeafGrowth factor; dt the step on the leaf's own clock.
    SizeInputs SizeInputsOf(const platform::Curve& growth, float settlesAt, float e, float dt) const {
        return {&growth, CurveTime(settlesAt), FactorAfter(dt), e, sizeScale};
    }
    float CurveTime(float settlesAt) const { return localTime >= settlesAt ? settlesAt : localTime; }
    float FactorAfter(float dt) const {
        if (isTopLeaf) {
            return 0.0f;
        }
        // Fully open stays fully open on a step forward: what MoveTowards gives, without it.
        const float factor = treeLeafScaleFactor;
        return factor == 1.0f && dt >= 0.0f ? 1.0f : platform::MoveTowards(factor, 1.0f, 5.0f * dt);
    }
    // SizeInputsOf(growth, settlesAt, e, dt) == sizedWith_ once sized, without making the
    // value: the cheap inputs first (most steps of a grown plant stop at one of them or keep).
    bool SizeKept(const platform::Curve& growth, float settlesAt, float e, float dt) const {
        const SizeInputs& last = sizedWith_;
        const bool kept = last.curve == &growth && e == last.e && sizeScale == last.sizeScale &&
                          detail::SameBits(CurveTime(settlesAt), last.curveTime) &&
                          detail::SameBits(FactorAfter(dt), last.factor);
        assert(kept == (last.curve != nullptr && SizeInputsOf(growth, settlesAt, e, dt) == last));
        return kept;
    }
    // The size on the transform, unless its inputs are those of the last sizing.
    void Size(const platform::Curve& growth, float settlesAt, float e, float dt) {
        if (!SizeKept(growth, settlesAt, e, dt)) {
            Resize(growth, settlesAt, e, dt);
        } else {
            CheckKeptSize();
        }
    }
    void Size(const Data::TreeConfigData& cfg, float e, float dt);
    // The size from the curve's value and the other inputs.
    static float SizeOf(float curveValue, const SizeInputs& inputs);
    // Works the size of this step's inputs out and gives it to the transform where it changed.
    void Resize(const platform::Curve& growth, float settlesAt, float e, float dt);
    // Debug builds: the size kept is the one the current fields give.
    void CheckKeptSize() const {
#ifndef NDEBUG
        CheckKeptSizeNow();
#endif
    }
    void CheckKeptSizeNow() const;

    // The three values of a leaf's colour in its renderer's block: "_Color", "_AddMul" and
    // "_HealthFactor". Compared as a whole: a renderer that shows equal values is left alone.
    struct LeafColour {
        platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        float addMul = 0.0f;
        float health = 0.0f;
        bool operator==(const LeafColour& other) const {
            return color == other.color && addMul == other.addMul && health == other.health;
        }
    };
    // What the colour fed to the renderer is made of, noted by a step and worked out when the
    // renderer's block is read (ColourOf): its inputs, taken together.
    struct NotedColour {
        bool isBranch = false;                            // a trunk leaf is white
        float age = 0.0f;                                 // age fraction
        uint32_t steps = 0;                               // ageSteps_: where the age colours look first
        float health = 0.0f;                              // leafHealth
        std::shared_ptr<const detail::AgeCurves> curves;  // the age curves of that step
    };
    // The colour of `noted`, from the age colour table.
    static LeafColour ColourOf(const NotedColour& noted);
    // Writes into `block` the values of `colour` that differ from `shown` (as bits: a zero
    // keeps its sign).
    static void WriteChanged(platform::MaterialPropertyBlock& block, const LeafColour& colour,
                             const LeafColour& shown);

    // What this leaf last gave its renderer and transform, so a step that changes nothing
    // touches neither (a grown plant has thousands of leaves).
    LeafColour shown_;                             // what the current renderer's block shows
    bool colourShown_ = false;                     // shown_ holds
    platform::MeshRenderer* appliedTo_ = nullptr;  // the renderer the leaf block was last copied into
    platform::Handle appliedHandle_{};             // leafRenderer's handle when appliedTo_ was set
    bool colourSettled_ = false;          // the age was past the ends of both age curves when last coloured
    NotedColour noted_;                   // what the fed renderer's colour is of
    uint32_t notedCurvesGeneration_ = 0;  // noted_.curves's; 0 while there are none
    float notedCurvesSettleAt_ = 1.0f;    // the age from which they no longer change
    bool fallenOut_ = false;              // the fall switched the renderer off below the ground
    float appliedScale_ = 0.0f;           // the leaf's local scale on all three axes
    bool scaleApplied_ = false;           // appliedScale_ is what the transform holds
    SizeInputs sizedWith_;                // the inputs of the last sizing
    float sizedCurveValue_ = 0.0f;        // what sizedWith_.curve gave at sizedWith_.curveTime
    uint64_t restSince_ = 0;              // Rest/CatchUp: the first step of the log not taken yet
    platform::Handle restingOn_{};        // Rest: the branch or trunk it rests on; none while it grows

    // The transform's resolver of the place PlaceOn left to be read.
    static void ResolvePlace(void* leaf, uint8_t stale, platform::Vector3& position,
                             platform::Vector3& scale);
    // The leaf's transform holds PlaceOn's mark. A clone's transform holds none: not copied.
    struct PlaceMark {
        bool on = false;
        PlaceMark() = default;
        PlaceMark(const PlaceMark&) {}
        PlaceMark& operator=(const PlaceMark&) { return *this; }
    };
    const CatmullRom* placedOn_ = nullptr;  // PlaceOn; the parent's path, while placeMarked_
    float placedAt_ = 0.0f;                 // PlaceOn; the place on it
    PlaceMark placeMarked_;
#ifndef NDEBUG
    platform::Vector3 eagerPlace_{};  // debug builds: the place worked out when it was given
#endif
};

// The common step is in line in the parents' walks: a growth step takes it once for every leaf
// of the plant. What only some steps do (falling, colouring anew, resizing) is out of line.
inline void CoffeeLeaf::Grow(const StepShared& shared, float dt, float unscaledDt, float health) {
    if (shared.config == nullptr || shared.config != config.get()) {
        Grow(dt, unscaledDt, health);
        return;
    }
    if (AgeAndCheckHealth(dt, unscaledDt, health)) {
        Fall(unscaledDt);
        return;
    }
    // Most steps only note a colour and keep the size.
    if (shared.block != nullptr && !ColourNoted(*shared.config, shared.ageCurves)) {
        ApplyColour(*shared.block, *shared.config);
    }
    const Data::TreeConfigData& cfg = *shared.config;
    const platform::Curve& growth = isBranch ? cfg.branchLeafGrowth : cfg.leafGrowth;
    const float settlesAt = isBranch ? shared.branchLeafSizeSettlesAt : shared.leafSizeSettlesAt;
    Size(growth, settlesAt, shared.treeLeafGrowth, dt);
}

inline bool CoffeeLeaf::AgeAndCheckHealth(float dt, float unscaledDt, float health) {
    localTime += dt;
    localRealTime += unscaledDt;
    ++ageSteps_;
    leafHealth = platform::MoveTowards(leafHealth, health, healthDecay * unscaledDt);
    if (leafHealth < 0.2f) {
        isDead = true;
    }
    return isDead;
}

inline void CoffeeLeaf::NoteColour(float age, uint32_t curves) {
    noted_.isBranch = isBranch;
    noted_.age = age;
    noted_.steps = ageSteps_;
    noted_.health = leafHealth;
    colourSettled_ = true;
    if (isBranch) {
        if (noted_.curves == nullptr || notedCurvesGeneration_ != curves) {
            NoteCurves();
        }
        colourSettled_ = age >= notedCurvesSettleAt_;
    }
    ++changes;
}

inline bool CoffeeLeaf::ColourNoted(const Data::TreeConfigData& cfg, uint32_t curves) {
    // Past the ends of both age curves the colour is what was shown already: only the health
    // can have changed. A trunk leaf is white for good.
    if (colourShown_ && colourSettled_ && leafHealth == noted_.health) {
        return true;
    }
    if (!feedsRenderers || leafRenderer.Target() != appliedHandle_) {
        return false;
    }
    // The renderer it feeds: the colour is worked out when it is read.
    NoteColour(isBranch ? localRealTime / cfg.leafColorTime : 0.0f, curves);
    if (colourSettled_) {
        StopFeeding();  // for good: the renderer need not ask again on every frame
    }
    return true;
}

}  // namespace Quarnwell::Orvanta
