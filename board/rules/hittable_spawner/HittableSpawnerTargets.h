#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class BoardInput;
class HittableSpawner;
class IBoardStability;
class ICell;
class ICellBlockerSystem;
class ICells;
class IGravitySystem;
class IPiece;
class IPieceDefinition;
class IPieces;
class DetectedInput;

// Piece ids as the level data spells them.
struct PieceIdentification {
    static bool IsNormal(const std::string& pieceId) { return pieceId == "n"; }
    // Bomb, rocket and colour magic; the propeller is no booster here.
    static bool IsBooster(const std::string& pieceId) {
        return pieceId == "b" || pieceId == "h" || pieceId == "m";
    }
    static bool IsBubble(const std::string& pieceId) { return pieceId == "c"; }
};

// Which pieces and cells a spawn may replace. A null cell blocker blocks nothing.
struct HittableSpawnerTargetRules {
    static bool CanTargetPiece(const IPieceDefinition* pieceDefinitionToReplace,
                               const IPieceDefinition* pieceDefinitionToReplaceWith, MatchColors matchColors,
                               IPiece* piece, const ICell* cell, const ICellBlockerSystem* cellBlockerSystem,
                               const HittableSpawner& hittableSpawner);
    // The checks on the piece alone, in the order the full rule makes them.
    static bool IsPieceReplacable(const IPieceDefinition* pieceDefinitionToReplace,
                                  const IPieceDefinition* pieceDefinitionToReplaceWith,
                                  MatchColors matchColors, const IPiece& piece);
    static bool IsCellPreventedForSpawner(const ICell& cell, const HittableSpawner& hittableSpawner);
    static bool MatchesColors(MatchColors matchColors, const IPiece& piece);
    static bool IsBlockedByPreventColoring(MatchColors matchColors, const IPiece& piece,
                                           const IPieceDefinition* pieceDefinitionToReplaceWith);
    static bool CanReplacePieceOrOtherLayerIsEmpty(const IPiece& piece,
                                                   const IPieceDefinition* pieceDefinitionToReplace,
                                                   const IPieceDefinition* pieceDefinitionToReplaceWith);
};

struct HittableSpawnerTopmostTargetRules {
    static bool CanTargetPiece(const IPieceDefinition* pieceDefinitionToReplace,
                               const IPieceDefinition* pieceDefinitionToReplaceWith, MatchColors matchColors,
                               IPiece* piece, const ICell* cell, const ICellBlockerSystem* cellBlockerSystem,
                               const HittableSpawner& hittableSpawner, const ICells& cells);
    // Only normal pieces and boosters above the cell keep it from being topmost.
    static bool IsTheCellTopmost(const ICell& cell, const ICells& cells);
};

class IHittableSpawnerTargetReserver {
public:
    virtual ~IHittableSpawnerTargetReserver() = default;
    // The reserver's own list, cleared by the next call: callers copy what they keep.
    virtual const HittableSpawnerTargets& TryReserve(std::int32_t targetCount) = 0;
};

// Each removes the chosen candidate from the list; an empty list is a logic error.
class IHittableSpawnerTargetSelector {
public:
    virtual ~IHittableSpawnerTargetSelector() = default;
    virtual std::shared_ptr<HittableSpawnerTarget> SelectPiece(std::vector<IPiece*>& candidates) = 0;
    virtual std::shared_ptr<HittableSpawnerTarget> SelectCell(std::vector<ICell*>& candidates) = 0;
};

class IHittableSpawnerGlobalReservedTargets {
public:
    virtual ~IHittableSpawnerGlobalReservedTargets() = default;
    virtual void Add(std::shared_ptr<HittableSpawnerTarget> target) = 0;
    virtual void Remove(const HittableSpawnerTarget* target) = 0;
    virtual void Clear() = 0;
};

class IHittableSpawnerGlobalReservedTargetChecker {
public:
    virtual ~IHittableSpawnerGlobalReservedTargetChecker() = default;
    virtual bool IsCellTargeted(const ICell* cell) const = 0;
};

