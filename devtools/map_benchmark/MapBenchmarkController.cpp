/*
 * Runs the whole benchmark as one routine on its own fiber. Run queues RunRoutine for the next
 * frame; it settles which map to measure, loads and preloads it, lays out the sweep, measures a
 * phase with the props as found and a phase with them at their latest stage, restores the stages
 * and writes the report. runMapId_ and runCatalog_ carry the chosen map from the start of a run to
 * BuildReport. Each set-up check ends the routine early, and the exit handler registered first
 * undoes the running flag and the input block on every such path.
 */
#include "devtools/map_benchmark/MapBenchmarkController.h"

#include "boot/profiling/ILiveProfiler.h"
#include "core/fibers/Fiber.h"
#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "devtools/map_benchmark/MapBenchmarkFibers.h"
#include "devtools/map_benchmark/MapBenchmarkMarkers.h"
#include "devtools/map_benchmark/MapBenchmarkPreloader.h"
#include "devtools/map_benchmark/MapBenchmarkPropCatalog.h"
#include "devtools/map_benchmark/MapBenchmarkQuiescence.h"
#include "devtools/map_benchmark/MapBenchmarkRecorder.h"
#include "devtools/map_benchmark/MapBenchmarkReportWriter.h"
#include "devtools/map_benchmark/MapBenchmarkSweep.h"
#include "platform/engine/core/Debug.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/selection/MapPropSelection.h"

#include <exception>

