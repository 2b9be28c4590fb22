#pragma once

#include "board/rules/boosters/BoosterTypes.h"

namespace BoardEngine {

class ICell;

// The shovel: one power hit on the tapped cell, 1.1 s after the run starts. A cell refuses it
// when nothing in it may be targeted, or when any of its pieces carries
// `BlockBoosterHitSingleState`.
class BoosterHitSingle final : public BoosterDefinitionBase {
public:
    static constexpr const char* BoosterId = "BoosterClearSingle";
    // The bubble is never the shovel's target.
    static constexpr const char* BubblePieceId = "c";

    BoosterHitSingle() : BoosterDefinitionBase(BoosterId, "Shovel", kBoardHittingBooster) {}

    // Seconds between the start of the run and the hit.
    const float ImpactDelay = 1.1f;

    bool CanRunAt(IGameBoard& board, Coord target) const override;
    void Setup(IGameBoard& board, Coord target) override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

    // The hittable piece of the highest layer above layer 0, the first met of one layer; none for
    // a shielded cell.
    static IPiece* GetTargetPiece(const ICell* cell);
    static bool CanPieceBeHit(const IPiece& piece);

private:
    static Fibers::Routine RunAt(IGameBoard* board, ICell* cell, float impactDelay);
};

} // namespace BoardEngine
