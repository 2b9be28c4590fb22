/*
 * Checks the boot report, in which timed markers leave samples in named containers and
 * LogAnalytics combines them with memory, device, download and version readings into one analytics
 * event. The fixture swaps the outside sources for fixed readings, a recording analytics, a
 * hand-set download clock and a player that is stepped to advance engine time. Sending a report
 * also stores the current version, and that decides the boot context of the next report. A
 * disabled live profiler or a resume during the boot holds the report back. Preferences,
 * background detector and reading sources are static, so SetUp prepares them before it builds the
 * profiler.
 */
#include "boot/profiling/BootProfiler.h"

#include "boot/profiling/BootMarker.h"
#include "boot/profiling/ProfilerReadings.h"
#include "core/json/JsonText.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace BootProfilerTest {

using namespace KorvaneModules::BootProfiler;
using KorvaneModules::Analytics::RecordingAnalytics;
using KorvaneModules::JSON::JsonText;

class SwitchableLiveProfiler : public KorvaneModules::LiveProfiling::ILiveProfiler {
public:
    bool IsEnabled() override { return enabled; }
    bool enabled = true;
};

class FakeTracker : public KorvaneModules::AssetBundles::IDownloadStatsTracker {
public:
    Engine::Signal<>& OnDownloadStarted() override { return started; }
    Engine::Signal<std::int32_t>& OnDownloadCompleted() override { return completed; }
    Engine::Signal<>& OnDownloadFailed() override { return failed; }
    Engine::Signal<>& OnDownloadTerminated() override { return terminated; }
    std::int64_t TotalBytesDownloaded() const override { return bytes; }
    std::int32_t TotalDownloadsCompleted() const override { return 0; }
    std::int32_t TotalFailedDownloads() const override { return 0; }
    std::int32_t NumActiveDownloads() const override { return active; }
    std::int32_t NumDownloadsStarted() const override { return startedCount; }

    // The counters change before the signal is raised, so a handler that reads them sees the new
    // state: 1 active on the first start, 0 on the last completion.
    void Start() { ++active, ++startedCount, started.Raise(); }
    void Complete(std::int32_t size) { --active, bytes += size, completed.Raise(size); }
    // Lowers the active count without adding bytes or raising completed.
    void Terminate() { --active, terminated.Raise(); }

    Engine::Signal<> started, failed, terminated;
    Engine::Signal<std::int32_t> completed;
    std::int64_t bytes = 0;
    std::int32_t active = 0, startedCount = 0;
};

class FixedVersion : public ICurrentVersionProvider {
public:
    std::string Value() override { return version; }
    std::string version = "100";
};

class BootProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(folder.Path());
        Engine::PlayerPrefs::DeleteAll();
        // Created and destroyed around each test, so that a resume seen in one does not suppress
        // reports in the next.
        TimeUtils::BackgroundDetector::Create();
        ProfilerReadings::SetMemorySource([] {
            // Given in bytes, while the report shows whole kilobytes: 2048 * 1024 + 5 becomes
            // 2048, so the remainder is dropped.
            return MemoryReadings{4096 * 1024, 2048 * 1024 + 5, 3 << 10, 1024 * 1024};
        });
        // The battery level is a fraction here and a percentage in the report, cut and not
        // rounded: 0.257 becomes 25.
        ProfilerReadings::SetDeviceSource([] { return DeviceReadings{0.257f, "Charging", "Pixel"}; });
        auto context =
            std::make_shared<BootContextService>(std::make_shared<LastBootedVersionStorage>(), version);
        // The clock lambda reads nowMs at the time of each call, so a test moves download time by
        // assigning to it.
        auto reportAnalytics = std::make_shared<BootProfilerAnalytics>(
            analytics, std::make_shared<BootSessionID>(),
            std::make_shared<DownloadsMonitoring>(tracker, [this] { return nowMs; }),
            std::make_shared<BranchNameReader>(), context);
        // The profiler and its analytics share one context object, so both work from the same boot
        // context.
        profiler = std::make_shared<BootProfiler>(reportAnalytics, liveProfiler, context);
    }
    void TearDown() override {
        TimeUtils::BackgroundDetector::Destroy();
        Engine::PlayerPrefs::Close();
    }

    // A marker of `seconds` of engine time.
    template <class Marker> void Measure(Marker marker, double seconds) {
        marker.Start();
        // Stepping the player is what moves engine time between Start and End, which makes the
        // durations exact.
        player.Step(seconds);
        marker.End();
    }

    std::map<std::string, std::string> Parameters(std::size_t index) const {
        std::map<std::string, std::string> out;
        // Strings are taken as they are and other values as JSON text, so a numeric 375 compares
        // as "375". The at() call throws when no such event was sent.
        for (const auto& p : analytics->events.at(index)->Parameters())
            out[p.name] = p.value.AsString() ? *p.value.AsString() : JsonText::Write(p.value);
        return out;
    }

    TestSupport::TempFolder folder;
    Engine::Player player;
    std::int64_t nowMs = 0;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<SwitchableLiveProfiler> liveProfiler = std::make_shared<SwitchableLiveProfiler>();
    std::shared_ptr<FakeTracker> tracker = std::make_shared<FakeTracker>();
    std::shared_ptr<FixedVersion> version = std::make_shared<FixedVersion>();
    std::shared_ptr<BootProfiler> profiler;
};

