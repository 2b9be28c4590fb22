/*
 * Gives a piece an integer score through a set of independent evaluators, one per reason to prefer
 * or avoid it. Where an evaluator has Initialize, it must run first, because it fills the maps or
 * system pointers that later calls read. MayScore, MayScoreOn and StateCounts look only at a
 * definition, a set of pieces or a runtime state, so a caller can rule an evaluator out cheaply.
 * Evaluate then reads the live piece and returns 0 when the evaluator has nothing to say about it.
 * Evaluators concerned with unlockable areas share a base that holds the areas system.
 */
#include "board/rules/targets/TargetEvaluators.h"

#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSystemProvider.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "board/rules/targets/TargetEvaluatorHelper.h"
#include "board/rules/targets/TargetValueMath.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine::TargetValueEvaluation::Evaluators {

using namespace Elements;

namespace {

// Tests the power bit alone, so a definition that also accepts other kinds of hit still passes.
bool AcceptsPowerHits(const IPieceDefinition& definition) {
    return (static_cast<std::int32_t>(definition.HitFlags()) & static_cast<std::int32_t>(HitType::Power)) !=
           0;
}

// A return of 0 can mean either zero hit points or no health state at all. Callers tell the two
// apart by hasHealth, which is written on both paths.
std::int32_t HitPointsOf(const IPiece& piece, bool& hasHealth) {
    const auto* health = piece.GetState<HealthState>();
    hasHealth = health != nullptr;
    return health != nullptr ? health->HitPoints() : 0;
}

} // namespace

template <class D>
void TargetEvaluatorWithAreas<D>::Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) {
    // The result may be null on a board without areas. The helper functions then answer false, so
    // the derived evaluators need no test of their own before calling them.
    unlockableAreasSystem = gameBoardSystemProvider.GetSystem<UnlockableAreasSystem>();
}

// Works like the helper function of the same name, but finds the components through the
// evaluator's own lookup members. The hittable spawner again takes precedence over the layer
// spawner.
template <class D> bool TargetEvaluatorWithAreas<D>::IsSpawnerOfSubGoalPiece(IPiece* piece) const {
    if (piece == nullptr) return false;
    const auto& definition = piece->Definition();
    if (const auto* spawner = hittableSpawners.ComponentOf(definition))
        return TargetEvaluatorHelper::IsSpawnedPieceASubGoal(*spawner, piece->GetState<ColorableState>(),
                                                             unlockableAreasSystem);
    if (const auto* layerSpawner = layerHittableSpawners.ComponentOf(definition))
        return TargetEvaluatorHelper::IsSpawnedPieceASubGoal(*layerSpawner, unlockableAreasSystem);
    return false;
}

// The member functions of this template are defined in this source file, so other translation
// units can link only to the instantiations listed here. A new data type used with the base needs
// its own line, or the link fails with undefined symbols.
template class TargetEvaluatorWithAreas<TargetEvaluatorBubbleData>;
template class TargetEvaluatorWithAreas<TargetEvaluatorGathererGoalsData>;
template class TargetEvaluatorWithAreas<TargetEvaluatorGoalPiecesData>;
template class TargetEvaluatorWithAreas<TargetEvaluatorHittableSpawnerData>;
template class TargetEvaluatorWithAreas<TargetEvaluatorLayerHittableSpawnerData>;
template class TargetEvaluatorWithAreas<TargetEvaluatorUnlockableAreaData>;
template class TargetEvaluatorWithAreas<TargetEvaluatorPendantData>;

void TargetEvaluatorHp::Initialize(const IGameBoardSystemProvider&) {
    // The map is emptied first because try_emplace keeps existing entries: without this, a second
    // Initialize would leave old scores in place.
    pieceScoresCache_.clear();
    for (const auto& entry : data->PieceHealthScores()) {
        auto [it, added] = pieceScoresCache_.try_emplace(entry.pieceDefinition);
        // The first entry for a piece definition wins, and later ones with the same key are
        // ignored whole, not merged. Within an entry the first score for a given health wins too.
        if (!added) continue;
        for (const auto& score : entry.healthScores)
            it->second.try_emplace(score.health, score.score);
    }
}

