#pragma once

#include <cstdint>

// Shared by every benchmark: it replaces the global operator new, so only one may exist.
// Heap allocations made through operator new since the benchmark binary started.
std::uint64_t BenchAllocationCount();
