#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceCompartmentState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BoardEngine {

class IGameBoard;
class IPiece;

// A breakable container with hit points that pops out a chosen piece when destroyed.
class PieceCompartment final : public PieceComponentOf<PieceCompartmentState>, public IAllowDamageWhileBusy {
public:
    // Falling pieces must not take the cell before the contained piece appears in it.
    static constexpr float GRAVITY_BLOCK_TIME = 0.1f;

    std::int32_t maxHitPoints = 1;
    std::string containedPiece; // the id of the piece to pop out

    std::int32_t MaxHitPoints() const { return maxHitPoints; }
    // A piece placed with fewer than 1 hit point is refused with a logged error and keeps 1.
    void PieceInitialized(IPiece& piece) const override;
    // A busy compartment still takes hits, one point each.
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<PieceCompartmentState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    // A new compartment keeps 1 hit point unless its level data gives others.
    void SetInitialState(PieceCompartmentState&) const override {}

private:
    void OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) const;
    static Fibers::Routine SpawnContainedPiece(Coord at, IGameBoard* gameBoard,
                                               std::shared_ptr<PieceCompartmentState> state,
                                               std::string pieceId);
};

} // namespace BoardEngine
