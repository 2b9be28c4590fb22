#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace Fibers {
class Fiber;
}

namespace Client::Map {

// Runs the routine on a fiber of its own, stepped once per frame, whose first step comes with the
// next frame (as a pooled task's does). Owned by the caller, so it never outlives its object.
std::unique_ptr<Fibers::Fiber> StartFiberNextFrame(Fibers::Routine routine);

} // namespace Client::Map
