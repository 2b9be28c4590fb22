/*
 * Feeds the map's profiler collector with load events, frame times, a clock and a memory figure
 * that the tests control, then reads the analytics event it logs when a window closes. Operations
 * are timed from their start event to their end event, and frame times passed to OnFrame() fill
 * the 10 second window. The fixture starts the collector and resets its window before a test
 * begins, so frames count from zero. A last test builds the collector through its composer and
 * checks that it hears the facade's events.
 */
#include "story/decoration_map/profiler/MapProfiler.h"

#include "boot/profiling/ILiveProfiler.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "story/decoration_map/facade/MapFacade.h"

#include <gtest/gtest.h>

namespace MapProfilerTest {

using namespace KorvaneModules::Map;

class SwitchProfiler : public KorvaneModules::LiveProfiling::ILiveProfiler {
public:
    bool IsEnabled() override { return enabled; }
    bool enabled = true;
};

class LifeCycle : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

class MapProfilerFixture : public ::testing::Test {
protected:
    // The collector reads time and memory through lambdas over this fixture's fields. Those fields
    // are declared before `collector`, so they hold their first values by the time it is built and
    // started.
    MapProfilerFixture()
        : collector(
              events, analytics, profiler, lifeCycle, 10.0f, [this] { return now; },
              [this] { return memory; }) {
        collector.Start();
        collector.ResetWindow();
    }

    MapLoadOperationPtr Op(MapLoadOperationKind kind, std::string key, bool downloaded) {
        return std::make_shared<MapLoadOperation>(kind, std::move(key), downloaded);
    }
    // Moves the clock before raising the matching event, so the operation lasts exactly `to` minus
    // `from` whatever the real time is.
    void Timed(const MapLoadOperationPtr& op, double from, double to) {
        now = from;
        events->RaiseStarted(op);
        now = to;
        events->RaiseEnded(op);
    }
    // Gives null when nothing was logged and also when the latest event is of another type, so
    // tests check the pointer before reading from it.
    const MapProfilerEvent* Last() const {
        return analytics->events.empty()
                   ? nullptr
                   : dynamic_cast<const MapProfilerEvent*>(analytics->events.back().get());
    }

    std::shared_ptr<MapLoadEvents> events = std::make_shared<MapLoadEvents>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<SwitchProfiler> profiler = std::make_shared<SwitchProfiler>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    double now = 0;
    std::int64_t memory = 4096 * 1024;
    MapProfilerCollector collector;
};

TEST(MapProfilerMedian, TakesTheUpperMiddleFrameTime) {
    // Sorted, the times are 0.016, 0.017, 0.020 and 0.033. The upper middle one is 0.020, and 1 /
    // 0.020 gives 50; the lower middle one would give about 59. An empty list and a zero frame
    // time both give 0 instead of a division by zero.
    EXPECT_EQ(MapProfilerCollector::MedianFps({0.033f, 0.016f, 0.020f, 0.017f}), 50);
    EXPECT_EQ(MapProfilerCollector::MedianFps({}), 0);
    EXPECT_EQ(MapProfilerCollector::MedianFps({0.0f}), 0);
}

TEST_F(MapProfilerFixture, AWindowSummarisesItsOperations) {
    Timed(Op(MapLoadOperationKind::RegionAssetLoad, "r1", false), 1.0, 1.5); // a download
    Timed(Op(MapLoadOperationKind::RegionAssetLoad, "r2", true), 2.0, 2.25); // from disk
    Timed(Op(MapLoadOperationKind::PropInstantiate, "bench:1", false), 3.0, 3.1);
    events->RaiseEnded(Op(MapLoadOperationKind::RegionUnload, "r3", true)); // never started
    memory += 300 * 1024;
    // Nine frames of one second leave the window a second short of its 10, so nothing may be
    // logged until the next frame.
    for (int i = 0; i < 9; ++i)
        collector.OnFrame(1.0f);
    EXPECT_TRUE(analytics->events.empty());
    collector.OnFrame(1.0f);
    const auto* event = Last();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->EventName(), "mapProfiler");
    EXPECT_EQ(event->WindowSeconds, 10);
    EXPECT_EQ(event->TotalOperations, 3);
    // Just r1 counts as a download, 0.5 s. The bench was not downloaded either, but instantiating
    // it is local work, so its 0.1 s stays out of this figure.
    EXPECT_EQ(event->DownloadTimeMs, 500);
    // The 250 cancels out, so this and the next check both say that the total is the download time
    // plus the local time, about 850 = 500 + 350. The exact local figure is left open, since 3.1 -
    // 3.0 is not exactly 0.1 in binary floating point.
    EXPECT_EQ(event->TotalOperationTimeMs, 500 + 250 + event->LocalTimeMs - 250);
    EXPECT_EQ(event->LocalTimeMs, event->TotalOperationTimeMs - 500);
    EXPECT_EQ(event->MedianFps, 1);
    EXPECT_EQ(event->MemoryDeltaKb, 300);
    EXPECT_NE(event->BlobJson.find("\"key\":\"bench:1\""), std::string::npos) << event->BlobJson;
    EXPECT_EQ(event->Parameters().size(), 8u);

