/*
 * Drives whole benchmark runs against fakes, one simulated frame at a time. The base fixture wires
 * a controller to a fake map, fake props, fake databases and a stepped clock. Its frame helper
 * moves the clock, the map and the fibers on together until the controller reports that it has
 * stopped. The tests then compare what the fakes recorded, the report file and the console
 * markers. The derived fixture puts the auto-runner in front of the same controller, so that a
 * trigger file and a completed boot start the run instead of a direct call.
 */
#include "core/json/JsonText.h"
#include "devtools/map_benchmark/MapBenchmarkAutoRunner.h"
#include "devtools/map_benchmark/MapBenchmarkController.h"
#include "devtools/map_benchmark/MapBenchmarkPreloader.h"
#include "devtools/map_benchmark/MapBenchmarkPropCatalog.h"
#include "devtools/map_benchmark/MapBenchmarkRecorder.h"
#include "devtools/map_benchmark/MapBenchmarkReportWriter.h"
#include "devtools/map_benchmark/MapBenchmarkSweep.h"
#include "tests/devtools/map_benchmark/MapBenchmarkFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace MapBenchmarkRunTest {

using namespace MapBenchmarkFakes;
using namespace Client::Map;
using KorvaneModules::Map::MapContentDatabase;
using KorvaneModules::Map::MapPropAsset;
using KorvaneModules::Map::MapPropDatabase;
using KorvaneModules::Map::MapRegionDatabase;

// Reduces the console to its sequence of marker names, so that tests can compare order without
// times or other fields. In "MAPBENCH marker=hold-begin pass=timing" the key is found at 8, the
// name starts at 8 + 8 = 16 and ends at the next space. A marker that ends its line is taken
// whole, since substr accepts npos as a length.
std::vector<std::string> MarkerNames(const TestSupport::LogCapture& log) {
    std::vector<std::string> names;
    for (const auto& line : log.ConsoleMessages()) {
        const auto at = line.find(" marker=");
        if (!line.starts_with("MAPBENCH") || at == std::string::npos) continue;
        auto name = line.substr(at + 8);
        names.push_back(name.substr(0, name.find(' ')));
    }
    return names;
}

// A map of two camera stops whose every move loads a prop for two frames.
class MapBenchmarkRun : public ::testing::Test {
protected:
    MapBenchmarkRun() {
        env.folder = folder.Path().string();
        // An eighth of a second is exact in binary, so four frames add up to half a second without
        // a rounding error that could shift the frame counts below.
        env.frame = 0.125f;
        // Another map is on screen at first, so a run has to request M001 before it can measure.
        map->loaded = "Other";
        map->loadFramesPerMove = 2;
        auto content = std::make_shared<MapContentDatabase>();
        content->contentAssetBundlesData = {{"Other", "o"}, {"M001", "m"}};
        auto regions = std::make_shared<MapRegionDatabase>();
        // M0010 begins with the same four characters as M001 but lacks the underscore after them.
        // It is there to show that regions are matched on "M001_" and not on the bare id.
        regions->mapRegionAssetBundlesData = {{"M001_r1", "a"}, {"M0010", "b"}, {"M001_r2", "c"}};
        contentGetter = std::make_shared<Getter<MapContentDatabase>>(content);
        auto props = std::make_shared<MapPropDatabase>();
        // The stage lists decide coverage: prop1 has two named stages, so its latest is index 1,
        // while both of the tree's are blank, so it has none and is reported as uncovered.
        props->mapPropAssetsPerRegions = {
            {"M001_r1",
             "",
             {MapPropAsset{"prop1", "", "", {"s0", "s1"}}, MapPropAsset{"tree", "", "", {"", ""}}}}};
        propGetter = std::make_shared<Getter<MapPropDatabase>>(props);
        regionGetter = std::make_shared<Getter<MapRegionDatabase>>(regions);
        // prop1 starts at stage 0, which differs from its latest stage 1, so both forcing and
        // restoring it leave a visible write. The tree has no entry here.
        stages->stages = {{"prop1", 0}};
        MakeController();
    }
    // Drops the controller while the fakes and the folder are still alive. This matters because a
    // test may finish with a run in progress, and ending such a run still calls into the map to
    // release its input.
    ~MapBenchmarkRun() override { controller.reset(); }