// Relies on the map built by Initialize; before that call it is empty and no definition may score.
bool TargetEvaluatorHp::MayScore(const IPieceDefinition& definition) const {
    return pieceScoresCache_.contains(definition.Id());
}

std::int32_t TargetEvaluatorHp::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    auto entry = pieceScoresCache_.find(piece->Definition().Id());
    // A dying piece scores 0 even when its definition has scores, so it does not compete as a
    // target while it goes away.
    if (entry == pieceScoresCache_.end() || piece->IsDying()) return 0;
    bool hasHealth = false;
    const std::int32_t hitPoints = HitPointsOf(*piece, hasHealth);
    if (!hasHealth) return 0;
    // Only an exact hit point value scores. With scores of 50 for health 1 and 30 for health 2, a
    // piece with 2 hit points gets 30 and one with 3 gets 0.
    auto score = entry->second.find(hitPoints);
    return score == entry->second.end() ? 0 : score->second;
}

void TargetEvaluatorWateringCan::Initialize(const IGameBoardSystemProvider&) {
    scoreByHp_.clear();
    // As in the health evaluator, the first of two scores with the same health is kept.
    for (const auto& score : data->HealthScores())
        scoreByHp_.try_emplace(score.health, score.score);
}

bool TargetEvaluatorWateringCan::StateCounts(const IRuntimeState& state) const {
    return wateringCanStates_.Cast(&state) != nullptr;
}

std::int32_t TargetEvaluatorWateringCan::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr || piece->IsDying()) return 0;
    const auto* state = wateringCanStates_.StateOf(*piece);
    if (state == nullptr) return 0;
    auto score = scoreByHp_.find(state->HitPoints());
    // Hit points without a listed score fall back to the default value here, unlike the health
    // evaluator, which gives 0.
    return score == scoreByHp_.end() ? data->DefaultValue() : score->second;
}

bool TargetEvaluatorBubble::MayScore(const IPieceDefinition& definition) const {
    return bubbles_.HasComponent(definition);
}

std::int32_t TargetEvaluatorBubble::Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const {
    if (piece == nullptr || !bubbles_.HasComponent(piece->Definition())) return 0;
    const ICell* cell = piece->Cell();
    // A bubble scores only when its cell also holds a main piece; an empty cell behind it ends the
    // evaluation.
    if (cell == nullptr || cell->GetPiece() == nullptr) return 0;
    // When the main piece is itself a goal or sub-goal, the bubble adds nothing of its own.
    if (TargetEvaluatorHelper::IsMainPieceGoalOrSubGoal(cell, goalClassifier, unlockableAreasSystem))
        return 0;
    // The order matters for a bubble that is both: the sub-goal value wins over the ordinary goal
    // value.
    if (TargetEvaluatorHelper::IsSubGoalPiece(piece, unlockableAreasSystem)) return data->SubGoalBaseValue();
    if (goalClassifier.IsGoalPiece(piece)) return data->BaseValue();
    return 0;
}

void TargetEvaluatorFixedWeight::Initialize(const IGameBoardSystemProvider&) {
    // The map is built locally and moved in at the end, so a duplicate key that throws halfway
    // leaves the previous values untouched.
    std::unordered_map<std::string, std::int32_t> map;
    for (const auto& entry : data->values()) {
        if (!map.emplace(entry.pieceDefinition, entry.value).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            entry.pieceDefinition);
    }
    valuesMap_ = std::move(map);
}

bool TargetEvaluatorFixedWeight::MayScore(const IPieceDefinition& definition) const {
    return valuesMap_.contains(definition.Id());
}

std::int32_t TargetEvaluatorFixedWeight::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    auto it = valuesMap_.find(piece->Definition().Id());
    return it == valuesMap_.end() ? 0 : it->second;
}

std::int32_t TargetEvaluatorAvoidBusyPiece::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    // Busy pieces get the penalty whatever their definition, and the rest stay neutral at 0.
    return piece != nullptr && piece->IsBusy() ? data->Penalty() : 0;
}

