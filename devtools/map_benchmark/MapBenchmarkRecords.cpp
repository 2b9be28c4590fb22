/*
 * Maps the benchmark's report structs to named JSON records, one DescribeJson overload per struct.
 * Each overload gives the record a name and ties JSON keys to member pointers. The structs nest,
 * so describing the report as a whole relies on the overloads for its parts. The keys are string
 * literals apart from the member names: renaming a member leaves the written format alone, while
 * changing a key alters it for whoever reads the reports.
 */
#include "devtools/map_benchmark/MapBenchmarkRecords.h"

namespace Client::Map {

using KorvaneModules::JSON::RecordBuilder;

// Carries no unit of its own; the key that holds it tells, as in "memoryPercentilesKb" or
// "steadyFramePercentilesMs".
void DescribeJson(RecordBuilder<MapBenchmarkPercentiles>& r) {
    r.Name("Client.Map.MapBenchmarkPercentiles")
        .Field("p50", &MapBenchmarkPercentiles::P50)
        .Field("p90", &MapBenchmarkPercentiles::P90)
        .Field("p95", &MapBenchmarkPercentiles::P95)
        .Field("p99", &MapBenchmarkPercentiles::P99)
        .Field("max", &MapBenchmarkPercentiles::Max);
}

// Repeats the phase name, so that an entry still tells where it belongs when taken out of its
// phase's list.
void DescribeJson(RecordBuilder<MapBenchmarkStopMemory>& r) {
    r.Name("Client.Map.MapBenchmarkStopMemory")
        .Field("stopIndex", &MapBenchmarkStopMemory::StopIndex)
        .Field("phase", &MapBenchmarkStopMemory::Phase)
        .Field("peakKb", &MapBenchmarkStopMemory::PeakKb)
        .Field("p95Kb", &MapBenchmarkStopMemory::P95Kb);
}

// Here "kind" is the text from KindName, not the enum's number, so reordering the enum does not
// change the reports.
void DescribeJson(RecordBuilder<MapBenchmarkKindCount>& r) {
    r.Name("Client.Map.MapBenchmarkKindCount")
        .Field("kind", &MapBenchmarkKindCount::Kind)
        .Field("count", &MapBenchmarkKindCount::Count)
        .Field("totalMs", &MapBenchmarkKindCount::TotalMs);
}

// An entry is identified by "key" and "kind" together: the same key can appear once for each kind
// of operation.
void DescribeJson(RecordBuilder<MapBenchmarkAreaReport>& r) {
    r.Name("Client.Map.MapBenchmarkAreaReport")
        .Field("key", &MapBenchmarkAreaReport::Key)
        .Field("kind", &MapBenchmarkAreaReport::Kind)
        .Field("count", &MapBenchmarkAreaReport::Count)
        .Field("totalMs", &MapBenchmarkAreaReport::TotalMs)
        .Field("avgMs", &MapBenchmarkAreaReport::AvgMs)
        .Field("maxMs", &MapBenchmarkAreaReport::MaxMs);
}

// The plain "frameCount" and "framesOverBudget" keys are about steady frames only; loading frames
// have keys of their own beginning with "load". A field added to the struct has to be listed here
// as well to be described.
void DescribeJson(RecordBuilder<MapBenchmarkPhaseReport>& r) {
    using P = MapBenchmarkPhaseReport;
    r.Name("Client.Map.MapBenchmarkPhaseReport")
        .Field("phase", &P::Phase)
        .Field("memoryStartKb", &P::MemoryStartKb)
        .Field("memoryEndKb", &P::MemoryEndKb)
        .Field("memoryPeakKb", &P::MemoryPeakKb)
        .Field("memoryDeltaKb", &P::MemoryDeltaKb)
        .Field("memorySampleCount", &P::MemorySampleCount)
        .Field("memoryPercentilesKb", &P::MemoryPercentilesKb)
        .Field("medianFps", &P::MedianFps)
        .Field("frameCount", &P::FrameCount)
        .Field("framesOverBudget", &P::FramesOverBudget)
        .Field("framesOverBudgetPct", &P::FramesOverBudgetPct)
        .Field("steadyFramePercentilesMs", &P::SteadyFramePercentilesMs)
        .Field("loadFrameCount", &P::LoadFrameCount)
        .Field("loadFramesOverBudget", &P::LoadFramesOverBudget)
        .Field("loadFramesOverBudgetPct", &P::LoadFramesOverBudgetPct)
        .Field("loadFramePercentilesMs", &P::LoadFramePercentilesMs)
        .Field("stopSettleTimeouts", &P::StopSettleTimeouts)
        .Field("stopMemory", &P::StopMemory)
        .Field("totalOperations", &P::TotalOperations)
        .Field("totalTimeMs", &P::TotalTimeMs)
        .Field("localTimeMs", &P::LocalTimeMs)
        .Field("downloadTimeMs", &P::DownloadTimeMs)
        .Field("opsByKind", &P::OpsByKind)
        .Field("perArea", &P::PerArea);
}

// The conditions of the run, kept beside the results so that two reports can be checked for equal
// settings before their numbers are compared. "variantLabel" is optional and may hold no value.
void DescribeJson(RecordBuilder<MapBenchmarkMeta>& r) {
    using M = MapBenchmarkMeta;
    r.Name("Client.Map.MapBenchmarkMeta")
        .Field("mapId", &M::MapId)
        .Field("variantLabel", &M::VariantLabel)
        .Field("deviceModel", &M::DeviceModel)
        .Field("timestamp", &M::Timestamp)
        .Field("scanStrategy", &M::ScanStrategy)
        .Field("overlapFraction", &M::OverlapFraction)
        .Field("maxSettleSeconds", &M::MaxSettleSeconds)
        .Field("measurementWindowSeconds", &M::MeasurementWindowSeconds)
        .Field("zoom", &M::Zoom)
        .Field("stepWorldX", &M::StepWorldX)
        .Field("stepWorldY", &M::StepWorldY)
        .Field("stopCount", &M::StopCount);
}

// Tells how far the numbers can be relied on: whether downloads took part in the measuring, and
// which props were not covered.
void DescribeJson(RecordBuilder<MapBenchmarkIntegrity>& r) {
    using I = MapBenchmarkIntegrity;
    r.Name("Client.Map.MapBenchmarkIntegrity")
        .Field("allBundlesOnDisk", &I::AllBundlesOnDisk)
        .Field("downloadedBundleCount", &I::DownloadedBundleCount)
        .Field("networkContaminated", &I::NetworkContaminated)
        .Field("measuredDownloadSamples", &I::MeasuredDownloadSamples)
        .Field("totalProps", &I::TotalProps)
        .Field("loadedProps", &I::LoadedProps)
        .Field("uncoveredPropIds", &I::UncoveredPropIds);
}

// The root record: "meta" and "integrity" appear once for the run, "phases" holds one element per
// measured phase.
void DescribeJson(RecordBuilder<MapBenchmarkReport>& r) {
    r.Name("Client.Map.MapBenchmarkReport")
        .Field("meta", &MapBenchmarkReport::Meta)
        .Field("integrity", &MapBenchmarkReport::Integrity)
        .Field("phases", &MapBenchmarkReport::Phases);
}

} // namespace Client::Map
