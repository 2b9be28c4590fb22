#pragma once

#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"

namespace BoardEngine {

// A piece of a plain clear, busy for the one step of the clear.
class SimpleMatchBusyState final : public IBusyState {
public:
    float progress = 0.0f;
};

// A piece sliding into a merge; views place it between from and to by progress. It leaves every
// cluster while it slides.
class MergeBusyState final : public IMatchClusterBlockingBusyState {
public:
    MergeBusyState() = default;
    MergeBusyState(Coord from_, Coord to_) : from(from_), to(to_) {}
    Coord from;
    Coord to;
    float progress = 0.0f;
};

// The new power piece during the step after its creation.
class MergeSpawnBusyState final : public IBusyState {};

} // namespace BoardEngine
