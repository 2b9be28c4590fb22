/*
 * Runs the goal of collecting owls released by nests. The goal logic counts the owls on the board
 * plus those the nests still owe, then counts down as owls leave. Owls that could not be placed
 * would never leave, so a handler on the spawner's damage events reports the shortfall and the
 * goal strikes them off as well. The system creates that handler and shares it with the goal
 * factory, which passes it to each clear-all goal.
 */
#include "board/rules/owl_nest/OwlNest.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

namespace {

// Callers add and multiply in 64 bits and narrow only here, so a large total is capped at the
// 32-bit maximum instead of wrapping. Negative values become 0.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The base call comes first, before the spawner state is looked up. The subscription is owned by
// the nest piece, and it keeps a raw pointer to the trigger in the nest's definition, so that
// definition must outlive it. A nest without a trigger gets no subscription.
void OwlNest::PieceInitialized(IPiece& piece) const {
    HittableSpawner::PieceInitialized(piece);
    auto* state = piece.GetState<HittableSpawnerState>();
    auto* trigger = piece.Definition().GetComponent<LevelIntroPieceTrigger>();
    if (state == nullptr || trigger == nullptr) return;
    piece.Own(state->OnPieceSpawned().Subscribe([trigger](IPiece* spawned) {
        if (spawned != nullptr) trigger->Trigger(spawned->Definition().Id());
    }));
}

// The subscription captures this object's address, so the handler must stay where it was
// constructed.
OwlNestSpawnFailHandler::OwlNestSpawnFailHandler(HittableSpawnerDamaging& hittableSpawnerDamaging)
    : replaceActionEnd_(hittableSpawnerDamaging.OnReplaceActionEnd().Subscribe(
          [this](const auto& parameters) { HandleReplaceActionEnd(parameters); })) {}

// The event also covers spawners that release other pieces, so those are filtered out by the
// spawned piece's id. With 3 owls expected and 1 placed, 2 are reported; a full placement reports
// nothing.
void OwlNestSpawnFailHandler::HandleReplaceActionEnd(
    const HittableSpawnerDamaging::ReplaceActionEndEventParameters& parameters) {
    const IPieceDefinition* spawned =
        parameters.Spawner != nullptr ? parameters.Spawner->PieceToSpawn() : nullptr;
    if (spawned == nullptr || spawned->Id() != OwlNest::OwlId) return;
    const std::int64_t missing = std::int64_t{parameters.ExpectedReplaced} - parameters.ActualReplaced;
    if (missing >= 1) owlSpawnFailed_.Raise(Clamped(missing));
}

OwlNestGoalLogic::OwlNestGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                                   std::shared_ptr<const LevelGoal> levelGoal,
                                   IOwlSpawnFailedEvent& owlSpawnFailedEvent)
    : ClearAllGoalData(std::move(levelGoal)), pieces_(pieces) {
    const auto& definitions = pieces_.Definitions();
    // Without a nest definition or its spawner component, the spawn amount keeps its initial
    // value. A negative setting is raised to 0 so that nests cannot lower the goal.
    if (definitions.Contains(OwlNest::NestId))
        if (const auto* spawner = definitions.Get(OwlNest::NestId)->GetComponent<HittableSpawner>())
            spawnAmount_ = std::max(0, spawner->SpawningSettings().SpawnAmountAtRandomPositions());
    owlNestPieces_ = pieceTrackingListFactory.CreateAllPieceTrackingList(
        PieceTypePredicate{[](const IPieceDefinition& type) { return type.Id() == OwlNest::NestId; }, {}});
    owlPieces_ = pieceTrackingListFactory.CreateAllPieceTrackingList(
        PieceTypePredicate{[](const IPieceDefinition& type) { return type.Id() == OwlNest::OwlId; }, {}});
    // Nests coming or going, and owls arriving, only announce a change and leave the counter
    // alone, because the starting amount already includes the owls those nests will release.
    const auto changed = [this](IPiece*) { goalStateChanged_.Raise(); };
    subscriptions_.push_back(owlNestPieces_->Added().Subscribe(changed));
    subscriptions_.push_back(owlNestPieces_->Removed().Subscribe(changed));
    subscriptions_.push_back(owlPieces_->Added().Subscribe(changed));
    subscriptions_.push_back(owlPieces_->Removed().Subscribe([this](IPiece* p) { OnOwlCollected(p); }));
    // Both lists must exist by now, since their counts fix the starting amount. With 2 owls, 3
    // nests and 4 owls per nest, it is 2 + 3 * 4 = 14.
    goalAmountLeft_ =
        Clamped(std::int64_t{owlPieces_->Count()} + std::int64_t{owlNestPieces_->Count()} * spawnAmount_);
    subscriptions_.push_back(owlSpawnFailedEvent.OwlSpawnFailed().Subscribe(
        [this](std::int32_t failed) { HandleOwlSpawnFailed(failed); }));
}

