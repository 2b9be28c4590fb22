/*
 * Turns a level's goal definitions into goal objects, feeds them the pieces collected on the board
 * and answers questions about their progress. LoadLevelData builds each goal through the factory
 * and wires its signals, so a goal's own report comes out again as a tracker event naming that
 * goal. Collected pieces take the opposite way in: the board's signal reaches ConsumePieceToGoal,
 * which hands them to the registered consumers. The queries read the same goal list, in level
 * order. GameboardGoals listens to the tracker's events to keep a running count.
 */
#include "board/engine/play/GoalsTracker.h"

#include "base/logging/Log.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/LogCategory.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <cstddef>

namespace BoardEngine {

// Picks the goal logic from the most specific to the most general. The definition is optional:
// without one, both the piece's own logic and the items-container variant are passed over.
std::shared_ptr<IGoalData>
GoalDataFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                              bool allowSpecificGoalLogic,
                                              const SpawningConfiguration* spawningConfiguration) {
    const std::string id = assetGoal->PieceId.value_or("");
    const IPieceDefinition* definition = id.empty() ? nullptr : pieces_.Definitions().Get(id);
    if (definition != nullptr && allowSpecificGoalLogic) {
        // Each step may come back empty: no such component, no factory registered for its type, or
        // a factory that returns null. All three fall through to the general logics below, so a
        // piece's own logic can decline a goal.
        if (const auto* specific = definition->FindComponentImplementing<PieceSpecificGoalLogic>())
            if (auto* factory = goalLogicFactoryRegistry_.TryGetGoalLogicFactory(specific->GoalLogicType()))
                if (auto goal = factory->CreateGoalDataFromDefinition(assetGoal, spawningConfiguration))
                    return goal;
    }
    if (assetGoal->IsClearAllGoal) {
        if (definition != nullptr && definition->FindComponentImplementing<IGoalItemsContainer>() != nullptr)
            return std::make_shared<ItemsContainerClearAllGoalLogic>(pieceTrackingListFactory_, assetGoal);
        return std::make_shared<DefaultGoalLogicClearAll>(pieceTrackingListFactory_, assetGoal);
    }
    return std::make_shared<DefaultGoalLogicFixedAmount>(pieces_, pieceTrackingListFactory_, assetGoal,
                                                         spawningConfiguration);
}

GoalsTracker::GoalsTracker(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                           IGoalLogicFactoryRegistry& goalLogicFactoryRegistry)
    : goalDataFactory_(pieces, goalLogicFactoryRegistry, pieceTrackingListFactory) {
    // Subscribed before any goal logic of the board exists, so consumers see pieces first.
    subscriptions_.push_back(
        pieces.PieceCollectedForGoal().Subscribe([this](IPiece* piece) { ConsumePieceToGoal(piece); }));
}

namespace {
// Each consumer the list held when the walk began: one may register others as it consumes, and
// registering only appends, so the first `count` stay in their places (read by index, as the list
// may move as it grows). This runs for every piece collected.
void ConsumeByEach(const std::vector<IGoalConsumer*>& consumers, IPiece* piece) {
    // The count is taken once: if the first of 2 consumers registers a third, this piece still
    // goes to 2 and the next one to 3.
    const std::size_t count = consumers.size();
    for (std::size_t i = 0; i < count; ++i)
        consumers[i]->ConsumePieceToGoal(piece);
}
} // namespace

// Secondary consumers have all had the piece before the first primary goal gets it. No consumer
// can stop the walk, so one piece may count for several goals.
void GoalsTracker::ConsumePieceToGoal(IPiece* piece) {
    ConsumeByEach(secondaryConsumers_, piece);
    ConsumeByEach(primaryConsumers_, piece);
}

void GoalsTracker::LoadLevelData(const LevelData& levelData) {
    const auto* goals = levelData.FindGoals();
    // A level without goals has none (the level's validation has warned of it).
    if (goals == nullptr) return;
    const SpawningConfiguration* spawning = levelData.FindSpawningConfiguration();
    // Room for every goal at once: the lists would otherwise grow one goal at a time on every board.
    const std::size_t more = goals->Goals.size();
    // Two subscriptions per goal, on top of the constructor's one: 3 goals make room for 1 + 6 =
    // 7.
    subscriptions_.reserve(subscriptions_.size() + 2 * more);
    goals_.reserve(goals_.size() + more);
    goalIds_.reserve(goalIds_.size() + more);
    for (const auto& assetGoal : goals->Goals) {
        if (!assetGoal) continue;
        auto goal = goalDataFactory_.CreateGoalDataFromDefinition(assetGoal, true, spawning);
        if (!goal) continue;
        IGoalData* raw = goal.get();
        // The bare pointer stays valid in the handlers because goals_ shares ownership of the goal
        // and nothing here removes goals from it.
        subscriptions_.push_back(goal->PieceCollected().Subscribe([this, raw](IPiece* piece) {
            // The state goes on before the event is raised, so listeners already find it on a
            // piece with health.
            SetPieceCollectedForGoalState(piece);
            events_.TriggerPieceCollected(raw, piece);
        }));
        subscriptions_.push_back(goal->PieceAdded().Subscribe(
            [this, raw](IPiece* piece) { events_.TriggerPieceAdded(raw, piece); }));
        if (auto* consumer = CachedDynamicCast<IGoalConsumer>(raw)) primaryConsumers_.push_back(consumer);
        // Two goals for the same piece id, say in different colours, give two entries in goals_
        // but one here.
        if (!HasGoalWithId(goal->PieceId())) goalIds_.push_back(goal->PieceId());
        goals_.push_back(std::move(goal));
    }
}

