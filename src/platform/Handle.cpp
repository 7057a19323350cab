#include "platform/Handle.h"

#include <algorithm>

namespace platform::detail {
namespace {

// Moves the slots into an array of `capacity`.
void GrowTable(HandleTable& table, uint32_t capacity) {
    auto* grown = new HandleSlot[capacity];
    std::copy(table.slots, table.slots + table.size, grown);
    delete[] table.slots;
    table.slots = grown;
    table.capacity = capacity;
}

// One more slot at the end; the old array is copied and let go.
uint32_t AppendSlot(HandleTable& table) {
    const uint32_t used = std::max<uint32_t>(table.size, 1);  // slot 0, "none", is never handed out
    if (used >= table.capacity) {
        GrowTable(table, std::max<uint32_t>(1024, table.capacity * 2));
    }
    table.size = used + 1;
    return used;
}

}  // namespace

void ReserveHandles(size_t count) {
    HandleTable& table = g_handleTable;
    const size_t wanted = static_cast<size_t>(std::max<uint32_t>(table.size, 1)) + count + 1;
    if (wanted > table.capacity && wanted < UINT32_MAX) {
        GrowTable(table, static_cast<uint32_t>(wanted));
    }
}

Handle AcquireHandle(void* target, SlotKind kind) {
    HandleTable& table = g_handleTable;
    uint32_t index = table.firstFree;
    if (index != 0) {
        table.firstFree = table.slots[index].nextFree;
    } else {
        index = AppendSlot(table);
    }
    HandleSlot& slot = table.slots[index];
    slot.target = target;
    slot.kind = kind;
    return Handle{index, slot.generation};
}

void ReleaseHandle(Handle handle) {
    HandleTable& table = g_handleTable;
    if (handle.index == 0 || handle.index >= table.size) {
        return;
    }
    HandleSlot& slot = table.slots[handle.index];
    if (slot.generation != handle.generation) {
        return;
    }
    slot.target = nullptr;
    slot.kind = SlotKind::Free;
    // Generation 0 is never handed out, so a zeroed handle can never match a slot.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.nextFree = table.firstFree;
    table.firstFree = handle.index;
    ++table.releases;
}

}  // namespace platform::detail
