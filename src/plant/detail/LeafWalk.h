#pragma once

// How a trunk or a branch walks its older leaves in a growth step: only those that still take
// a step, in order, each looked up once and asked for ahead.
//
// A leaf that has fallen below the ground and switched its renderer off is out of the picture
// for good: it no longer ages, falls or colours, and its parent only slides it along the path
// on the steps that move its leaves (where it sits is part of the scene). Such a leaf leaves
// the walk of the leaves that grow and joins the parent's fallen ones.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "plant/CoffeeLeaf.h"
#include "plant/detail/PlantMath.h"
#include "platform/Handle.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Ref.h"
#include "platform/detail/BlockPool.h"

namespace Quarnwell::Orvanta::detail {

// The walks' lists live in the engine's block pool: a branch made in a growing frame starts
// them without the heap.
template <class T>
using PooledList = std::vector<T, platform::detail::PoolAllocator<T>>;
using PlaceList = PooledList<uint32_t>;  // places in a parent's leaves
// A parent's older leaves (its `leafes`): a twig made in a growing frame reserves it without
// the heap.
using LeafList = PooledList<platform::Ref<CoffeeLeaf>>;

// The leaves a walk found last time, by handle. A leaf found stays its handle's until a handle
// is released somewhere, so while the table's release count stays, the next walk reads the
// addresses in order instead of looking each handle up in its scattered slot. Any copy is as
// good as the original: an entry only counts for the very handle it was found by, and only
// while nothing is released.
struct LeafLookUps {
    struct Found {
        platform::Handle handle;
        CoffeeLeaf* leaf = nullptr;  // nullptr: nothing found, looked up again
    };
    PooledList<Found> found;  // by place in the walk
    uint64_t releases = 0;    // the release count they were found at
};

// A walk over some of a parent's leaves, At(0), At(1), ...: leaves[order[0]], leaves[order[1]],
// ... Each leaf is looked up once, and the processor is asked ahead for the memory of the
// leaf four places on: a plant's parts lie all over the heap, and a growth step spends most of
// its time waiting for them otherwise. Leaves are looked up a few places before their turn:
// nothing a leaf's step does removes one. The walk reads order[i] only before At(i) returns,
// so the caller may rewrite order[j] for j <= i as it goes.
class LeafWalk {
public:
    LeafWalk(const LeafList& leaves, const PlaceList& order, LeafLookUps& lookUps);
    // The leaf at place `index` of the order, the next in turn; platform::MissingReferenceError
    // when it is gone.
    CoffeeLeaf& At(size_t index);
    // How many places the order had when the walk began.
    size_t Size() const { return count_; }

private:
    static constexpr size_t kAhead = 4;
    void LookUp(size_t index);
    CoffeeLeaf* Find(size_t index);

    const LeafList& leaves_;
    const PlaceList& order_;
    LeafLookUps& lookUps_;
    size_t count_;
    std::array<CoffeeLeaf*, 8> ahead_{};    // order[i]'s leaf at i % 8, for the next kAhead + 1 places
    std::array<uint32_t, 8> aheadIndex_{};  // order[i] at i % 8, for the same places
};

// The plant time a parent's steps took while some of its leaves rested, in runs of equal steps,
// so that a leaf woken later catches up on exactly the steps it slept through, one by one.
class RestLog {
public:
    static constexpr size_t kRuns = 64;  // room kept: a full log wakes its leaves instead of growing