bool TargetEvaluatorAvoidPowers::MayScore(const IPieceDefinition& definition) const {
    return powers_.HasComponent(definition);
}

std::int32_t TargetEvaluatorAvoidPowers::Evaluate(IPiece* piece,
                                                  const IGoalClassifier& goalClassifier) const {
    if (piece == nullptr || !powers_.HasComponent(piece->Definition())) return 0;
    // A power that is itself a goal escapes the penalty, since hitting it makes progress.
    return goalClassifier.IsGoalPiece(piece) ? 0 : data->Penalty();
}

bool TargetEvaluatorContiguousBlocker::MayScore(const IPieceDefinition& definition) const {
    return blockers_.HasComponent(definition);
}

std::int32_t TargetEvaluatorContiguousBlocker::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr || !blockers_.HasComponent(piece->Definition())) return 0;
    const auto* state = blockerStates_.StateOf(*piece);
    // The penalty needs a state that reports broken. A blocker without such a state is treated as
    // intact and gets the base value.
    return state != nullptr && state->IsBroken() ? data->Penalty() : data->BaseValue();
}

void TargetEvaluatorGathererGoals::Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) {
    // The base call must stay: it sets the areas system that Evaluate uses to leave sub-goal
    // pieces out.
    TargetEvaluatorWithAreas::Initialize(gameBoardSystemProvider);
    gathererSystem_ = gameBoardSystemProvider.GetSystem<IGathererSystem>();
}

// Asks the gatherers in turn and stops at the first that would take the piece. With spawnedType
// set, the question is about that definition instead of the piece. The piece must not be null,
// since its state is read for the colours in both cases.
bool TargetEvaluatorGathererGoals::CanBeGathered(IPiece* piece, const IPieceDefinition* spawnedType) const {
    if (gathererSystem_ == nullptr) return false;
    const auto* colours = piece->GetState<ColorableState>();
    for (IGathererState* state : gathererSystem_->GathererStates()) {
        if (state == nullptr) continue;
        IPiece* gathererPiece = state->Piece();
        if (gathererPiece == nullptr) continue;
        if (const ICell* cell = gathererPiece->Cell();
            cell != nullptr && cell->HasComponentInAnyLayerImplementing<IGathererBlocker>())
            return false;
        const auto* gatherer = gathererPiece->Definition().GetComponent<IGatherer>();
        // A gatherer that can take no more is passed over, so a later one with room can still
        // answer yes.
        if (gatherer == nullptr || !state->CanGatherMore()) continue;
        // In the spawned case the colours are still those of the spawning piece, because the
        // spawned one does not exist yet.
        const bool can = spawnedType != nullptr ? state->CanGatherPiece(*spawnedType, colours, *gatherer)
                                                : state->CanGatherPiece(piece, colours, *gatherer);
        if (can) return true;
    }
    return false;
}

bool TargetEvaluatorGathererGoals::MayScore(const IPieceDefinition&) const {
    // Without gatherers nothing can be gathered.
    return gathererSystem_ != nullptr;
}

bool TargetEvaluatorGathererGoals::MayScoreOn(const IPieces& pieces) const {
    // Only a gatherer among the store's pieces, in a cell or not, can gather. The system's own list is
    // not asked: that could build it earlier than the system's start does.
    if (gathererSystem_ == nullptr) return false;
    // The flag only ever goes from false to true; once it is set, the short circuit spares the
    // component lookup for the remaining pieces.
    bool anyGatherer = false;
    pieces.IteratePieces(
        [&](IPiece* piece) { anyGatherer = anyGatherer || gatherers_.HasComponent(piece->Definition()); },
        CellsFilter::AllCells);
    return anyGatherer;
}

std::int32_t TargetEvaluatorGathererGoals::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    // Sub-goal pieces are left out here so that they are not scored for gathering as well; the
    // unlockable area evaluator gives a value to those that accept power hits.
    if (piece == nullptr || TargetEvaluatorHelper::IsSubGoalPiece(piece, unlockableAreasSystem)) return 0;
    if (CanBeGathered(piece, nullptr)) return data->BaseValue();
    // The piece itself could not be gathered, but hitting a spawner may release something that
    // can, and that earns the same base value.
    if (const auto* spawner = spawners_.ComponentOf(piece->Definition()))
        if (const IPieceDefinition* spawned = spawner->PieceToSpawn();
            spawned != nullptr && CanBeGathered(piece, spawned))
            return data->BaseValue();
    return 0;
}