    // Builds the controller from the getters as they are now, so a test that replaces a getter
    // must call this again. The geometry is different: the lambda reads the fixture's field when
    // it is called, and a later change to that field takes effect without a rebuild. One props
    // fake fills three of the constructor's roles, which lets a single object record both stage
    // writes and refreshes.
    void MakeController() {
        controller = std::make_shared<MapBenchmarkController>(
            map, stages, stages, profiler,
            std::make_shared<MapBenchmarkPreloader>(prerequisites, regionGetter, contentGetter),
            std::make_shared<MapBenchmarkPropCatalog>(propGetter, "M001"),
            std::make_shared<MapBenchmarkReportWriter>(env.environment), env.environment, stages,
            [this](KorvaneModules::Map::IMapFacade&) { return geometry; });
    }

    // The order matters: the clock moves first, then the map, and the fibers last, so a routine
    // resumed in this frame sees the new time and a map that has already ticked.
    void Frame() {
        env.now += env.frame;
        map->Tick();
        Fibers::FiberCtrl::ForceUpdate();
    }
    // Frames until the run is over; false when it never ends.
    bool RunToEnd(int maxFrames = 5000) {
        for (int i = 0; i < maxFrames && controller->IsRunning(); ++i) {
            Frame();
            // Sampled just while the run is going, because its end releases the input and brings
            // the count back to 0. The flag latches, so one frame with exactly one block is
            // enough.
            if (controller->IsRunning()) sawInputBlocked = sawInputBlocked || map->inputBlocks == 1;
        }
        return !controller->IsRunning();
    }
    // Use after a run that wrote its report; the path is empty after an aborted one. The result is
    // empty when the text does not parse, so callers assert on it before looking inside.
    std::optional<KorvaneModules::JSON::Value> ReadReport() const {
        return KorvaneModules::JSON::JsonText::Read(TestSupport::ReadFile(controller->LastReportPath()));
    }

    // Declared first and therefore destroyed last, after the members that work with its path.
    TestSupport::TempFolder folder{"mapbench"};
    SteppedEnvironment env;
    std::shared_ptr<BenchMap> map = std::make_shared<BenchMap>();
    std::shared_ptr<Props> stages = std::make_shared<Props>();
    std::shared_ptr<Prerequisites> prerequisites = std::make_shared<Prerequisites>();
    std::shared_ptr<Profiler> profiler = std::make_shared<Profiler>();
    std::shared_ptr<Getter<MapContentDatabase>> contentGetter;
    std::shared_ptr<Getter<MapRegionDatabase>> regionGetter;
    std::shared_ptr<Getter<MapPropDatabase>> propGetter;
    // A view of 10 x 20 over a map 15 x 20: two stops side by side.
    std::optional<MapBenchmarkGeometry> geometry = MapBenchmarkGeometry{10, 20, {100, 200}, {15, 20}};
    std::shared_ptr<MapBenchmarkController> controller;
    bool sawInputBlocked = false;
};

