/*
 * Declares the recorder that turns frames and load operations into phase reports. A run calls
 * Start, then for each phase BeginPhase, its stops and EndPhase, and finally Stop. The sampling
 * fiber and the facade callbacks fill the shared sample vectors in between, and EndPhase reads
 * them.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "devtools/map_benchmark/MapBenchmarkRecords.h"
#include "platform/engine/core/Signal.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Fibers {
class Fiber;
}
namespace KorvaneModules::Map {
class IMapFacade;
}

namespace Client::Map {

struct MapBenchmarkEnvironment;

// Collects one run's frame times, memory and map content operations, phase by phase.
class MapBenchmarkRecorder {
public:
    // One finished operation; the duration is in whole milliseconds and not negative.
    struct Sample {
        KorvaneModules::Map::MapLoadOperationKind kind;
        std::string key;
        int durationMs = 0;
        bool isDownload = false;
    };

    MapBenchmarkRecorder(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                         std::shared_ptr<const MapBenchmarkEnvironment> environment);
    ~MapBenchmarkRecorder();
    // The facade callbacks and the sampling routine hold this object's address, so a copy would
    // not receive their data.
    MapBenchmarkRecorder(const MapBenchmarkRecorder&) = delete;
    MapBenchmarkRecorder& operator=(const MapBenchmarkRecorder&) = delete;

    void Start();
    void Stop();
    void BeginPhase(const std::string& phaseName);
    MapBenchmarkPhaseReport EndPhase(const std::string& phaseName);
    void BeginStop(int stopIndex);
    void EndStop();
    // True sends the following frames to the steady times, false to the load times. BeginPhase and
    // EndPhase reset it to false.
    void SetWindow(bool measuring) { measuringWindow_ = measuring; }
    // Counts for the current phase; BeginPhase sets the count back to zero.
    void RecordSettleTimeout() { ++stopSettleTimeouts_; }

    const std::set<std::string>& InstantiatedPropIds() const { return instantiatedPropIds_; }
    // Adds up over all phases, unlike the per-phase samples.
    int MeasuredDownloadSamples() const { return measuredDownloadSamples_; }

    // One frame of the sampling routine; the routine calls it once per frame while running.
    void SampleFrame();
    // The text before the key's last colon, or the whole key.
    static std::string PropIdOfKey(const std::string& key);
    static const char* KindName(KorvaneModules::Map::MapLoadOperationKind kind);

private:
    void OperationStarted(const KorvaneModules::Map::MapLoadOperationPtr& operation);
    void OperationEnded(const KorvaneModules::Map::MapLoadOperationPtr& operation);
    MapBenchmarkPhaseReport BuildReport(const std::string& phaseName, std::int64_t memoryEndKb) const;
    std::int64_t ResidentKb() const;
    Fibers::Routine SamplingRoutine();

    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<const MapBenchmarkEnvironment> environment_;
    // Start time of each running operation, in seconds of the environment's real time.
    std::map<KorvaneModules::Map::MapLoadOperationPtr, double> inFlight_;
    std::vector<Sample> samples_;
    std::vector<std::int64_t> memorySamplesKb_;
    std::vector<float> loadFrameTimes_;
    std::vector<float> steadyFrameTimes_;
    std::vector<MapBenchmarkStopMemory> stopMemory_;
    std::set<std::string> instantiatedPropIds_;
    bool running_ = false, phaseActive_ = false, measuringWindow_ = false;
    std::int64_t memoryStartKb_ = 0;
    int measuredDownloadSamples_ = 0;
    int stopSettleTimeouts_ = 0;
    // Index into memorySamplesKb_ of the current stop's first sample.
    std::size_t currentStopStartIndex_ = 0;
    int currentStopIndex_ = 0;
    std::string currentPhaseName_;
    // Declared after the containers that the callbacks write to, so these are destroyed before
    // them.
    Engine::Subscription started_, ended_;
    std::unique_ptr<Fibers::Fiber> samplingFiber_;
};

} // namespace Client::Map
