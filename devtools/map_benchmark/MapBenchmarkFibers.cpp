/*
 * Delays a routine by one frame: a wrapper routine yields once, then yields the given routine, and
 * a new fiber runs it.
 */
#include "devtools/map_benchmark/MapBenchmarkFibers.h"

#include "core/fibers/Fiber.h"

namespace Client::Map {

namespace {

Fibers::Routine NextFrame(Fibers::Routine routine) {
    co_yield nullptr;
    co_yield std::move(routine);
}

} // namespace

std::unique_ptr<Fibers::Fiber> StartFiberNextFrame(Fibers::Routine routine) {
    return std::make_unique<Fibers::Fiber>(NextFrame(std::move(routine)));
}

} // namespace Client::Map
