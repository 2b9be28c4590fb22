#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalLogics.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BoardEngine {

// A piece type that falls.
class Gravity final : public PieceComponent {};
// The cell it stands in takes no falling piece; column searches stop at it.
class GravityBlocker final : public PieceComponent {};
// Other pieces fall through the cell it stands in.
class GravityFallThrough final : public PieceComponent {};

// The component of a drop collectable: with nowhere left to fall but out of the board's bottom
// edge, the drop falls out there (and is collected), unless it may not be collected just now.
class IGravityDropCollectible {
public:
    virtual ~IGravityDropCollectible() = default;
    virtual bool MayBeCollectedNow(const IPiece& piece) const = 0;
};

// Big pieces of this type stay out of portals once they reach these sizes.
class PortalBlocker final : public PieceComponent {
public:
    std::int32_t blockAtWidth = 2;
    std::int32_t blockAtHeight = 2;
    std::int32_t BlockAtWidth() const { return blockAtWidth; }
    std::int32_t BlockAtHeight() const { return blockAtHeight; }
};

// A data-free mark; every copy equals every other.
template <class Self> class MarkerState : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<Self>(); }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};

class PieceGravityBlockingState final : public MarkerState<PieceGravityBlockingState> {};
// A new piece from a top spawner: it drops into its cell from the cell above.
class TopSpawnState final : public MarkerState<TopSpawnState> {};
// The entering piece of a teleport: its removal is no goal event.
class PortalEntryState final : public MarkerState<PortalEntryState>,
                               public IGoalTrackingIgnoreRemovingState {};
// A clone that came out of an exit: its arrival is no goal event.
class PortalExitState final : public MarkerState<PortalExitState>, public IGoalTrackingIgnoreAddingState {};

// A busy piece that may fall anyway; the fall swaps its busy state out and back.
class AllowGravityState final : public RuntimeState {
public:
    explicit AllowGravityState(std::shared_ptr<IBusyState> interchangeableBusyState = nullptr)
        : InterchangeableBusyState(std::move(interchangeableBusyState)) {}
    std::shared_ptr<IBusyState> InterchangeableBusyState;

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<AllowGravityState>(InterchangeableBusyState);
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const AllowGravityState*>(other);
        return o != nullptr && o->InterchangeableBusyState == InterchangeableBusyState;
    }
};

class IMovementBusyState : public IBusyState {
public:
    virtual Coord ComingFrom() const = 0;
    virtual Coord Destination() const = 0;
    virtual float PositionNormalized() const = 0;
};

// The busy state of a falling piece; views draw the piece between ComingFrom and Destination.
class GravityBusyState final : public IMovementBusyState {
public:
    Engine::Signal<> DestinationChanged;
    Coord comingFrom;
    Coord destination;
    float acceleration = 0.0f;
    float currentSpeed = 0.0f;
    float currentPositionNormalized = 0.0f;
    bool forceStopAtNextCoord = false;
    std::function<void(GravityBusyState*)> WasForceStopped = [](GravityBusyState*) {};

    bool IsForceStopped() const { return forceStopAtNextCoord; }
    Coord ComingFrom() const override { return comingFrom; }
    Coord Destination() const override { return destination; }
    void SetDestination(Coord value) {
        destination = value;
        DestinationChanged.Raise();
    }
    float PositionNormalized() const override { return currentPositionNormalized; }
    void InvokeItWasForceStopped() { WasForceStopped(this); }
};

} // namespace BoardEngine