    void Reserve() { runs_.reserve(kRuns); }
    static void Room(platform::detail::BlockTally& tally, size_t count) {
        tally.AddList(sizeof(Run), kRuns, count);
    }
    void Clear() {
        runs_.clear();
        steps_ = 0;
        time_ = 0.0;
    }
    bool Full() const { return runs_.size() >= kRuns; }
    void Add(float unscaledDt) {
        if (!runs_.empty() && SameBits(runs_.back().unscaledDt, unscaledDt)) {
            ++runs_.back().count;
        } else {
            runs_.push_back({unscaledDt, 1});
        }
        ++steps_;
        time_ += static_cast<double>(unscaledDt);
    }
    // Steps logged so far.
    uint64_t Steps() const { return steps_; }
    // Their plant time, summed in double: within a hair of what a leaf's clock adds up.
    double Time() const { return time_; }
    // each(unscaledDt) for every step logged from step `from` on, in order.
    template <class Each>
    void Since(uint64_t from, Each&& each) const {
        uint64_t at = 0;
        for (const Run& run : runs_) {
            const uint64_t end = at + run.count;
            for (uint64_t step = from > at ? from : at; step < end; ++step) each(run.unscaledDt);
            at = end;
        }
    }

private:
    struct Run {
        float unscaledDt;
        uint32_t count;
    };
    PooledList<Run> runs_;
    uint64_t steps_ = 0;
    double time_ = 0.0;
};

// A parent's older leaves (its `leafes`, which only grows) split into those that grow, those
// that rest and those that fell out of the picture. The lists keep their room: a step that
// creates no leaf allocates nothing here.
//
// A leaf rests while its step would change nothing anyone sees: its branch has stopped
// lengthening, its health has caught up with the plant's, its size and the curves it is
// coloured by stay. Only its age still counts up, and the colour its renderer is fed follows
// the age. A resting leaf is not visited; the parent logs the steps it takes meanwhile, and
// wakes every resting leaf, which then catches up on those steps one by one, as soon as
// anything a rest depends on changes (RestingOn), its log is full, or a resting leaf's renderer
// reads its colour (CatchUpNow, through the parent the leaf rests on). What is written into a
// resting leaf's fields from outside (Die, sizeScale, ...) is seen when it wakes.
class LeafBeds {
public:
    using TipPair = std::array<platform::Ref<CoffeeLeaf>, 2>;

    // What the leaves rested on: a step with other values wakes them.
    struct RestingOn {
        const Data::TreeConfigData* config = nullptr;
        const platform::MaterialPropertyBlock* block = nullptr;
        uint32_t ageCurves = 0;
        float treeLeafGrowth = 0.0f;
        float health = 0.0f;

        static RestingOn Of(const CoffeeLeaf::StepShared& shared, float health) {
            return {shared.config, shared.block, shared.ageCurves, shared.treeLeafGrowth, health};
        }
        bool operator==(const RestingOn& other) const {
            return config == other.config && block == other.block && ageCurves == other.ageCurves &&
                   SameBits(treeLeafGrowth, other.treeLeafGrowth) && SameBits(health, other.health);
        }
    };

    // The start of a parent's step that grows its leaves: wakes the resting leaves when the step
    // is not one they can sleep through (`still` false: it moves the leaves), then logs the
    // step for those that go on resting.
    void BeginStep(const LeafList& leaves, const TipPair& tip, const RestingOn& on, bool still,
                   float unscaledDt);
    // The leaves that grow: `step(leaf)` for each in order. Afterwards a leaf out of the picture
    // joins the fallen ones, and one for which `rests(leaf)` holds rests from the next step on
    // (`parent`: the component the leaf asks to catch it up). Leaves added to `leaves` since
    // the last call grow too.
    template <class Step, class Rests>
    void GrowAwake(const LeafList& leaves, platform::Handle parent, Step&& step, Rests&& rests);
    // The fallen leaves: `slide(leaf)` for each in order (on the steps that move the leaves).
    template <class Slide>
    void SlideFallen(const LeafList& leaves, Slide&& slide);
    // Every resting leaf, of the older ones and of the tip pair `tip`, catches up on the steps
    // it slept through and grows again.
    void WakeAll(const LeafList& leaves, const TipPair& tip);
    // The tip pair rests as the older leaves do: the parent skips tip[i] while TipRests(i).
    bool TipRests(size_t i) const { return tipResting_[i]; }
    void RestTip(size_t i, CoffeeLeaf& leaf, platform::Handle parent) {
        if (!Any()) {
            restingOn_ = stepOn_;
        }
        leaf.Rest(log_.Steps(), parent);
        tipResting_[i] = true;
    }
    // A rest that ends by itself (a trunk leaf's clock, which ends its life, runs on while it
    // rests): every resting leaf wakes before the step that would take the log more than
    // `time` of plant time beyond where it is now. The parent leaves itself room for the hair
    // by which a float clock may run ahead of the log's sum (RestLog::Time); a rest lasts at
    // most kLongestRest steps, so that hair stays below a four-thousandth of the clock.
    void RestNoLongerThan(double time) { restFor_ = std::min(restFor_, log_.Time() + time); }
    static constexpr uint64_t kLongestRest = 4096;