void GoalsTracker::SetPieceCollectedForGoalState(IPiece* piece) {
    // A piece may be reported more than once, by several goals or by repeated hits, and must not
    // gain a second state.
    if (piece == nullptr || piece->States().HasState<PieceCollectedForGoalState>()) return;
    // Pooled, as the board's other per-piece states: a tap collects its pieces by the handful.
    if (piece->Definition().HasComponent<Health>())
        piece->States().AddState(Fibers::MakePooledShared<PieceCollectedForGoalState>());
}

// Compares ids alone, so it can be true for a piece whose colours match no goal, where IsGoalPiece
// is false.
bool GoalsTracker::HasGoalWithId(const std::string& pieceId) const {
    return std::ranges::find(goalIds_, pieceId) != goalIds_.end();
}

// The registered checkers can hold back completion even when every goal is done. With neither
// checkers nor goals the answer is true.
bool GoalsTracker::AreAllGoalsComplete() const {
    for (const auto* checker : secondaryCheckers_)
        if (!checker->AreGoalsComplete()) return false;
    for (const auto& goal : goals_)
        if (!goal->IsGoalComplete()) return false;
    return true;
}

// The first match in level order wins, so a later goal matching the same id and colours is not
// found this way. The tracker keeps ownership of the result.
IGoalData* GoalsTracker::FindGoalData(const std::string& spawnerPieceId, MatchColors spawnerColors) const {
    for (const auto& goal : goals_)
        if (goal->IsMatch(spawnerPieceId, spawnerColors)) return goal.get();
    return nullptr;
}

IGoalData* GoalsTracker::FindGoalData(IPiece* piece) const {
    return piece ? FindGoalData(piece->Definition().Id(), GoalTrackingUtility::GetColorsFromPiece(piece))
                 : nullptr;
}

// False for a piece without a goal, and so is HasActiveGoal: neither one is the other's negation.
bool GoalsTracker::IsGoalReached(const std::string& pieceId, MatchColors matchColors) const {
    const auto* goal = FindGoalData(pieceId, matchColors);
    return goal != nullptr && goal->IsGoalComplete();
}

bool GoalsTracker::HasActiveGoal(IPiece* piece) const {
    const auto* goal = FindGoalData(piece);
    return goal != nullptr && !goal->IsGoalComplete();
}

// Asks the goals in turn until one says yes, rather than stopping at the first goal that matches a
// piece.
bool GoalsTracker::IsCellHoldingGoalPiece(const ICell* cell) const {
    for (const auto& goal : goals_)
        if (goal->CellContributesTowardsActiveGoal(cell)) return true;
    return false;
}

std::shared_ptr<IGoalData>
GoalsTracker::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                           bool allowSpecificGoalLogic,
                                           const SpawningConfiguration* spawningConfiguration) {
    return goalDataFactory_.CreateGoalDataFromDefinition(std::move(assetGoal), allowSpecificGoalLogic,
                                                         spawningConfiguration);
}

// 0 also stands for a piece without a goal; HasGoalWithId or IsGoalPiece tells the cases apart.
std::int32_t GoalsTracker::GetGoalAmountLeft(IPiece* piece) const {
    const auto* goal = FindGoalData(piece);
    return goal ? goal->GoalDistanceLeft() : 0;
}

std::int32_t GoalsTracker::GetGoalAmountLeftForNoneColorablePiece(const std::string& pieceId) const {
    const auto* goal = FindGoalData(pieceId, MatchColors::None);
    return goal ? goal->GoalDistanceLeft() : 0;
}

GameboardGoals::GameboardGoals(IGoalsTracker& goalsTracker) : goalsTracker_(goalsTracker) {
    // Counts reports, not distinct pieces: a piece that two goals both report adds 2.
    onCollected_ = goalsTracker.Events().PieceCollected().Subscribe(
        [this](IGoalData*, IPiece*) { ++goalPiecesCollected_; });
}

VisualGoalPiece* GameboardGoals::CreateVisualGoalPiece(const IGoalData& goalData) {
    // Null until the visuals have handed over their system, so callers must expect to get no
    // piece.
    if (visualCollectGoalsSystem_ == nullptr) return nullptr;
    VisualGoalPiece* piece = visualCollectGoalsSystem_->CreateGoalPiece(goalData.PieceId());
    if (piece != nullptr) piece->Initialize(goalData.Colors());
    return piece;
}

} // namespace BoardEngine
