#pragma once

// Heap allocations the program made so far. HeapCount.cpp replaces the global operator new of
// the whole program to count them.

#include <cstdint>

namespace pooltest {

uint64_t HeapAllocations();

}  // namespace pooltest
