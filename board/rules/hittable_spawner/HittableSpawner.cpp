/*
 * Prepares the per-piece state of a hittable spawner from its configured numbers and turns its two
 * configured piece ids into definitions. The lookup runs when the first piece is initialised, and
 * its results are kept in mutable fields that later pieces of the same component share.
 */
#include "board/rules/hittable_spawner/HittableSpawner.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/element_support/LogCategory.h"

namespace BoardEngine {

void HittableSpawner::SetInitialState(HittableSpawnerState& state) const {
    state.HitsNeededToSpawn = hitsNeededToSpawn;
    state.SpawnAmount = spawningSettings.SpawnAmountAtRandomPositions();
}

std::string HittableSpawner::SpawnedGoalPieceId() const {
    return PieceToSpawn() != nullptr ? PieceToSpawn()->Id() : pieceToSpawn;
}

void HittableSpawner::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<HittableSpawnerState>::PieceInitialized(piece);
    if (!resolved_) ResolveDefinitions(piece.GameBoard().Pieces().Definitions());
}

// The flag is set before the lookups, so an id that no definition names is logged for the first
// piece and not again for each later one.
void HittableSpawner::ResolveDefinitions(const IPieceDefinitionDatabase& definitions) const {
    resolved_ = true;
    const auto resolve = [&](const std::string& id, const char* what) -> const IPieceDefinition* {
        // An empty id means that nothing was configured: the result is null, as for an unknown id,
        // but no error is logged.
        if (id.empty()) return nullptr;
        const IPieceDefinition* definition = definitions.Contains(id) ? definitions.Get(id) : nullptr;
        if (definition == nullptr) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
                const std::string owner = PieceDefinition() != nullptr ? PieceDefinition()->Id() : "?";
                return "HittableSpawner of " + owner + ": " + what + " \"" + id + "\" names no definition";
            });
        }
        return definition;
    };
    pieceToTargetDefinition_ = resolve(pieceToTarget, "pieceToTarget");
    pieceToSpawnDefinition_ = resolve(pieceToSpawn, "pieceToSpawn");
}

} // namespace BoardEngine
