/*
 * Measures a run along two paths that meet in the phase report: a fiber samples frame time and
 * resident memory frame by frame, and subscriptions to the map facade time load operations from
 * start to end. Measurements are stored only between BeginPhase and EndPhase, while the ids of
 * instantiated props are gathered outside phases too. Within a phase, BeginStop and EndStop mark a
 * range of the memory samples, and SetWindow decides whether a frame counts as steady or as
 * loading. BuildReport then condenses the raw samples into totals and percentiles.
 */
#include "devtools/map_benchmark/MapBenchmarkRecorder.h"

#include "core/fibers/Fiber.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "devtools/map_benchmark/MapBenchmarkFibers.h"
#include "devtools/map_benchmark/MapBenchmarkStats.h"
#include "story/decoration_map/facade/MapFacade.h"

#include <algorithm>
#include <limits>

namespace Client::Map {

using KorvaneModules::Map::MapLoadOperationKind;
using KorvaneModules::Map::MapLoadOperationPtr;

namespace {

// Saturates instead of wrapping, as 64-bit sums and sizes go into int report fields: 3000000000
// becomes 2147483647.
int Narrow(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

MapBenchmarkRecorder::MapBenchmarkRecorder(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                                           std::shared_ptr<const MapBenchmarkEnvironment> environment)
    : mapFacade_(std::move(mapFacade)), environment_(std::move(environment)) {}

// Defined here, where Fiber.h is included: the header only forward-declares Fiber, and destroying
// the unique_ptr needs the complete type.
MapBenchmarkRecorder::~MapBenchmarkRecorder() = default;

const char* MapBenchmarkRecorder::KindName(MapLoadOperationKind kind) {
    switch (kind) {
    case MapLoadOperationKind::RegionAssetLoad:
        return "RegionAssetLoad";
    case MapLoadOperationKind::RegionInstantiate:
        return "RegionInstantiate";
    case MapLoadOperationKind::RegionUnload:
        return "RegionUnload";
    case MapLoadOperationKind::PropAssetLoad:
        return "PropAssetLoad";
    case MapLoadOperationKind::PropInstantiate:
        return "PropInstantiate";
    }
    // Reached only by a value outside the listed kinds, so a new kind needs its own case to get a
    // name in the report.
    return "Unknown";
}

std::string MapBenchmarkRecorder::PropIdOfKey(const std::string& key) {
    // The last colon counts, so an id may contain colons itself: "a:b:2" gives "a:b".
    const auto colon = key.rfind(':');
    return colon == std::string::npos ? key : key.substr(0, colon);
}

std::int64_t MapBenchmarkRecorder::ResidentKb() const {
    return environment_->residentBytes() / 1024;
}

void MapBenchmarkRecorder::Start() {
    running_ = true;
    started_ = mapFacade_->SubscribeLoadOperationStarted(
        [this](const MapLoadOperationPtr& operation) { OperationStarted(operation); });
    ended_ = mapFacade_->SubscribeLoadOperationEnded(
        [this](const MapLoadOperationPtr& operation) { OperationEnded(operation); });
    // Reserved once, so that sampling a frame appends without allocating for a long while.
    memorySamplesKb_.reserve(4096);
    loadFrameTimes_.reserve(4096);
    steadyFrameTimes_.reserve(4096);
    samplingFiber_ = StartFiberNextFrame(SamplingRoutine());
}

void MapBenchmarkRecorder::Stop() {
    // The sampling loop sees this when it next resumes and ends by itself.
    running_ = false;
    phaseActive_ = false;
    started_ = {};
    ended_ = {};
}

Fibers::Routine MapBenchmarkRecorder::SamplingRoutine() {
    co_yield nullptr;
    while (running_) {
        SampleFrame();
        co_yield nullptr;
    }
}

void MapBenchmarkRecorder::SampleFrame() {
    // Frames between phases leave no trace; the fiber keeps running through them.
    if (!phaseActive_) return;
    (measuringWindow_ ? steadyFrameTimes_ : loadFrameTimes_).push_back(environment_->frameTime());
    // Taken for loading and steady frames alike, so the memory figures cover the whole phase while
    // the frame times are split in two.
    memorySamplesKb_.push_back(ResidentKb());
}

void MapBenchmarkRecorder::OperationStarted(const MapLoadOperationPtr& operation) {
    // Null operations are not entered, which OperationEnded relies on. The operation pointer
    // itself is the key, so two loads of the same content are timed apart.
    if (operation) inFlight_[operation] = environment_->realTime();
}

void MapBenchmarkRecorder::OperationEnded(const MapLoadOperationPtr& operation) {
    auto found = inFlight_.find(operation);
    // Skips an operation whose start was not seen, as there is no time to measure from. A null one
    // ends here too, before anything below dereferences it.
    if (found == inFlight_.end()) return;
    const double start = found->second;
    inFlight_.erase(found);
    // Placed before the phase check, so that props instantiated between phases count as loaded as
    // well.
    if (operation->kind == MapLoadOperationKind::PropInstantiate && !operation->key.empty())
        instantiatedPropIds_.insert(PropIdOfKey(operation->key));
    // Only the end has to fall within a phase: an operation begun earlier is recorded with its
    // full duration, including the part before BeginPhase.
    if (!phaseActive_) return;
    // Only region asset loads can count as downloads; other kinds count as local time whatever
    // their flag says.
    const bool download =
        operation->kind == MapLoadOperationKind::RegionAssetLoad && !operation->isBundleDownloaded;
    if (download) ++measuredDownloadSamples_;
    const double ms = (environment_->realTime() - start) * 1000.0;
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. Fractions are cut off, so 0.9 ms becomes 0, and a negative span gives 0.
    const int durationMs = ms >= static_cast<double>(std::numeric_limits<int>::max())
                               ? std::numeric_limits<int>::max()
                           : ms > 0.0 ? static_cast<int>(ms)
                                      : 0;
    samples_.push_back({operation->kind, operation->key, durationMs, download});
}

void MapBenchmarkRecorder::BeginPhase(const std::string& phaseName) {
    // Clearing keeps a vector's capacity, so the space reserved in Start serves later phases too.
    // Operations in flight, instantiated prop ids and the download count are left alone, as they
    // span the run.
    samples_.clear();
    memorySamplesKb_.clear();
    loadFrameTimes_.clear();
    steadyFrameTimes_.clear();
    stopMemory_.clear();
    currentPhaseName_ = phaseName;
    stopSettleTimeouts_ = 0;
    currentStopStartIndex_ = 0;
    currentStopIndex_ = 0;
    measuringWindow_ = false;
    memoryStartKb_ = ResidentKb();
    // Last, once the old samples are gone and the starting memory is read.
    phaseActive_ = true;
}

void MapBenchmarkRecorder::BeginStop(int stopIndex) {
    currentStopIndex_ = stopIndex;
    // Marks where the stop begins in the phase's samples. With 120 samples taken so far, the
    // stop's first one will have index 120.
    currentStopStartIndex_ = memorySamplesKb_.size();
}

void MapBenchmarkRecorder::EndStop() {
    // No frame was sampled since BeginStop, so the stop gets no entry instead of one with made-up
    // numbers.
    if (memorySamplesKb_.size() <= currentStopStartIndex_) return;
    const auto count = static_cast<int>(std::min<std::size_t>(
        memorySamplesKb_.size() - currentStopStartIndex_, std::numeric_limits<int>::max()));
    // Covers just this stop's samples: from index 120 with 180 samples in all, count is 60.
    const auto percentiles = MapBenchmarkStats::FromMemoryKb(memorySamplesKb_, currentStopStartIndex_, count);
    stopMemory_.push_back({currentStopIndex_, currentPhaseName_, percentiles.Max, percentiles.P95});
}

MapBenchmarkPhaseReport MapBenchmarkRecorder::EndPhase(const std::string& phaseName) {
    phaseActive_ = false;
    measuringWindow_ = false;
    // The report is named by this argument, but its stop entries carry the name given to
    // BeginPhase; they agree only if both calls get the same one.
    return BuildReport(phaseName, ResidentKb());
}

MapBenchmarkPhaseReport MapBenchmarkRecorder::BuildReport(const std::string& phaseName,
                                                          std::int64_t memoryEndKb) const {
    MapBenchmarkPhaseReport report;
    report.Phase = phaseName;
    std::int64_t total = 0, download = 0;
    // The maps sort by key, so these lists remember the order of first appearance, in which the
    // report lists its entries.
    std::vector<MapLoadOperationKind> kindOrder;
    std::vector<std::string> areaOrder;
    std::map<MapLoadOperationKind, MapBenchmarkKindCount> byKind;
    std::map<std::string, MapBenchmarkAreaReport> byArea;
    for (const Sample& sample : samples_) {
        // Durations are added up even where operations overlapped, so the total can exceed the
        // time that passed.
        total += sample.durationMs;
        if (sample.isDownload) download += sample.durationMs;
        const char* kindName = KindName(sample.kind);
        auto [kind, newKind] = byKind.try_emplace(sample.kind);
        if (newKind) {
            kindOrder.push_back(sample.kind);
            kind->second.Kind = kindName;
        }
        kind->second.Count += 1;
        kind->second.TotalMs = Narrow(static_cast<std::int64_t>(kind->second.TotalMs) + sample.durationMs);

        // The kind is part of the key, so loading and instantiating the same content stay separate
        // entries.
        auto [area, newArea] = byArea.try_emplace(std::string(kindName) + ":" + sample.key);
        if (newArea) {
            areaOrder.push_back(area->first);
            area->second.Key = sample.key;
            area->second.Kind = kindName;
        }
        area->second.Count += 1;
        area->second.TotalMs = Narrow(static_cast<std::int64_t>(area->second.TotalMs) + sample.durationMs);
        area->second.MaxMs = std::max(area->second.MaxMs, sample.durationMs);
        // Recomputed with each sample in whole milliseconds, rounded down: durations of 10 and 15
        // give a total of 25 and an average of 12.
        area->second.AvgMs = area->second.TotalMs / area->second.Count;
    }

    const auto memory = MapBenchmarkStats::FromMemoryKb(memorySamplesKb_);
    report.MemoryPercentilesKb = memory;
    // The highest per-frame sample; the separate readings at the start and end of the phase do not
    // enter into it.
    report.MemoryPeakKb = memory.Max;
    report.MemoryStartKb = Narrow(memoryStartKb_);
    report.MemoryEndKb = Narrow(memoryEndKb);
    // Subtracted in 64 bits and only then narrowed. It is negative when the phase ends with less
    // memory than it began with.
    report.MemoryDeltaKb = Narrow(memoryEndKb - memoryStartKb_);
    report.MemorySampleCount = Narrow(static_cast<std::int64_t>(memorySamplesKb_.size()));

    // The frame figures without "Load" in their names cover only frames sampled while the
    // measuring window was set.
    report.MedianFps = MapBenchmarkStats::MedianFps(steadyFrameTimes_);
    report.FrameCount = Narrow(static_cast<std::int64_t>(steadyFrameTimes_.size()));
    report.FramesOverBudget = MapBenchmarkStats::CountOverBudget(steadyFrameTimes_);
    report.FramesOverBudgetPct = MapBenchmarkStats::Percent(report.FramesOverBudget, report.FrameCount);
    report.SteadyFramePercentilesMs = MapBenchmarkStats::FromFrameTimesMs(steadyFrameTimes_);
    report.LoadFrameCount = Narrow(static_cast<std::int64_t>(loadFrameTimes_.size()));
    report.LoadFramesOverBudget = MapBenchmarkStats::CountOverBudget(loadFrameTimes_);
    report.LoadFramesOverBudgetPct =
        MapBenchmarkStats::Percent(report.LoadFramesOverBudget, report.LoadFrameCount);
    report.LoadFramePercentilesMs = MapBenchmarkStats::FromFrameTimesMs(loadFrameTimes_);

    report.StopSettleTimeouts = stopSettleTimeouts_;
    report.StopMemory = stopMemory_;
    report.TotalOperations = Narrow(static_cast<std::int64_t>(samples_.size()));
    report.TotalTimeMs = Narrow(total);
    report.DownloadTimeMs = Narrow(download);
    // Whatever was not a download: a total of 900 ms with 300 ms of downloads leaves 600.
    report.LocalTimeMs = Narrow(total - download);
    for (auto kind : kindOrder)
        report.OpsByKind.push_back(byKind.at(kind));
    for (const auto& key : areaOrder)
        report.PerArea.push_back(byArea.at(key));
    return report;
}

} // namespace Client::Map
