#include "plant/CoffeeLeaf.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "plant/CoffeeBranch.h"
#include "plant/CoffeePlant.h"
#include "plant/detail/LeafWalk.h"
#include "plant/detail/PlantMath.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/compat/BitCast.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/MathF.h"
#include "platform/math/Quaternion.h"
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

// The age fraction from which a branch leaf's colour no longer changes: the gradient is read
// at its end from an age of 1 on, and a clamped curve holds its last value from its last key
// on. Never, when the curve repeats.
float ColourSettlesAt(const platform::Curve& addMul) {
    if (addMul.keys.size() <= 1) {
        return 1.0f;
    }
    if (addMul.postWrapMode != platform::WrapMode::Clamp) {
        return std::numeric_limits<float>::infinity();
    }
    return std::max(1.0f, addMul.keys.back().time);
}

}  // namespace

// The age colour curves of a configuration as they were at one time, and the age from which
// they no longer change.
struct detail::AgeCurves {
    platform::Gradient colours;  // leafColorAge
    platform::Curve addMul;      // leafColorAgeAffMultFactor
    float settlesAt = 1.0f;      // ColourSettlesAt(addMul)
    uint32_t generation = 0;     // the table's filling they were taken for: one number each, never reused
};

namespace {

// A branch leaf's colour at an age fraction, kept for every age some leaf has reached. Leaves
// age by the same plant step, so the leaf that has grown n steps asks for the age every leaf
// asked for on its n-th step: the slot is chosen by that count and checked by the age itself
// (a season of uneven steps only misses more often). The age curves are compared with what
// the slots were filled from once per plant step, so a configuration edited in place is seen;
// a leaf that noted its age against the curves before the edit is still coloured by those.
struct alignas(32) AgeColour {
    platform::Color color;
    float addMul = 0.0f;
    float age = 0.0f;         // the age fraction the colour is of
    uint32_t generation = 0;  // the slot is filled when it equals the curves'
};

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameCurve(const platform::Curve& a, const platform::Curve& b) {
    return a.preWrapMode == b.preWrapMode && a.postWrapMode == b.postWrapMode && SameBytes(a.keys, b.keys);
}

bool SameGradient(const platform::Gradient& a, const platform::Gradient& b) {
    return a.mode == b.mode && SameBytes(a.colorKeys, b.colorKeys) && SameBytes(a.alphaKeys, b.alphaKeys);
}

class AgeColours {
public:
    AgeColours() {
        auto none = std::make_shared<detail::AgeCurves>();
        none->generation = generation_;  // no slot is of it
        curves_ = std::move(none);
    }

    // The curves the table holds now, checked against the leaves' configuration.
    const std::shared_ptr<const detail::AgeCurves>& Curves(const Data::TreeConfigRef& config) {
        if (config.get() != config_.get()) {
            Refill(config);
        }
        return curves_;
    }

    // The colour of `curves` at `age`, for a leaf that has grown `steps` steps: from the
    // table while it holds those curves, worked out afresh for older ones.
    AgeColour At(const detail::AgeCurves& curves, float age, uint32_t steps) {
        if (curves.generation != curves_->generation) {
            return AgeColour{curves.colours.Evaluate(age), curves.addMul.Evaluate(age), age, 0};
        }
        AgeColour& slot = slots_[steps % kSlots];
        if (slot.generation != curves.generation ||
            platform::BitCast<uint32_t>(slot.age) != platform::BitCast<uint32_t>(age)) {
            slot.color = curves.colours.Evaluate(age);
            slot.addMul = curves.addMul.Evaluate(age);
            slot.age = age;
            slot.generation = curves.generation;
        }
        return slot;
    }

    // Takes the configuration's curves afresh when the configuration, or its age curves, are
    // not what the table holds: once per plant time for the leaves a parent grows, on every
    // call for a leaf grown on its own (onlyOnce false).
    void Check(const Data::TreeConfigRef& config, float plantTime, bool onlyOnce = true) {
        if (onlyOnce && config == config_ &&
            platform::BitCast<uint32_t>(plantTime) == platform::BitCast<uint32_t>(checkedAt_)) {
            return;
        }
        checkedAt_ = plantTime;
        if (config == config_ && SameGradient(config->leafColorAge, curves_->colours) &&
            SameCurve(config->leafColorAgeAffMultFactor, curves_->addMul)) {
            return;
        }
        Refill(config);
    }

private:
    void Refill(const Data::TreeConfigRef& config) {
        config_ = config;
        auto curves = std::make_shared<detail::AgeCurves>();
        curves->colours = config->leafColorAge;
        curves->addMul = config->leafColorAgeAffMultFactor;
        curves->settlesAt = ColourSettlesAt(curves->addMul);
        curves->generation = ++generation_;
        curves_ = std::move(curves);
    }

