/*
 * Measures map load operations and frame times over fixed windows and logs one analytics event for
 * a window in which loads finished. The composer wraps the map facade as a source of load events
 * and starts the collector. Started and Ended turn event pairs into samples, while a fiber feeds
 * frame times to OnFrame, which flushes and resets when the window is full. Both paths share the
 * sample list, and a return to the foreground discards the current window.
 */
#include "story/decoration_map/profiler/MapProfiler.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/profiling/ILiveProfiler.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonSerializer.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/loop/Time.h"
#include "story/decoration_map/facade/MapFacade.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace KorvaneModules::Map {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapLoadOperationKind>& e) {
    e.Name("KorvaneModules.Map.MapLoadOperationKind")
        .Member("RegionAssetLoad", MapLoadOperationKind::RegionAssetLoad)
        .Member("RegionInstantiate", MapLoadOperationKind::RegionInstantiate)
        .Member("RegionUnload", MapLoadOperationKind::RegionUnload)
        .Member("PropAssetLoad", MapLoadOperationKind::PropAssetLoad)
        .Member("PropInstantiate", MapLoadOperationKind::PropInstantiate);
}

// These names become the keys of each sample in the BlobJson text that Flush encodes.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapProfilerSample>& r) {
    r.Name("KorvaneModules.Map.MapProfilerSample")
        .Field("kind", &MapProfilerSample::Kind)
        .Field("durationMs", &MapProfilerSample::DurationMs)
        .Field("isBundleDownloaded", &MapProfilerSample::IsBundleDownloaded)
        .Field("isDownload", &MapProfilerSample::IsDownload)
        .Field("startTimeMs", &MapProfilerSample::StartTimeMs)
        .Field("key", &MapProfilerSample::Key);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapProfilerBlob>& r) {
    r.Name("KorvaneModules.Map.MapProfilerBlob").Field("samples", &MapProfilerBlob::Samples);
}

std::vector<KorvaneAnalytics::EventParameter> MapProfilerEvent::Parameters() const {
    using KorvaneModules::JSON::Value;
    return {{"WindowSeconds", Value(WindowSeconds), true},
            {"TotalOperations", Value(TotalOperations), true},
            {"TotalOperationTimeMs", Value(TotalOperationTimeMs), true},
            {"DownloadTimeMs", Value(DownloadTimeMs), true},
            {"LocalTimeMs", Value(LocalTimeMs), true},
            {"MedianFps", Value(MedianFps), true},
            {"MemoryDeltaKb", Value(MemoryDeltaKb), true},
            {"BlobJson", Value(BlobJson), true}};
}

MapProfilerCollector::MapProfilerCollector(
    std::shared_ptr<IMapLoadEvents> loadEvents, std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents, float windowSeconds,
    Clock clock, MemoryProbe memory)
    : loadEvents_(std::move(loadEvents)), analytics_(std::move(analytics)),
      liveProfiler_(std::move(liveProfiler)), lifeCycleEvents_(std::move(lifeCycleEvents)),
      windowSeconds_(windowSeconds), clock_(std::move(clock)), memory_(std::move(memory)) {
    // A replacement clock must also count in seconds, since Ended multiplies by 1000 to get
    // milliseconds.
    if (!clock_) clock_ = [] { return Engine::Time::realtimeSinceStartupAsDouble(); };
    if (!memory_) memory_ = &MapProfilerCollector::ResidentBytes;
}

MapProfilerCollector::~MapProfilerCollector() = default;

// The second number in statm is the resident size in pages, so 25600 pages of 4096 bytes give 100
// MiB. Returns 0 if the file cannot be read.
std::int64_t MapProfilerCollector::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

void MapProfilerCollector::Start() {
    // Without load events no samples arise, so Flush sends nothing, though the frame fiber still
    // runs.
    if (loadEvents_) {
        started_ =
            loadEvents_->SubscribeOperationStarted([this](const MapLoadOperationPtr& op) { Started(op); });
        ended_ = loadEvents_->SubscribeOperationEnded([this](const MapLoadOperationPtr& op) { Ended(op); });
    }
    if (lifeCycleEvents_)
        foreground_ = lifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([this] { Foreground(); });
    // Owned rather than left on the pool, so it can never outlive the collector.
    frameFiber_ = std::make_unique<Fibers::Fiber>(FrameRoutine());
}

void MapProfilerCollector::Started(const MapLoadOperationPtr& operation) {
    // Keyed by the operation object, which is the same in both events, rather than by its key
    // text.
    if (operation) inFlight_[operation] = clock_();
}

void MapProfilerCollector::Ended(const MapLoadOperationPtr& operation) {
    auto found = inFlight_.find(operation);
    // No start time is known for an operation that began before Start or was dropped by
    // Foreground, so its end is ignored.
    if (found == inFlight_.end()) return;
    const double start = found->second;
    inFlight_.erase(found);
    MapProfilerSample sample;
    sample.Kind = operation->kind;
    sample.IsBundleDownloaded = operation->isBundleDownloaded;
    // A start at 12.5 s and an end at 12.75 s give a duration of 250 ms and a start time of 12500
    // ms.
    sample.DurationMs = static_cast<std::int64_t>((clock_() - start) * 1000.0);
    // Only region asset loads can count as downloads; a prop load whose bundle was not downloaded
    // goes into the local time.
    sample.IsDownload =
        operation->kind == MapLoadOperationKind::RegionAssetLoad && !operation->isBundleDownloaded;
    sample.StartTimeMs = static_cast<std::int64_t>(start * 1000.0);
    sample.Key = operation->key;
    samples_.push_back(std::move(sample));
}

