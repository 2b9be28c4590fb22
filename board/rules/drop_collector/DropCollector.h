#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/Overlay.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/rules/element_support/GoalPieceInterfaces.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <map>
#include <memory>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IGameBoard;
class IGravitySystem;
class IPiece;
class IPieces;

// Marker: a drop item that falls down the board and is collected at the bottom.
class DropCollectible final : public PieceComponent,
                              public TargetValueEvaluation::Elements::IDropCollectible,
                              public IGravityDropCollectible {
public:
    // Its dynamic collectability, when it has one, may hold it back for now.
    bool MayBeCollectedNow(const IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(DropCollectible));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IDropCollectible));
        keys.emplace_back(typeid(IGravityDropCollectible));
    }
};

class IPieceCollector {
public:
    virtual ~IPieceCollector() = default;
    virtual void Collect(IPiece* piece) = 0;
};

// Counts the piece for the goals, then takes it off the board.
class PieceCollector final : public IPieceCollector {
public:
    void Collect(IPiece* piece) override;
};

// The piece a delayed collection waits on.
class DelayedCollectionState final : public IBusyState {};

// Collects after ten board ticks on the board's own logic runner: replays match with and without
// a window, and nothing outlives the board.
class DelayedPieceCollector final : public IPieceCollector {
public:
    static constexpr std::int32_t FRAME_COUNT_TO_COLLECT = 10;

    DelayedPieceCollector(IGameBoard& gameBoard, IPieceCollector& decoratee)
        : gameBoard_(gameBoard), decoratee_(decoratee) {}
    void Collect(IPiece* piece) override;

private:
    IGameBoard& gameBoard_;
    IPieceCollector& decoratee_;
};

// Works out where drop items are collected and collects those that arrive.
class DropCollectorSystem final : public ISystem {
public:
    DropCollectorSystem(IGameBoard& gameBoard, ICells& cells, IPieces& pieces, IGravitySystem* gravitySystem);
    ~DropCollectorSystem() override;

    void Start() override;
    ICell* GetCollectionCellInColumn(std::int32_t col) const;
    bool IsPieceOnCollectingCell(const IPiece* piece) const;
    Engine::Signal<IPiece*>& DropCollectibleCreated() { return dropCollectibleCreated_; }
    Engine::Signal<IPiece*>& DropCollectibleRemoved() { return dropCollectibleRemoved_; }
    const std::vector<ICell*>& CollectingCells() const { return collectingCells_; }

private:
    void RebuildCollectingCells();
    bool IsCollectingCell(const ICell& cell) const;
    bool IsCellCollecting(const ICell* cell) const;
    bool CanGetCollected(IPiece* piece) const;
    void Listen(IPiece* piece);
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnBusyStateChanged(IPiece* piece);
    void OnCollectabilityChanged(IPiece* piece);
    void CollectionSweep();
    void CollectDelayed(IPiece* piece);

    ICells& cells_;
    IPieces& pieces_;
    IGravitySystem* gravitySystem_;
    std::map<IPiece*, bool> pieceFallingStates_;
    PieceCollector pieceCollector_;
    DelayedPieceCollector delayedCollector_;
    std::vector<ICell*> collectingCells_;
    bool built_ = false;
    Engine::Signal<IPiece*> dropCollectibleCreated_;
    Engine::Signal<IPiece*> dropCollectibleRemoved_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