    static constexpr size_t kSlots = 16384;  // a season of up to that many steps hits every time
    std::array<AgeColour, kSlots> slots_{};
    uint32_t generation_ = 1;
    Data::TreeConfigRef config_;                       // held, so its address is not taken by another one
    std::shared_ptr<const detail::AgeCurves> curves_;  // what the slots are filled from
    float checkedAt_ = std::numeric_limits<float>::quiet_NaN();
};

// Never destroyed: a leaf destroyed at exit still gives its renderer the colour it noted.
AgeColours& TheAgeColours() {
    static AgeColours* table = new AgeColours;
    return *table;
}

// The time from which a size curve gives its last value: its last key when clamped, always
// when it has a single key; never when it repeats.
float SizeSettlesAt(const platform::Curve& growth) {
    if (growth.keys.size() <= 1) {
        return -std::numeric_limits<float>::infinity();
    }
    if (growth.postWrapMode != platform::WrapMode::Clamp) {
        return std::numeric_limits<float>::infinity();
    }
    return growth.keys.back().time;
}

// treeLeafGrowth at the plant time: the same for every leaf of a step, so worked out once per
// step. Holding the configuration keeps the curve the value was read from alive.
float TreeLeafGrowthAt(const Data::TreeConfigRef& config, float plantTime) {
    static Data::TreeConfigRef memoConfig;
    static float memoTime = 0.0f;
    static float memoValue = 0.0f;
    if (memoConfig != config || memoTime != plantTime) {
        memoValue = config->treeLeafGrowth.Evaluate(plantTime);
        memoConfig = config;
        memoTime = plantTime;
    }
    return memoValue;
}

// The size curve's value the last leaf resized read, within one sharing of a step (ShareStep,
// or a leaf grown on its own): the two leaves of a pair were made together and keep the same
// own time, so the second takes the value the first read. A new sharing forgets it, so a
// configuration edited between steps is read afresh.
struct SizeCurveRead {
    const platform::Curve* curve = nullptr;
    float time = 0.0f;
    float value = 0.0f;
    uint64_t sharing = 0;  // the sharing it was read in
};
SizeCurveRead g_sizeCurveRead;
uint64_t g_sharing = 1;  // counts the sharings of steps

float SizeCurveAt(const platform::Curve& curve, float time) {
    SizeCurveRead& read = g_sizeCurveRead;
    if (read.sharing != g_sharing || read.curve != &curve || !detail::SameBits(read.time, time)) {
        read = {&curve, time, curve.Evaluate(time), g_sharing};
    }
    assert(detail::SameBits(read.value, curve.Evaluate(time)) &&
           "a leaf took a size curve value of another time");
    return read.value;
}

using detail::SameBits;

bool SameBits(const platform::Color& a, const platform::Color& b) {
    return SameBits(a.r, b.r) && SameBits(a.g, b.g) && SameBits(a.b, b.b) && SameBits(a.a, b.a);
}

// The turn a falling leaf makes in one step of unscaledDt: the same for every leaf falling in
// that step, so worked out once per step length.
const platform::Quaternion& FallTurn(float unscaledDt) {
    static float turnFor = std::numeric_limits<float>::quiet_NaN();
    static platform::Quaternion turn;
    if (!SameBits(turnFor, unscaledDt)) {
        turn = platform::Quaternion::Euler(Vector3{4000.0f * unscaledDt, 2000.0f * unscaledDt, 0.0f});
        turnFor = unscaledDt;
    }
    return turn;
}

}  // namespace

CoffeeLeaf::~CoffeeLeaf() {
    StopFeeding();
    // Destroyed on its own, it settled its place in OnDestroyed; here the object goes with it.
    if (placeMarked_.on) GetTransform().ForgetLocalMarks();
}

