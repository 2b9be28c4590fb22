#include "bench/support/AllocationCounter.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "devtools/map_benchmark/MapBenchmarkRecorder.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "tests/devtools/map_benchmark/MapBenchmarkFakes.h"

#include <benchmark/benchmark.h>

namespace {

// What the map benchmark's recorder adds to each frame of a run: one frame time and one memory
// reading appended. A phase is begun afresh every 4000 frames (outside the timing), as a run's
// phases are, so the lists stay within what the recorder reserved.
void BM_MapBenchmarkRecorderFrame(benchmark::State& state) {
    MapBenchmarkFakes::SteppedEnvironment clock;
    auto map = std::make_shared<MapBenchmarkFakes::BenchMap>();
    Client::Map::MapBenchmarkRecorder recorder(map, clock.environment);
    recorder.Start();
    recorder.BeginPhase("baseline");
    recorder.SetWindow(true);
    int framesInPhase = 0;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchAllocationCount();
        recorder.SampleFrame();
        allocations += BenchAllocationCount() - before;
        ++frames;
        if (++framesInPhase == 4000) {
            state.PauseTiming();
            recorder.BeginPhase("baseline");
            recorder.SetWindow(true);
            framesInPhase = 0;
            state.ResumeTiming();
        }
    }
    recorder.Stop();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
}
BENCHMARK(BM_MapBenchmarkRecorderFrame);

} // namespace
