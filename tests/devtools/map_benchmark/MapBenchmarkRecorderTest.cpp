#include "devtools/map_benchmark/MapBenchmarkRecorder.h"

#include "core/fibers/FiberCtrl.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "tests/devtools/map_benchmark/MapBenchmarkFakes.h"

#include <gtest/gtest.h>

namespace MapBenchmarkRecorderTest {

using namespace MapBenchmarkFakes;
using Client::Map::MapBenchmarkRecorder;

class MapBenchmarkRecorderFixture : public ::testing::Test {
protected:
    MapBenchmarkRecorderFixture() { recorder.Start(); }
    ~MapBenchmarkRecorderFixture() override { recorder.Stop(); }

    MapLoadOperationPtr Op(MapLoadOperationKind kind, std::string key, bool onDisk = true) {
        return std::make_shared<MapLoadOperation>(kind, std::move(key), onDisk);
    }
    void Timed(const MapLoadOperationPtr& op, double from, double to) {
        env.now = from;
        map->events.RaiseStarted(op);
        env.now = to;
        map->events.RaiseEnded(op);
    }
    // One frame of recorded time and memory: the sampling routine runs with the frame.
    void Frame(float seconds, std::int64_t memoryKb) {
        env.frame = seconds;
        env.memoryBytes = memoryKb * 1024;
        Fibers::FiberCtrl::ForceUpdate();
    }

