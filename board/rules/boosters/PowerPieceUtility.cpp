/*
 * Finds, places and fires power pieces on one board and passes on their creation and collection to
 * replaceable handlers. A placement picks a free normal piece and marks it in targeted_, waits for
 * the optional animation, then clears the cell and creates the new piece there. The mark keeps
 * overlapping placements off the same piece while an animation runs, and the piece's removal
 * signal erases it.
 */
#include "board/rules/boosters/PowerPieceUtility.h"

#include "base/collections/CollectionExtensions.h"
#include "base/random/SeededRandom.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/FreshSeed.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/power/Power.h"

namespace BoardEngine {

namespace {
constexpr const char* NormalPieceId = "n";

bool HasPieceInLayer(const ICell& cell, std::int32_t layer, const ICells& cells) {
    return layer < cells.Layers().Count() && cell.GetPiece(layer) != nullptr;
}
} // namespace

PowerPieceUtility::PowerPieceUtility(IGameBoard& gameboard_)
    : gameboard_(gameboard_), attackSystem_(gameboard_.GetSystem<AttackSystem>()),
      placementRandom_(std::make_unique<KorvaneModules::Random::SeededRandom>(DrawFreshSeed())) {
    IPieces& pieces = gameboard_.Pieces();
    // The callback reads the handler member at each signal, so a handler set later takes effect
    // without a new subscription.
    pieceAdded_ = SubscribePieceAdded(pieces, [this](IPiece* piece) {
        if (IsPowerPiece(piece)) powerPieceCreated_(piece);
    });
    pieceCollected_ = pieces.PieceCollectedForGoal().Subscribe([this](IPiece* piece) {
        if (IsPowerPiece(piece)) powerPieceCollected_(piece);
    });
    // Marks are kept by address, so one left behind after removal could wrongly exclude a later
    // piece created at the same address.
    pieceRemoved_ = SubscribePieceRemoved(pieces, [this](IPiece* piece) { targeted_.erase(piece); });
}

bool PowerPieceUtility::IsPowerPiece(const IPiece* piece) {
    return piece != nullptr && piece->Definition().HasComponent<Power>();
}

// Looks at the cell as well as the piece: anything in its Top or Attachments layer rules the piece
// out, as does being busy or already picked by another placement.
bool PowerPieceUtility::IsTargetable(const IPiece* piece) const {
    if (piece == nullptr || piece->Cell() == nullptr) return false;
    const ICells& cells = gameboard_.Cells();
    if (HasPieceInLayer(*piece->Cell(), BoardLayer::Top, cells) ||
        HasPieceInLayer(*piece->Cell(), BoardLayer::Attachments, cells))
        return false;
    if (piece->IsBusy() || targeted_.contains(piece)) return false;
    return piece->Definition().Id() == NormalPieceId;
}

std::vector<IPiece*> PowerPieceUtility::GetPowerPieces() const {
    std::vector<IPiece*> result;
    for (ICell* cell : gameboard_.Cells().Iterate())
        if (IPiece* piece = cell->GetPiece(); IsPowerPiece(piece)) result.push_back(piece);
    return result;
}

bool PowerPieceUtility::IsItPossibleToPlaceAny() const {
    for (ICell* cell : gameboard_.Cells().Iterate())
        if (IsTargetable(cell->GetPiece())) return true;
    return false;
}

std::int32_t PowerPieceUtility::GetNumberOfPlaceablePositions() const {
    std::int32_t count = 0;
    for (ICell* cell : gameboard_.Cells().Iterate())
        if (IsTargetable(cell->GetPiece())) ++count;
    return count;
}

// Not a plain search: it also marks the chosen piece. With three placeable positions,
// GetNumberOfPlaceablePositions returns 2 as soon as one is picked here.
ICell* PowerPieceUtility::FindReplaceablePosition() {
    std::vector<ICell*> cells;
    for (ICell* cell : gameboard_.Cells().Iterate())
        if (IsTargetable(cell->GetPiece())) cells.push_back(cell);
    if (cells.empty()) return nullptr;
    // Deliberately off the level seed: these placements come from features outside the level.
    CollectionExtensions::Shuffle(cells, *placementRandom_);
    targeted_.insert(cells.front()->GetPiece());
    return cells.front();
}

// The arguments are taken by value so that they live in the routine's frame while the animation is
// waited for.
Fibers::Routine PowerPieceUtility::PlacePowerPieceOfType(std::string id,
                                                         std::shared_ptr<IPlacePowerPieceAnimation> animation,
                                                         InitialiseNewPieceHandler customInitialization) {
    ICell* cell = FindReplaceablePosition();
    if (cell == nullptr) co_return;
    const Coord at = cell->coord();
    if (animation) co_yield animation->Animate(at);
    IPieces& pieces = gameboard_.Pieces();
    // The piece is looked up again because the board may have changed during the animation; an
    // empty cell goes straight to creation. Collecting comes before removal, while the piece is
    // still on the board.
    if (IPiece* current = cell->GetPiece()) {
        pieces.CollectForGoal(current);
        pieces.Remove(current);
    }
    pieces.CreatePieceAt(id, at, std::move(customInitialization));
}

void PowerPieceUtility::DetonatePieces(const std::vector<IPiece*>& pieces) {
    if (attackSystem_ == nullptr) return;
    // All pieces share one scope, so their attacks belong together instead of forming a scope
    // each.
    AttackScope& scope = attackSystem_->CreateAttackScope(static_cast<std::int32_t>(MatchColors::None));
    for (IPiece* piece : pieces) {
        // Only pieces on the board can be fired; one without a cell is passed over.
        if (piece == nullptr || piece->Cell() == nullptr) continue;
        scope.QueueCellAttack(piece->Cell()->coord(), HitType::Power, nullptr);
    }
}

} // namespace BoardEngine
