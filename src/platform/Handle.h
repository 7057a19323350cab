#pragma once

// Handles to scene objects and components: an index into one process-wide slot table plus the
// generation of that slot. Destroying the target bumps the generation, so every handle to it
// reads as none from then on instead of dangling. Index 0 is never used: a zero handle is none.
//
// The slot table lives for the whole process (it is not reset with the engine), so a handle
// kept from an earlier world can never resolve to an object of a later one.
//
// Main thread only, like the rest of the scene.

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

// Takes a free slot for `target`. Called by SceneObject and Component constructors.
Handle AcquireHandle(void* target, SlotKind kind);
// Frees the slot and bumps its generation. Called by SceneObject and Component destructors.
void ReleaseHandle(Handle handle);
// The target's address, or nullptr when the handle is none, stale, or of another kind.
void* ResolveHandle(Handle handle, SlotKind kind);

}  // namespace detail
}  // namespace platform