// Every target any spawner of the board has reserved and not yet replaced.
class HittableSpawnerGlobalReservedTargets final : public IHittableSpawnerGlobalReservedTargets,
                                                   public IHittableSpawnerGlobalReservedTargetChecker {
public:
    void Add(std::shared_ptr<HittableSpawnerTarget> target) override {
        targets_.push_back(std::move(target));
    }
    void Remove(const HittableSpawnerTarget* target) override;
    void Clear() override { targets_.clear(); }
    // Targets made from a piece alone carry no cell and never match.
    bool IsCellTargeted(const ICell* cell) const override;
    std::size_t Count() const { return targets_.size(); }

private:
    HittableSpawnerTargets targets_;
};

// Forgets every reservation at the first stable board step after a move, whether or not its
// replacement has ended; the marks on the pieces stay.
class HittableSpawnerReservedTargetsCleaner final {
public:
    HittableSpawnerReservedTargetsCleaner(BoardInput* boardInput,
                                          IHittableSpawnerGlobalReservedTargets& globalReservedTargets,
                                          const IBoardStability& boardStability);
    void HandleMadeMove(const DetectedInput& input);
    void Tick();
    bool IsIdle() const { return !shouldBeClearedWhenStable_; }

private:
    IHittableSpawnerGlobalReservedTargets& globalReservedTargets_;
    const IBoardStability& boardStability_;
    bool shouldBeClearedWhenStable_ = false;
    Engine::Subscription madeMove_;
};

class HittableSpawnerTargetReserverBase : public IHittableSpawnerTargetReserver {
public:
    // Every gravity block a reservation puts on a cell lasts this long unless lifted earlier.
    static constexpr float MAX_GRAVITY_LOCK_TIME = 3.0f;

    HittableSpawnerTargetReserverBase(const HittableSpawner& spawner, HittableSpawnerState& state,
                                      IGravitySystem* gravitySystem,
                                      IHittableSpawnerGlobalReservedTargets& globalReservedTargets)
        : spawner_(spawner), state_(state), gravitySystem_(gravitySystem),
          globalReservedTargets_(globalReservedTargets) {}

protected:
    bool CanReserveTarget(const HittableSpawnerTarget& target) const;
    void ReserveTarget(const std::shared_ptr<HittableSpawnerTarget>& target);
    void StopGravityForPiece(IPiece* piece);
    void BlockCell(const ICell* cell);

    const HittableSpawner& spawner_;
    HittableSpawnerState& state_;
    IGravitySystem* gravitySystem_;
    IHittableSpawnerGlobalReservedTargets& globalReservedTargets_;
};

// Picks at random over the whole board, pieces before empty cells.
class HittableSpawnerDefaultTargetReserver final : public HittableSpawnerTargetReserverBase {
public:
    HittableSpawnerDefaultTargetReserver(const HittableSpawner& spawner, HittableSpawnerState& state,
                                         IGravitySystem* gravitySystem,
                                         std::unique_ptr<IHittableSpawnerTargetSelector> targetSelector,
                                         const ICellBlockerSystem* cellBlockerSystem, const ICells& cells,
                                         const IPieces& pieces, MatchColors color,
                                         IHittableSpawnerGlobalReservedTargets& globalReservedTargets);
    const HittableSpawnerTargets& TryReserve(std::int32_t targetCount) override;

private:
    std::shared_ptr<HittableSpawnerTarget> TryFindTarget();
    bool CanTargetPiece(const ICell* cell) const;
    void FillNonEmptyTargets();
    void FillEmptyTargets();

    std::unique_ptr<IHittableSpawnerTargetSelector> targetSelector_;
    const ICellBlockerSystem* cellBlockerSystem_;
    const ICells& cells_;
    const IPieces& pieces_;
    MatchColors color_;
    std::vector<IPiece*> randomTargetsNonEmpty_;
    std::vector<ICell*> randomTargetsEmpty_;
    HittableSpawnerTargets reservedTargets_;
};

} // namespace BoardEngine
