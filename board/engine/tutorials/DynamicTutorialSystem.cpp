/*
 * Decides when a hint fires and which one. Start caches facts about the valid hints and marks the
 * board dirty; Tick then waits until every condition holds and runs one search. The search sorts
 * enabled cells by piece id and tries the hints in list order until one fires. Firing raises the
 * signal, records the hint as seen and rebuilds the cached facts, so the next Tick works with the
 * hints that are still valid.
 */
#include "board/engine/tutorials/DynamicTutorialSystem.h"

#include "board/engine/board/GameBoardBase.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/tutorials/DynamicTutorialBoardParts.h"
#include "board/engine/tutorials/DynamicTutorials.h"
#include "board/engine/tutorials/PersistedDynamicTutorialData.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::DynamicLevelTutorials {

using BoardEngine::ICell;
using BoardEngine::IPiece;

DynamicTutorialSystem::DynamicTutorialSystem(std::shared_ptr<IDynamicTutorialBoardSearcher> boardSearcher,
                                             std::shared_ptr<IDynamicTutorials> tutorials,
                                             IDynamicTutorialBoardStability* stability,
                                             IDynamicTutorialBoardInput* tutorialBoardInput,
                                             IDynamicTutorialMovesTracker* movesTracker,
                                             std::shared_ptr<IPersistedDynamicTutorialData> persistence,
                                             BoardEngine::GameBoardBase& gameboard)
    : boardSearcher_(std::move(boardSearcher)), tutorials_(std::move(tutorials)), stability_(stability),
      tutorialBoardInput_(tutorialBoardInput), movesTracker_(movesTracker),
      persistence_(std::move(persistence)), pieces_(gameboard.Pieces()) {
    // The callback captures this, so the system must stay at its address while subscribed. Pieces
    // added before Start are ignored because validIds_ is still empty.
    pieceAdded_ = SubscribePieceAdded(pieces_, [this](IPiece* piece) { OnPieceAdded(piece); });
}

void DynamicTutorialSystem::Start() {
    ReiterateValidTutorials();
    // Pieces already on the board did not set the flag, so it is set here to give them a first
    // search.
    isDirty_ = true;
}

void DynamicTutorialSystem::Tick() {
    // The flag survives when one of the later conditions fails, so a search is put off to a later
    // tick and not lost.
    if (!hasValidTutorials_ || !isDirty_) return;
    // A board missing one of its parts cannot tell whether it is idle: it never searches.
    if (tutorialBoardInput_ == nullptr || !tutorialBoardInput_->IsBoardInteractable()) return;
    if (tutorialBoardInput_->TimeSinceLastInputInSeconds() < minWaitForNoInputDuration_) return;
    if (stability_ == nullptr || !stability_->IsBoardStable()) return;
    // No hint appears before the first move has been counted.
    if (movesTracker_ == nullptr || movesTracker_->CurrentMoves() <= 0) return;
    SearchForSuitableTutorialConditions();
    // Cleared whether or not a hint fired: a fruitless search is not repeated each tick but waits
    // for another relevant piece.
    isDirty_ = false;
}

void DynamicTutorialSystem::ReiterateValidTutorials() {
    // A missing source counts as an empty list, which leaves hasValidTutorials_ false and keeps
    // Tick from searching.
    const auto list =
        tutorials_ ? tutorials_->GetTutorials() : std::vector<std::shared_ptr<IDynamicTutorial>>{};
    hasValidTutorials_ = HasAnyValidTutotrials(list);
    ExtractAllValidIds(list);
    minWaitForNoInputDuration_ = GetMinRequiredWaitForNoInputDuration(list);
}

bool DynamicTutorialSystem::HasAnyValidTutotrials(
    const std::vector<std::shared_ptr<IDynamicTutorial>>& list) const {
    return std::any_of(list.begin(), list.end(), [](const auto& t) { return t && t->IsValid(); });
}

void DynamicTutorialSystem::ExtractAllValidIds(const std::vector<std::shared_ptr<IDynamicTutorial>>& list) {
    // Emptied first, so ids of hints that are no longer valid stop marking the board dirty.
    validIds_.clear();
    for (const auto& tutorial : list)
        if (tutorial && tutorial->IsValid())
            validIds_.insert(tutorial->PieceIds().begin(), tutorial->PieceIds().end());
}

