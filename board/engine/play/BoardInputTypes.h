#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;
class IGameBoard;

class ITestScenarioInput {
public:
    virtual ~ITestScenarioInput() = default;
};

// One tap. Recorded under "SwapInputInfo" with the single key "at".
class DetectedInput final : public ITestScenarioInput {
public:
    DetectedInput() = default;
    explicit DetectedInput(Coord coord) : at(coord) {}
    Coord at;
};

class IInputBlockingSystem {
public:
    virtual ~IInputBlockingSystem() = default;
    virtual bool IsBlockingInput() const = 0;
};

// Whether a coordinate is caged. The cage system answers it; power combos leave blocked
// coordinates out.
class ICellBlockerSystem : public virtual ISystem {
public:
    virtual bool IsPositionBlocked(Coord coord) const = 0;
};

// What a tap reads of a matchable piece's state; the clusters package's state implements it.
class IBoardInputMatchable {
public:
    virtual ~IBoardInputMatchable() = default;
    virtual std::int32_t ClusterId() const = 0;
    virtual bool HasRewardSpawnInfo() const = 0;
    virtual IPiece* OwnerPiece() const = 0;
};

// What a tap asks of the cluster system: the members of a cluster in order into `members` (emptied
// first, so that the asker keeps its room from tap to tap); false when the cluster is unknown.
class IBoardInputClusterSystem : public virtual ISystem {
public:
    virtual bool GetCluster(std::int32_t clusterId, std::vector<IBoardInputMatchable*>& members) const = 0;
};

// Falls and gravity blocks as board input and stability read them; the gravity package implements it.
class IBoardGravityState : public virtual ISystem {
public:
    virtual bool AnyFalling() const = 0;
    virtual bool IsCellGravityBlocked(const ICell* cell) const = 0;
};

// The routines a tap starts, supplied by the clusters and power-combo packages.
class IBoardInputEntry;
class IBoardInputMoveRoutines : public virtual ISystem {
public:
    virtual Fibers::Routine ClearCluster(std::vector<Coord> cluster, Coord inputCoord) = 0;
    virtual Fibers::Routine MergeIntoPowerPiece(IBoardInputEntry* entry) = 0;
    virtual Fibers::Routine DoCombo(std::vector<Coord> cluster, Coord at) = 0;
};

// The combo a tap on touching power pieces runs; the power-combo system of the board rules
// implements it and the cluster input forwards to it.
class IPowerComboRunner : public virtual ISystem {
public:
    virtual Fibers::Routine DoCombo(std::vector<Coord> cluster, Coord at) = 0;
};

// Marker of power pieces: a tap on such a piece goes to the power-click runner.
class IPowerPieceComponent {
public:
    virtual ~IPowerPieceComponent() = default;
};

// Marker: the player cannot tap this piece.
class TapBlocker final : public PieceComponent {};
// Marker: while this piece is on the board, player input is blocked whenever the board is still settling.
class BlockInputIfBoardIsNotStable final : public PieceComponent {};

class IBoardInputEvents {
public:
    virtual ~IBoardInputEvents() = default;
    // Handlers may shorten the list: the tap clears what is left when more than one coordinate is.
    virtual Engine::Signal<std::vector<Coord>&>& WillClearCluster() = 0;
    virtual Engine::Signal<const DetectedInput&>& WillTryToMakeMove() = 0;
    virtual Engine::Signal<>& WillMakeMove() = 0;
    virtual Engine::Signal<const DetectedInput&>& MadeMove() = 0;
    virtual Engine::Signal<Coord>& CannotMatch() = 0;
    virtual Engine::Signal<IPiece*, Coord>& MergeCompleted() = 0;
    virtual Engine::Signal<const std::vector<Coord>*>& WhiteListChanged() = 0;
};

class IBoardInputEventsTrigger {
public:
    virtual ~IBoardInputEventsTrigger() = default;
    virtual void TriggerWillClearCluster(std::vector<Coord>& clusterCoords) = 0;
    virtual void TriggerCannotMatch(Coord coord) = 0;
    virtual void TriggerMergeCompleted(IPiece* spawnedPiece, Coord destination) = 0;
    virtual void TriggerWhiteListChanged(const std::vector<Coord>* inputWhiteList) = 0;
    virtual void TriggerWillTryToMakeMove(const DetectedInput& info) = 0;
    virtual void TriggerMadeMove(const DetectedInput& info) = 0;
    virtual void TriggerWillMakeMove() = 0;
};

class BoardInputEvents final : public IBoardInputEvents, public IBoardInputEventsTrigger {
public:
    Engine::Signal<std::vector<Coord>&>& WillClearCluster() override { return willClearCluster_; }
    Engine::Signal<const DetectedInput&>& WillTryToMakeMove() override { return willTryToMakeMove_; }
    Engine::Signal<>& WillMakeMove() override { return willMakeMove_; }
    Engine::Signal<const DetectedInput&>& MadeMove() override { return madeMove_; }
    Engine::Signal<Coord>& CannotMatch() override { return cannotMatch_; }
    Engine::Signal<IPiece*, Coord>& MergeCompleted() override { return mergeCompleted_; }
    Engine::Signal<const std::vector<Coord>*>& WhiteListChanged() override { return whiteListChanged_; }

    void TriggerWillClearCluster(std::vector<Coord>& clusterCoords) override {
        willClearCluster_.Raise(clusterCoords);
    }
    void TriggerCannotMatch(Coord coord) override { cannotMatch_.Raise(coord); }
    void TriggerMergeCompleted(IPiece* spawnedPiece, Coord destination) override {
        mergeCompleted_.Raise(spawnedPiece, destination);
    }
    void TriggerWhiteListChanged(const std::vector<Coord>* inputWhiteList) override {
        whiteListChanged_.Raise(inputWhiteList);
    }
    void TriggerWillTryToMakeMove(const DetectedInput& info) override { willTryToMakeMove_.Raise(info); }
    void TriggerMadeMove(const DetectedInput& info) override { madeMove_.Raise(info); }
    void TriggerWillMakeMove() override { willMakeMove_.Raise(); }

private:
    Engine::Signal<std::vector<Coord>&> willClearCluster_;
    Engine::Signal<const DetectedInput&> willTryToMakeMove_;
    Engine::Signal<> willMakeMove_;
    Engine::Signal<const DetectedInput&> madeMove_;
    Engine::Signal<Coord> cannotMatch_;
    Engine::Signal<IPiece*, Coord> mergeCompleted_;
    Engine::Signal<const std::vector<Coord>*> whiteListChanged_;
};

} // namespace BoardEngine