void CoffeeLeaf::ResolvePlace(void* context, uint8_t /*stale*/, Vector3& position, Vector3& /*scale*/) {
    CoffeeLeaf& leaf = *static_cast<CoffeeLeaf*>(context);
    leaf.placeMarked_.on = false;
    position = leaf.placedOn_->GetPosition(std::clamp(leaf.placedAt_, 0.0f, 1.0f));
    assert(SameBits(position.x, leaf.eagerPlace_.x) && SameBits(position.y, leaf.eagerPlace_.y) &&
           SameBits(position.z, leaf.eagerPlace_.z) && "a leaf's place read is not the one it was given");
}

void CoffeeLeaf::OnBeforeFirstFrame() {
    GetTransform().SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    appliedScale_ = 0.0f;
    scaleApplied_ = true;
    StopFeeding();  // a renderer coloured before start-up keeps that colour
    leafRenderer = platform::FindFirstMeshRenderer(Object());
    colourShown_ = false;
    colourSettled_ = false;
    fallenOut_ = false;
    sizedWith_ = SizeInputs{};  // not sized: the next step sizes it
    healthDecay = platform::Random::Range(3.0f, 7.0f);
}

CoffeeLeaf::StepShared CoffeeLeaf::ShareStep(const Data::TreeConfigRef& config) {
    StepShared shared;
    ++g_sharing;
    CoffeePlant* plant = CoffeePlant::Instance();
    if (plant == nullptr || !config) {
        return shared;  // every leaf takes the long way, which reports what is missing
    }
    shared.config = config.get();
    shared.block = plant->LeafMaterialBlock();
    shared.plantTime = plant->PlantTime();
    shared.treeLeafGrowth = TreeLeafGrowthAt(config, shared.plantTime);
    TheAgeColours().Check(config, shared.plantTime);
    shared.ageCurves = TheAgeColours().Curves(config)->generation;
    shared.leafSizeSettlesAt = SizeSettlesAt(config->leafGrowth);
    shared.branchLeafSizeSettlesAt = SizeSettlesAt(config->branchLeafGrowth);
    return shared;
}

void CoffeeLeaf::Grow(float dt, float unscaledDt, float health) {
    ++g_sharing;  // grown on its own: shares nothing with the leaf before
    if (AgeAndCheckHealth(dt, unscaledDt, health)) {
        Fall(unscaledDt);
        return;
    }
    if (platform::MaterialPropertyBlock* block = CoffeePlant::RequireInstance().LeafMaterialBlock()) {
        const Data::TreeConfigData& cfg = detail::RequireConfig(config, *this);
        if (isBranch) {
            TheAgeColours().Check(config, CoffeePlant::RequireInstance().PlantTime(), false);
        }
        if (!ColourNoted(cfg, CurrentCurves())) {
            ApplyColour(*block, cfg);
        }
    }
    const Data::TreeConfigData& cfg = detail::RequireConfig(config, *this);
    Size(cfg, TreeLeafGrowthAt(config, CoffeePlant::RequireInstance().PlantTime()), dt);
}

bool CoffeeLeaf::FallsAsAWhole() const {
    const platform::MeshRenderer* renderer = Renderer();
    return renderer == nullptr || &renderer->Object() == &Object();
}

// Drops, spins and shrinks the leaf's visible part; it switches off once below the ground.
// A leaf that has not found its renderer yet (grown before its start-up) falls as a whole.
// Once switched off it is out of the picture for good: its fall is not played any further.
void CoffeeLeaf::Fall(float unscaledDt) {
    StopFeeding();  // a dead leaf keeps the colour it had
    platform::MeshRenderer* renderer = Renderer();
    if (fallenOut_ && renderer != nullptr && !renderer->Enabled()) {
        return;
    }
    platform::Transform& falling = renderer != nullptr ? renderer->GetTransform() : GetTransform();
    falling.SetPosition(falling.Position() + Vector3{0.0f, -7.0f * unscaledDt, 0.0f});
    falling.SetLocalRotation(falling.LocalRotation() * FallTurn(unscaledDt));  // Rotate, the turn kept
    falling.SetLocalScale(Vector3::MoveTowards(falling.LocalScale(), Vector3::Zero(), 50.0f * unscaledDt));
    if (renderer != nullptr && falling.Position().y < 0.0f) {
        renderer->SetEnabled(false);
        fallenOut_ = true;
    }
}