    // A resting leaf whose renderer reads its colour: it catches up now, and every resting leaf
    // wakes at the next step (from then on its renderer is told of each change again).
    void CatchUpNow(CoffeeLeaf& leaf) {
        leaf.CatchUp(log_);
        wakeRequested_ = true;
    }

    // Adds to `tally` the pool room of `count` parents' beds whose leaf lists have room for
    // `room` leaves: what TakeNew reserves.
    static void Room(platform::detail::BlockTally& tally, size_t room, size_t count) {
        tally.AddList(sizeof(platform::Ref<CoffeeLeaf>), room, count);  // the parent's list itself
        tally.AddList(sizeof(uint32_t), room, 3 * count);
        tally.AddList(sizeof(LeafLookUps::Found), room, 2 * count);
        RestLog::Room(tally, count);
    }

    size_t Awake() const { return awake_.size(); }
    size_t Resting() const { return resting_.size(); }
    size_t Fallen() const { return fallen_.size(); }

private:
    void TakeNew(const LeafList& leaves);
    bool Any() const { return !resting_.empty() || tipResting_[0] || tipResting_[1]; }

    PlaceList awake_;    // places in leaves (woken ones at the end)
    PlaceList resting_;  // the same, of the resting leaves
    PlaceList fallen_;   // the same, of the leaves out of the picture
    size_t known_ = 0;   // leaves[0, known_) are in one of the lists
    LeafLookUps awakeLookUps_;
    LeafLookUps fallenLookUps_;
    static constexpr double kNoEnd = std::numeric_limits<double>::infinity();
    RestingOn stepOn_;                  // what the step under way grows its leaves with
    RestingOn restingOn_;               // what the resting leaves rest on
    RestLog log_;                       // the steps since the first of them went to rest
    double restFor_ = kNoEnd;           // RestNoLongerThan: the log's time the rest must stay below
    bool wakeRequested_ = false;        // CatchUpNow: wake them all at the next step
    std::array<bool, 2> tipResting_{};  // the tip pair's, by slot
};

// The walks are in line: a growth step takes them once for every leaf of the plant.

inline LeafWalk::LeafWalk(const LeafList& leaves, const PlaceList& order, LeafLookUps& lookUps)
    : leaves_(leaves), order_(order), lookUps_(lookUps), count_(order.size()) {
    const uint64_t releases = platform::detail::HandleReleases();
    if (lookUps_.releases != releases) {
        lookUps_.found.clear();  // keeps its room: a step that creates nothing allocates nothing
        lookUps_.releases = releases;
    }
    for (size_t i = 0; i < kAhead && i < count_; ++i) {
        LookUp(i);
    }
}

inline CoffeeLeaf* LeafWalk::Find(size_t index) {
    const platform::Ref<CoffeeLeaf>& ref = leaves_[order_[index]];
    const platform::Handle handle = ref.Target();
    PooledList<LeafLookUps::Found>& found = lookUps_.found;
    if (index < found.size()) {
        LeafLookUps::Found& entry = found[index];
        if (entry.handle == handle && entry.leaf != nullptr) {
            return entry.leaf;
        }
        entry = {handle, ref.Get()};
        return entry.leaf;
    }
    CoffeeLeaf* leaf = ref.Get();
    if (index == found.size()) {
        found.push_back({handle, leaf});
    }
    return leaf;
}

inline void LeafWalk::LookUp(size_t index) {
    CoffeeLeaf* leaf = Find(index);
    ahead_[index % ahead_.size()] = leaf;
    aheadIndex_[index % aheadIndex_.size()] = order_[index];
    if (leaf != nullptr) {
        Prefetch(leaf, sizeof(CoffeeLeaf));
    }
}

inline CoffeeLeaf& LeafWalk::At(size_t index) {
    if (index + kAhead < count_) {
        LookUp(index + kAhead);
    }
    if (CoffeeLeaf* leaf = ahead_[index % ahead_.size()]) {
        return *leaf;
    }
    return *leaves_[aheadIndex_[index % aheadIndex_.size()]];  // gone: the reference names what is missing
}

inline void LeafBeds::TakeNew(const LeafList& leaves) {
    // Room for every leaf in any list, as much as the parent's list has (which grows by
    // doubling, so most new leaves need none): a leaf that falls out or rests in a later step
    // moves without allocating.
    const size_t room = leaves.capacity();
    awake_.reserve(room);
    resting_.reserve(room);
    fallen_.reserve(room);
    log_.Reserve();
    awakeLookUps_.found.reserve(room);
    fallenLookUps_.found.reserve(room);
    for (; known_ < leaves.size(); ++known_) {
        awake_.push_back(static_cast<uint32_t>(known_));
    }
}

inline void LeafBeds::WakeAll(const LeafList& leaves, const TipPair& tip) {
    for (const uint32_t place : resting_) {
        leaves[place]->WakeUp(log_);
        awake_.push_back(place);
    }
    for (size_t i = 0; i < tip.size(); ++i) {
        if (tipResting_[i]) {
            tipResting_[i] = false;
            if (CoffeeLeaf* leaf = tip[i].Get()) leaf->WakeUp(log_);
        }
    }
    resting_.clear();
    log_.Clear();
    restFor_ = kNoEnd;
    wakeRequested_ = false;
}

inline void LeafBeds::BeginStep(const LeafList& leaves, const TipPair& tip, const RestingOn& on, bool still,
                                float unscaledDt) {
    stepOn_ = on;
    if (!Any()) {
        return;
    }
    // A step back in time (or of no number) is taken awake: a leaf's health and opening move
    // otherwise on it.
    if (!still || !(on == restingOn_) || log_.Full() || wakeRequested_ || !(unscaledDt >= 0.0f) ||
        log_.Steps() >= kLongestRest || !(log_.Time() + static_cast<double>(unscaledDt) < restFor_)) {
        WakeAll(leaves, tip);
        return;
    }
    log_.Add(unscaledDt);
}

template <class Step, class Rests>
void LeafBeds::GrowAwake(const LeafList& leaves, platform::Handle parent, Step&& step, Rests&& rests) {
    if (known_ != leaves.size()) {
        TakeNew(leaves);
    }
    LeafWalk walk(leaves, awake_, awakeLookUps_);
    size_t kept = 0;
    for (size_t i = 0; i < walk.Size(); ++i) {
        CoffeeLeaf& leaf = walk.At(i);
        const uint32_t place = awake_[i];
        step(leaf);
        if (leaf.OutOfThePicture()) {
            fallen_.push_back(place);
        } else if (rests(leaf)) {
            if (!Any()) {
                restingOn_ = stepOn_;
            }
            leaf.Rest(log_.Steps(), parent);
            resting_.push_back(place);
        } else {
            awake_[kept++] = place;
        }
    }
    awake_.resize(kept);
}

template <class Slide>
void LeafBeds::SlideFallen(const LeafList& leaves, Slide&& slide) {
    LeafWalk walk(leaves, fallen_, fallenLookUps_);
    for (size_t i = 0; i < walk.Size(); ++i) {
        slide(walk.At(i));
    }
    (void)0;
}

}  // namespace Quarnwell::Orvanta::detail
