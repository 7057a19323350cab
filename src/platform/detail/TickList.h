#pragma once

// The components whose class overrides OnFrame or OnAfterFrame, in creation order.
//
// The frame walks this list by index, so nothing may move inside it during a walk: a
// component listed during a frame waits in `pending_` (it cannot tick before its
// OnBeforeFirstFrame at the next frame start anyway), and a destroyed one leaves a hole. Both
// are folded in at safe points (Merge before each walk, Compact after the destroys).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class Component;
}

namespace platform::detail {

struct TickEntry {
    Component* component = nullptr;  // nullptr = hole left by a destroyed component
    uint64_t creationIndex = 0;      // sort key; kept in holes so binary search still works
    bool frame = false;              // call OnFrame
    bool afterFrame = false;         // call OnAfterFrame
};

class TickList {
public:
    void Add(Component& component, uint64_t creationIndex, bool frame, bool afterFrame);
    void Remove(Component& component, uint64_t creationIndex);
    // Moves pending entries into the sorted list. Not during a walk.
    void Merge();
    // Room for `count` more components, listed and merged without growing a list.
    void Reserve(size_t count);
    // Drops holes. Not during a walk.
    void Compact();
    void Clear();

    const std::vector<TickEntry>& Entries() const { return entries_; }

private:
    std::vector<TickEntry> entries_;  // sorted by creationIndex
    std::vector<TickEntry> pending_;  // added since the last Merge, sorted too
    std::vector<TickEntry> scratch_;  // reused by Merge when pending entries are older
    size_t holes_ = 0;                // holes in entries_
};

}  // namespace platform::detail