// Trunk leaves stay white; branch leaves colour with age over config.leafColorTime. The
// values go through the plant's one leaf block, copied into this leaf's renderer at once; from
// then on, until the colour has settled, the leaf feeds that renderer, which is given the
// colour when its block is read. Before the plant has started there is no block: nothing to
// colour with yet.
void CoffeeLeaf::ApplyColour(platform::MaterialPropertyBlock& sharedBlock, const Data::TreeConfigData& cfg) {
    const float age = isBranch ? localRealTime / cfg.leafColorTime : 0.0f;
    StopFeeding();  // another renderer, or none: the one fed so far keeps what it was given
    LeafColour colour;
    colour.health = leafHealth;
    if (isBranch) {
        const std::shared_ptr<const detail::AgeCurves>& curves = TheAgeColours().Curves(config);
        const AgeColour aged = TheAgeColours().At(*curves, age, ageSteps_);
        colour.color = aged.color;
        colour.addMul = aged.addMul;
    }
    if (colourShown_ && colour == shown_) {
        NoteColour(age, CurrentCurves());
        return;  // the renderer shows these already
    }
    platform::MeshRenderer* renderer = Renderer();
    if (colourShown_ && renderer != nullptr && renderer == appliedTo_) {
        // The renderer holds the block this leaf applied last: its three values change in
        // place, without writing the shared block and copying the whole of it again.
        WriteChanged(renderer->EditPropertyBlock(), colour, shown_);
    } else {
        const LeafProperties& ids = Properties();
        sharedBlock.SetColor(ids.color, colour.color);
        sharedBlock.SetFloat(ids.addMul, colour.addMul);
        sharedBlock.SetFloat(ids.healthFactor, colour.health);
        if (renderer == nullptr) {
            colourSettled_ = false;
            return;
        }
        renderer->SetPropertyBlock(sharedBlock);
        appliedTo_ = renderer;
        appliedHandle_ = leafRenderer.Target();
        colourShown_ = true;
    }
    shown_ = colour;
    NoteColour(age, CurrentCurves());
    if (!colourSettled_) {
        Feed(*renderer);
    }
}

void CoffeeLeaf::WriteChanged(platform::MaterialPropertyBlock& block, const LeafColour& colour,
                              const LeafColour& shown) {
    const LeafProperties& ids = Properties();
    if (!SameBits(colour.color, shown.color)) block.SetColor(ids.color, colour.color);
    if (!SameBits(colour.addMul, shown.addMul)) block.SetFloat(ids.addMul, colour.addMul);
    if (!SameBits(colour.health, shown.health)) block.SetFloat(ids.healthFactor, colour.health);
}

void CoffeeLeaf::NoteCurves() {
    noted_.curves = TheAgeColours().Curves(config);
    notedCurvesGeneration_ = noted_.curves->generation;
    notedCurvesSettleAt_ = noted_.curves->settlesAt;
}

uint32_t CoffeeLeaf::CurrentCurves() const {
    return isBranch ? TheAgeColours().Curves(config)->generation : 0;
}

void CoffeeLeaf::Feed(platform::MeshRenderer& renderer) {
    renderer.SetPropertyFeed(*this, *this);
    feedsRenderers = true;
}

void CoffeeLeaf::StopFeeding() {
    if (!feedsRenderers) {
        return;
    }
    feedsRenderers = false;
    // The renderer's handle tells whether it is still there: its address alone cannot.
    if (platform::detail::ResolveHandle(appliedHandle_, platform::detail::SlotKind::Component) != nullptr &&
        appliedTo_->IsFedBy(this)) {
        appliedTo_->ClearPropertyFeed();
    }
}

bool CoffeeLeaf::CanRest(const StepShared& shared, float health, float dt) const {
    if (isDead || isTopLeaf || fallenOut_ || shared.block == nullptr || shared.config == nullptr ||
        shared.config != config.get() || !SameBits(leafHealth, health)) {
        return false;
    }
    const bool colourStays = colourShown_ && colourSettled_ && leafHealth == noted_.health;
    if (!isBranch) {
        // A trunk leaf is white for good, and its own clock runs on: its size stays once it is
        // fully open and read where the curve no longer changes, whatever the steps to come.
        return colourStays && !feedsRenderers && treeLeafScaleFactor == 1.0f && dt >= 0.0f &&
               localTime >= shared.leafSizeSettlesAt &&
               SizeKept(shared.config->leafGrowth, shared.leafSizeSettlesAt, shared.treeLeafGrowth, dt);
    }
    // Its colour stays, or is the age colour fed to the renderer it names, of the current curves.
    const bool colourFollowsAge = feedsRenderers && leafRenderer.Target() == appliedHandle_ &&
                                  noted_.curves != nullptr && notedCurvesGeneration_ == shared.ageCurves;
    if (!colourStays && !colourFollowsAge) {
        return false;
    }
    // Its size stays on a step of no growth.
    return SizeKept(shared.config->branchLeafGrowth, shared.branchLeafSizeSettlesAt, shared.treeLeafGrowth,
                    0.0f);
}