bool OwlNestGoalLogic::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return GoalLogicHelpers::IsMatch(pieceId, pieceId_, colors, MatchColors::None);
}

// Checks every layer of the cell, skipping empty ones. Once the goal is complete no cell
// contributes, even if it still holds a match.
bool OwlNestGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    const auto& layers = cell->PiecesByLayer();
    return std::any_of(layers.begin(), layers.end(), [this](const IPiece* piece) {
        return piece != nullptr && IsMatch(piece->Definition().Id(), MatchColors::None);
    });
}

void OwlNestGoalLogic::OnOwlCollected(IPiece* piece) {
    // It comes back out of another portal and is counted when it finally leaves.
    if (piece != nullptr && piece->States().HasState<PortalEntryState>()) return;
    CountOwl(piece);
}

// Each missing owl is counted on its own with a null piece, so listeners on the collected signal
// must cope with null.
void OwlNestGoalLogic::HandleOwlSpawnFailed(std::int32_t failedAmountToSpawn) {
    for (std::int32_t i = 0; i < failedAmountToSpawn; ++i)
        CountOwl(nullptr);
}

void OwlNestGoalLogic::CountOwl(IPiece* piece) {
    // Owls released by nests placed after the set-up were never counted in: the counter stops at
    // 0, where the goal is complete.
    if (goalAmountLeft_ > 0) --goalAmountLeft_;
    // Both signals follow the decrement, so listeners read the updated amount. They are raised
    // even when the counter was already at 0.
    pieceCollected_.Raise(piece);
    goalStateChanged_.Raise();
}

// Unlike the counter, this is worked out afresh from the board and includes the hits each nest
// still needs. With 2 owls and one nest of 3 hit points that releases 4, the distance is 2 + 4 + 3
// = 9. A nest without a health state adds only its owls.
std::int32_t OwlNestGoalLogic::GetGoalDistance() const {
    std::int64_t distance = owlPieces_->Count();
    for (const IPiece* nest : owlNestPieces_->GetAllPieces()) {
        const auto* health = nest->States().GetStateImplementing<IHealthState>();
        distance += spawnAmount_ + (health != nullptr ? health->HitPoints() : 0);
    }
    return Clamped(distance);
}

std::shared_ptr<IGoalData>
OwlNestGoalLogicFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                      const SpawningConfiguration* spawningConfiguration) {
    // Only the clear-all goal works out its amount from the board, so only it needs to hear of
    // failed spawns. Other goals use the default fixed-amount logic.
    if (assetGoal->IsClearAllGoal)
        return Fibers::MakePooledShared<OwlNestGoalLogic>(pieces_, pieceTrackingListFactory_,
                                                          std::move(assetGoal), *owlSpawnFailedEvent_);
    return Fibers::MakePooledShared<DefaultGoalLogicFixedAmount>(pieces_, pieceTrackingListFactory_,
                                                                 std::move(assetGoal), spawningConfiguration);
}

// The fail handler is built in the initialiser list because the factory registered in the body
// takes a copy of its pointer.
OwlNestSystem::OwlNestSystem(IPieces& pieces, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                             IPieceTrackingListFactory& pieceTrackingListFactory,
                             HittableSpawnerSystem& hittableSpawnerSystem)
    : spawnFailHandler_(Fibers::MakePooledShared<OwlNestSpawnFailHandler>(
          hittableSpawnerSystem.HittableSpawnerDamaging())) {
    goalLogicFactoryRegistry.Register(Fibers::MakePooledShared<OwlNestGoalLogicFactory>(
        pieces, pieceTrackingListFactory, spawnFailHandler_));
}

} // namespace BoardEngine
