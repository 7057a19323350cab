#include "platform/detail/BlockPool.h"

#include <algorithm>
#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define COFFEE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COFFEE_POOL_ASAN 1
#endif
#endif
#ifdef COFFEE_POOL_ASAN
#include <sanitizer/asan_interface.h>
// A free block is poisoned, so a use after destroy is still caught under AddressSanitizer.
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform::detail {
namespace {

constexpr size_t kStep = 16;
constexpr size_t kSmallLimit = 1024;                   // 16-byte classes up to here
constexpr size_t kSmallClasses = kSmallLimit / kStep;  // 64
constexpr size_t kClasses = kPoolClasses;
static_assert(kClasses == kSmallClasses + 3, "16-byte classes, then 2, 4 and 8 KiB");
constexpr size_t kSlabBytes = 64 * 1024;          // a slab when a class runs dry
constexpr size_t kLargestSlabBytes = 256 * 1024;  // the most a class takes at once when it runs dry

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    size_t freeCount = 0;
    size_t blocks = 0;  // made so far, free or handed out
};

// Every slab starts with the link to the one made before it, outside the blocks: free blocks
// are poisoned under AddressSanitizer, and the leak checker does not follow pointers in
// poisoned memory, so the slabs stay reachable through these links.
struct SlabHeader {
    alignas(16) SlabHeader* previous;
};

struct Pool {
    std::mutex lock;
    std::array<SizeClass, kClasses> classes{};
    SlabHeader* lastSlab = nullptr;
    uint64_t slabs = 0;
};

// Never destroyed: objects may be freed by static destructors after the pool would be gone.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

size_t ClassOf(size_t bytes) {
    if (bytes <= kSmallLimit) return bytes == 0 ? 0 : (bytes - 1) / kStep;
    if (bytes <= 2048) return kSmallClasses;
    if (bytes <= 4096) return kSmallClasses + 1;
    return kSmallClasses + 2;
}

size_t BlockBytes(size_t cls) {
    if (cls < kSmallClasses) return (cls + 1) * kStep;
    return size_t{2048} << (cls - kSmallClasses);
}

// Adds `count` blocks of class `cls` from one new slab. Called with the lock held.
void Grow(Pool& pool, size_t cls, size_t count) {
    const size_t block = BlockBytes(cls);
    // Through operator new, so that whoever counts the program's heap allocations sees slabs.
    const size_t bytes = sizeof(SlabHeader) + block * count;
    auto* header = static_cast<SlabHeader*>(::operator new(bytes));
    header->previous = pool.lastSlab;
    pool.lastSlab = header;
    auto* slab = reinterpret_cast<unsigned char*>(header) + sizeof(SlabHeader);
    ++pool.slabs;
    SizeClass& sc = pool.classes[cls];
    for (size_t i = count; i-- > 0;) {
        auto* node = reinterpret_cast<FreeNode*>(slab + i * block);
        node->next = sc.free;
        sc.free = node;
        POOL_POISON(slab + i * block, block);
    }
    sc.freeCount += count;
    sc.blocks += count;
}

}  // namespace

void* AllocateBlock(size_t bytes) {
    if (bytes > kLargestPooledBlock) return ::operator new(bytes);
    const size_t cls = ClassOf(bytes);
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    SizeClass& sc = pool.classes[cls];
    if (sc.free == nullptr) {
        // At least a slab's worth, and as many as the class has already up to 256 KiB: a class
        // that keeps running dry goes to the heap less often, and holds little it never uses.
        const size_t block = BlockBytes(cls);
        const size_t most = std::max<size_t>(1, kLargestSlabBytes / block);
        Grow(pool, cls, std::max({size_t{1}, kSlabBytes / block, std::min(sc.blocks, most)}));
    }
    FreeNode* node = sc.free;
    POOL_UNPOISON(node, BlockBytes(cls));
    sc.free = node->next;
    --sc.freeCount;
    return node;
}

void FreeBlock(void* block, size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    const size_t cls = ClassOf(bytes);
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    SizeClass& sc = pool.classes[cls];
    auto* node = static_cast<FreeNode*>(block);
    node->next = sc.free;
    sc.free = node;
    ++sc.freeCount;
    POOL_POISON(block, BlockBytes(cls));
}

void ReserveBlocks(size_t bytes, size_t count) {
    if (bytes > kLargestPooledBlock || count == 0) return;
    const size_t cls = ClassOf(bytes);
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    const size_t have = pool.classes[cls].freeCount;
    if (have < count) Grow(pool, cls, count - have);
}

void BlockTally::Add(size_t bytes, size_t count) {
    if (bytes <= kLargestPooledBlock) blocks_[ClassOf(bytes)] += count;
}

void BlockTally::AddGrowingList(size_t elementBytes, size_t first, size_t most, size_t count) {
    for (size_t room = std::max<size_t>(first, 1); most > 0; room *= 2) {
        Add(elementBytes * room, count);
        if (room >= most) break;
    }
}

void BlockTally::Reserve() const {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    for (size_t cls = 0; cls < kClasses; ++cls) {
        const size_t have = pool.classes[cls].freeCount;
        if (have < blocks_[cls]) Grow(pool, cls, blocks_[cls] - have);
    }
}

size_t BlockTally::Tallied(size_t bytes) const {
    return bytes <= kLargestPooledBlock ? blocks_[ClassOf(bytes)] : 0;
}

size_t FreeBlocks(size_t bytes) {
    if (bytes > kLargestPooledBlock) return 0;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    return pool.classes[ClassOf(bytes)].freeCount;
}

uint64_t PoolSlabAllocations() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    return pool.slabs;
}

}  // namespace platform::detail