namespace Client::Map {

namespace {

// A std::string rather than the constant's char pointer, so that + with a literal builds the
// message.
const std::string kTag = MapBenchmarkConstants::LogTag;

} // namespace

MapBenchmarkController::MapBenchmarkController(
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
    std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> mapPropsFacade,
    std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> propStageWriter,
    std::shared_ptr<KorvaneModules::LiveProfiling::ILiveProfiler> liveProfiler,
    std::shared_ptr<MapBenchmarkPreloader> preloader, std::shared_ptr<MapBenchmarkPropCatalog> propCatalog,
    std::shared_ptr<MapBenchmarkReportWriter> reportWriter,
    std::shared_ptr<const MapBenchmarkEnvironment> environment,
    std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> propStageGetter, GeometrySource geometry)
    : mapFacade_(std::move(mapFacade)), mapPropsFacade_(std::move(mapPropsFacade)),
      propStageWriter_(std::move(propStageWriter)), liveProfiler_(std::move(liveProfiler)),
      preloader_(std::move(preloader)), propCatalog_(std::move(propCatalog)),
      reportWriter_(std::move(reportWriter)), environment_(std::move(environment)),
      propStageGetter_(std::move(propStageGetter)), geometry_(std::move(geometry)) {}

MapBenchmarkController::~MapBenchmarkController() {
    // Its exit handler gives the map its input back.
    if (runFiber_) runFiber_->Terminate();
}

void MapBenchmarkController::Run(std::optional<std::string> variantLabel) {
    if (isRunning_) {
        ::Engine::Debug::LogWarning(kTag + " already running, ignoring request.");
        return;
    }
    // Marked here rather than in the run's first step, so that two calls in one frame start one run.
    isRunning_ = true;
    // The guard above means that this assignment only replaces a fiber whose run has ended.
    runFiber_ = StartFiberNextFrame(RunRoutine(std::move(variantLabel)));
}

// Only a change reaches the facade. The exit handler can therefore call this with false after a
// normal end, or after an abort that came before input was blocked, without toggling the map's
// input again.
void MapBenchmarkController::BlockInput(bool blocked) {
    if (inputBlocked_ == blocked) return;
    inputBlocked_ = blocked;
    mapFacade_->ToggleInput(!blocked);
}

std::string MapBenchmarkController::ResolveMapId() {
    const std::string wanted = propCatalog_->MapId();
    if (preloader_->HasMapContent(wanted)) return wanted;
    // A game whose map has another id still gets a benchmark of the map it shows.
    auto loaded = mapFacade_->GetLoadedMapId();
    if (loaded && !loaded->empty()) {
        ::Engine::Debug::LogWarning(kTag + " map " + wanted +
                                    " is not in the map content; benchmarking the loaded map " + *loaded +
                                    " instead.");
        return *loaded;
    }
    // Nothing is loaded and the wanted map has no content. RunRoutine will not ask for it to be
    // loaded, and goes on only if that map turns out to be on screen by its later check.
    return wanted;
}

Fibers::Routine MapBenchmarkController::RunRoutine(std::optional<std::string> variantLabel) {
    // However the run ends (finished, aborted, failed or its fiber terminated), a new run may
    // start and the map takes input again.
    co_yield Fibers::FiberOnExit{[this] {
        BlockInput(false);
        isRunning_ = false;
    }};
    isRunning_ = true;
    if (!liveProfiler_ || !liveProfiler_->IsEnabled())
        ::Engine::Debug::LogWarning(kTag + " live profiler is disabled; memory numbers may be zero.");

    runMapId_ = ResolveMapId();
    // The benchmark map's regions carry its id; a stand-in map that is the only one in the content
    // owns every region.
    const bool everyRegion = runMapId_ != propCatalog_->MapId() && preloader_->OwnsEveryRegion(runMapId_);
    // The injected catalog serves its own map; for another map ForMap supplies one for that id.
    // Keeping it in runCatalog_ lets the phases and BuildReport work from the same set of props.
    runCatalog_ =
        runMapId_ == propCatalog_->MapId() ? propCatalog_ : propCatalog_->ForMap(runMapId_, everyRegion);
    // Asking the map flow for a map it has no content for would unload the map on screen.
    if (mapFacade_->GetLoadedMapId().value_or("") != runMapId_ && preloader_->HasMapContent(runMapId_))
        co_yield mapFacade_->LoadMap(runMapId_);

    // The preload routine hands its outcome back through this shared object, which stays alive
    // while both routines are suspended.
    auto preloadResult = std::make_shared<MapBenchmarkPreloadResult>();
    co_yield preloader_->EnsureDownloaded(runMapId_, preloadResult, everyRegion);
    if (!preloadResult->AllOnDisk) {
        ::Engine::Debug::LogError(kTag + " aborting: not all " + runMapId_ +
                                  " bundles are on disk after pre-download. Check connectivity and retry.");
        co_return;
    }
    // Looked up afresh, since the load above may have been skipped or may not have brought up this
    // map, and the preload can take many frames.
    if (mapFacade_->GetLoadedMapId().value_or("") != runMapId_) {
        ::Engine::Debug::LogError(kTag + " aborting: map " + runMapId_ + " is not loaded.");
        co_return;
    }

    // Requested before the sweep resolves the map view, and the same constant goes into the
    // report's metadata.
    mapFacade_->SetCameraZoom(MapBenchmarkConstants::Zoom);
    auto sweep = std::make_shared<MapBenchmarkSweep>(mapFacade_, environment_, geometry_);
    if (!sweep->Initialize()) {
        ::Engine::Debug::LogError(kTag + " aborting: could not resolve the map view or its bounds.");
        co_return;
    }
    // The aborts above log an error but write no marker, so a start marker means that the sweep
    // has its stops.
    MapBenchmarkMarkers::Start(variantLabel.value_or(""), environment_->deviceModel(), sweep->StopCount());

    auto quiescence = std::make_shared<MapBenchmarkQuiescence>(mapFacade_, environment_);
    quiescence->Start();
    auto recorder = std::make_shared<MapBenchmarkRecorder>(mapFacade_, environment_);
    recorder->Start();
    // Input stays off through both phases and the stage changes between them, so that the player
    // cannot move the camera off its stops.
    BlockInput(true);

    // The stages to put back afterwards: those the props show now where the map can tell,
    // else each prop's latest.
    const std::vector<std::string> propIds = runCatalog_->PropIds();
    // Runs parallel to propIds: snapshot[i] is the stage of propIds[i]. It must be filled before
    // the latest stages are written below, or the original ones would be lost.
    std::vector<int> snapshot;
    snapshot.reserve(propIds.size());
    for (const auto& id : propIds)
        snapshot.push_back(propStageGetter_ ? propStageGetter_->Get(id) : runCatalog_->GetLatestStage(id));

    auto phases = std::make_shared<std::vector<MapBenchmarkPhaseReport>>();
    co_yield RunPhase(sweep, recorder, quiescence, MapBenchmarkConstants::PhaseBaseline, phases);

    for (const auto& id : propIds) {
        const int latest = runCatalog_->GetLatestStage(id);
        // A negative latest stage is not written, so such a prop keeps the stage it had in the
        // baseline phase.
        if (latest >= 0 && propStageWriter_) propStageWriter_->Set(id, latest);
    }
    // Yielding waits for the refresh to finish, so the next phase does not start while props still
    // change to their new stages.
    if (mapPropsFacade_) co_yield mapPropsFacade_->RefreshLoadedProps();

    co_yield RunPhase(sweep, recorder, quiescence, MapBenchmarkConstants::PhaseLatest, phases);

    // Uses the same index for both lists, and needs the refresh after it for the loaded props to
    // show the restored stages.
    if (propStageWriter_)
        for (std::size_t i = 0; i < propIds.size(); ++i)
            propStageWriter_->Set(propIds[i], snapshot[i]);
    if (mapPropsFacade_) co_yield mapPropsFacade_->RefreshLoadedProps();

    // Input comes back before the report is written, and the recorder is stopped before
    // BuildReport reads its totals.
    BlockInput(false);
    recorder->Stop();
    quiescence->Stop();
    WriteReport(BuildReport(variantLabel, *sweep, *recorder, *preloadResult, std::move(*phases)),
                variantLabel);
}

// Plays one phase as two passes over the stops, timing first and pss second. The recorder's phase
// spans the timing pass alone: EndPhase takes the report before the pss pass starts, so the second
// pass adds nothing to it. The arguments are taken by value because the routine is suspended for
// many frames after the call returns.
Fibers::Routine
MapBenchmarkController::RunPhase(std::shared_ptr<MapBenchmarkSweep> sweep,
                                 std::shared_ptr<MapBenchmarkRecorder> recorder,
                                 std::shared_ptr<MapBenchmarkQuiescence> quiescence, std::string phaseName,
                                 std::shared_ptr<std::vector<MapBenchmarkPhaseReport>> phases) {
    const std::string timing = MapBenchmarkConstants::PassTiming;
    const std::string pss = MapBenchmarkConstants::PassPss;
    MapBenchmarkMarkers::PhaseBegin(phaseName);
    // Done before BeginPhase, so the camera's jump back to the first stop is not recorded as part
    // of the phase.
    co_yield sweep->ResetToOrigin();
    recorder->BeginPhase(phaseName);
    MapBenchmarkMarkers::PassBegin(timing, phaseName);
    co_yield sweep->RunPass(phaseName, timing, true, recorder, quiescence);
    MapBenchmarkMarkers::PassEnd(timing, phaseName);
    auto report = recorder->EndPhase(phaseName);
    MapBenchmarkMarkers::PassBegin(pss, phaseName);
    co_yield sweep->RunPass(phaseName, pss, false, recorder, quiescence);
    MapBenchmarkMarkers::PassEnd(pss, phaseName);
    MapBenchmarkMarkers::PhaseEnd(phaseName);
    phases->push_back(std::move(report));
}

MapBenchmarkReport MapBenchmarkController::BuildReport(const std::optional<std::string>& variantLabel,
                                                       const MapBenchmarkSweep& sweep,
                                                       const MapBenchmarkRecorder& recorder,
                                                       const MapBenchmarkPreloadResult& preloadResult,
                                                       std::vector<MapBenchmarkPhaseReport> phases) {
    // Before any run there is no run catalog, and the injected one and its map id stand in. The
    // local pointer also keeps the catalog alive while propIds refers to it.
    auto catalog = runCatalog_ ? runCatalog_ : propCatalog_;
    const auto& propIds = catalog->PropIds();
    MapBenchmarkReport report;
    auto& meta = report.Meta;
    meta.MapId = runMapId_.empty() ? catalog->MapId() : runMapId_;
    meta.VariantLabel = variantLabel;
    meta.DeviceModel = environment_->deviceModel();
    meta.Timestamp = environment_->localTimestamp();
    meta.OverlapFraction = MapBenchmarkConstants::OverlapFraction;
    meta.MaxSettleSeconds = MapBenchmarkConstants::MaxSettleSeconds;
    meta.MeasurementWindowSeconds = MapBenchmarkConstants::MeasurementWindowSeconds;
    meta.Zoom = MapBenchmarkConstants::Zoom;
    meta.StepWorldX = sweep.StepX();
    meta.StepWorldY = sweep.StepY();
    meta.StopCount = sweep.StopCount();

    auto& integrity = report.Integrity;
    integrity.AllBundlesOnDisk = preloadResult.AllOnDisk;
    integrity.DownloadedBundleCount = preloadResult.BundleCount;
    integrity.MeasuredDownloadSamples = recorder.MeasuredDownloadSamples();
    // A single sample taken during a download is enough to mark the run.
    integrity.NetworkContaminated = integrity.MeasuredDownloadSamples > 0;
    integrity.TotalProps = static_cast<int>(propIds.size());
    // A prop is uncovered when the recorder never saw it instantiated. With 40 props of which 3
    // were never seen, UncoveredPropIds holds 3 ids and LoadedProps becomes 40 - 3 = 37, so the
    // two always add up to TotalProps.
    for (const auto& id : propIds)
        if (!recorder.InstantiatedPropIds().contains(id)) integrity.UncoveredPropIds.push_back(id);
    integrity.LoadedProps = integrity.TotalProps - static_cast<int>(integrity.UncoveredPropIds.size());
    report.Phases = std::move(phases);
    return report;
}

// Ends the marker sequence with either an end or an abort. When writing throws, the assignment
// never happens, so LastReportPath still gives the previous report.
void MapBenchmarkController::WriteReport(const MapBenchmarkReport& report,
                                         const std::optional<std::string>& variantLabel) {
    try {
        lastReportPath_ = reportWriter_->Write(report);
    } catch (const std::exception& error) {
        ::Engine::Debug::LogError(kTag + " could not write the report: " + error.what());
        MapBenchmarkMarkers::Abort("report-not-written");
        return;
    }
    MapBenchmarkMarkers::End(variantLabel.value_or(""), lastReportPath_);
}

} // namespace Client::Map