    for (int i = 0; i < 10; ++i)
        collector.OnFrame(1.0f);
    EXPECT_EQ(analytics->events.size(), 1u) << "a window without operations logs nothing";
}

TEST_F(MapProfilerFixture, LogsNothingWhileProfilingIsOff) {
    profiler->enabled = false;
    Timed(Op(MapLoadOperationKind::RegionUnload, "r1", true), 0.0, 0.1);
    for (int i = 0; i < 10; ++i)
        collector.OnFrame(1.0f);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(MapProfilerFixture, ReturningToTheForegroundForgetsOperationsAndTheNextFrame) {
    auto op = Op(MapLoadOperationKind::PropAssetLoad, "p:-1", false);
    events->RaiseStarted(op);
    for (int i = 0; i < 9; ++i)
        collector.OnFrame(1.0f);
    lifeCycle->foreground.Raise();
    EXPECT_EQ(collector.InFlight(), 0u);
    // The operation was dropped when the foreground event came, so this end has no start to pair
    // with and must not count in the next window.
    events->RaiseEnded(op);
    collector.OnFrame(100.0f); // the paused frame: discarded, the window restarts
    Timed(Op(MapLoadOperationKind::RegionInstantiate, "r", true), 5.0, 5.002);
    // Nine frames also ran before the return. Were they still counted, the first frame here would
    // reach 10 s and log the window at once.
    for (int i = 0; i < 9; ++i)
        collector.OnFrame(1.0f);
    EXPECT_TRUE(analytics->events.empty());
    collector.OnFrame(1.0f);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->TotalOperations, 1);
}

// The game's composer starts the collector at once, listening to the facade's load operations.
TEST(MapProfilerComposition, TheComposedCollectorHearsTheFacadesLoadOperations) {
    auto events = std::make_shared<MapLoadEvents>();
    // The facade gets nothing but the event source, which is shared with the test: raising on
    // `events` stands for the facade's own loads.
    auto facade = std::make_shared<MapFacade>(nullptr, nullptr, nullptr, events);
    MapProfilerSystemComposer composer(facade,
                                       std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>(),
                                       std::make_shared<SwitchProfiler>(), std::make_shared<LifeCycle>());
    ASSERT_NE(composer.collector, nullptr);
    auto op = std::make_shared<MapLoadOperation>(MapLoadOperationKind::RegionAssetLoad, "r1", false);
    events->RaiseStarted(op);
    EXPECT_EQ(composer.collector->InFlight(), 1u);
    events->RaiseEnded(op);
    EXPECT_EQ(composer.collector->InFlight(), 0u);
}

} // namespace MapProfilerTest
