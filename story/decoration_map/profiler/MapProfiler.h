/*
 * Declares the profiling of the map's loads: a collector that listens for load operations starting
 * and ending, and an analytics event that carries one window's totals. The collector's running
 * state is the operations still in flight, the samples taken, the frame times and a memory
 * baseline, next to the seconds elapsed in the window. Start subscribes and gets the frame routine
 * going, and OnFrame is its work per frame. Clock and memory probe are passed in, so a caller can
 * choose where time and memory readings come from. The composer holds the collector.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fibers {
class Fiber;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LiveProfiling {
class ILiveProfiler;
}

namespace KorvaneModules::Map {

// Declared in the enum's own namespace, so argument-dependent lookup can find it through the
// builder's template argument.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapLoadOperationKind>& e);

struct MapProfilerConstants {
    static constexpr float WindowSeconds = 10.0f;
};

struct MapProfilerSample {
    MapLoadOperationKind Kind = MapLoadOperationKind::RegionAssetLoad;
    // Whole milliseconds, while Clock returns seconds as a double: a span of 0.25 s has to be
    // stored as 250.
    std::int64_t DurationMs = 0;
    bool IsBundleDownloaded = false;
    bool IsDownload = false;
    std::int64_t StartTimeMs = 0;
    std::string Key;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapProfilerSample>& r);

struct MapProfilerBlob {
    std::vector<MapProfilerSample> Samples;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapProfilerBlob>& r);

// "mapProfiler": one window's summary of the map's load operations.
class MapProfilerEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Description =
        "Per-window summary of map region and prop load, instantiate and unload performance. Download time "
        "(network) is reported separately from local disk-load and instantiation time, which is the part we "
        "can "
        "optimise directly.";

    // Plain ints, unlike the 64-bit times of the samples. WindowSeconds is an int too, while the
    // collector's window is a float, so a fractional window length cannot be carried exactly.
    int WindowSeconds = 0, TotalOperations = 0, TotalOperationTimeMs = 0, DownloadTimeMs = 0, LocalTimeMs = 0,
        MedianFps = 0, MemoryDeltaKb = 0;
    std::string BlobJson;

    std::string EventName() const override { return "mapProfiler"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
};

// Measures the map's load operations in fixed windows while live profiling is on.
class MapProfilerCollector {
public:
    using Clock = std::function<double()>;             // real seconds since app start
    using MemoryProbe = std::function<std::int64_t()>; // resident bytes

    // A caller that leaves out the clock or the memory probe passes an empty std::function.
    // Calling an empty one throws, so it needs a replacement or a test before use.
    MapProfilerCollector(std::shared_ptr<IMapLoadEvents> loadEvents,
                         std::shared_ptr<Analytics::IAnalytics> analytics,
                         std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
                         std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                         float windowSeconds = MapProfilerConstants::WindowSeconds, Clock clock = {},
                         MemoryProbe memory = {});

    // Defined out of line because Fiber is only forward declared here, and unique_ptr needs the
    // complete type to delete it.
    ~MapProfilerCollector();
    MapProfilerCollector(const MapProfilerCollector&) = delete;
    MapProfilerCollector& operator=(const MapProfilerCollector&) = delete;

    // Subscribes and runs the frame routine each frame.
    void Start();
    // What the frame routine does each frame.
    void OnFrame(float unscaledDeltaTime);
    void ResetWindow();
    std::size_t InFlight() const { return inFlight_.size(); }

    // Takes the frame times by value, so reordering them to find the middle leaves the caller's
    // list as it was.
    static int MedianFps(std::vector<float> frameTimes);
    static std::int64_t ResidentBytes();

private:
    void Started(const MapLoadOperationPtr& operation);
    void Ended(const MapLoadOperationPtr& operation);
    void Foreground();
    void Flush();
    Fibers::Routine FrameRoutine();

    std::shared_ptr<IMapLoadEvents> loadEvents_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    float windowSeconds_;
    Clock clock_;
    MemoryProbe memory_;
    // Keyed by the operation pointer and not by the operation's text key, so two loads of the same
    // asset are separate entries.
    std::map<MapLoadOperationPtr, double> inFlight_;
    std::vector<MapProfilerSample> samples_;
    std::vector<float> frameTimes_;
    // In kilobytes, while MemoryProbe returns bytes: convert a reading before comparing it with
    // this.
    std::int64_t baselineKb_ = 0;
    float elapsed_ = 0;
    bool discardNextFrame_ = false;
    Engine::Subscription started_, ended_, foreground_;
    std::unique_ptr<Fibers::Fiber> frameFiber_;
};

class IMapFacade;

// Profiles the map's loads for the whole run, from composition on.
class MapProfilerSystemComposer final : public SystemComposition::ISystemComposer {
public:
    MapProfilerSystemComposer(
        std::shared_ptr<IMapFacade> mapFacade, std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents);

    std::shared_ptr<MapProfilerCollector> collector;
};

void RegisterMapProfilerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Map
