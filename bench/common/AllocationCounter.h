#pragma once

// Counts heap allocations, so a benchmark can show that a hot path allocates nothing.
//
// Linking AllocationCounter.cpp replaces the global operator new and delete of the whole
// program (every form: plain, array, nothrow, aligned). The count covers all threads.
//
//   void BM_Append(benchmark::State& state) {
//       std::string text;
//       text.reserve(64);
//       bench::AllocationProbe probe;
//       for (auto _ : state) { ... }
//       probe.Report(state);   // adds the "allocs/iter" counter
//   }

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    // Heap allocations made by the program so far.
    static uint64_t Count();
};

// Remembers the count at its construction; Report() publishes the allocations made since,
// per benchmark iteration, as the counter "allocs/iter".
class AllocationProbe {
public:
    AllocationProbe() : start_(AllocationCounter::Count()) {}

    // Allocations since construction.
    uint64_t Allocations() const { return AllocationCounter::Count() - start_; }

    void Report(benchmark::State& state) const;

private:
    uint64_t start_;
};

}  // namespace bench