// What each step of no growth at the same health does to a leaf that may rest: its age counts
// up (and a trunk leaf's own time, which is plant time) and its health stays; the colour fed
// to its renderer is of the last one.
void CoffeeLeaf::CatchUp(const detail::RestLog& log) {
    const uint64_t from = restSince_;
    if (from == log.Steps()) {
        return;
    }
    const bool ownTimeIsPlantTime = !isBranch;
    log.Since(from, [this, ownTimeIsPlantTime](float unscaledDt) {
        if (ownTimeIsPlantTime) localTime += unscaledDt;
        localRealTime += unscaledDt;
        ++ageSteps_;
    });
    restSince_ = log.Steps();
    if (feedsRenderers) {
        NoteColour(localRealTime / config->leafColorTime, notedCurvesGeneration_);
        if (colourSettled_) {
            StopFeeding();
        }
    }
}

void CoffeeLeaf::WriteProperties(const platform::Renderer& /*renderer*/,
                                 platform::MaterialPropertyBlock& block) {
    // A resting leaf's colour is of the step it went to rest at: it catches up first. (Only a
    // branch leaf feeds its renderer while it rests.)
    if (isBranch && restingOn_ != platform::Handle{}) {
        if (auto* branch = static_cast<CoffeeBranch*>(
                platform::detail::ResolveHandle(restingOn_, platform::detail::SlotKind::Component))) {
            branch->CatchUpResting(*this);
        }
    }
    const LeafColour colour = ColourOf(noted_);
    if (colour == shown_) {
        return;  // the block shows these already
    }
    WriteChanged(block, colour, shown_);
    shown_ = colour;
}

CoffeeLeaf::LeafColour CoffeeLeaf::ColourOf(const NotedColour& noted) {
    LeafColour colour;
    colour.health = noted.health;
    if (noted.isBranch && noted.curves != nullptr) {
        const AgeColour aged = TheAgeColours().At(*noted.curves, noted.age, noted.steps);
        colour.color = aged.color;
        colour.addMul = aged.addMul;
    }
    return colour;
}

void CoffeeLeaf::Size(const Data::TreeConfigData& cfg, float e, float dt) {
    const platform::Curve& growth = isBranch ? cfg.branchLeafGrowth : cfg.leafGrowth;
    Size(growth, SizeSettlesAt(growth), e, dt);
}

// A trunk's tip pair stays at bud size (a tenth); replaced, it opens toward full size over
// 0.2 plant time. Branch leaves are full size from the start.
float CoffeeLeaf::SizeOf(float curveValue, const SizeInputs& inputs) {
    return curveValue * (0.1f + (inputs.e - 0.1f) * inputs.factor) * inputs.sizeScale;
}

void CoffeeLeaf::Resize(const platform::Curve& growth, float settlesAt, float e, float dt) {
    const SizeInputs inputs = SizeInputsOf(growth, settlesAt, e, dt);
    // A leaf whose branch has stopped lengthening keeps its own time: the size curve gives what
    // it gave last step (the configuration is not written while the plant grows).
    if (!(inputs.curve == sizedWith_.curve && SameBits(inputs.curveTime, sizedWith_.curveTime))) {
        sizedCurveValue_ = SizeCurveAt(*inputs.curve, inputs.curveTime);
    }
    treeLeafScaleFactor = inputs.factor;
    const float size = SizeOf(sizedCurveValue_, inputs);
    if (!scaleApplied_ || size != appliedScale_) {
        GetTransform().SetLocalScale(detail::Uniform(size));
        appliedScale_ = size;
        scaleApplied_ = true;
    }
    sizedWith_ = inputs;
}

void CoffeeLeaf::CheckKeptSizeNow() const {
    [[maybe_unused]] const float size = SizeOf(sizedWith_.curve->Evaluate(localTime), sizedWith_);
    assert(scaleApplied_ && size == appliedScale_ && "a leaf kept a size its inputs no longer give");
}

}  // namespace Quarnwell::Orvanta
