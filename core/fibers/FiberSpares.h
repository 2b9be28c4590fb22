#pragma once

#include "core/fibers/Fiber.h"

#include <memory>
#include <vector>

namespace Fibers::FiberSpares {

// Ended manual fibers of runners that are gone, kept per thread for the next runner: every board's
// runner starts empty, and a new fiber costs two allocations (itself and its state list) that a
// spare one has already made.

// A blank manual fiber, or null when this thread has none.
std::unique_ptr<Fiber> Take();
// Keeps `fiber` (and empties it) when it is blank and manual and no fiber operation runs, so that
// it cannot be the one running; otherwise leaves it with the caller.
void Offer(std::unique_ptr<Fiber>& fiber);

// The runners' own fiber lists, whose room a new runner would otherwise grow again.
using FiberList = std::vector<std::unique_ptr<Fiber>>;
// Gives `into` (empty and without room) the room of a gone runner's list; false when this thread
// keeps none.
bool TakeList(FiberList& into);
// Keeps the room of `list`, which must hold no fiber (null entries only); leaves it empty.
void OfferList(FiberList& list);

} // namespace Fibers::FiberSpares
