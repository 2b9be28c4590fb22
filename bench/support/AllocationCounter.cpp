#include "bench/support/AllocationCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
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
BenchAllocationStacks::BenchAllocationStacks() = default;
BenchAllocationStacks::~BenchAllocationStacks() = default;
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

// The stacks of a tally, in a table of fixed room: recording may not allocate itself.
constexpr int kDepth = 24;
constexpr std::size_t kStacks = 8192;
struct Stack {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    std::uint64_t count = 0;
};
std::array<Stack, kStacks> stacks;
std::size_t stacksUsed = 0;
std::uint64_t stacksLost = 0;
std::mutex stacksLock;
std::atomic<int> openTallies{0};
std::atomic<bool> recording{false};
thread_local bool inRecord = false;

[[gnu::noinline]] void Record() {
    if (inRecord) return; // backtrace's own first call may allocate
    inRecord = true;
    void* frames[kDepth + 2];
    const int depth = backtrace(frames, kDepth + 2) - 2; // not Record and operator new
    if (depth > 0) {
        std::uint64_t hash = 1469598103934665603ull;
        for (int i = 0; i < depth; ++i)
            hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i + 2])) * 1099511628211ull;
        const std::scoped_lock lock(stacksLock);
        for (std::size_t probe = 0; probe < kStacks; ++probe) {
            Stack& s = stacks[(hash + probe) % kStacks];
            if (s.depth == 0) {
                std::memcpy(s.frames.data(), frames + 2, sizeof(void*) * static_cast<std::size_t>(depth));
                s.depth = depth;
                s.count = 1;
                ++stacksUsed;
                break;
            }
            if (s.depth == depth && std::memcmp(s.frames.data(), frames + 2,
                                                sizeof(void*) * static_cast<std::size_t>(depth)) == 0) {
                ++s.count;
                break;
            }
            if (probe + 1 == kStacks) ++stacksLost;
        }
    }
    inRecord = false;
}

int StacksToPrint() {
    const char* setting = std::getenv("BRISEVALE_BENCH_ALLOCATION_STACKS");
    if (setting == nullptr) return 0;
    const int n = std::atoi(setting);
    return n > 0 ? n : 30;
}

void PrintStacks(int most) {
    std::array<Stack*, kStacks> order{};
    std::size_t n = 0;
    for (Stack& s : stacks)
        if (s.depth > 0) order[n++] = &s;
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
              [](const Stack* a, const Stack* b) { return a->count > b->count; });
    std::uint64_t total = stacksLost;
    for (std::size_t i = 0; i < n; ++i)
        total += order[i]->count;
    std::fprintf(stderr, "allocation stacks: %llu allocations in %zu stacks (%llu not kept)\n",
                 static_cast<unsigned long long>(total), n, static_cast<unsigned long long>(stacksLost));
    for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(most); ++i) {
        std::fprintf(stderr, "stack %zu: %llu\n", i, static_cast<unsigned long long>(order[i]->count));
        for (int f = 0; f < order[i]->depth; ++f) {
            Dl_info info{};
            void* at = order[i]->frames[static_cast<std::size_t>(f)];
            if (dladdr(at, &info) != 0 && info.dli_fname != nullptr) {
                // A return address: the call is the byte before it.
                std::fprintf(stderr, "  %s 0x%zx\n", info.dli_fname,
                             static_cast<std::size_t>(static_cast<char*>(at) -
                                                      static_cast<char*>(info.dli_fbase) - 1));
            }
        }
    }
}

// The tallies of the whole run print once, as the program ends.
struct PrintAtExit {
    ~PrintAtExit() {
        recording.store(false);
        if (const int most = StacksToPrint(); most > 0 && stacksUsed > 0) {
            const std::scoped_lock lock(stacksLock);
            PrintStacks(most);
        }
    }
} printAtExit;
} // namespace

BenchAllocationStacks::BenchAllocationStacks() {
    if (StacksToPrint() == 0) return;
    if (openTallies.fetch_add(1) == 0) recording.store(true);
}

BenchAllocationStacks::~BenchAllocationStacks() {
    if (StacksToPrint() == 0) return;
    if (openTallies.fetch_sub(1) == 1) recording.store(false);
}

std::uint64_t BenchAllocationCount() {
    std::uint64_t total = 0;
    for (const Counter& counter : counters)
        total += counter.allocations.load(std::memory_order_relaxed);
    return total;
}

void* operator new(std::size_t size) {
    // Only the owning thread writes its counter (unless more than 64 threads share them).
    OwnCounter().allocations.fetch_add(1, std::memory_order_relaxed);
    if (recording.load(std::memory_order_relaxed)) Record();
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
