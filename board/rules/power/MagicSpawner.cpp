/*
 * Creates the power pieces of a magic combo, either on a given cell or in place of a piece that is
 * hit first. Both ways end in CreateAt, which draws an id from the pool, has the board create the
 * piece and, in the creation callback, marks it and gives a rocket its direction. The random
 * stream and the direction flag outlive each call, so the order of calls decides which ids and
 * directions come out.
 */
#include "board/rules/power/MagicSpawner.h"

#include "base/logging/Log.h"
#include "base/random/IRandom.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/SpawnedByMagicState.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

MagicSpawner::MagicSpawner(IGameBoard& gameBoard, std::vector<std::string> randomPayloadIDPool)
    : random_(gameBoard.CreateRandom()), gameBoard_(gameBoard),
      randomPayloadIDPool_(std::move(randomPayloadIDPool)) {}

MagicSpawner::~MagicSpawner() = default;

void MagicSpawner::Randomize() {
    // A draw of 0 makes the next rocket horizontal, any other result vertical. This shares the
    // stream with the id draws, so an extra or missing call shifts every id drawn after it.
    nextRocketIsHorizontal_ = random_->Range(0, 2) == 0;
}

std::string MagicSpawner::GetPieceToSpawnId() {
    const auto count = static_cast<std::int32_t>(randomPayloadIDPool_.size());
    const std::int32_t index = random_->Range(0, count);
    // Guards an empty pool (and a source that strays out of range): no id creates nothing.
    if (index < 0 || index >= count) return {};
    // An id listed twice in the pool has two indexes that select it.
    return randomPayloadIDPool_[static_cast<std::size_t>(index)];
}

IPiece* MagicSpawner::CreateAt(Coord coord, InitialiseNewPieceHandler onSpawned) {
    // The id is drawn before the board is asked, so the stream moves on even when no piece comes
    // of it.
    const std::string id = GetPieceToSpawnId();
    return gameBoard_.Pieces().CreatePieceAt(id, coord,
                                             [this, onSpawned = std::move(onSpawned)](IPiece* piece) {
                                                 SetupSpawnedByMagicState(piece);
                                                 ApplyNextRocketDirection(piece);
                                                 // The caller's handler runs last: it sees the
                                                 // finished states and direction and may still change
                                                 // them.
                                                 if (onSpawned) onSpawned(piece);
                                             });
}

IPiece* MagicSpawner::Spawn(Coord coord, InitialiseNewPieceHandler onSpawned) {
    return CreateAt(coord, std::move(onSpawned));
}

void MagicSpawner::Swap(IPiece* pieceToSwap, AttackScope& attackScope, std::vector<IPiece*>& piecesToHit) {
    if (pieceToSwap == nullptr || pieceToSwap->Cell() == nullptr || pieceToSwap->IsBusy()) return;
    if (IsPieceCaged(pieceToSwap)) {
        // IsPieceCaged has just found a top piece, so this one is not null. No id is drawn on this
        // path and nothing is appended.
        attackScope.DirectHit(pieceToSwap->Cell()->GetTopPiece());
        return;
    }
    // Copied before the hit, because the piece may no longer be on a cell afterwards.
    const Coord at = pieceToSwap->Cell()->coord();
    gameBoard_.Pieces().CollectForGoal(pieceToSwap);
    attackScope.DirectHit(pieceToSwap);
    // A piece that outlives the hit (more hit points, a filter) keeps its cell: nothing is made
    // there, rather than two pieces in one cell.
    if (gameBoard_.Pieces().GetMainPieceAt(at) != nullptr) {
        KorvaneModules::KorvaneLogging::Log::Warning(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return "MagicSpawner: the piece at " + at.ToString() +
                   " survived the swap's hit; nothing is made there";
        });
        return;
    }
    if (IPiece* created = CreateAt(at, nullptr)) piecesToHit.push_back(created);
}

void MagicSpawner::ApplyNextRocketDirection(IPiece* piece) {
    if (piece == nullptr) return;
    auto* line = piece->GetState<LineAttackFormation::State>();
    if (line == nullptr) return;
    line->SetDirection(nextRocketIsHorizontal_ ? LineAttackFormation::Direction::Horizontal
                                               : LineAttackFormation::Direction::Vertical);
    // Flips only when a rocket took the direction: with the flag true, a rocket, a bomb and a
    // rocket come out horizontal, untouched, vertical.
    nextRocketIsHorizontal_ = !nextRocketIsHorizontal_;
}

void MagicSpawner::SetupSpawnedByMagicState(IPiece* piece) {
    if (piece == nullptr) return;
    piece->States().AddState(std::make_shared<SpawnedByMagicState>());
    if (auto* health = piece->GetState<HealthState>())
        health->SetHitPoints(std::numeric_limits<std::int32_t>::max());
    piece->States().AddState(std::make_shared<NoPortalEntryAllowedState>());
}

// Looks at the top piece of the cell, not at the given piece; a null piece or one on no cell
// counts as not caged.
bool MagicSpawner::IsPieceCaged(IPiece* piece) {
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    const IPiece* top = cell != nullptr ? cell->GetTopPiece() : nullptr;
    return top != nullptr && top->Definition().GetComponent<Cage>() != nullptr;
}

bool MagicSpawner::IsPieceSpawnable(const std::string& definitionId) const {
    return std::find(randomPayloadIDPool_.begin(), randomPayloadIDPool_.end(), definitionId) !=
           randomPayloadIDPool_.end();
}

} // namespace BoardEngine