bool TargetEvaluatorGoalPieces::MayScore(const IPieceDefinition& definition) const {
    return AcceptsPowerHits(definition);
}

std::int32_t TargetEvaluatorGoalPieces::Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const {
    if (piece == nullptr || !goalClassifier.IsGoalPiece(piece) || !AcceptsPowerHits(piece->Definition()))
        return 0;
    // A goal piece that is also a sub-goal gives 0 here, which keeps it from being counted by both
    // this evaluator and the unlockable area one.
    return TargetEvaluatorHelper::IsSubGoalPiece(piece, unlockableAreasSystem) ? 0 : data->BaseValue();
}

bool TargetEvaluatorHealablePieces::MayScore(const IPieceDefinition& definition) const {
    return healables_.HasComponent(definition);
}

std::int32_t TargetEvaluatorHealablePieces::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr || !healables_.HasComponent(piece->Definition())) return 0;
    bool hasHealth = false;
    const std::int32_t hitPoints = HitPointsOf(*piece, hasHealth);
    // The target is inclusive: with a target of 2, pieces with 1 or 2 hit points score and one
    // with 3 does not. The flag test keeps a piece without health from passing as one with 0 hit
    // points.
    if (!hasHealth || hitPoints > data->HpTarget()) return 0;
    return gravities_.HasComponent(piece->Definition()) ? data->BaseValueForPiecesWithGravity()
                                                        : data->BaseValueForPiecesWithoutGravity();
}

bool TargetEvaluatorHelpDropPieces::HoldsUncagedDropCollectable(const ICell& cell) {
    IPiece* main = cell.GetPiece();
    if (main == nullptr || !main->Definition().HasComponent<IDropCollectible>()) return false;
    IPiece* top = cell.GetTopPiece();
    return top == nullptr || !top->Definition().HasComponent<Cage>();
}

// Looks for a drop collectible as the main piece with no cage on top. An empty top layer counts as
// uncaged.
bool TargetEvaluatorHelpDropPieces::HoldsUncagedDrop(const ICell& cell) const {
    IPiece* main = cell.GetPiece();
    if (main == nullptr || !dropCollectibles_.HasComponent(main->Definition())) return false;
    IPiece* top = cell.GetTopPiece();
    return top == nullptr || !cages_.HasComponent(top->Definition());
}

bool TargetEvaluatorHelpDropPieces::MayScore(const IPieceDefinition& definition) const {
    // A piece on the top layer matters only if it blocks gravity; otherwise removing it would not
    // help anything fall. Evaluate applies the same test, and the two must agree, or pieces would
    // be ruled out that still have a value.
    if (definition.BoardLayer() == BoardLayer::Top && !gravityBlockers_.HasComponent(definition))
        return false;
    return !dropCollectibles_.HasComponent(definition) && data->SearchDepth() > 0;
}

bool TargetEvaluatorHelpDropPieces::MayScoreOn(const IPieces& pieces) const {
    // Only a drop in a cell gives a value, and every piece in a cell is in the store.
    if (data->SearchDepth() <= 0) return false;
    bool anyDrop = false;
    pieces.IteratePieces(
        [&](IPiece* piece) { anyDrop = anyDrop || dropCollectibles_.HasComponent(piece->Definition()); },
        CellsFilter::AllCells);
    return anyDrop;
}

