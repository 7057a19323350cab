#pragma once

// Handles to scene objects and components: an index into one process-wide slot table plus the
// generation of that slot. Destroying the target bumps the generation, so every handle to it
// reads as none from then on instead of dangling. Index 0 is never used: a zero handle is none.
//
// The slot table lives for the whole process (it is not reset with the engine), so a handle
// kept from an earlier world can never resolve to an object of a later one.
//
// Main thread only, like the rest of the scene.

#include <cstddef>
#include <cstdint>

namespace platform {

struct Handle {
    uint32_t index = 0;       // slot in the table; 0 = none
    uint32_t generation = 0;  // generation the slot had when the target took it

    explicit operator bool() const { return index != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

namespace detail {

// What a slot holds: the target's address and whether it is a scene object or a component.
enum class SlotKind : uint8_t { Free, Object, Component };

struct HandleSlot {
    void* target = nullptr;          // the object or component; nullptr while free
    uint32_t generation = 1;         // bumped on release; handles must match it
    SlotKind kind = SlotKind::Free;  // what target is
    uint32_t nextFree = 0;           // free list link while free
};

// Slot 0 is the permanent "none". Defined here so that resolving a handle, which the game does
// for every reference it follows, compiles to a few loads in place. Plain data, constant-
// initialised and never freed: handles may be made and released during static initialisation
// and destruction of other files.
struct HandleTable {
    HandleSlot* slots = nullptr;  // `size` slots in use, room for `capacity`
    uint32_t size = 0;
    uint32_t capacity = 0;
    uint32_t firstFree = 0;  // 0 = no free slot, grow instead
    // Slots released so far. A handle that resolved to a target resolves to it until its slot
    // is released, so a target looked up earlier is still its handle's while this count stays.
    uint64_t releases = 0;
};
constinit inline HandleTable g_handleTable;

// The release count: see HandleTable::releases.
inline uint64_t HandleReleases() { return g_handleTable.releases; }

// Takes a free slot for `target`. Called by SceneObject and Component constructors.
Handle AcquireHandle(void* target, SlotKind kind);
// Frees the slot and bumps its generation. Called by SceneObject and Component destructors.
void ReleaseHandle(Handle handle);
// Room for `count` more slots than are in use, so that acquiring them does not grow the table.
void ReserveHandles(size_t count);

// The target's address, or nullptr when the handle is none, stale, or of another kind.
inline void* ResolveHandle(Handle handle, SlotKind kind) {
    const HandleTable& table = g_handleTable;
    // Slot 0 is there once any slot is, and free: a zero handle resolves to none below.
    if (handle.index >= table.size) {
        return nullptr;
    }
    const HandleSlot& slot = table.slots[handle.index];
    if (slot.generation != handle.generation || slot.kind != kind) {
        return nullptr;
    }
    return slot.target;
}

}  // namespace detail
}  // namespace platform
