/*
 * Decides which compartments hold an object and how that counts towards the level's goal.
 * Constructing the system registers the goal logic factory; starting it counts the compartments
 * already filled and draws random empty ones for the rest of the goal. From then on a single flag
 * in the piece's state answers both whether the piece can be collected and whether it counts as
 * nearly revealed in the goal distance.
 */
#include "board/rules/hidden_compartment/HiddenCompartment.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "core/fibers/BlockPool.h"
#include "platform/system/Exceptions.h"

#include <vector>

namespace BoardEngine {

std::shared_ptr<IRuntimeState> HiddenCompartmentState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<HiddenCompartmentState>();
    copy->hasHiddenObject_ = hasHiddenObject_;
    return copy;
}

// Throws for null or for another state type, so a mismatch is never reported as a mere difference.
bool HiddenCompartmentState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const HiddenCompartmentState*>(other);
    if (o == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return o->hasHiddenObject_ == hasHiddenObject_;
}

// A null piece, or one without compartment state, is simply not collectable.
bool HiddenCompartment::CanCollect(IPiece* piece) const {
    const auto* state = piece != nullptr ? piece->GetState<HiddenCompartmentState>() : nullptr;
    return state != nullptr && state->HasHiddenObject();
}

// With 2 objects left and three filled compartments at health 1, the distance is 2, one hit for
// each object. With only one such compartment the shortcut does not apply, and the distance comes
// from the hit points of the goal's pieces instead.
std::int32_t HiddenCompartmentGoalLogic::GetGoalDistance() const {
    const std::int32_t left = GoalAmountLeft();
    if (left < 1) return 0;
    std::int32_t nearlyRevealed = 0;
    for (IPiece* piece : pieces_.PiecesOfId(PieceId())) {
        const ICell* cell = piece->Cell();
        // Pieces off the board, on disabled cells or not matching the goal cannot bring it closer,
        // so they are not counted.
        if (cell == nullptr || cell->IsDisabled() || !IsMatch(piece)) continue;
        const auto* state = piece->GetState<HiddenCompartmentState>();
        if (state != nullptr && state->HasHiddenObject() && GoalLogicHelpers::GetPieceHealth(piece) == 1)
            ++nearlyRevealed;
    }
    if (nearlyRevealed >= left) return left;
    return GoalLogicHelpers::GetTotalHitPoints(
        GoalLogicHelpers::GetHitPointsCounterMap(pieces_, PieceId(), Colors()), left);
}

// A goal to clear everything uses the default logic and ignores hidden objects and the spawning
// configuration; a goal with an amount gets the distance estimate above.
std::shared_ptr<IGoalData> HiddenCompartmentGoalLogicFactory::CreateGoalDataFromDefinition(
    std::shared_ptr<const LevelGoal> assetGoal, const SpawningConfiguration* spawningConfiguration) {
    if (assetGoal->IsClearAllGoal)
        return Fibers::MakePooledShared<DefaultGoalLogicClearAll>(pieceTrackingListFactory_,
                                                                  std::move(assetGoal));
    return Fibers::MakePooledShared<HiddenCompartmentGoalLogic>(pieces_, pieceTrackingListFactory_,
                                                                std::move(assetGoal), spawningConfiguration);
}

HiddenCompartmentSystem::HiddenCompartmentSystem(IPieces& pieces,
                                                 std::unique_ptr<KorvaneModules::Random::IRandom> random,
                                                 IPieceTrackingListFactory& pieceTrackingListFactory,
                                                 IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                                                 IGoalsTracker* goalsTracker)
    : pieces_(pieces), random_(std::move(random)), goalsTracker_(goalsTracker) {
    goalLogicFactoryRegistry.Register(
        Fibers::MakePooledShared<HiddenCompartmentGoalLogicFactory>(pieces, pieceTrackingListFactory));
}

// With 5 compartments of which 2 are already filled, and 4 objects left in the goal, 4 - 2 = 2
// objects are drawn among the 3 empty ones. If the filled ones already cover the goal, the loop
// does not run and nothing is removed from them.
void HiddenCompartmentSystem::Start() {
    std::int32_t compartments = 0;
    IPiece* last = nullptr;
    std::vector<HiddenCompartmentState*> candidates;
    pieces_.IteratePieces(
        [&](IPiece* piece) {
            auto* state = piece->GetState<HiddenCompartmentState>();
            if (state == nullptr) return;
            ++compartments;
            last = piece;
            // Wanting and having an object are the same flag, so this tells compartments filled by
            // their definition or level data from those open to the draw.
            if (state->WantsHiddenObject())
                state->SetHiddenObject(true);
            else
                candidates.push_back(state);
        },
        CellsFilter::AllCells);
    // The last compartment visited stands for all of them when looking up the goal, so one goal
    // determines the placement for the whole board.
    if (last == nullptr || goalsTracker_ == nullptr) return;
    const IGoalData* goal = goalsTracker_->FindGoalData(last);
    if (goal == nullptr || candidates.empty()) return;
    const auto filled = compartments - static_cast<std::int32_t>(candidates.size());
    // A goal asking for more objects than there are empty compartments fills each of them once.
    for (std::int32_t toPlace = goal->GoalAmountLeft() - filled; toPlace > 0 && !candidates.empty();
         --toPlace) {
        // The index is used directly, so it must lie below the current size. Erasing each pick
        // narrows the next draw and keeps a compartment from being chosen twice.
        const auto index = random_->Range(0, static_cast<std::int32_t>(candidates.size()));
        candidates[static_cast<std::size_t>(index)]->SetHiddenObject(true);
        candidates.erase(candidates.begin() + index);
    }
}

} // namespace BoardEngine
