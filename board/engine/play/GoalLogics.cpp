/*
 * Decides which pieces count towards a level goal, how much is left and about how many hits that
 * still takes. Fixed-amount goals count down as pieces are consumed, clear-all goals read a live
 * tracking list, container goals sum the items still held, and collect-item goals count up. They
 * announce progress through signals, and the first two share the helpers that estimate hits from
 * piece health. The registry looks up goal factories by id.
 */
#include "board/engine/play/GoalLogics.h"

#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

// A null piece and a piece without a colour state both give None.
MatchColors GoalTrackingUtility::GetColorsFromPiece(const IPiece* piece) {
    const auto* state = piece ? piece->GetState<ColorableState>() : nullptr;
    return state ? state->Colors : MatchColors::None;
}

bool GoalLogicHelpers::IsMatch(const std::string& currentPieceId, const std::string& targetPieceId,
                               MatchColors currentPieceColor, MatchColors targetPieceColor) {
    // None as the target accepts every colour, but None on the piece matches only a None target.
    // Otherwise the colours must be equal; an overlap is not enough.
    return currentPieceId == targetPieceId &&
           (currentPieceColor == targetPieceColor || targetPieceColor == MatchColors::None);
}

bool GoalLogicHelpers::IsMatch(const IPiece* piece, const std::string& targetPieceId,
                               MatchColors targetPieceColor) {
    // Most pieces asked about are of another type: their colour is not looked up.
    if (piece->Definition().Id() != targetPieceId) return false;
    return targetPieceColor == MatchColors::None ||
           GoalTrackingUtility::GetColorsFromPiece(piece) == targetPieceColor;
}

// A piece without a health state counts as one hit.
std::int32_t GoalLogicHelpers::GetPieceHealth(const IPiece* piece) {
    const auto* health = CachedStateImplementing<IHealthState>(piece->States());
    return health ? health->HitPoints() : 1;
}

HitPointCounts GoalLogicHelpers::GetHitPointsCounterMap(const IPieces& pieces,
                                                        const std::string& targetPieceId,
                                                        MatchColors targetPieceColor) {
    HitPointCounts counts;
    // Only the pieces of the goal's type; nothing here adds or removes pieces, so the live list.
    for (IPiece* piece : pieces.PiecesOfId(targetPieceId)) {
        const ICell* cell = piece->Cell();
        if (cell == nullptr || cell->IsDisabled() || !IsMatch(piece, targetPieceId, targetPieceColor))
            continue;
        const std::int32_t hp = GetPieceHealth(piece);
        // An entry of 0 would use up one of the pieces still owed in GetGoalDistance without
        // adding a hit.
        if (hp <= 0) continue;
        // Finds the entry for this value or the place where it belongs, which keeps the list
        // ascending as GetGoalDistance needs. Pieces with 3, 1 and 3 hit points give (1, 1), (3,
        // 2).
        auto at = std::lower_bound(counts.begin(), counts.end(), hp,
                                   [](const auto& entry, std::int32_t value) { return entry.first < value; });
        if (at != counts.end() && at->first == hp)
            ++at->second;
        else
            counts.emplace(at, hp, 1);
    }
    return counts;
}

// The first fitting spawner in configuration order wins. The pointer refers into the
// configuration, so it must not be kept longer than that.
const Spawner* GoalLogicHelpers::GetSpawner(const SpawningConfiguration* configuration,
                                            const std::string& targetPieceId, MatchColors targetColor) {
    if (configuration == nullptr) return nullptr;
    for (const auto& spawner : configuration->Spawners) {
        if (!spawner || spawner->PieceId.value_or("") != targetPieceId) continue;
        if (targetColor == MatchColors::None) return spawner.get();
        const ColorableState* colour = nullptr;
        for (const auto& state : spawner->PieceStates)
            if ((colour = CachedDynamicCast<const ColorableState>(state.get()))) break;
        // A spawner without a preset colour state fits a goal of any colour.
        if (colour == nullptr || colour->Colors == targetColor) return spawner.get();
    }
    return nullptr;
}

std::int32_t GoalLogicHelpers::GetSpawnedPieceHitPoints(const Spawner& spawner) {
    for (const auto& state : spawner.PieceStates)
        if (const auto* health = CachedDynamicCast<const HealthState>(state.get()))
            return health->HitPoints();
    return 1;
}

// The id is read from assetGoal_, since the parameter has been moved from by then. This relies on
// assetGoal_ being declared before pieceId_, and the goal must not be null.
DefaultGoalLogicBase::DefaultGoalLogicBase(std::shared_ptr<const LevelGoal> assetGoal)
    : assetGoal_(std::move(assetGoal)), pieceId_(assetGoal_->PieceId.value_or("")) {}

