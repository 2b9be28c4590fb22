#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class GameBoardBase;
class IBoardInput;
class ICells;
class IClusterSystem;
class IGravitySystem;
class IPieceTrackingList;
class IPieceTrackingListFactory;
class DetectedInput;

class FrogState final : public RuntimeState {
public:
    // A fall the system did not foresee began since the last after-move check: that check skips
    // the frog.
    bool WasAffectedByGravity = false;
    // The system foresaw a fall and gave up the jump; jumps wait until the fall begins.
    bool IsWaitingForDelayedGravity = false;
    // A piece that kept the frog in its cell went away since the last after-move check: that check
    // skips the frog.
    bool IsDelayedBlockedFromLeaving = false;
    std::int32_t QueuedJumps = 0;

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

class Frog final : public PieceComponentOf<FrogState> {
public:
    static constexpr const char* Description =
        "The frog piece that hops around the board (movement is driven by the frog system).";

protected:
    void SetInitialState(FrogState&) const override {}
};

class FrogBlockFromEntering final : public PieceComponent {
public:
    static constexpr const char* Description = "Marker: the frog cannot jump into this piece's cell.";
};

class FrogBlockFromLeaving final : public PieceComponent {
public:
    static constexpr const char* Description = "Marker: the frog cannot jump out of this piece's cell.";
};

// The frog owes a jump and is ready to make it; the system retries every tick.
class FrogWaitingForJumpBusyState final : public IBusyState {};

class FrogSwapBusyState final : public IMovementBusyState {
public:
    FrogSwapBusyState(const ICell* from, const ICell* to);

    Coord From;
    Coord To;
    // Written by the jump group: 0 at the start of the hop, 1 at its end.
    float Position = 0.0f;

    Coord ComingFrom() const override { return From; }
    Coord Destination() const override { return To; }
    float PositionNormalized() const override { return Position; }
};

// One hop of a frog and the piece it changes places with.
class FrogJumpGroup {
public:
    static constexpr float INITIAL_DELAY = 0.4f;
    static constexpr float JUMP_SPEED = 6.0f;

    FrogJumpGroup(IPiece* frogPiece, IPiece* targetPiece, std::shared_ptr<FrogSwapBusyState> busyStateFrog,
                  std::shared_ptr<FrogSwapBusyState> busyStateTarget);

    IPiece* FrogPiece() const { return frogPiece_; }
    IPiece* TargetPiece() const { return targetPiece_; }
    const std::shared_ptr<FrogSwapBusyState>& BusyStateFrog() const { return busyStateFrog_; }
    bool IsCompleted() const { return progression_ >= 1.0f; }
    float Progression() const { return progression_; }
    std::vector<FrogSwapBusyState*> GetBusyStates() const {
        return {busyStateFrog_.get(), busyStateTarget_.get()};
    }
    void Step(float deltaTime);
    // The piece left the board during the hop: the group no longer refers to it.
    void Forget(const IPiece* piece) {
        if (frogPiece_ == piece) frogPiece_ = nullptr;
        if (targetPiece_ == piece) targetPiece_ = nullptr;
    }

private:
    IPiece* frogPiece_;
    IPiece* targetPiece_;
    std::shared_ptr<FrogSwapBusyState> busyStateFrog_;
    std::shared_ptr<FrogSwapBusyState> busyStateTarget_;
    float delay_ = INITIAL_DELAY;
    float progression_ = 0.0f;
};

// After every move, once the move's logic has finished, each frog changes places with the piece
// directly above it.
class FrogSystem final : public ITickableSystem {
public:
    FrogSystem(IBoardInput& boardInput, IPieceTrackingListFactory& pieceTrackingListFactory,
               IGravitySystem& gravitySystem, ICells& cells, IClusterSystem& clusterSystem,
               GameBoardBase& gameBoard);
    ~FrogSystem() override;

    void Start() override;
    void Tick() override;

    Engine::Signal<const FrogJumpGroup&>& FrogSwapStarted() { return frogSwapStarted_; }
    Engine::Signal<const FrogJumpGroup&>& FrogSwapEnded() { return frogSwapEnded_; }
    const std::vector<std::unique_ptr<FrogJumpGroup>>& JumpGroups() const { return jumpGroups_; }

    static bool IsFrogPiece(const IPiece* piece);
    static bool IsFrogBlockedFromLeavingPiece(const IPiece* piece);
    template <class T> static bool HasStateInAnyLayer(const ICell* cell);

private:
    using WaitCallback = void (FrogSystem::*)(IPiece*);

    // The tick of a board with frogs or hops, out of line so a board without stays a few tests.
    void TickWithFrogs();

    void StartListeningToBusyStateChanges();
    void StopListeningToBusyStateChanges();
    void StartListening(IPiece* frog);
    void OnBusyStateChanged(IPiece* frog);
    void OnFrogBlockedFromLeavingRemoved(IPiece* piece);
    void OnMadeMove(const DetectedInput& input);
    void PieceStartedFalling(IPiece* piece);
    void CheckAllPiecesIfShouldStartToJump();
    void StartJump(IPiece* frogPiece, WaitCallback pieceShouldWaitToJump);
    void MakePieceWaitForAnotherJump(IPiece* frogPiece);
    void FinishJump(const FrogJumpGroup& group);
    static void GiveUp(IPiece* frogPiece, FrogState& state);

    bool IsPieceAffectedByGravity(const IPiece* piece) const;
    bool IsPieceInCellAffectedByGravity(const ICell* cell) const;
    bool WillPieceFallDown(const IPiece* piece) const;
    bool WillCellBeOccupiedByFallingPiece(const ICell* cell) const;
    bool CanSwapWithPiece(const IPiece* piece) const;
    static bool CoversSeveralCells(const IPiece* piece);

    IPieceTrackingListFactory& pieceTrackingListFactory_;
    GameBoardBase& gameBoard_;
    IGravitySystem& gravitySystem_;
    ICells& cells_;
    IClusterSystem& clusterSystem_;
    // A node for each frog that comes and goes: from the pool.
    std::unordered_map<IPiece*, Engine::Subscription, std::hash<IPiece*>, std::equal_to<IPiece*>,
                       Fibers::PoolAllocator<std::pair<IPiece* const, Engine::Subscription>>>
        busyStateHandlers_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    std::shared_ptr<IPieceTrackingList> frogBlockedFromLeavingList_;
    std::vector<std::unique_ptr<FrogJumpGroup>> jumpGroups_;
    bool isDirty_ = false;
    bool listening_ = false;
    Engine::Signal<const FrogJumpGroup&> frogSwapStarted_;
    Engine::Signal<const FrogJumpGroup&> frogSwapEnded_;
    Engine::Subscription madeMove_, startedFalling_, pieceRemoved_, blockerRemoved_, listAdded_, listRemoved_;
};

template <class T> bool FrogSystem::HasStateInAnyLayer(const ICell* cell) {
    if (cell == nullptr) return false;
    for (IPiece* piece : cell->PiecesByLayer())
        if (piece != nullptr && piece->States().template HasState<T>()) return true;
    return false;
}

} // namespace BoardEngine