TEST_F(BootProfilerTest, ReportSumsDefaultSamplesByNameAndCarriesTheBlob) {
    Measure(BootMarker("LoadAssets", SamplesContainers::DEFAULT_CATEGORY_NAME), 0.25);
    Measure(BootMarker("Bundles.LoadAssets.Map", SamplesContainers::DEFAULT_CATEGORY_NAME), 0.125);
    Measure(VerboseBootMarker("DIResolver"), 1.0);
    Measure(BootMarker("ReadyToPlay", SamplesContainers::DEFAULT_CATEGORY_NAME), 0.5);
    BootProperties properties;
    properties["Game"] = "brisevale";

    profiler->LogAnalytics(321, properties);

    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "bootProfiler");
    auto p = Parameters(0);
    // Both default samples with LoadAssets in their name are added up, the one inside a longer
    // dotted name included: 250 + 125 = 375.
    EXPECT_EQ(p["LoadAssetsMs"], "375");
    EXPECT_EQ(p["ReadyToPlayMs"], "500");
    EXPECT_EQ(p["DIResolverMs"], "0"); // only a verbose sample has that name
    // The number passed in by the caller goes through unchanged; it is not worked out from the
    // samples.
    EXPECT_EQ(p["ReadyToPlayMinusNetworkMs"], "321");
    EXPECT_EQ(p["BranchName"], "");
    EXPECT_EQ(p["BootSessionId"].size(), 36u);

    // The blob is JSON text carried inside a string parameter, so it needs parsing of its own.
    auto blob = JsonText::Read(p["BlobJson"]);
    ASSERT_TRUE(blob);
    const auto& containers = *blob->AsObject()->Find("sc")->AsArray();
    // Only the default container is sent; the verbose sample's container is left out of the blob.
    ASSERT_EQ(containers.size(), 1u);
    EXPECT_EQ(*containers[0].AsObject()->Find("Name")->AsString(), "default");
    const auto& first = *(*containers[0].AsObject()->Find("Samples")->AsArray())[0].AsObject();
    // d is the 0.25 second marker in milliseconds, and the last three fields are the fake memory
    // readings in kilobytes. Comparing text fixes the key order as well.
    EXPECT_EQ(JsonText::Write(first), R"({"n":"LoadAssets","s":0,"d":250,"tam":2048,"ctm":3,"mtm":1024})");

    // Collected as a list and not a map, so the comparison also covers order and repeated keys.
    // The caller's own properties come ahead of the measured ones.
    std::vector<std::pair<std::string, std::string>> props;
    for (const auto& entry : *blob->AsObject()->Find("p")->AsArray())
        props.emplace_back(*entry.AsObject()->Find("k")->AsString(),
                           *entry.AsObject()->Find("v")->AsString());
    const std::vector<std::pair<std::string, std::string>> expected = {{"Game", "brisevale"},
                                                                       {"DownloadingMs", "0"},
                                                                       {"NumDownloadsStarted", "0"},
                                                                       {"TotalKilobytesDownloaded", "0"},
                                                                       {"TotalReservedMemoryKb", "4096"},
                                                                       {"TotalAllocatedMemoryKb", "2048"},
                                                                       {"TextureMemoryKb", "3"},
                                                                       {"MonoTotalMemoryKb", "1024"},
                                                                       {"BatteryLevel", "25"},
                                                                       {"BatteryStatus", "Charging"},
                                                                       {"DeviceModel", "Pixel"},
                                                                       {"BootContext", "FirstInstall"}};
    EXPECT_EQ(props, expected);
}

