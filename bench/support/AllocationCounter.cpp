#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every operator new of the benchmark binary, so benchmarks can report allocations per
// operation beside their timings.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRISEVALE_BENCH_UNDER_TSAN 1
#endif
#endif

#ifdef BRISEVALE_BENCH_UNDER_TSAN
// The thread sanitizer brings its own operator new: nothing is counted in such a build.
std::uint64_t BenchAllocationCount() {
    return 0;
}
#else
namespace {
// One counter per thread, each on a cache line of its own: threads that allocate at once never
// contend for one line, which would slow the threaded benchmarks down by itself.
struct alignas(64) Counter {
    std::atomic<std::uint64_t> allocations{0};
};
constexpr std::size_t kCounters = 64;
Counter counters[kCounters];
std::atomic<std::size_t> nextCounter{0};
thread_local std::size_t ownCounter = kCounters;

Counter& OwnCounter() {
    if (ownCounter == kCounters) ownCounter = nextCounter.fetch_add(1, std::memory_order_relaxed) % kCounters;
    return counters[ownCounter];
}
} // namespace

std::uint64_t BenchAllocationCount() {
    std::uint64_t total = 0;
    for (const Counter& counter : counters)
        total += counter.allocations.load(std::memory_order_relaxed);
    return total;
}

void* operator new(std::size_t size) {
    // Only the owning thread writes its counter (unless more than 64 threads share them).
    OwnCounter().allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