// Only the goal's own id matches, whatever the colours: the proximity estimate passes over the
// pieces of other types without reading their colours. The same holds for collect-item goals.
bool DefaultGoalLogicBase::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return GoalLogicHelpers::IsMatch(pieceId, pieceId_, colors, assetGoal_->Colors);
}

bool DefaultGoalLogicBase::IsMatch(const IPiece* piece) const {
    return GoalLogicHelpers::IsMatch(piece, pieceId_, assetGoal_->Colors);
}

// The first matching piece in layer order decides for the whole cell; matches after it are not
// looked at. A completed goal gets nothing from any cell.
bool DefaultGoalLogicBase::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    for (IPiece* piece : cell->PiecesByLayer()) {
        if (piece == nullptr || !IsMatch(piece)) continue;
        // A drop collectible above disabled cells cannot move on until they are enabled.
        const bool waitingForRegion =
            piece->Definition().FindComponentImplementing<IDropCollectible>() != nullptr &&
            !cell->Traits().Has<CellTraitBlockDownwardsGravity>() &&
            cell->GetNeighbor(Coord::Down, CellsFilter::OnlyEnabledCells) == nullptr &&
            cell->GetNeighbor(Coord::Down, CellsFilter::AllCells) != nullptr;
        return !waitingForRegion;
    }
    return false;
}

DefaultGoalLogicFixedAmount::DefaultGoalLogicFixedAmount(IPieces& pieces, IPieceTrackingListFactory&,
                                                         std::shared_ptr<const LevelGoal> assetGoal,
                                                         const SpawningConfiguration* spawningConfiguration)
    : DefaultGoalLogicBase(std::move(assetGoal)), pieces_(pieces),
      spawningConfiguration_(spawningConfiguration), amountLeft_(assetGoal_->Amount) {}

// Pieces consumed after the goal is reached change nothing and raise nothing. The amount drops
// before the signals, so handlers already read the new value.
void DefaultGoalLogicFixedAmount::ConsumePieceToGoal(IPiece* piece) {
    if (GoalAmountLeft() <= 0 || !IsMatch(piece)) return;
    --amountLeft_;
    InvokeChanged();
    pieceCollected_.Raise(piece);
}

// With 3 pieces owed, pieces of 1 and 2 hit points on the board and a spawner preset to 2, the
// distance is 1 + 2 + 2 = 5. Without a spawner it is 3.
std::int32_t DefaultGoalLogicFixedAmount::GetGoalDistance() const {
    if (amountLeft_ < 1) return 0;
    const auto map = GoalLogicHelpers::GetHitPointsCounterMap(pieces_, PieceId(), Colors());
    // GetGoalDistance would also end at amountLeft for an empty map; returning here saves the
    // spawner search.
    if (map.empty()) return amountLeft_;
    return GoalLogicHelpers::GetGoalDistance(
        map, amountLeft_, GoalLogicHelpers::GetSpawner(spawningConfiguration_, PieceId(), Colors()));
}

DefaultGoalLogicClearAll::DefaultGoalLogicClearAll(IPieceTrackingListFactory& factory,
                                                   std::shared_ptr<const LevelGoal> assetGoal)
    : DefaultGoalLogicBase(std::move(assetGoal)) {
    // The predicate and both handlers capture this, so the goal must stay at one address while
    // they are in use.
    clearAllList_ = factory.CreateAllPieceTrackingList([this](IPiece* piece) { return IsMatch(piece); });
    onRemoved_ = clearAllList_->Removed().Subscribe([this](IPiece* piece) {
        // Only the signals are held back: GoalAmountLeft still follows the list's own count.
        if (CachedStateImplementing<IGoalTrackingIgnoreRemovingState>(piece->States())) return;
        // PieceCollected comes before GoalStateChanged here, the reverse of the fixed-amount goal.
        pieceCollected_.Raise(piece);
        InvokeChanged();
    });
    onAdded_ = clearAllList_->Added().Subscribe([this](IPiece* piece) {
        if (CachedStateImplementing<IGoalTrackingIgnoreAddingState>(piece->States())) return;
        pieceAdded_.Raise(piece);
        InvokeChanged();
    });
}

// Sums hits where GoalAmountLeft counts pieces: two pieces of 3 hit points and one without health
// give 7, against an amount of 3.
std::int32_t DefaultGoalLogicClearAll::GoalDistanceLeft() const {
    std::int32_t sum = 0;
    for (IPiece* piece : *clearAllList_)
        sum = GoalLogicHelpers::Saturated(sum, GoalLogicHelpers::GetPieceHealth(piece));
    return sum;
}

