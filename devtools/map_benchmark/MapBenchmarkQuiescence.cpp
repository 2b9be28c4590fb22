/*
 * Keeps the set of the map's running load operations through two subscriptions and lets a routine
 * wait until that set has stayed empty for long enough. Start has to come before WaitForIdle:
 * without the subscriptions the set stays empty and the map looks idle.
 */
#include "devtools/map_benchmark/MapBenchmarkQuiescence.h"

#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "story/decoration_map/facade/MapFacade.h"

namespace Client::Map {

using KorvaneModules::Map::MapLoadOperationPtr;

MapBenchmarkQuiescence::MapBenchmarkQuiescence(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                                               std::shared_ptr<const MapBenchmarkEnvironment> environment)
    : mapFacade_(std::move(mapFacade)), environment_(std::move(environment)) {}

void MapBenchmarkQuiescence::Start() {
    started_ = mapFacade_->SubscribeLoadOperationStarted(
        [this](const MapLoadOperationPtr& operation) { inFlight_.insert(operation); });
    ended_ = mapFacade_->SubscribeLoadOperationEnded(
        [this](const MapLoadOperationPtr& operation) { inFlight_.erase(operation); });
}

void MapBenchmarkQuiescence::Stop() {
    started_ = {};
    ended_ = {};
    // Drops operations whose end would go unheard, so that they do not hold up a wait after the
    // next Start.
    inFlight_.clear();
}

Fibers::Routine MapBenchmarkQuiescence::WaitForIdle(int sustainedFrames, float capSeconds) {
    lastWaitTimedOut_ = false;
    int idleFrames = 0;
    float elapsed = 0.0f;
    // Zero or fewer frames asked for: done without yielding even once.
    if (idleFrames >= sustainedFrames) co_return;
    while (true) {
        co_yield nullptr;
        elapsed += environment_->frameTime();
        // One busy frame restarts the count: with sustainedFrames 3, the sequence idle, idle, busy
        // still needs three more idle frames.
        idleFrames = inFlight_.empty() ? idleFrames + 1 : 0;
        // Tested before the idle count, so reaching the cap is a timeout even on the frame that
        // would complete the idle run.
        if (elapsed >= capSeconds) {
            lastWaitTimedOut_ = true;
            co_return;
        }
        if (idleFrames >= sustainedFrames) co_return;
    }
}

} // namespace Client::Map
