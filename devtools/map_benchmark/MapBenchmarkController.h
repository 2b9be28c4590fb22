/*
 * Declares the controller that owns a benchmark run and the state that outlives a single step of
 * it. Callers start a run with Run and can poll IsRunning; the work then proceeds on runFiber_,
 * one step per frame. The routines and the exit handler use this object directly, so the
 * controller must not be moved or copied and ends its fiber before it goes away.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "devtools/map_benchmark/MapBenchmarkRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fibers {
class Fiber;
}
namespace KorvaneModules::LiveProfiling {
class ILiveProfiler;
}
namespace KorvaneModules::Map {
class IMapFacade;
class IMapPropStageGetter;
class IMapPropStageWriter;
class IMapPropsFacade;
} // namespace KorvaneModules::Map

namespace Client::Map {

struct MapBenchmarkEnvironment;
struct MapBenchmarkGeometry;
struct MapBenchmarkPreloadResult;
class MapBenchmarkPreloader;
class MapBenchmarkPropCatalog;
class MapBenchmarkQuiescence;
class MapBenchmarkRecorder;
class MapBenchmarkReportWriter;
class MapBenchmarkSweep;

// One benchmark run: the map loaded and on disk, then the "baseline" and "latest" phases over the
// same camera stops, then the report.
class MapBenchmarkController {
public:
    using GeometrySource =
        std::function<std::optional<MapBenchmarkGeometry>(KorvaneModules::Map::IMapFacade&)>;

    // The props facade, stage writer, live profiler and stage getter may be null, and a run then
    // skips or replaces what they do. The map facade, preloader, catalog, report writer and
    // environment are used unchecked and must be set.
    MapBenchmarkController(
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> mapPropsFacade,
        std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> propStageWriter,
        std::shared_ptr<KorvaneModules::LiveProfiling::ILiveProfiler> liveProfiler,
        std::shared_ptr<MapBenchmarkPreloader> preloader,
        std::shared_ptr<MapBenchmarkPropCatalog> propCatalog,
        std::shared_ptr<MapBenchmarkReportWriter> reportWriter,
        std::shared_ptr<const MapBenchmarkEnvironment> environment,
        std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> propStageGetter = nullptr,
        GeometrySource geometry = {});
    // Defined in the source file, where Fiber is a complete type, as the unique_ptr to it
    // requires.
    ~MapBenchmarkController();
    MapBenchmarkController(const MapBenchmarkController&) = delete;
    MapBenchmarkController& operator=(const MapBenchmarkController&) = delete;

    // Starts a run with the next frame, unless one is going on.
    void Run(std::optional<std::string> variantLabel);
    bool IsRunning() const { return isRunning_; }
    // The path of the last report written; empty before the first.
    const std::string& LastReportPath() const { return lastReportPath_; }

    // Not independent of the run: the map id and the props come from runMapId_ and runCatalog_,
    // with the injected catalog as the fallback.
    MapBenchmarkReport BuildReport(const std::optional<std::string>& variantLabel,
                                   const MapBenchmarkSweep& sweep, const MapBenchmarkRecorder& recorder,
                                   const MapBenchmarkPreloadResult& preloadResult,
                                   std::vector<MapBenchmarkPhaseReport> phases);

private:
    // Takes the label by value, since the routine's first step comes after Run has returned.
    Fibers::Routine RunRoutine(std::optional<std::string> variantLabel);
    Fibers::Routine RunPhase(std::shared_ptr<MapBenchmarkSweep> sweep,
                             std::shared_ptr<MapBenchmarkRecorder> recorder,
                             std::shared_ptr<MapBenchmarkQuiescence> quiescence, std::string phaseName,
                             std::shared_ptr<std::vector<MapBenchmarkPhaseReport>> phases);
    std::string ResolveMapId();
    void WriteReport(const MapBenchmarkReport& report, const std::optional<std::string>& variantLabel);
    void BlockInput(bool blocked);

    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> mapPropsFacade_;
    std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> propStageWriter_;
    std::shared_ptr<KorvaneModules::LiveProfiling::ILiveProfiler> liveProfiler_;
    std::shared_ptr<MapBenchmarkPreloader> preloader_;
    std::shared_ptr<MapBenchmarkPropCatalog> propCatalog_;
    std::shared_ptr<MapBenchmarkReportWriter> reportWriter_;
    std::shared_ptr<const MapBenchmarkEnvironment> environment_;
    // When null, the stages restored after a run are each prop's latest instead of those shown
    // before it.
    std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> propStageGetter_;
    // Handed to the sweep that each run creates.
    GeometrySource geometry_;
    // Set together with runMapId_ early in a run and kept afterwards, until the next run replaces
    // both.
    std::shared_ptr<MapBenchmarkPropCatalog> runCatalog_;
    std::string runMapId_;
    // Set by Run before the fiber takes its first step and cleared by the routine's exit handler.
    bool isRunning_ = false;
    // The last state sent to the facade by BlockInput, not a reading of the map's own input state.
    bool inputBlocked_ = false;
    std::string lastReportPath_;
    // Declared last and so destroyed first, while the members its exit handler touches still
    // exist.
    std::unique_ptr<Fibers::Fiber> runFiber_;
};

} // namespace Client::Map