ItemsContainerClearAllGoalLogic::ItemsContainerClearAllGoalLogic(IPieceTrackingListFactory& factory,
                                                                 std::shared_ptr<const LevelGoal> assetGoal)
    : DefaultGoalLogicBase(std::move(assetGoal)) {
    pieceTrackingList_ = factory.CreateAllPieceTrackingList([this](IPiece* piece) { return IsMatch(piece); });
    onAdded_ = pieceTrackingList_->Added().Subscribe([this](IPiece* piece) { OnPieceAdded(piece); });
    onRemoved_ = pieceTrackingList_->Removed().Subscribe([this](IPiece* piece) { OnPieceRemoved(piece); });
    // Pieces already on the list go through the same handler, so that their items are in the sum
    // from the start.
    for (IPiece* piece : std::vector<IPiece*>(pieceTrackingList_->GetAllPieces()))
        OnPieceAdded(piece);
}

// Reads the counts through the cached state pointers, so an item taken by a hit shows up at once.
// Containers holding 4 and 2 items give 6.
std::int32_t ItemsContainerClearAllGoalLogic::GoalAmountLeft() const {
    std::int32_t sum = 0;
    for (const auto& [piece, state] : goalItemsContainerStates_)
        if (state) sum = GoalLogicHelpers::Saturated(sum, state->GoalItems());
    return sum;
}

void ItemsContainerClearAllGoalLogic::OnPieceAdded(IPiece* piece) {
    // Only container types are tracked here; a piece without the state counts for nothing.
    goalItemsContainerStates_.emplace_back(
        piece, CachedStateImplementing<IGoalItemsContainerState>(piece->States()));
    pieceAdded_.Raise(piece);
    InvokeChanged();
}

void ItemsContainerClearAllGoalLogic::OnPieceRemoved(IPiece* piece) {
    auto it = std::find_if(goalItemsContainerStates_.begin(), goalItemsContainerStates_.end(),
                           [&](const auto& e) { return e.first == piece; });
    // Erased before the signal, so handlers read a sum without this piece and its cached state
    // pointer is not used again.
    if (it != goalItemsContainerStates_.end()) goalItemsContainerStates_.erase(it);
    InvokeChanged();
}

// Only announces the piece. Nothing is subtracted, because the amount left comes from the
// container states.
void ItemsContainerClearAllGoalLogic::ConsumePieceToGoal(IPiece* piece) {
    if (!IsMatch(piece)) return;
    pieceCollected_.Raise(piece);
    InvokeChanged();
}

CollectItemGoalLogic::CollectItemGoalLogic(IPieces& pieces, std::shared_ptr<const LevelGoal> assetGoal)
    : assetGoal_(std::move(assetGoal)), pieceId_(assetGoal_->PieceId.value_or("")) {
    onCollected_ = pieces.PieceCollectedForGoal().Subscribe([this](IPiece* piece) {
        if (!IsMatch(piece->Definition().Id(), GoalTrackingUtility::GetColorsFromPiece(piece))) return;
        const auto* collect = piece->Definition().FindComponentImplementing<CollectItem>();
        // The running total is also what GoalAmountLeft returns for this goal, so it rises: two
        // pieces worth 3 each take it from 0 to 6.
        amount_ = GoalLogicHelpers::Saturated(amount_, collect ? collect->CollectAmount() : 1);
        pieceCollected_.Raise(piece);
    });
}

bool CollectItemGoalLogic::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return pieceId == pieceId_ && colors == assetGoal_->Colors;
}

GoalLogicFactoryRegistry::GoalLogicFactoryRegistry(IPieces& pieces) {
    Register(Fibers::MakePooledShared<CollectGoalLogicFactory>(pieces));
}

// Null when no factory has this id. The registry keeps ownership of the factory it returns.
IGoalLogicFactory* GoalLogicFactoryRegistry::TryGetGoalLogicFactory(const std::string& factoryType) const {
    auto it = factories_.find(factoryType);
    return it == factories_.end() ? nullptr : it->second.get();
}

void GoalLogicFactoryRegistry::Register(std::shared_ptr<IGoalLogicFactory> factory) {
    // A copy, because the factory is moved from in the next statement and the error text still
    // needs its id. On a duplicate id the factory registered first stays in place.
    const std::string id = factory->ID();
    if (!factories_.emplace(id, std::move(factory)).second)
        throw System::ArgumentException("An item with the same key has already been added. Key: " + id);
}

} // namespace BoardEngine