float DynamicTutorialSystem::GetMinRequiredWaitForNoInputDuration(
    const std::vector<std::shared_ptr<IDynamicTutorial>>& list) const {
    // Waits of 8 and 3 seconds give 3. Without a valid hint the maximum float remains, but Tick
    // has then already returned on hasValidTutorials_.
    float least = std::numeric_limits<float>::max();
    for (const auto& tutorial : list)
        if (tutorial && tutorial->IsValid()) least = std::min(least, tutorial->ShowAfterNoInputForDuration());
    return least;
}

void DynamicTutorialSystem::OnPieceAdded(IPiece* piece) {
    // Pieces that no valid hint names cannot complete a situation, so they cause no search.
    if (piece != nullptr && validIds_.count(piece->Definition().Id()) != 0) isDirty_ = true;
}

void DynamicTutorialSystem::SearchForSuitableTutorialConditions() {
    PieceCellsById pieceCellsById;
    for (IPiece* piece : pieces_.IteratePieces(BoardEngine::CellsFilter::OnlyEnabledCells)) {
        ICell* cell = piece->Cell();
        if (cell == nullptr) continue;
        const std::string& id = piece->Definition().Id();
        // Only ids of valid hints get an entry, so a missing key later means that no such piece
        // sits on an enabled cell.
        if (validIds_.count(id) != 0) pieceCellsById[id].push_back(cell);
    }

    // No null test is needed for tutorials_: Tick gets here only with hasValidTutorials_ set,
    // which takes a list with a valid hint.
    for (const auto& tutorial : tutorials_->GetTutorials()) {
        if (!tutorial || !tutorial->IsValid()) continue;
        const auto& ids = tutorial->PieceIds();
        const auto idsPresent = std::count_if(
            ids.begin(), ids.end(), [&](const std::string& id) { return pieceCellsById.contains(id); });
        // A cheap rejection before any neighbour search: with ids A, B and C and only A and C on
        // the board the count is 2, which passes a minimum of 2 but not of 3.
        if (idsPresent < tutorial->MinimumNeighbouringPieceIdsRequired()) continue;
        if (ids.size() == 1) {
            // A minimum of 0 passes the count above even when the id is absent, and the
            // single-piece path looks it up with at.
            if (!pieceCellsById.contains(ids.front())) continue;
            // Return at once after firing: one search shows at most one hint, and the cached facts
            // have just been rebuilt.
            if (TryInvokeSinglePieceTutorial(tutorial, pieceCellsById)) return;
        } else if (TryInvokeFullPieceCombinationTutorial(tutorial, pieceCellsById)) {
            return;
        }
    }
}

bool DynamicTutorialSystem::TryInvokeSinglePieceTutorial(const std::shared_ptr<IDynamicTutorial>& tutorial,
                                                         const PieceCellsById& pieceCellsById) {
    std::vector<ICell*> focused;
    // One piece is enough here, so all cells with the id are taken without asking whether they
    // touch.
    if (tutorial->MinimumNeighbouringPiecesRequired() < 2) {
        focused = pieceCellsById.at(tutorial->PieceIds().front());
        if (tutorial->Highlight() == DynamicTutorialHighlight::HighlightOnlyFoundMatch && focused.size() > 1)
            focused.resize(1);
    } else if (!boardSearcher_->TryToFindValidTutorialCellGroup(*tutorial, pieceCellsById, focused)) {
        return false;
    }
    dynamicTutorialShouldBeShown_.Raise(DynamicTutorialData(tutorial, std::move(focused)));
    PersistAndReiterateSetup(tutorial);
    return true;
}

bool DynamicTutorialSystem::TryInvokeFullPieceCombinationTutorial(
    const std::shared_ptr<IDynamicTutorial>& tutorial, const PieceCellsById& pieceCellsById) {
    std::vector<ICell*> focused;
    // Having the ids somewhere on the board is not enough; the searcher also wants them within one
    // touching group.
    if (!boardSearcher_->TryToFindValidTutorialCellGroup(*tutorial, pieceCellsById, focused)) return false;
    dynamicTutorialShouldBeShown_.Raise(DynamicTutorialData(tutorial, std::move(focused)));
    PersistAndReiterateSetup(tutorial);
    return true;
}

void DynamicTutorialSystem::PersistAndReiterateSetup(
    const std::shared_ptr<IDynamicTutorial>& dynamicTutorial) {
    // Record first, rebuild second: the rebuild asks each hint for its validity again, and that
    // answer can only reflect the record if it is already made.
    if (persistence_) persistence_->PersistSeenTutorial(*dynamicTutorial);
    ReiterateValidTutorials();
}

} // namespace KorvaneModules::DynamicLevelTutorials
