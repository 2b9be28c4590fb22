/*
 * Builds the keys of prop operations and brackets a load step, whether a routine or a plain call,
 * with a started and an ended event.
 */
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include "core/fibers/Fiber.h"

namespace KorvaneModules::Map {

std::string MapLoadOperation::PropKey(const std::string& propId, int stage) {
    return propId + ":" + std::to_string(stage);
}

Fibers::Routine MapLoadEventScope::Around(std::shared_ptr<IMapLoadEvents> events,
                                          MapLoadOperationPtr operation, Fibers::Routine inner) {
    events->RaiseStarted(operation);
    // Registered before inner is yielded, so a failure inside inner still raises the ended event;
    // the captured pointers keep both objects alive until then.
    co_yield Fibers::FiberOnExit{[events, operation] { events->RaiseEnded(operation); }};
    co_yield std::move(inner);
}

void MapLoadEventScope::AroundNow(IMapLoadEvents& events, const MapLoadOperationPtr& operation,
                                  const std::function<void()>& step) {
    events.RaiseStarted(operation);
    step();
    events.RaiseEnded(operation);
}

} // namespace KorvaneModules::Map