std::int32_t TargetEvaluatorHelpDropPieces::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto& definition = piece->Definition();
    if (definition.BoardLayer() == BoardLayer::Top && !gravityBlockers_.HasComponent(definition)) return 0;
    // A drop collectable gathers no cells above itself.
    if (dropCollectibles_.HasComponent(definition)) return 0;
    const ICell* own = piece->Cell();
    const std::int32_t searchDepth = data->SearchDepth();
    // A piece outside any cell has no column to search, and a depth of 0 or less means no cells
    // are looked at.
    if (own == nullptr || searchDepth <= 0) return 0;
    const ICells& cells = piece->GameBoard().Cells();
    const Coord origin = own->coord();
    // The first searchDepth occupied cells below, nearest first; each one passed halves the value.
    std::int32_t value = data->BaseValue();
    std::int32_t gathered = 0;
    // Rows grow downwards, so the walk starts just below the piece and ends at the last row or
    // once searchDepth occupied cells have been seen.
    for (std::int32_t y = origin.y; gathered < searchDepth;) {
        ++y;
        if (y >= cells.Rows()) break;
        const ICell* cell = cells.Get(origin.x, y, CellsFilter::OnlyEnabledCells);
        // Disabled and empty cells are skipped without using up depth or halving the value, so
        // gaps in the column cost nothing.
        if (cell == nullptr || cell->GetPiece() == nullptr) continue;
        ++gathered;
        // The test comes before the halving, so the nearest occupied cell earns the full value.
        // With a base value of 100 and a depth of 3, a drop in the first, second or third occupied
        // cell gives 100, 50 or 25, and one in the fourth gives 0. A caged drop counts as an
        // ordinary occupied cell.
        if (HoldsUncagedDrop(*cell)) return value;
        value /= 2;
    }
    return 0;
}

bool TargetEvaluatorHiddenCompartment::StateCounts(const IRuntimeState& state) const {
    return compartments_.Cast(&state) != nullptr;
}

std::int32_t TargetEvaluatorHiddenCompartment::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto* state = compartments_.StateOf(*piece);
    if (state == nullptr || !state->HasHiddenObject()) return 0;
    bool hasHealth = false;
    // Only the last hit point scores, when one more point of damage would use it up. The call has
    // to stay left of the &&, because it writes hasHealth before the right side reads it.
    return HitPointsOf(*piece, hasHealth) == 1 && hasHealth ? data->BaseValue() : 0;
}

bool TargetEvaluatorHittableSpawner::MayScore(const IPieceDefinition& definition) const {
    return hittableSpawners.HasComponent(definition);
}

std::int32_t TargetEvaluatorHittableSpawner::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto* spawner = hittableSpawners.ComponentOf(piece->Definition());
    if (spawner == nullptr) return 0;
    const auto* system = piece->GameBoard().GetSystem<IHittableSpawnerSystem>();
    if (system == nullptr) return 0;
    const auto& tracking = system->HittableSpawnerGoalTracking();
    // The spawner must match a goal that tracking does not already report as reached or reachable;
    // otherwise more hits on it would bring nothing needed.
    if (!tracking.IsPieceGoalMatch(*spawner, piece) || tracking.DidOrCanReachGoal(*spawner, piece, 0))
        return 0;
    // Spawners that serve an unlockable area are left to the evaluator for areas, so that the two
    // values do not add up.
    return IsSpawnerOfSubGoalPiece(piece) ? 0 : data->BaseValue();
}

bool TargetEvaluatorRetractableBlocker::StateCounts(const IRuntimeState& state) const {
    return blockerStates_.Cast(&state) != nullptr;
}

std::int32_t TargetEvaluatorRetractableBlocker::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto* state = blockerStates_.StateOf(*piece);
    if (state == nullptr) return 0;
    // The score is index times multiplier, minus chain length, plus 1. With index 2, multiplier 10
    // and length 4 it is 20 - 4 + 1 = 17; with index 0 it is -3, so a negative score is possible.
    return WrapAdd(WrapAdd(WrapMul(state->PositionIndex(), data->PositionMultiplierValue()),
                           -state->GetTotalChainLength()),
                   1);
}

bool TargetEvaluatorLayerHittableSpawner::MayScore(const IPieceDefinition& definition) const {
    return layerHittableSpawners.HasComponent(definition);
}

