#pragma once

// Heap allocations the program made so far. HeapCount.cpp replaces the global operator new of
// the whole program to count them: a test program that links it counts every allocation (the
// pool tests; never a program whose other tests must see the standard allocator).

#include <cstdint>

namespace heapcount {

uint64_t HeapAllocations();

}  // namespace heapcount