void MapProfilerCollector::Foreground() {
    // Time spent in the background would inflate these durations and the next frame's delta.
    // Operations under way go unrecorded, and the window restarts on the next frame, losing its
    // finished samples too.
    inFlight_.clear();
    discardNextFrame_ = true;
}

// Leaves inFlight_ alone: an operation that spans two windows is counted in the one where it ends,
// with its full duration.
void MapProfilerCollector::ResetWindow() {
    samples_.clear();
    frameTimes_.clear();
    elapsed_ = 0;
    baselineKb_ = memory_() / 1024;
}

void MapProfilerCollector::OnFrame(float unscaledDeltaTime) {
    if (discardNextFrame_) {
        discardNextFrame_ = false;
        ResetWindow();
        return;
    }
    frameTimes_.push_back(unscaledDeltaTime);
    elapsed_ += unscaledDeltaTime;
    // The window closes on the first frame that reaches the limit, so it may run over: with a 10 s
    // window and 0.3 s frames it closes at 10.2 s. It is reset even when Flush sends nothing.
    if (elapsed_ >= windowSeconds_) {
        Flush();
        ResetWindow();
    }
}

Fibers::Routine MapProfilerCollector::FrameRoutine() {
    ResetWindow();
    // Has no exit of its own; it ends with the fiber that the collector owns.
    while (true) {
        co_yield nullptr;
        OnFrame(Engine::Time::unscaledDeltaTime());
    }
}

// Takes a copy because sorting reorders the values. For an even count it picks the upper middle
// one: 0.01, 0.02, 0.03 and 0.05 give 0.03, which truncates to 33 fps. No frames, or a median of
// 0, gives 0.
int MapProfilerCollector::MedianFps(std::vector<float> frameTimes) {
    if (frameTimes.empty()) return 0;
    std::sort(frameTimes.begin(), frameTimes.end());
    const float median = frameTimes[frameTimes.size() / 2];
    return median > 0.0f ? static_cast<int>(1.0f / median) : 0;
}

void MapProfilerCollector::Flush() {
    // A window without a finished load is not reported, whatever its frame rate was.
    if (!liveProfiler_ || !liveProfiler_->IsEnabled() || samples_.empty() || !analytics_) return;
    auto event = std::make_shared<MapProfilerEvent>();
    event->TotalOperations = static_cast<int>(samples_.size());
    for (const auto& sample : samples_) {
        const auto duration = static_cast<int>(sample.DurationMs);
        // Operations that overlap each count in full, so the total can exceed the length of the
        // window. A 300 ms download and a 200 ms local step give 500 in total, 300 download and
        // 200 local.
        event->TotalOperationTimeMs += duration;
        if (sample.IsDownload) event->DownloadTimeMs += duration;
    }
    event->LocalTimeMs = event->TotalOperationTimeMs - event->DownloadTimeMs;
    event->MedianFps = MedianFps(frameTimes_);
    // Negative when resident memory shrank since the window began.
    event->MemoryDeltaKb = static_cast<int>(memory_() / 1024 - baselineKb_);
    // The configured length in whole seconds, not the time that actually elapsed.
    event->WindowSeconds = static_cast<int>(windowSeconds_);
    event->BlobJson = JsonSerializer::Encode(MapProfilerBlob{samples_});
    analytics_->LogEvent(std::move(event));
}

namespace {

// The facade's load announcements, as the collector listens to them; it never raises any.
class FacadeLoadEvents final : public IMapLoadEvents {
public:
    explicit FacadeLoadEvents(std::shared_ptr<IMapFacade> facade) : facade_(std::move(facade)) {}
    Engine::Subscription SubscribeOperationStarted(Handler handler) override {
        return facade_->SubscribeLoadOperationStarted(std::move(handler));
    }
    Engine::Subscription SubscribeOperationEnded(Handler handler) override {
        return facade_->SubscribeLoadOperationEnded(std::move(handler));
    }
    // Raising does nothing here, as the facade is the source of these events and the collector
    // only subscribes.
    void RaiseStarted(const MapLoadOperationPtr&) override {}
    void RaiseEnded(const MapLoadOperationPtr&) override {}

private:
    std::shared_ptr<IMapFacade> facade_;
};

} // namespace

MapProfilerSystemComposer::MapProfilerSystemComposer(
    std::shared_ptr<IMapFacade> mapFacade, std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents) {
    std::shared_ptr<IMapLoadEvents> loadEvents;
    // A null facade must not be wrapped, since the adapter calls it without a check; the collector
    // accepts null load events instead.
    if (mapFacade != nullptr) loadEvents = std::make_shared<FacadeLoadEvents>(std::move(mapFacade));
    collector = std::make_shared<MapProfilerCollector>(std::move(loadEvents), std::move(analytics),
                                                       std::move(liveProfiler), std::move(lifeCycleEvents),
                                                       MapProfilerConstants::WindowSeconds);
    collector->Start();
}

void RegisterMapProfilerTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The parameter names follow the order of the constructor's types, so a change to the
    // constructor has to be made in both lists.
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Class<MapProfilerSystemComposer>("KorvaneModules.Map.MapProfilerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IMapFacade>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<LiveProfiling::ILiveProfiler>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"mapFacade", "analytics", "liveProfiler", "lifeCycleEvents"}})
        .Field("collector", &MapProfilerSystemComposer::collector);
}

} // namespace KorvaneModules::Map
