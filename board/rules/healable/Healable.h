#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class IBoardInput;
class IPieceTrackingList;
class IPieceTrackingListFactory;
class MovesBasedBlockingSystem;
class PowerComboSystem;

class HealableState final : public RuntimeState {
public:
    // The healing system's move count at the piece's last hit; 0 while it is undamaged.
    std::int32_t CurrentMoveCount = 0;

    Engine::Signal<>& WasHealed() { return wasHealed_; }
    void InvokeWasHealed();

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Engine::Signal<> wasHealed_;
};

// A blocker back at full health at the next move unless it was hit again meanwhile. Power and
// neighbour hits always pass; other hits only on the first damage or in the move right after the
// last one.
class Healable final : public PieceComponentOf<HealableState>,
                       public IAttackHitFilter,
                       public TargetValueEvaluation::Elements::IHealable {
public:
    static constexpr const char* Description = "A blocker that regrows its health between moves.";

    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<HealableState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IHealable));
    }

protected:
    void SetInitialState(HealableState&) const override {}
};

// Marker: a healable piece on this piece's coordinate when a move starts is not healed in it.
class HealableBlocker final : public PieceComponent {
public:
    static constexpr const char* Description = "Marker: keeps the healable piece under it from healing.";
};

// Counts the player's moves and heals the damaged healables once the board is free.
class HealableSystem final : public ITickableSystem {
public:
    // Null combo or blocking systems are boards without them.
    HealableSystem(PowerComboSystem* powerComboSystem, IBoardInput& boardInput,
                   IPieceTrackingListFactory& pieceTrackingListFactory,
                   MovesBasedBlockingSystem* movesBasedBlockingSystem);

    void Start() override { piecesToHeal_.clear(); }
    void Tick() override;
    std::int32_t MoveCount() const { return moveCount_; }

private:
    void OnWillMakeMove();
    void OnPieceWasHit(IPiece* piece);
    bool IsBusy() const;
    bool CanHeal(IPiece* piece) const;

    MovesBasedBlockingSystem* movesBasedBlockingSystem_;
    PowerComboSystem* powerComboSystem_;
    std::shared_ptr<IPieceTrackingList> healablePieces_;
    std::shared_ptr<IPieceTrackingList> healableBlockers_;
    std::vector<IPiece*> piecesToHeal_;
    std::unordered_set<Coord> healableBlockersWhenMoveOccured_;
    bool shouldUpdatePiecesToHeal_ = false;
    std::int32_t moveCount_ = 0;
    std::unordered_set<const IPiece*> subscribed_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
