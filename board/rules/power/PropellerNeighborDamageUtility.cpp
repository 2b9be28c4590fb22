/*
 * Queues hits on the cells around a coordinate: the neighbours come from the board's grid and the
 * hits go to its attack system. A board without that system gets an error in the log and no hits.
 */
#include "board/rules/power/PropellerNeighborDamageUtility.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/rules/power/LogCategory.h"

namespace BoardEngine {

void PropellerNeighborDamageUtility::DealNeighborDamage(IGameBoard& gameBoard, Coord origin) {
    auto* attackSystem = gameBoard.GetSystem<AttackSystem>();
    if (attackSystem == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return std::string(
                "PropellerNeighborDamageUtility: the board has no attack system; no neighbour damage");
        });
        return;
    }
    // Made once before the loop, so the neighbours share it; with no neighbours it stays empty.
    AttackScope& scope = attackSystem->CreateAttackScope(0);
    for (ICell* neighbor : gameBoard.Cells().GetNeighbors(origin, CellsFilter::OnlyEnabledCells))
        scope.QueueCellAttack(neighbor->coord(), HitType::Power, nullptr);
}

} // namespace BoardEngine
