/*
 * Declares the service through which features place, count and detonate power pieces, its
 * implementation for one board, and a factory for it. Callers use the interface: they install
 * handlers for created and collected pieces and run the routine that a placement returns. The
 * implementation listens to the board's piece signals and remembers which pieces are already
 * picked for replacement, and its queries on placeable positions leave those out.
 */
#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IPiece.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class AttackSystem;
class ICell;
class IGameBoard;

// Played before a power piece is placed at the coordinate.
class IPlacePowerPieceAnimation {
public:
    virtual ~IPlacePowerPieceAnimation() = default;
    virtual Fibers::Routine Animate(Coord coord) = 0;
};

using PowerPieceHandler = std::function<void(IPiece*)>;

// The session's service for features that deal with power pieces as a whole.
class IPowerPieceUtility {
public:
    virtual ~IPowerPieceUtility() = default;
    virtual const PowerPieceHandler& PowerPieceCreated() const = 0;
    virtual void SetPowerPieceCreated(PowerPieceHandler handler) = 0;
    virtual const PowerPieceHandler& PowerPieceCollected() const = 0;
    virtual void SetPowerPieceCollected(PowerPieceHandler handler) = 0;
    // Replaces at most one piece, and ends without placing anything when no position qualifies. A
    // null animation is skipped.
    virtual Fibers::Routine PlacePowerPieceOfType(std::string id,
                                                  std::shared_ptr<IPlacePowerPieceAnimation> animation,
                                                  InitialiseNewPieceHandler customInitialization) = 0;
    virtual void DetonatePieces(const std::vector<IPiece*>& pieces) = 0;
    virtual bool IsItPossibleToPlaceAny() const = 0;
    virtual std::int32_t GetNumberOfPlaceablePositions() const = 0;
    virtual std::vector<IPiece*> GetPowerPieces() const = 0;
};

// Keeps a reference to the board, so it must not outlive it. Its signal callbacks capture this, so
// it must also stay at one address.
class PowerPieceUtility final : public IPowerPieceUtility {
public:
    explicit PowerPieceUtility(IGameBoard& gameboard);

    const PowerPieceHandler& PowerPieceCreated() const override { return powerPieceCreated_; }
    // An empty handler becomes a no-op, so the stored function can be called without a check;
    // calling an empty std::function would throw. The getter returns a reference to this member,
    // so a caller that wants to wrap the current handler must copy it before setting its own.
    void SetPowerPieceCreated(PowerPieceHandler handler) override {
        powerPieceCreated_ = handler ? std::move(handler) : NoOp();
    }
    const PowerPieceHandler& PowerPieceCollected() const override { return powerPieceCollected_; }
    void SetPowerPieceCollected(PowerPieceHandler handler) override {
        powerPieceCollected_ = handler ? std::move(handler) : NoOp();
    }
    // The routine refers to the utility: its owner outlives it or terminates it first.
    Fibers::Routine PlacePowerPieceOfType(std::string id,
                                          std::shared_ptr<IPlacePowerPieceAnimation> animation,
                                          InitialiseNewPieceHandler customInitialization) override;
    void DetonatePieces(const std::vector<IPiece*>& pieces) override;
    bool IsItPossibleToPlaceAny() const override;
    std::int32_t GetNumberOfPlaceablePositions() const override;
    std::vector<IPiece*> GetPowerPieces() const override;

    static bool IsPowerPiece(const IPiece* piece);

private:
    static PowerPieceHandler NoOp() {
        return [](IPiece*) {};
    }
    bool IsTargetable(const IPiece* piece) const;
    ICell* FindReplaceablePosition();

    IGameBoard& gameboard_;
    // May be null, in which case DetonatePieces does nothing.
    AttackSystem* attackSystem_;
    // The utility's own unseeded stream: nothing of it is shared with the level or another board.
    std::unique_ptr<KorvaneModules::Random::IRandom> placementRandom_;
    // Pieces picked for a placement and not yet removed from the board.
    std::unordered_set<const IPiece*> targeted_;
    PowerPieceHandler powerPieceCreated_ = NoOp();
    PowerPieceHandler powerPieceCollected_ = NoOp();
    // The subscriptions are declared last so that they are destroyed first, before the handlers
    // and the set that their callbacks use.
    Engine::Subscription pieceAdded_;
    Engine::Subscription pieceCollected_;
    Engine::Subscription pieceRemoved_;
};

class IPowerPieceUtilityFactory {
public:
    virtual ~IPowerPieceUtilityFactory() = default;
    virtual std::shared_ptr<IPowerPieceUtility> Create() = 0;
};

class PowerPieceUtilityFactory final : public IPowerPieceUtilityFactory {
public:
    explicit PowerPieceUtilityFactory(IGameBoard& gameboard) : gameboard_(gameboard) {}
    // Each call makes a separate utility with its own handlers and its own picked pieces, so
    // features that must not choose the same piece have to share one.
    std::shared_ptr<IPowerPieceUtility> Create() override {
        return std::make_shared<PowerPieceUtility>(gameboard_);
    }

private:
    IGameBoard& gameboard_;
};

} // namespace BoardEngine
