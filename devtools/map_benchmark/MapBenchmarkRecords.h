/*
 * Plain data for the benchmark's results: a report holds the run's settings, its integrity figures
 * and a list of phases, and each phase holds its totals with lists per stop, kind and area. The
 * recorder fills the phase reports, and the DescribeJson overloads give the structs their JSON
 * form. Members have defaults, so a field left unset reads as zero, false or empty, apart from the
 * scan strategy.
 */
#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace Client::Map {

struct MapBenchmarkPercentiles {
    int P50 = 0, P90 = 0, P95 = 0, P99 = 0, Max = 0;
    // Equal only if all five values match.
    friend bool operator==(const MapBenchmarkPercentiles&, const MapBenchmarkPercentiles&) = default;
};

// Memory during a single stop; a stop without sampled frames has no entry.
struct MapBenchmarkStopMemory {
    int StopIndex = 0;
    std::string Phase;
    int PeakKb = 0;
    int P95Kb = 0;
};

struct MapBenchmarkKindCount {
    std::string Kind;
    int Count = 0;
    int TotalMs = 0;
};

// Totals for one pair of kind and operation key, not for the key alone.
struct MapBenchmarkAreaReport {
    std::string Key;
    std::string Kind;
    int Count = 0, TotalMs = 0, AvgMs = 0, MaxMs = 0;
};

struct MapBenchmarkPhaseReport {
    std::string Phase;
    int MemoryStartKb = 0;
    int MemoryEndKb = 0;
    int MemoryPeakKb = 0;
    // End minus start, so it is negative when memory was given back.
    int MemoryDeltaKb = 0;
    int MemorySampleCount = 0;
    MapBenchmarkPercentiles MemoryPercentilesKb;
    int MedianFps = 0;
    // This and the two fields below count steady frames; loading frames are counted apart further
    // down.
    int FrameCount = 0;
    int FramesOverBudget = 0;
    int FramesOverBudgetPct = 0;
    MapBenchmarkPercentiles SteadyFramePercentilesMs;
    int LoadFrameCount = 0;
    int LoadFramesOverBudget = 0;
    int LoadFramesOverBudgetPct = 0;
    MapBenchmarkPercentiles LoadFramePercentilesMs;
    // How often RecordSettleTimeout was called during the phase.
    int StopSettleTimeouts = 0;
    std::vector<MapBenchmarkStopMemory> StopMemory;
    int TotalOperations = 0;
    int TotalTimeMs = 0;
    // TotalTimeMs without DownloadTimeMs, both being sums over operations and not elapsed time.
    int LocalTimeMs = 0;
    int DownloadTimeMs = 0;
    // In order of first appearance within the phase, as is PerArea.
    std::vector<MapBenchmarkKindCount> OpsByKind;
    std::vector<MapBenchmarkAreaReport> PerArea;
};

struct MapBenchmarkMeta {
    std::string MapId;
    // Without a value, or with an empty one, the file name says "unlabeled".
    std::optional<std::string> VariantLabel;
    std::string DeviceModel;
    std::string Timestamp;
    std::string ScanStrategy = "raster";
    float OverlapFraction = 0;
    float MaxSettleSeconds = 0;
    float MeasurementWindowSeconds = 0;
    float Zoom = 0;
    float StepWorldX = 0;
    float StepWorldY = 0;
    int StopCount = 0;
};

struct MapBenchmarkIntegrity {
    bool AllBundlesOnDisk = false;
    int DownloadedBundleCount = 0;
    bool NetworkContaminated = false;
    int MeasuredDownloadSamples = 0;
    int TotalProps = 0;
    int LoadedProps = 0;
    std::vector<std::string> UncoveredPropIds;
};

struct MapBenchmarkReport {
    MapBenchmarkMeta Meta;
    MapBenchmarkIntegrity Integrity;
    std::vector<MapBenchmarkPhaseReport> Phases;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkPercentiles>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkStopMemory>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkKindCount>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkAreaReport>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkPhaseReport>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkMeta>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkIntegrity>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapBenchmarkReport>& r);

} // namespace Client::Map
