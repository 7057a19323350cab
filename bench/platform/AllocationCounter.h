#pragma once

// Counts heap allocations made through the global operator new of this benchmark program
// (AllocationCounter.cpp replaces it). Read the count before and after the measured work.

#include <cstdint>

namespace platform_bench {

uint64_t HeapAllocations();

}  // namespace platform_bench
