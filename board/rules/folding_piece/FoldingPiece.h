#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/PieceBounds.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BoardEngine {

class BoosterEvents;
class IBoardClock;
class IBoosterDefinition;
class ICells;
class IPiece;
class IPieces;

// The side of a folding piece that folds away. Top is the side of larger rows, Right that of
// larger columns.
enum class FoldingDirection : std::int32_t { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

const char* FoldingDirectionName(FoldingDirection direction);

// A folding piece's last fold and the damage immunity that fold granted. Not level data.
class FoldingState final : public RuntimeState, public TargetValueEvaluation::Elements::IFoldingState {
public:
    void SetBlockDamageDuration(float seconds) { blockDamageDuration_ = seconds; }
    float BlockDamageDuration() const { return blockDamageDuration_; }
    float CurrentBlockingDuration() const { return currentBlockingDuration_; }
    FoldingDirection Direction = FoldingDirection::None;

    // The cells the piece covers now.
    std::int32_t Size() const;
    bool IsBlockingDamage() const override { return currentBlockingDuration_ > 0.0f; }

    void AddFold(FoldingDirection direction);
    void Tick(float deltaTime) {
        if (currentBlockingDuration_ > 0.0f) currentBlockingDuration_ -= deltaTime;
    }

    // The view plays the fold from it.
    Engine::Signal<FoldingState*>& OnFolding() { return onFolding_; }
    // Copies are ticked too: whoever keeps one hears of it here.
    Engine::Signal<const std::shared_ptr<FoldingState>&>& OnCopied() { return onCopied_; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    float currentBlockingDuration_ = 0.0f;
    float blockDamageDuration_ = 0.0f;
    Engine::Signal<FoldingState*> onFolding_;
    mutable Engine::Signal<const std::shared_ptr<FoldingState>&> onCopied_;
};

// A multi-cell blocker that folds away the side a hit came from, down to one cell, and is briefly
// immune after each fold.
class FoldingPiece final : public PieceComponentOf<FoldingState>,
                           public IAttackHitFilter,
                           public TargetValueEvaluation::Elements::IFoldingPiece {
public:
    static constexpr const char* Description =
        "A blocker that folds away the side it is hit from until one cell is left.";
    float blockDamageDuration = 0.2f;
    float BlockDamageDuration() const { return blockDamageDuration; }

    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<FoldingState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IFoldingPiece));
    }

protected:
    void SetInitialState(FoldingState& state) const override {
        state.SetBlockDamageDuration(blockDamageDuration);
    }
};

// While a fold's immunity lasts, busy hits go through with no damage; otherwise a busy folding
// piece is worn down but not killed.
class FoldingPieceBusyDamageRule final : public BaseBusyDamageRule {
public:
    static constexpr const char* Name = "FoldingPieceBusyDamageRule";
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const override;
};

// Decides which side of a hit folding piece folds away and resizes it to the first size variant
// that fits.
class FoldingPieceSystem final : public ITickableSystem {
public:
    FoldingPieceSystem(IPieces& pieces, ICells& cells, BoosterEvents* boosterEvents,
                       std::unique_ptr<IPieceBoundsUtility> pieceBoundsUtility,
                       std::shared_ptr<const IBoardClock> clock);
    ~FoldingPieceSystem() override;

    void Start() override {}
    void Tick() override;

    // The side rule: where `at` lies against the rectangle. Columns are tested first, so a
    // diagonal neighbour folds Left or Right.
    static FoldingDirection GetBestFoldingDirectionFromCoord(const PieceBounds& bounds, Coord at);
    static FoldingDirection CalculateHalfSizeAttackDirectionFromRocket(Coord at, const PieceBounds& bounds);
    FoldingDirection CalculateFoldingDirection(const HitInfo& hitInfo, const PieceBounds& bounds);
    std::size_t TrackedStateCount() const { return foldingStates_.size(); }

private:
    FoldingDirection CalculatePowerAttackDirection(const HitInfo& hitInfo, const PieceBounds& bounds) const;
    FoldingDirection CalculateNeighbourAttackDirection(const HitInfo& hitInfo, const PieceBounds& bounds);
    void ResizeHitPiece(IPiece& piece, FoldingDirection direction, const PieceBounds& bounds) const;
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnFoldingStateCopied(const std::shared_ptr<FoldingState>& copy);
    void OnPieceWasHit(IPiece* piece, const HitInfo& hitInfo);
    void Track(const std::shared_ptr<FoldingState>& state);

    const std::set<std::string> acceptedBoosterIds_{"BoosterClearRow", "BoosterClearColumn"};
    IPieces& pieces_;
    ICells& cells_;
    std::unique_ptr<IPieceBoundsUtility> pieceBoundsUtility_;
    std::shared_ptr<const IBoardClock> clock_;
    // Weak: a copy may be dropped without its piece ever being removed.
    std::vector<std::weak_ptr<FoldingState>> foldingStates_;
    std::vector<Coord> neighbourCoords_;
    const IBoosterDefinition* runningBooster_ = nullptr;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
