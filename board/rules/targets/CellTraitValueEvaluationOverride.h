#pragma once

#include "board/engine/grid/CellTraits.h"

#include <cstdint>

namespace BoardEngine::TargetValueEvaluation {

// The cell trait ("CTVEO", keys "value" and "activeForMoves") is the grid's; the rules read it here.
using CellTraitValueEvaluationOverride = BoardEngine::CellTraitValueEvaluationOverride;

// Negative ActiveForMoves: always; otherwise while no more than ActiveForMoves moves have been used.
inline bool IsValueOverrideActive(const CellTraitValueEvaluationOverride& trait, std::int32_t movesUsed) {
    return trait.ActiveForMoves < 0 || trait.ActiveForMoves >= movesUsed;
}

} // namespace BoardEngine::TargetValueEvaluation
