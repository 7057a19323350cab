#include "platform/Handle.h"

#include <vector>

namespace platform::detail {
namespace {

struct Slot {
    void* target = nullptr;          // the object or component; nullptr while free
    uint32_t generation = 1;         // bumped on release; handles must match it
    SlotKind kind = SlotKind::Free;  // what target is
    uint32_t nextFree = 0;           // free list link while free
};

// Slot 0 is the permanent "none".
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);
    uint32_t firstFree = 0;  // 0 = no free slot, grow instead
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Handle AcquireHandle(void* target, SlotKind kind) {
    SlotTable& table = Table();
    uint32_t index = table.firstFree;
    if (index != 0) {
        table.firstFree = table.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.target = target;
    slot.kind = kind;
    return Handle{index, slot.generation};
}

void ReleaseHandle(Handle handle) {
    SlotTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) {
        return;
    }
    Slot& slot = table.slots[handle.index];
    if (slot.generation != handle.generation) {
        return;
    }
    slot.target = nullptr;
    slot.kind = SlotKind::Free;
    // Generation 0 is never handed out, so a zeroed handle can never match a slot.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.nextFree = table.firstFree;
    table.firstFree = handle.index;
}

void* ResolveHandle(Handle handle, SlotKind kind) {
    const SlotTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[handle.index];
    if (slot.generation != handle.generation || slot.kind != kind) {
        return nullptr;
    }
    return slot.target;
}

}  // namespace platform::detail