TEST_F(MapBenchmarkRun, SweepsBothPhasesAndWritesTheReport) {
    TestSupport::LogCapture log;
    controller->Run(std::string("A/B 1"));
    controller->Run(std::string("again")); // refused, even before the run's first step
    ASSERT_TRUE(RunToEnd());

    // One request, although two runs were asked for: the refused one left no trace on the map.
    EXPECT_EQ(map->loadRequests, std::vector<std::string>{"M001"});
    EXPECT_TRUE(prerequisites->requested.empty()); // all on disk: nothing to fetch
    EXPECT_EQ(map->zooms, std::vector<float>{1.0f});
    // Per phase: back to the first stop, then the two stops of the timing and of the pss pass.
    ASSERT_EQ(map->positions.size(), 10u);
    // The camera centre can move by half of what the map exceeds the view: (15 - 10) / 2 = 2.5 to
    // either side of 100, giving 97.5 and 102.5. The heights are equal, so y stays at 200. Index 0
    // is the return to the first stop, and index 2 is the second stop of the timing pass.
    EXPECT_EQ(map->positions[0], Engine::Vector2(97.5f, 200));
    EXPECT_EQ(map->positions[2], Engine::Vector2(102.5f, 200));
    EXPECT_TRUE(sawInputBlocked);
    EXPECT_EQ(map->inputBlocks, 0);
    // prop1 shows its latest stage for the second phase, then what it showed before; a prop
    // without stages is put back as it was.
    EXPECT_EQ(stages->writes,
              (std::vector<std::pair<std::string, int>>{{"prop1", 1}, {"prop1", 0}, {"tree", -1}}));
    // Three stage writes but two refreshes, so a refresh does not follow every single write.
    EXPECT_EQ(stages->refreshes, 2);

    EXPECT_EQ(controller->LastReportPath(), (folder / "mapbench_A_B_1_20261229_170102.json").string());
    const auto report = ReadReport();
    ASSERT_TRUE(report && report->AsObject());
    const auto& root = *report->AsObject();
    const auto& meta = *root.Find("meta")->AsObject();
    EXPECT_EQ(*meta.Find("variantLabel")->AsString(), "A/B 1");
    EXPECT_EQ(*meta.Find("mapId")->AsString(), "M001");
    EXPECT_EQ(meta.Find("stopCount")->AsFiniteNumber(), 2.0);
    const auto& integrity = *root.Find("integrity")->AsObject();
    // The tree counts towards the total but not as loaded, because it has no stage to show; that
    // is also why it is the uncovered id.
    EXPECT_EQ(integrity.Find("totalProps")->AsFiniteNumber(), 2.0);
    EXPECT_EQ(integrity.Find("loadedProps")->AsFiniteNumber(), 1.0);
    EXPECT_EQ(*(*integrity.Find("uncoveredPropIds")->AsArray())[0].AsString(), "tree");
    // The integrity section holds the keys of the format, no others.
    EXPECT_EQ(integrity.size(), 7u);
    const auto& phases = *root.Find("phases")->AsArray();
    ASSERT_EQ(phases.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& phase = *phases[i].AsObject();
        EXPECT_EQ(*phase.Find("phase")->AsString(), i == 0 ? "baseline" : "latest");
        // Four frames of 125 ms fill each stop's half-second window.
        EXPECT_EQ(phase.Find("frameCount")->AsFiniteNumber(), 8.0);
        // One frame lasts 0.125 s, and 1 / 0.125 = 8 frames per second. The frame count above is 8
        // for another reason: two stops with four frames each. Counting both passes would have
        // made it 16.
        EXPECT_EQ(phase.Find("medianFps")->AsFiniteNumber(), 8.0);
        EXPECT_EQ(phase.Find("stopMemory")->AsArray()->size(), 2u);
        EXPECT_EQ(phase.Find("stopSettleTimeouts")->AsFiniteNumber(), 0.0);
    }

    // Each phase makes two passes over the two stops, and each stop is one hold-begin and hold-end
    // pair. That is 14 markers a phase, so 30 with the start and end around both phases.
    const std::vector<std::string> perPhase = {
        "phase-begin", "pass-begin", "hold-begin", "hold-end",   "hold-begin", "hold-end", "pass-end",
        "pass-begin",  "hold-begin", "hold-end",   "hold-begin", "hold-end",   "pass-end", "phase-end"};
    std::vector<std::string> expected = {"start"};
    for (int phase = 0; phase < 2; ++phase)
        expected.insert(expected.end(), perPhase.begin(), perPhase.end());
    expected.push_back("end");
    EXPECT_EQ(MarkerNames(log), expected);
    // The refusal is the very first line because it is logged inside the second Run call, before
    // any frame has let the first run take a step.
    EXPECT_EQ(log.Console()[0].message, "MAPBENCH already running, ignoring request.");
    // Matched by prefix, since the time after "t=" is not part of what is checked.
    bool holdLine = false;
    for (const auto& line : log.ConsoleMessages())
        holdLine =
            holdLine || line.starts_with("MAPBENCH marker=hold-begin pass=timing phase=baseline stop=0 t=");
    EXPECT_TRUE(holdLine);

    // Once over, another run may start.
    controller->Run(std::nullopt);
    EXPECT_TRUE(controller->IsRunning());
    ASSERT_TRUE(RunToEnd());
}

