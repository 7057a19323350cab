#pragma once

// The engine's block pool: where scene objects, components and their short lists (children,
// components, shared materials) live, so that cloning a template in the middle of a frame
// takes memory from free lists instead of the heap.
//
// Blocks come in size classes (16-byte steps up to 1 KiB, then powers of two up to 8 KiB;
// larger requests go to the heap). A freed block goes back to its class's free list and is
// handed out again; pool memory is never given back to the system. A class with no free block
// left takes a new slab from the heap (64 KiB, more for a class that has made many blocks, up to
// 256 KiB, so it goes there less often), and the pool never fails where the heap
// would not; to
// keep a growing frame off the heap, reserve room beforehand (platform::CloneReserve, or
// ReserveBlocks directly) while nothing is being timed, such as when a scene is built.
//
// Thread-safe (one lock); the engine's objects are made on the main thread, but a component
// may be destroyed wherever its last owner lets go of it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace platform::detail {

// Largest block the pool serves; larger requests go to the heap.
inline constexpr size_t kLargestPooledBlock = 8192;
// 16-byte classes up to 1 KiB, then 2, 4 and 8 KiB.
inline constexpr size_t kPoolClasses = 64 + 3;

void* AllocateBlock(size_t bytes);
void FreeBlock(void* block, size_t bytes) noexcept;
// Makes sure `count` blocks of `bytes` can be handed out without the heap.
void ReserveBlocks(size_t bytes, size_t count);
// Free blocks that fit `bytes` right now (for tests).
size_t FreeBlocks(size_t bytes);
// Heap allocations the pool itself made for its slabs so far (for tests and benchmarks).
uint64_t PoolSlabAllocations();

// A standard allocator over the block pool, for the engine's short lists.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// Pool room added up class by class, then reserved at once: two requests that share a size
// class add up instead of the second finding the first one's blocks.
class BlockTally {
public:
    // `count` blocks of `bytes`.
    void Add(size_t bytes, size_t count);
    // `count` lists of `elementBytes` elements, each with room for `capacity` of them.
    void AddList(size_t elementBytes, size_t capacity, size_t count) {
        if (capacity > 0) Add(elementBytes * capacity, count);
    }
    // `count` lists that grow one element at a time up to `most`: a block for each room they
    // pass through (the room doubles, starting from `first`; a list that moves on frees its old
    // block, which a later one takes).
    void AddGrowingList(size_t elementBytes, size_t first, size_t most, size_t count);
    // Makes sure the pool holds at least the tallied free blocks of every class.
    void Reserve() const;
    // Blocks tallied for `bytes`'s class.
    size_t Tallied(size_t bytes) const;

private:
    std::array<size_t, kPoolClasses> blocks_{};
};

}  // namespace platform::detail
