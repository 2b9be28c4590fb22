/*
 * Turns a trigger file found after boot into one benchmark run. Arm subscribes to the boot signal,
 * whose handler puts AutoRun on a fiber; AutoRun reads the trigger, lets WaitForMap poll frame by
 * frame, then either passes the label to the controller or reports an abort. The two routines
 * share their outcome through mapPresented_, which WaitForMap clears first and sets only on
 * success.
 */
#include "devtools/map_benchmark/MapBenchmarkAutoRunner.h"

#include "core/fibers/Fiber.h"
#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "devtools/map_benchmark/MapBenchmarkController.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "devtools/map_benchmark/MapBenchmarkFibers.h"
#include "devtools/map_benchmark/MapBenchmarkMarkers.h"
#include "devtools/map_benchmark/MapBenchmarkQuiescence.h"
#include "devtools/map_benchmark/MapBenchmarkTriggerFile.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/NumberText.h"
#include "story/decoration_map/facade/MapFacade.h"

namespace Client::Map {

MapBenchmarkAutoRunner::MapBenchmarkAutoRunner(
    std::shared_ptr<MapBenchmarkController> controller,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
    std::shared_ptr<const MapBenchmarkEnvironment> environment)
    : controller_(std::move(controller)), lifeCycleEvents_(std::move(lifeCycleEvents)),
      mapFacade_(std::move(mapFacade)), environment_(std::move(environment)) {}

MapBenchmarkAutoRunner::~MapBenchmarkAutoRunner() = default;

void MapBenchmarkAutoRunner::Arm() {
    // With no life cycle events there is nothing to wait for, so auto-run stays off.
    if (!lifeCycleEvents_) return;
    bootCompleted_ = lifeCycleEvents_->BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

void MapBenchmarkAutoRunner::OnBootCompleted() {
    // Keeps a repeated signal, or a second Arm, from replacing fiber_ and starting another
    // auto-run.
    if (armed_) return;
    armed_ = true;
    bootCompleted_ = {};
    fiber_ = StartFiberNextFrame(AutoRun());
}

Fibers::Routine MapBenchmarkAutoRunner::AutoRun() {
    const std::string dataFolder = environment_->dataFolder();
    const auto trigger = MapBenchmarkTriggerFile::TryRead(dataFolder);
    if (!trigger.run) co_return;
    ::Engine::Debug::Log(std::string(MapBenchmarkConstants::LogTag) +
                         " auto-run armed; waiting for the map to be presented and idle.");
    auto quiescence = std::make_shared<MapBenchmarkQuiescence>(mapFacade_, environment_);
    quiescence->Start();
    co_yield WaitForMap(quiescence);
    quiescence->Stop();
    // Comes before the outcome is looked at, so the trigger is consumed whether the map came up or
    // the wait ran out.
    MapBenchmarkTriggerFile::Consume(dataFolder);
    if (mapPresented_) {
        controller_->Run(trigger.label);
        co_return;
    }
    ::Engine::Debug::LogError(
        std::string(MapBenchmarkConstants::LogTag) +
        " auto-run aborted: the map was not presented and idle within " +
        System::NumberText::ToString(MapBenchmarkConstants::MapPresentedCapSeconds) +
        "s (consent form, ad, loading screen or intro task still up?). Not benchmarking.");
    MapBenchmarkMarkers::Abort("map-not-presented");
}

Fibers::Routine MapBenchmarkAutoRunner::WaitForMap(std::shared_ptr<MapBenchmarkQuiescence> quiescence) {
    mapPresented_ = false;
    int presentedFrames = 0;
    float elapsed = 0.0f;
    while (true) {
        co_yield nullptr;
        elapsed += environment_->frameTime();
        const auto loaded = mapFacade_->GetLoadedMapId();
        const bool presented =
            quiescence->InFlightCount() == 0 && loaded && !loaded->empty() && mapFacade_->IsToggled();
        if (presented) {
            // Only an unbroken streak counts: after nine good frames, one bad frame sets the count
            // to 0 and ten more are needed.
            if (++presentedFrames >= MapBenchmarkConstants::MapPresentedSustainFrames) {
                mapPresented_ = true;
                co_return;
            }
        } else {
            presentedFrames = 0;
        }
        // Checked after the streak, so a frame that both completes the tenth good frame and passes
        // 30 seconds still counts as success.
        if (elapsed >= MapBenchmarkConstants::MapPresentedCapSeconds) co_return;
    }
}

} // namespace Client::Map
