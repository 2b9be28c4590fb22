#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace Fibers {
class Fiber;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::Map {
class IMapFacade;
}

namespace Client::Map {

struct MapBenchmarkEnvironment;
class MapBenchmarkController;

// Once boot completes, looks for the trigger file; when there is one, waits for the map to be on
// screen and idle, then starts a run with the trigger's label.
class MapBenchmarkAutoRunner {
public:
    MapBenchmarkAutoRunner(
        std::shared_ptr<MapBenchmarkController> controller,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<const MapBenchmarkEnvironment> environment);
    ~MapBenchmarkAutoRunner();
    MapBenchmarkAutoRunner(const MapBenchmarkAutoRunner&) = delete;
    MapBenchmarkAutoRunner& operator=(const MapBenchmarkAutoRunner&) = delete;

    void Arm();
    bool MapPresented() const { return mapPresented_; }

private:
    void OnBootCompleted();
    Fibers::Routine AutoRun();
    Fibers::Routine WaitForMap(std::shared_ptr<class MapBenchmarkQuiescence> quiescence);

    std::shared_ptr<MapBenchmarkController> controller_;
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<const MapBenchmarkEnvironment> environment_;
    bool armed_ = false;
    bool mapPresented_ = false;
    Engine::Subscription bootCompleted_;
    std::unique_ptr<Fibers::Fiber> fiber_;
};

} // namespace Client::Map