TEST_F(MapBenchmarkRun, AMapThatDoesNotLoadEndsTheRunWithoutAReportAndMovesNothing) {
    // The run still requests M001, but the fake does not load it, so the run must stop before it
    // moves the camera.
    map->loadable = false;
    TestSupport::LogCapture log;
    controller->Run(std::nullopt);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(map->positions.empty());
    EXPECT_EQ(map->inputBlocks, 0);
    EXPECT_TRUE(log.Contains("MAPBENCH aborting: map M001 is not loaded."));
    EXPECT_TRUE(controller->LastReportPath().empty());
    // An empty folder rules out a partial or temporary file as well as a finished report.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_FALSE(controller->IsRunning());
}

TEST_F(MapBenchmarkRun, AMapViewWithoutBoundsEndsTheRunWithoutAReport) {
    // Takes effect without rebuilding the controller, because its geometry callback reads this
    // field when the run asks for it.
    geometry.reset();
    TestSupport::LogCapture log;
    controller->Run(std::nullopt);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(log.Contains("MAPBENCH aborting: could not resolve the map view or its bounds."));
    EXPECT_TRUE(controller->LastReportPath().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(map->inputBlocks, 0);
    EXPECT_FALSE(controller->IsRunning());
}

TEST_F(MapBenchmarkRun, BundlesMissingAfterThePreDownloadEndTheRunWithoutAReport) {
    // Stays false after the bundles have been requested, so the check that follows the
    // pre-download fails.
    prerequisites->onDisk = false;
    prerequisites->requested.clear();
    TestSupport::LogCapture log;
    controller->Run(std::nullopt);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(log.Contains("MAPBENCH aborting: not all M001 bundles are on disk after pre-download. Check "
                             "connectivity and retry."));
    // The regions come first, in database order, and the map's own bundle last. M0010 is absent
    // because it belongs to another map.
    EXPECT_EQ(prerequisites->requested, (std::vector<std::string>{"M001_r1", "M001_r2", "M001"}));
    EXPECT_TRUE(controller->LastReportPath().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(MapBenchmarkRun, AGameWithoutTheBenchmarkMapBenchmarksTheMapItShows) {
    auto content = std::make_shared<MapContentDatabase>();
    content->contentAssetBundlesData = {{"Other", "o"}};
    contentGetter = std::make_shared<Getter<MapContentDatabase>>(content);
    // The preloader was given the old getter when it was built, so a new controller is needed for
    // the changed content to be seen.
    MakeController();
    TestSupport::LogCapture log;
    controller->Run(std::nullopt);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(map->loadRequests.empty()); // the map on screen is never swapped for a missing one
    EXPECT_TRUE(log.Contains(
        "MAPBENCH map M001 is not in the map content; benchmarking the loaded map Other instead."));
    const auto report = ReadReport();
    ASSERT_TRUE(report && report->AsObject());
    EXPECT_EQ(*report->AsObject()->Find("meta")->AsObject()->Find("mapId")->AsString(), "Other");
    EXPECT_EQ(report->AsObject()->Find("phases")->AsArray()->size(), 2u);
    // The only map of the content owns every region, though none carries its id: its three
    // region bundles and its own are fetched, and its props are forced to their latest stages.
    const auto& integrity = *report->AsObject()->Find("integrity")->AsObject();
    EXPECT_EQ(integrity.Find("downloadedBundleCount")->AsFiniteNumber(), 4.0);
    EXPECT_EQ(integrity.Find("totalProps")->AsFiniteNumber(), 2.0);
    EXPECT_EQ(stages->writes,
              (std::vector<std::pair<std::string, int>>{{"prop1", 1}, {"prop1", 0}, {"tree", -1}}));
}

TEST_F(MapBenchmarkRun, AReportThatCannotBeWrittenIsLoggedAndTheNextRunMayStart) {
    // Neither folder exists, so the writer raises when both phases are already done. The
    // controller has to catch that, log it and return to idle.
    env.folder = (folder / "gone" / "deeper").string();
    // A disabled profiler costs a warning and does not stop the run, which still gets as far as
    // writing its report.
    profiler->enabled = false;
    TestSupport::LogCapture log;
    controller->Run(std::nullopt);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(log.Contains("MAPBENCH live profiler is disabled; memory numbers may be zero."));
    EXPECT_TRUE(log.Contains("MAPBENCH could not write the report: "));
    // A run that fails this late closes its markers with "abort" in place of "end", so a reader of
    // the log can tell the two apart.
    EXPECT_EQ(MarkerNames(log).back(), "abort");
    EXPECT_EQ(map->inputBlocks, 0);
    // Left running on purpose of the check; the fixture's destructor ends it.
    controller->Run(std::nullopt);
    EXPECT_TRUE(controller->IsRunning());
}

TEST_F(MapBenchmarkRun, ARunEndedEarlyGivesTheMapItsInputBack) {
    controller->Run(std::nullopt);
    // Steps by hand instead of using RunToEnd, because the test must stop in the middle of the
    // run, at the first frame with the input blocked. The limit of 20 keeps it from looping for
    // ever if that does not happen.
    for (int i = 0; i < 20 && !sawInputBlocked; ++i) {
        Frame();
        sawInputBlocked = map->inputBlocks == 1;
    }
    ASSERT_TRUE(sawInputBlocked);
    // The count can drop to 0 here just if this destroys the controller in mid-run. A routine that
    // kept the controller alive through a shared pointer would leave the input blocked.
    controller.reset();
    EXPECT_EQ(map->inputBlocks, 0);
}

TEST_F(MapBenchmarkRun, PhasesWithoutSteadyFramesReportZeros) {
    MapBenchmarkSweep sweep(map, env.environment,
                            [this](KorvaneModules::Map::IMapFacade&) { return geometry; });
    // Resolves the view and lays out the stops; the report takes its step sizes from the sweep, so
    // this has to come before BuildReport.
    ASSERT_TRUE(sweep.Initialize());
    MapBenchmarkRecorder recorder(map, env.environment);
    // Beginning and ending the phase with no frame between them leaves no samples, the case where
    // a median or a percentage could divide by zero.
    recorder.BeginPhase("baseline");
    auto phase = recorder.EndPhase("baseline");
    MapBenchmarkPreloadResult preload{3, true};
    const auto report = controller->BuildReport(std::string("x"), sweep, recorder, preload, {phase});
    EXPECT_EQ(report.Phases[0].FramesOverBudgetPct, 0);
    EXPECT_EQ(report.Phases[0].MedianFps, 0);
    EXPECT_EQ(report.Integrity.DownloadedBundleCount, 3);
    EXPECT_FALSE(report.Integrity.NetworkContaminated);
    // The step is 8 for a view 10 wide, so neighbouring stops overlap by a fifth of the view.
    EXPECT_EQ(report.Meta.StepWorldX, 8.0f);
}

// The trigger file and the wait for the map.
class MapBenchmarkAutoRun : public MapBenchmarkRun {
protected:
    // Arming comes before any trigger file exists. The tests write theirs afterwards and then
    // complete the boot, and that order must be kept for the file to be found.
    MapBenchmarkAutoRun() {
        map->loaded = "M001";
        runner = std::make_shared<MapBenchmarkAutoRunner>(controller, lifeCycle, map, env.environment);
        runner->Arm();
    }
    // Runs before the base destructor, so the runner lets go of its controller first and the
    // base's reset can then release it.
    ~MapBenchmarkAutoRun() override { runner.reset(); }

    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<MapBenchmarkAutoRunner> runner;
};

TEST_F(MapBenchmarkAutoRun, StartsOnceTheMapHasBeenShownAndIdleForTenFrames) {
    const auto trigger = folder.Write("mapbench_trigger.json", R"({"label": "night"})");
    TestSupport::LogCapture log;
    lifeCycle->BootWasCompleted();
    // A second boot event must not start a second wait or count frames twice.
    lifeCycle->BootWasCompleted(); // armed once
    int frames = 0;
    while (!controller->IsRunning() && frames < 100) {
        Frame();
        ++frames;
    }
    // One frame to the routine's first step, then ten presented frames.
    EXPECT_EQ(frames, 11);
    EXPECT_TRUE(runner->MapPresented());
    // The trigger is used up, so the next boot would not start another run from it.
    EXPECT_FALSE(std::filesystem::exists(trigger));
    ASSERT_FALSE(log.ConsoleMessages().empty());
    EXPECT_EQ(log.ConsoleMessages()[0],
              "MAPBENCH auto-run armed; waiting for the map to be presented and idle.");
    ASSERT_TRUE(RunToEnd());
    // The label travels from the trigger file through the runner and the controller into the
    // report's name.
    EXPECT_TRUE(controller->LastReportPath().ends_with("mapbench_night_20261229_170102.json"));
}

TEST_F(MapBenchmarkAutoRun, GivesUpWhenTheMapIsNotShownWithinThirtySeconds) {
    // The map is loaded but not presented, so the idle frames never begin to count.
    map->toggled = false;
    const auto trigger = folder.Write("mapbench_trigger.json", "");
    TestSupport::LogCapture log;
    lifeCycle->BootWasCompleted();
    // 70 frames of 0.5 s make 35 s, enough to pass the 30 s limit.
    env.frame = 0.5f;
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_FALSE(controller->IsRunning());
    // Giving up uses the trigger too, although nothing was measured.
    EXPECT_FALSE(std::filesystem::exists(trigger));
    EXPECT_TRUE(log.Contains(
        "MAPBENCH auto-run aborted: the map was not presented and idle within 30s (consent form, "
        "ad, loading screen or intro task still up?). Not benchmarking."));
    // A lone "abort" without a "start" shows that the controller was not asked to run.
    EXPECT_EQ(MarkerNames(log), std::vector<std::string>{"abort"});
    EXPECT_TRUE(log.ConsoleMessages().back().ends_with("reason=map-not-presented"));
}

TEST_F(MapBenchmarkAutoRun, ATriggerThatIsNoObjectRunsNothingAndStays) {
    const auto trigger = folder.Write("mapbench_trigger.json", R"(["A"])");
    TestSupport::LogCapture log;
    lifeCycle->BootWasCompleted();
    // Thirty frames are well past the eleven that a valid trigger needs, so a run that was merely
    // late would be noticed.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_TRUE(std::filesystem::exists(trigger));
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(map->positions.empty());
}

TEST_F(MapBenchmarkAutoRun, WithoutATriggerNothingHappens) {
    TestSupport::LogCapture log;
    lifeCycle->BootWasCompleted();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(controller->IsRunning());
    // Not even the "armed" line is written, so an ordinary boot stays silent.
    EXPECT_TRUE(log.Empty());
}

} // namespace MapBenchmarkRunTest
