/*
 * Times the stepping of fibers and the block pool under threads that come and go. The two
 * single-fiber benchmarks start a routine that never ends, take one step before the clock and the
 * allocation count begin, and hand their totals to ReportPerStep. The controller benchmark steps
 * many idle fibers through FiberCtrl and changes process-wide state, which it has to put back at
 * its end. The block pool benchmark uses no fibers and works on BlockPool directly from its own
 * threads.
 */
#include "bench/support/AllocationCounter.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"

#include <barrier>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>
#include <vector>

using namespace Fibers;

namespace {

Routine Leaf() {
    co_yield nullptr;
}

// Each step pops the ended leaf and pushes a new one: the cost of awaiting a routine.
Routine AwaitsLeavesForever() {
    for (;;)
        co_yield Leaf();
}

// Has no end, so a fiber running it stays alive for however many iterations the benchmark library
// chooses.
Routine Idle() {
    for (;;)
        co_yield nullptr;
}

// Depth d stacks d + 1 of these with Idle on top: Arg(16) makes 17 + 1 = 18 routines. Since Idle
// doesn't end, none of the ones below it resumes.
Routine Nest(int depth) {
    if (depth == 0) {
        co_yield Idle();
    } else {
        co_yield Nest(depth - 1);
    }
}

// The callers take the allocation difference in the argument list, so what the counters allocate
// here is not part of it. Zero steps divide by 1.
void ReportPerStep(benchmark::State& state, std::uint64_t allocations, std::int64_t steps) {
    state.SetItemsProcessed(steps);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps > 0 ? steps : 1));
}

void BM_FiberStepAwaitingNestedRoutines(benchmark::State& state) {
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(AwaitsLeavesForever());
    // Taken before the count starts, which keeps the cost of the first step out of the figures.
    fiber.Step();
    std::int64_t steps = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fiber.Step());
        ++steps;
    }
    ReportPerStep(state, BenchAllocationCount() - before, steps);
    fiber.Terminate();
}
BENCHMARK(BM_FiberStepAwaitingNestedRoutines);

void BM_FiberStepDeepStack(benchmark::State& state) {
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(Nest(static_cast<int>(state.range(0))));
    fiber.Step();
    std::int64_t steps = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fiber.Step());
        ++steps;
    }
    ReportPerStep(state, BenchAllocationCount() - before, steps);
    fiber.Terminate();
}
BENCHMARK(BM_FiberStepDeepStack)->Arg(1)->Arg(16);

// A quarter more fibers run through the pool beside the ones owned here, so Arg(100) counts 125
// steps per update and Arg(5000) counts 6,250. The fixed delta time takes the place of the
// engine's clock.
void BM_ControllerStepsManyFibers(benchmark::State& state) {
    FiberEnvironment::Current().deltaTime = [] { return 0.016f; };
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Fiber>> fibers;
    fibers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        fibers.push_back(std::make_unique<Fiber>(Idle()));
    for (int i = 0; i < count / 4; ++i)
        FiberCtrl::Pool().Run(Idle(), false);
    std::int64_t steps = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        FiberCtrl::ForceUpdate();
        steps += count + count / 4;
    }
    ReportPerStep(state, BenchAllocationCount() - before, steps);
    // Everything is ended before the owned fibers are destroyed and the controller is reset.
    // Without the last line, benchmarks that run later would keep the constant delta time.
    FiberCtrl::TerminateAll();
    fibers.clear();
    FiberCtrl::ResetInstance();
    FiberEnvironment::Current() = FiberEnvironment::EngineDefaults();
}
BENCHMARK(BM_ControllerStepsManyFibers)->Arg(100)->Arg(5000);

// Threads that come and go, as boards played on a pool of threads do: each round four threads at
// once take blocks, free them and end. A thread's lists stay bounded, so a round costs the same
// however many rounds came before it.
void BM_BlockPoolThreadChurn(benchmark::State& state) {
    constexpr int kThreads = 4;
    constexpr std::size_t kBlocks = 6000; // past what a thread keeps
    constexpr std::size_t kSize = 64;
    std::int64_t pairs = 0;
    for (auto _ : state) {
        // No thread frees a block until all four hold theirs, so 24,000 blocks are out at once.
        // Without the barrier a thread could be served with blocks that an earlier one had already
        // given back.
        std::barrier allTaken(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&allTaken] {
                std::vector<void*> blocks(kBlocks);
                for (void*& block : blocks)
                    block = BlockPool::Allocate(kSize);
                allTaken.arrive_and_wait();
                for (void* block : blocks)
                    BlockPool::Release(block, kSize);
            });
        for (std::thread& thread : threads)
            thread.join();
        pairs += kThreads * static_cast<std::int64_t>(kBlocks);
    }
    state.SetItemsProcessed(pairs);
}
// Real time is used because the work happens on the spawned threads, whose CPU time the
// benchmark's own thread doesn't show.
BENCHMARK(BM_BlockPoolThreadChurn)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