    SteppedEnvironment env;
    std::shared_ptr<BenchMap> map = std::make_shared<BenchMap>();
    MapBenchmarkRecorder recorder{map, env.environment};
};

TEST_F(MapBenchmarkRecorderFixture, SplitsLoadAndSteadyFramesAndSumsMemoryPerStop) {
    Frame(0.5f, 1);
    Frame(0.5f, 1); // the routine's first frames, before any phase
    env.memoryBytes = 1000 * 1024;
    recorder.BeginPhase("baseline");
    recorder.BeginStop(0);
    recorder.SetWindow(false);
    Frame(0.050f, 1100); // load frames while the map settles
    Frame(0.040f, 1300);
    recorder.RecordSettleTimeout();
    recorder.SetWindow(true);
    // Recorded steady frame times: 10, 20, 30 and 40 ms.
    Frame(0.010f, 1200);
    Frame(0.020f, 1200);
    Frame(0.030f, 1250);
    Frame(0.040f, 1200);
    recorder.SetWindow(false);
    recorder.EndStop();
    recorder.BeginStop(1);
    recorder.EndStop(); // no samples: no entry
    env.memoryBytes = 1150 * 1024;
    const auto report = recorder.EndPhase("baseline");

    EXPECT_EQ(report.Phase, "baseline");
    EXPECT_EQ(report.FrameCount, 4);
    EXPECT_EQ(report.MedianFps, 33);
    EXPECT_EQ(report.FramesOverBudget, 3);
    EXPECT_EQ(report.FramesOverBudgetPct, 75);
    EXPECT_EQ(report.SteadyFramePercentilesMs, (Client::Map::MapBenchmarkPercentiles{20, 40, 40, 40, 40}));
    EXPECT_EQ(report.LoadFrameCount, 2);
    EXPECT_EQ(report.LoadFramesOverBudgetPct, 100);
    EXPECT_EQ(report.StopSettleTimeouts, 1);
    EXPECT_EQ(report.MemoryStartKb, 1000);
    EXPECT_EQ(report.MemoryEndKb, 1150);
    EXPECT_EQ(report.MemoryDeltaKb, 150);
    EXPECT_EQ(report.MemorySampleCount, 6);
    EXPECT_EQ(report.MemoryPeakKb, 1300);
    ASSERT_EQ(report.StopMemory.size(), 1u);
    EXPECT_EQ(report.StopMemory[0].StopIndex, 0);
    EXPECT_EQ(report.StopMemory[0].Phase, "baseline");
    EXPECT_EQ(report.StopMemory[0].PeakKb, 1300);
    EXPECT_EQ(report.StopMemory[0].P95Kb, 1300);

    // Between phases nothing is sampled.
    Frame(0.1f, 5000);
    recorder.BeginPhase("latest");
    const auto empty = recorder.EndPhase("latest");
    EXPECT_EQ(empty.FrameCount, 0);
    EXPECT_EQ(empty.MedianFps, 0);
    EXPECT_EQ(empty.FramesOverBudgetPct, 0);
    EXPECT_EQ(empty.MemorySampleCount, 0);
}

TEST_F(MapBenchmarkRecorderFixture, RecordsOperationsByKindAndAreaInFirstSeenOrder) {
    const auto early = Op(MapLoadOperationKind::RegionAssetLoad, "r0");
    env.now = 10.0;
    map->events.RaiseStarted(early); // before the phase: still timed from its start
    recorder.BeginPhase("baseline");
    Timed(Op(MapLoadOperationKind::RegionAssetLoad, "r1", false), 11.0, 11.25); // a download
    Timed(Op(MapLoadOperationKind::RegionAssetLoad, "r2"), 12.0, 12.125);
    Timed(Op(MapLoadOperationKind::RegionAssetLoad, "r1"), 13.0, 13.0625); // 62.5 ms: 62
    Timed(Op(MapLoadOperationKind::PropInstantiate, "tree:2"), 14.0, 14.00390625);
    map->events.RaiseEnded(Op(MapLoadOperationKind::RegionUnload, "r9")); // never started
    env.now = 15.0;
    map->events.RaiseEnded(early);
    const auto report = recorder.EndPhase("baseline");

    EXPECT_EQ(report.TotalOperations, 5);
    ASSERT_EQ(report.OpsByKind.size(), 2u);
    EXPECT_EQ(report.OpsByKind[0].Kind, "RegionAssetLoad");
    EXPECT_EQ(report.OpsByKind[0].Count, 4);
    EXPECT_EQ(report.OpsByKind[1].Kind, "PropInstantiate");
    ASSERT_EQ(report.PerArea.size(), 4u);
    EXPECT_EQ(report.PerArea[0].Key, "r1");
    EXPECT_EQ(report.PerArea[0].Count, 2);
    EXPECT_EQ(report.PerArea[0].TotalMs, 250 + 62);
    EXPECT_EQ(report.PerArea[0].MaxMs, 250);
    EXPECT_EQ(report.PerArea[0].AvgMs, 156);
    EXPECT_EQ(report.PerArea[1].Key, "r2");
    EXPECT_EQ(report.PerArea[2].Key, "tree:2");
    EXPECT_EQ(report.PerArea[3].Key, "r0");
    EXPECT_EQ(report.PerArea[3].TotalMs, 5000);
    EXPECT_EQ(report.DownloadTimeMs, 250);
    EXPECT_EQ(report.TotalTimeMs, 250 + 125 + 62 + 3 + 5000);
    EXPECT_EQ(report.LocalTimeMs, report.TotalTimeMs - 250);
    EXPECT_EQ(recorder.MeasuredDownloadSamples(), 1);
}

TEST_F(MapBenchmarkRecorderFixture, CountsInstantiatedPropsAcrossTheWholeRun) {
    Timed(Op(MapLoadOperationKind::PropInstantiate, "bench:1"), 1, 2); // no phase yet, still counted
    recorder.BeginPhase("baseline");
    const std::pair<const char*, const char*> keys[] = {
        {"tree:2", "tree"}, {"a:b:3", "a:b"}, {"rock", "rock"}};
    for (const auto& [key, prop] : keys)
        Timed(Op(MapLoadOperationKind::PropInstantiate, key), 3, 4);
    Timed(Op(MapLoadOperationKind::PropAssetLoad, "lamp:0"), 3, 4); // a load is no instantiation
    Timed(Op(MapLoadOperationKind::PropInstantiate, ""), 3, 4);
    const std::set<std::string> expected = {"bench", "tree", "a:b", "rock"};
    EXPECT_EQ(recorder.InstantiatedPropIds(), expected);
    for (const auto& [key, prop] : keys)
        EXPECT_EQ(MapBenchmarkRecorder::PropIdOfKey(key), prop);
}

// A frame is measured at its real length, read from the wall clock: the engine's own frame delta
// stops at a third of a second, which would put every slow frame at the same 333 ms, and a headless
// run steps the engine by a sixtieth of a second however long the frame took.
TEST(MapBenchmarkEnvironment, TheFrameTimeIsTheWallClocksLengthOfEachFrameHeadlessAndUnclamped) {
    ::Engine::Player player; // headless: every step is 1/60 s of engine time
    double wall = 100.0;
    const auto environment = Client::Map::MapBenchmarkEnvironment::FromEngine([&wall] { return wall; });
    player.Step(1.0 / 60.0);
    EXPECT_NEAR(environment->frameTime(), 1.0 / 60.0, 1e-4) << "no frame before: the engine's delta";
    const double frames[] = {0.004, 1.25, 0.5, 0.02};
    for (const double seconds : frames) {
        wall += seconds;
        player.Step(1.0 / 60.0);
        EXPECT_NEAR(environment->frameTime(), seconds, 1e-4);
        wall += 0.001; // later in the same frame
        EXPECT_NEAR(environment->frameTime(), seconds, 1e-4) << "read twice in one frame";
        wall -= 0.001;
    }
    EXPECT_DOUBLE_EQ(environment->realTime(), wall);
    EXPECT_LT(::Engine::Time::maximumDeltaTime(), 1.25f) << "the engine's own delta is clamped";
}

} // namespace MapBenchmarkRecorderTest
