#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include <cstddef>
#include <memory>
#include <set>

namespace KorvaneModules::Map {
class IMapFacade;
}

namespace Client::Map {

struct MapBenchmarkEnvironment;

// Tells when the map has had no content operation in flight for a number of frames.
class MapBenchmarkQuiescence {
public:
    MapBenchmarkQuiescence(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                           std::shared_ptr<const MapBenchmarkEnvironment> environment);

    void Start();
    void Stop();
    // Ends after `sustainedFrames` frames in a row without an operation in flight, or once
    // `capSeconds` of frame time have passed (then LastWaitTimedOut is set).
    Fibers::Routine WaitForIdle(int sustainedFrames, float capSeconds);
    std::size_t InFlightCount() const { return inFlight_.size(); }
    bool LastWaitTimedOut() const { return lastWaitTimedOut_; }

private:
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<const MapBenchmarkEnvironment> environment_;
    std::set<KorvaneModules::Map::MapLoadOperationPtr> inFlight_;
    bool lastWaitTimedOut_ = false;
    Engine::Subscription started_, ended_;
};

} // namespace Client::Map
