/*
 * Keeps tickable components sorted by creation index across two lists. Add inserts into the
 * pending list, Merge folds that into the main one, and Remove finds its entry by binary search in
 * either, so the sorting must hold in both at all times.
 */
#include "platform/detail/TickList.h"

#include <algorithm>

namespace platform::detail {
namespace {

bool ByCreation(const TickEntry& a, const TickEntry& b) { return a.creationIndex < b.creationIndex; }

}  // namespace

void TickList::Add(Component& component, uint64_t creationIndex, bool frame, bool afterFrame) {
    const TickEntry entry{&component, creationIndex, frame, afterFrame};
    // A component first becomes live long after its creation only when its object was
    // inactive; keep pending_ sorted for that case too.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), entry, ByCreation);
    pending_.insert(at, entry);
}

void TickList::Remove(Component& component, uint64_t creationIndex) {
    // The comparison looks only at creationIndex, so the key needs no component.
    const TickEntry key{nullptr, creationIndex, false, false};
    for (std::vector<TickEntry>* list : {&entries_, &pending_}) {
        auto at = std::lower_bound(list->begin(), list->end(), key, ByCreation);
        if (at != list->end() && at->component == &component) {
            if (list == &pending_) {
                pending_.erase(at);
            } else {
                at->component = nullptr;
                ++holes_;
            }
            return;
        }
    }
}

void TickList::Merge() {
    if (pending_.empty()) {
        return;
    }
    // Newer entries are just appended: a list ending at 9 takes pending 12 and 15 as they are,
    // while a pending 5 needs the full merge.
    if (entries_.empty() || entries_.back().creationIndex < pending_.front().creationIndex) {
        entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    } else {
        scratch_.clear();
        std::merge(entries_.begin(), entries_.end(), pending_.begin(), pending_.end(),
                   std::back_inserter(scratch_), ByCreation);
        // The old buffer stays in scratch_, so its capacity serves the next merge.
        entries_.swap(scratch_);
    }
    pending_.clear();
}

void TickList::Reserve(size_t count) {
    const size_t room = entries_.size() + pending_.size() + count;
    entries_.reserve(room);
    // Merge swaps the two buffers, so both need the full room.
    scratch_.reserve(room);
    pending_.reserve(pending_.size() + count);
}

void TickList::Compact() {
    if (holes_ == 0) {
        return;
    }
    std::erase_if(entries_, [](const TickEntry& e) { return e.component == nullptr; });
    holes_ = 0;
}

void TickList::Clear() {
    entries_.clear();
    pending_.clear();
    holes_ = 0;
}

}  // namespace platform::detail