TEST_F(BootProfilerTest, BootContextMovesOnlyWhenAReportWasSent) {
    Measure(BootMarker("ReadyToPlay", SamplesContainers::DEFAULT_CATEGORY_NAME), 0.1);
    auto context = [&](std::size_t i) {
        std::string blob = Parameters(i)["BlobJson"];
        // Skips the 11 letters of the key and the 7 characters of quotes, comma and value key
        // after it, 18 in all. BootContext is the last property, so what remains is its value and
        // the closing brackets.
        return blob.substr(blob.rfind("BootContext") + 18);
    };
    // No version is stored yet, which makes this a FirstInstall; sending it stores "100", so the
    // next report reads SameVersion.
    profiler->LogAnalytics(0, {});
    EXPECT_EQ(Engine::PlayerPrefs::GetString(LastBootedVersionStorage::Key), "100");
    profiler->LogAnalytics(0, {});
    version->version = "101";
    liveProfiler->enabled = false;
    profiler->LogAnalytics(0, {}); // not sent: the stored version stays
    EXPECT_EQ(Engine::PlayerPrefs::GetString(LastBootedVersionStorage::Key), "100");
    liveProfiler->enabled = true;
    // The stored version is still "100" against a current "101", hence VersionChange. Had the
    // unsent report stored "101", this one would say SameVersion.
    profiler->LogAnalytics(0, {});

    // Four calls give three events, so index 2 is the report sent after the profiler was enabled
    // again.
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(context(0), R"(FirstInstall"}]})");
    EXPECT_EQ(context(1), R"(SameVersion"}]})");
    EXPECT_EQ(context(2), R"(VersionChange"}]})");
}

TEST_F(BootProfilerTest, AResumeDuringTheBootSuppressesTheReport) {
    Measure(BootMarker("ReadyToPlay", SamplesContainers::DEFAULT_CATEGORY_NAME), 0.1);
    Engine::Application::SetPaused(true);
    EXPECT_FALSE(TimeUtils::BackgroundDetector::WasInBackground()); // a pause alone is not a resume
    // Coming back from the pause is what marks the boot as interrupted, since its timings would
    // now include time away.
    Engine::Application::SetPaused(false);

    profiler->LogAnalytics(0, {});

    EXPECT_TRUE(analytics->events.empty());
    // No version is stored either, so the next report that is sent still counts as the first
    // install.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(LastBootedVersionStorage::Key));
}

TEST_F(BootProfilerTest, DownloadTimeCountsOverlapsOnceAndIgnoresTermination) {
    DownloadsMonitoring monitoring(tracker, [this] { return nowMs; });
    // The comma sets the clock before the tracker raises its signal, so the monitoring sees the
    // new time.
    nowMs = 1000, tracker->Start();
    nowMs = 2000, tracker->Start();
    nowMs = 3000, tracker->Complete(2048);
    nowMs = 5000, tracker->Complete(1024);
    // At least one download is active from 1000 to 5000, which gives 4000. Adding up each download
    // separately would give 5000.
    EXPECT_EQ(monitoring.ElapsedMillisecondsDownloading(), 4000);
    EXPECT_EQ(monitoring.TotalBytesDownloaded(), 3072);
    EXPECT_EQ(monitoring.NumDownloadsStarted(), 2);

    nowMs = 6000, tracker->Start();
    nowMs = 7000, tracker->Terminate();
    nowMs = 9000;
    // The earlier 4000 plus 9000 - 6000 = 3000. Stopping at the termination would have given 5000.
    EXPECT_EQ(monitoring.ElapsedMillisecondsDownloading(), 7000); // still running after the termination
}

TEST(BootMarkerTest, EndingTwiceRecordsTwiceAndCategoriesStayApart) {
    BootMarker marker("Step", "custom");
    marker.Start();
    marker.End();
    // A repeated End is not ignored: it adds a second sample, while the state stays Ended.
    marker.End();
    EXPECT_EQ(marker.GetState(), BootMarker::State::Ended);
    ASSERT_TRUE(SamplesContainers::GetContainer("custom"));
    EXPECT_EQ(SamplesContainers::GetContainer("custom")->Samples.size(), 2u);
    // A sample in a custom category does not create the default container, which reads as null
    // while it does not exist.
    EXPECT_EQ(SamplesContainers::DefaultContainer(), nullptr);
}

} // namespace BootProfilerTest
