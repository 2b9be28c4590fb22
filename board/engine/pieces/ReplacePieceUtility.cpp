/*
 * Replaces the main piece of a cell with a new one and keeps the new piece busy until its drop is
 * done. The two entry routines differ in how they choose the cell, by a ranked random pick or by
 * coordinate, and both hand it to ReplacePiece. That routine runs in a fixed order: shield a
 * bubble on top, count the old piece for goals, remove it, create the new one, then drive the
 * drop. A null or unusable input ends a routine early with the board unchanged.
 */
#include "board/engine/pieces/ReplacePieceUtility.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinder.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <map>

namespace BoardEngine {

using KorvaneModules::Random::IRandom;

namespace {
// One below the largest 32-bit signed value; it caps both the default priority and the values read
// from traits.
constexpr std::int32_t HighestPriorityValue = 2147483646;

// The lowest priority group wins; one draw over its members (each weighing 1) in the order they
// were added, as the game's priority picker draws.
ICell* PickLowestPriority(IRandom& random, const std::map<std::int32_t, std::vector<ICell*>>& groups) {
    if (groups.empty()) return nullptr;
    const auto& best = groups.begin()->second;
    // Each cell owns a band one unit wide. With three cells, a draw of 1.4 misses 0 to 1 and falls
    // in 1 to 2, so the second cell wins; a draw of exactly 1.0 goes to the first.
    const float drawn = random.RangeFloat(0.0f, static_cast<float>(best.size()));
    float from = 0.0f;
    for (ICell* cell : best) {
        if (from <= drawn && drawn <= from + 1.0f) return cell;
        from += 1.0f;
    }
    // Reached only if the draw lies outside every band; the group cannot be empty, as groups are
    // created by adding a cell.
    return best.front();
}
} // namespace

Fibers::Routine ReplacePieceUtility::ReplaceRandomPieceWithPriorities(
    std::vector<ICell*> targetCells, std::string newPieceId, std::shared_ptr<const CellsFinder> cellsFinder,
    std::shared_ptr<IRandom> random, HandleReplacingPiece onPieceCreated,
    HandlePieceSpawnProgress onPieceSpawnProgress) {
    if (!cellsFinder || !random) co_return;
    const auto replaceableCells = cellsFinder->FindCells(targetCells);
    if (!replaceableCells) co_return;
    ICell* cell = PickCellWithPriorities(*random, *replaceableCells);
    if (cell == nullptr) co_return;
    co_yield ReplacePiece(std::move(newPieceId), cell, std::move(onPieceCreated),
                          std::move(onPieceSpawnProgress));
}

Fibers::Routine ReplacePieceUtility::ReplacePieceAt(IGameBoard* gameBoard, std::string newPieceId,
                                                    Coord target, HandleReplacingPiece onPieceCreated,
                                                    HandlePieceSpawnProgress onPieceSpawnProgress) {
    if (gameBoard == nullptr) co_return;
    ICell* cell = gameBoard->Cells().Get(target, CellsFilter::OnlyEnabledCells);
    // A null cell needs no check here, since ReplacePiece ends on it.
    co_yield ReplacePiece(std::move(newPieceId), cell, std::move(onPieceCreated),
                          std::move(onPieceSpawnProgress));
}

Fibers::Routine ReplacePieceUtility::ReplacePiece(std::string newPieceId, ICell* cell,
                                                  HandleReplacingPiece onPieceCreated,
                                                  HandlePieceSpawnProgress onPieceSpawnProgress) {
    if (cell == nullptr) co_return;
    IPiece* oldPiece = cell->GetPiece();
    // Callers only hand over cells with a main piece; an empty one is left untouched.
    if (oldPiece == nullptr) co_return;
    // Has to come before the removal, because the flag tells the bubble how to react to that very
    // event.
    SetBubblePieceToNotBeCleared(cell);
    const Coord coord = cell->coord();
    IPieces& pieces = oldPiece->GameBoard().Pieces();
    RemoveOldPiece(oldPiece, pieces);
    IPiece* newPiece = CreateNewPiece(newPieceId, oldPiece, pieces, coord, onPieceCreated);
    co_yield AnimateSpawnDropAnimation(newPiece, std::move(onPieceSpawnProgress));
}

ICell* ReplacePieceUtility::PickCellWithPriorities(IRandom& random,
                                                   const std::vector<ICell*>& replaceableCells) {
    // The default counts the whole list, skipped cells included. Among 6 cells, a trait value of 2
    // beats the default of 6, but a trait value of 9 loses to it.
    const auto defaultPriority =
        static_cast<std::int32_t>(std::min<std::size_t>(replaceableCells.size(), HighestPriorityValue));
    std::map<std::int32_t, std::vector<ICell*>> groups;
    for (ICell* cell : replaceableCells) {
        IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
        if (piece == nullptr || piece->IsBusy()) continue;
        const auto* trait = cell->Traits().Get<CellTraitPreGameBoosterPriority>();
        const std::int32_t priority = trait != nullptr ? trait->PriorityValue : defaultPriority;
        // Negative priorities share group 0; the map's ascending keys put the best group first.
        groups[std::clamp(priority, 0, HighestPriorityValue)].push_back(cell);
    }
    return PickLowestPriority(random, groups);
}

void ReplacePieceUtility::RemoveOldPiece(IPiece* targetPiece, IPieces& pieces) {
    // A piece without a custom rule always counts; one whose rule refuses is still removed, just
    // not counted.
    const auto* custom = targetPiece->Definition().FindComponentImplementing<ICustomGoalCollectable>();
    if (custom == nullptr || custom->CanCollect(targetPiece)) {
        if (const auto* container =
                CachedStateImplementing<IGoalItemsContainerState>(targetPiece->States())) {
            // A container holding 3 items raises the signal three times, and an empty one not at
            // all.
            for (std::int32_t i = 0; i < container->GoalItems(); ++i)
                pieces.CollectForGoal(targetPiece);
        } else {
            pieces.CollectForGoal(targetPiece);
        }
    }
    // Comes after the goal signals, so their handlers run before the piece is taken out of the
    // store.
    pieces.Remove(targetPiece);
}

IPiece* ReplacePieceUtility::CreateNewPiece(const std::string& newPieceId, IPiece* oldPiece, IPieces& pieces,
                                            Coord coord, const HandleReplacingPiece& onPieceCreated) {
    // The callback is captured by reference, so it must run before CreatePieceAt returns.
    return pieces.CreatePieceAt(newPieceId, coord, nullptr, [&onPieceCreated, oldPiece](IPiece* newPiece) {
        if (onPieceCreated) onPieceCreated(newPiece, oldPiece);
    });
}

Fibers::Routine
ReplacePieceUtility::AnimateSpawnDropAnimation(IPiece* piece, HandlePieceSpawnProgress onPieceSpawnProgress) {
    if (piece == nullptr) co_return;
    const std::shared_ptr<const IBoardClock> clock = piece->GameBoard().Clock();
    auto drop = piece->Busyness().SetShared(Fibers::MakePooledShared<SpawnDropAnimationBusyState>());
    while (drop->Progress < 1.0f) {
        // At 4 per second, steps of 0.1 s give 0.4, 0.8 and then 1.0, capped from 1.2, so the last
        // report is exactly 1.
        drop->Progress =
            std::min(1.0f, drop->Progress + clock->DeltaTime() * SpawnDropAnimationBusyState::LogicSpeed);
        if (onPieceSpawnProgress) onPieceSpawnProgress(piece, drop->Progress);
        co_yield nullptr;
    }
    // The loop yields once more after reaching 1, so the full progress stays visible for a step
    // before the state goes.
    piece->Busyness().Clear<SpawnDropAnimationBusyState>();
}

void ReplacePieceUtility::SetBubblePieceToNotBeCleared(ICell* cell) {
    IPiece* top = cell->GetPiece(BoardLayer::Top);
    if (top == nullptr) return;
    if (auto* bubble = CachedStateImplementing<IBubbleKeepOnMainPieceRemoval>(top->States()))
        bubble->SetDontClearWhenMainPieceIsRemoved(true);
}

} // namespace BoardEngine
