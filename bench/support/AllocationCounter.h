#pragma once

#include <cstdint>

// Shared by every benchmark: it replaces the global operator new, so only one may exist.
// Heap allocations made through operator new since the benchmark binary started.
std::uint64_t BenchAllocationCount();

// Where a benchmark's allocations come from. With BRISEVALE_BENCH_ALLOCATION_STACKS set (to the
// number of stacks to print, 30 when empty), each allocation made while a tally is open is counted
// under its call stack, and as the program ends the most frequent stacks of all its tallies go to
// stderr as call addresses within their files (`addr2line -f -C -i -e FILE ADDRESS...` names
// them). A tally without the setting costs nothing.
class BenchAllocationStacks {
public:
    BenchAllocationStacks();
    ~BenchAllocationStacks();
    BenchAllocationStacks(const BenchAllocationStacks&) = delete;
    BenchAllocationStacks& operator=(const BenchAllocationStacks&) = delete;
};