std::int32_t TargetEvaluatorLayerHittableSpawner::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto* spawner = layerHittableSpawners.ComponentOf(piece->Definition());
    if (spawner == nullptr) return 0;
    const auto* system = piece->GameBoard().GetSystem<ILayerHittableSpawnerSystem>();
    if (system == nullptr) return 0;
    const auto& tracking = system->LayerHittableSpawnerGoalTracking();
    // Unlike the hittable spawner, the match here takes only the spawner component, so the colours
    // of this piece play no part.
    if (!tracking.IsPieceGoalMatch(*spawner) || tracking.DidOrCanReachGoal(*spawner, 0)) return 0;
    if (IsSpawnerOfSubGoalPiece(piece)) return 0;
    // A bubble on top of the cell takes the score away from the spawner beneath it. A spawner
    // outside any cell skips this test and keeps its value.
    if (const ICell* cell = piece->Cell())
        if (IPiece* top = cell->GetTopPiece(); top != nullptr && bubbles_.HasComponent(top->Definition()))
            return 0;
    return data->BaseValue();
}

bool TargetEvaluatorSwitchCollectible::StateCounts(const IRuntimeState& state) const {
    return switches_.Cast(&state) != nullptr;
}

std::int32_t TargetEvaluatorSwitchCollectible::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto* state = switches_.StateOf(*piece);
    if (state == nullptr) return 0;
    // A switch that cannot be hit now gets the penalty value instead of 0, so it ranks differently
    // from pieces this evaluator ignores.
    return state->CanBeHit() ? data->BaseValue() : data->PenaltyValue();
}

bool TargetEvaluatorUnlockableArea::MayScore(const IPieceDefinition& definition) const {
    // Without areas no piece is a sub-goal nor spawns one.
    return unlockableAreasSystem != nullptr && AcceptsPowerHits(definition);
}

std::int32_t TargetEvaluatorUnlockableArea::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr || !AcceptsPowerHits(piece->Definition())) return 0;
    // Being a sub-goal and spawning one earn the same value, and a piece that does both gets it
    // once.
    const bool wanted =
        TargetEvaluatorHelper::IsSubGoalPiece(piece, unlockableAreasSystem) || IsSpawnerOfSubGoalPiece(piece);
    return wanted ? data->BaseValue() : 0;
}

bool TargetEvaluatorPendant::MayScore(const IPieceDefinition& definition) const {
    return pendants_.HasComponent(definition) || pendantParts_.HasComponent(definition);
}

std::int32_t TargetEvaluatorPendant::Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const {
    if (piece == nullptr) return 0;
    // Shared by both branches below: a pendant is judged by itself, while a part is judged by its
    // parent pendant.
    const auto wanted = [&](IPiece* p) {
        return TargetEvaluatorHelper::IsSubGoalPiece(p, unlockableAreasSystem) ||
               goalClassifier.IsGoalPiece(p);
    };
    const auto& definition = piece->Definition();
    // A pendant that nobody wants does not return here but falls through to the part test.
    if (pendants_.HasComponent(definition) && wanted(piece)) {
        const auto* state = pendantStates_.StateOf(*piece);
        // Only a state that reports a hit selects the untargetable offset; a missing state counts
        // as not yet hit.
        return state != nullptr && state->WasHit() ? data->UntargetableGoalValueOffset()
                                                   : data->TargetableGoalValueOffset();
    }
    if (pendantParts_.HasComponent(definition)) {
        const auto* state = pendantPartStates_.StateOf(*piece);
        IPiece* pendant = state != nullptr ? state->ParentPendant() : nullptr;
        // A part without a state or without a parent has nothing to contribute to and scores 0.
        if (pendant == nullptr) return 0;
        return wanted(pendant) ? data->PendantPartBaseValue() : 0;
    }
    return 0;
}

bool TargetEvaluatorCompass::StateCounts(const IRuntimeState& state) const {
    return compasses_.Cast(&state) != nullptr;
}

std::int32_t TargetEvaluatorCompass::Evaluate(IPiece* piece, const IGoalClassifier&) const {
    if (piece == nullptr) return 0;
    const auto* state = compasses_.StateOf(*piece);
    // A closed compass and a piece without compass state both give 0.
    return state != nullptr && state->IsOpen() ? data->CompassOpenValue() : 0;
}

} // namespace BoardEngine::TargetValueEvaluation::Evaluators
