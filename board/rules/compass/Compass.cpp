/*
 * Runs a compass from closed box to collected goal piece. Hits pass a filter that admits each
 * attack scope once, then wear the box down; at zero hit points it opens, which lets the piece be
 * collected. The goal side listens for collected pieces and counts compasses off, while its
 * distance is recounted from the board. State and goal meet only through the pieces' signals, and
 * the system's constructor registers the goal factory.
 */
#include "board/rules/compass/Compass.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/element_support/GoalCounting.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

// Copies the values but not the signals, so listeners of the source state do not hear the copy.
std::shared_ptr<IRuntimeState> CompassState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<CompassState>();
    copy->hitPoints_ = hitPoints_;
    copy->isOpen_ = isOpen_;
    copy->OpenAttackScope = OpenAttackScope;
    copy->attackIds_ = attackIds_;
    return copy;
}

// The scope that opened the box takes no part in the comparison, but the scopes that have already
// hit it do.
bool CompassState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const CompassState*>(other);
    return o != nullptr && o->hitPoints_ == hitPoints_ && o->isOpen_ == isOpen_ &&
           o->attackIds_ == attackIds_;
}

void Compass::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<CompassState>::PieceInitialized(piece);
    auto* state = piece.GetState<CompassState>();
    if (state == nullptr) return;
    IPiece* target = &piece;
    // The piece owns both subscriptions, so the raw pointer they capture is used only in handlers
    // tied to that piece.
    piece.Own(piece.WasHit().Subscribe([target](const HitInfo& hit) { OnPieceWasHit(*target, hit); }));
    piece.Own(state->BoxOpened().Subscribe([target] { OnBoxOpened(*target); }));
    // This must follow the subscriptions: a box that starts open raises BoxOpened here, and
    // OnBoxOpened has to hear it to make the piece collectable. Setting 0 also evens out a record
    // that says open but still has, say, 2 hit points.
    if (ShouldBeOpen(*state)) {
        state->OpenBox();
        state->SetHitPoints(0);
    }
}

void Compass::OnBoxOpened(IPiece& piece) {
    if (auto* collectability = piece.GetState<DynamicCollectabilityState>())
        collectability->SetCanBeCollected(true);
    const auto* collector = piece.GameBoard().GetSystem<DropCollectorSystem>();
    // The intro trigger fires only for a compass that still has to travel, so one already on a
    // collecting cell skips it, as does a board without collectors.
    if (collector == nullptr || collector->IsPieceOnCollectingCell(&piece)) return;
    if (auto* trigger = piece.Definition().GetComponent<LevelIntroPieceTrigger>())
        trigger->Trigger(piece.Definition().Id());
}

bool Compass::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const {
    auto* state = piece != nullptr ? piece->GetState<CompassState>() : nullptr;
    if (state == nullptr || state->IsOpen()) return false;
    // One action damages a compass once, whatever the definition allows per scope.
    if (!state->NotYetHitByScopeId(attackInfo.attackScope)) return false;
    // Asking has a side effect: the scope is recorded at once, so a second call with the same
    // scope returns false.
    state->AddHit(attackInfo.attackScope);
    return true;
}

// With 3 hit points and 5 damage, min(5, 2) allows 2 and leaves 1. At 1 hit point nothing is
// allowed, because that hit would open the box.
bool Compass::IsBusyDamageAllowed(const HitInfo& hitInfo, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    const auto* state = hitInfo.piece != nullptr ? hitInfo.piece->GetState<CompassState>() : nullptr;
    if (state == nullptr || state->HitPoints() < 2) return false;
    // Worn down while busy, never opened.
    allowedDamage = std::min(hitInfo.damage, state->HitPoints() - 1);
    return true;
}

void Compass::OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) {
    auto* state = piece.GetState<CompassState>();
    if (state == nullptr || state->IsOpen()) return;
    // HitTaken is raised once per point of damage, not once per hit. Damage beyond the remaining
    // points can take them below zero, which ShouldBeOpen also accepts.
    for (std::int32_t i = 0; i < hitInfo.damage; ++i)
        state->TakeHit();
    if (!ShouldBeOpen(*state)) return;
    // Set before OpenBox, so that listeners of BoxOpened can already read which scope opened it.
    state->OpenAttackScope = hitInfo.attackInfo.attackScope;
    state->OpenBox();
}

// ---- goal ------------------------------------------------------------------------------------

namespace {
bool IsCompass(const IPiece* piece) {
    return piece != nullptr && piece->Definition().Id() == CompassConstants::COMPASS_ID;
}
} // namespace

CompassGoalLogic::CompassGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                                   std::shared_ptr<const LevelGoal> levelGoal)
    : ClearAllGoalData(std::move(levelGoal)), pieces_(pieces) {
    compassPieces_ = pieceTrackingListFactory.CreateAllPieceTrackingList(PieceTypePredicate{
        [](const IPieceDefinition& type) { return type.Id() == CompassConstants::COMPASS_ID; }, {}});
    // Adding or removing a compass changes the distance left but not the amount, so these handlers
    // only announce a change.
    subscriptions_.push_back(
        compassPieces_->Added().Subscribe([this](IPiece*) { goalStateChanged_.Raise(); }));
    subscriptions_.push_back(
        compassPieces_->Removed().Subscribe([this](IPiece*) { goalStateChanged_.Raise(); }));
    subscriptions_.push_back(
        pieces_.PieceCollectedForGoal().Subscribe([this](IPiece* piece) { HandlePieceCollected(piece); }));
    // The amount is fixed here, from the compasses on enabled cells at this moment; from now on
    // only collecting lowers it.
    goalAmountLeft_ = CountCompasses();
}

std::int32_t CompassGoalLogic::CountCompasses() const {
    std::int32_t count = 0;
    pieces_.IteratePieces(
        [&count](IPiece* piece) {
            if (IsCompass(piece)) ++count;
        },
        CellsFilter::OnlyEnabledCells);
    return count;
}

void CompassGoalLogic::HandlePieceCollected(IPiece* piece) {
    if (!IsCompass(piece)) return;
    // Compasses beyond the count (spawned later, or collected after the goal was met) stop at 0.
    goalAmountLeft_ = std::max(0, goalAmountLeft_ - 1);
    pieceCollected_.Raise(piece);
    goalStateChanged_.Raise();
}

bool CompassGoalLogic::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return GoalLogicHelpers::IsMatch(pieceId, pieceId_, colors, MatchColors::None);
}

bool CompassGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    // A matching piece on any layer is enough; layers without a piece hold null and are skipped.
    const auto& layers = cell->PiecesByLayer();
    return std::any_of(layers.begin(), layers.end(), [this](const IPiece* piece) {
        return piece != nullptr && IsMatch(piece->Definition().Id(), MatchColors::None);
    });
}

std::shared_ptr<IGoalData>
CompassGoalLogicFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                      const SpawningConfiguration* spawningConfiguration) {
    // Only a clear-all goal takes its amount from the board; other compass goals use the
    // fixed-amount logic, which also gets the spawning configuration.
    if (assetGoal->IsClearAllGoal)
        return Fibers::MakePooledShared<CompassGoalLogic>(pieces_, pieceTrackingListFactory_,
                                                          std::move(assetGoal));
    return Fibers::MakePooledShared<DefaultGoalLogicFixedAmount>(pieces_, pieceTrackingListFactory_,
                                                                 std::move(assetGoal), spawningConfiguration);
}

CompassSystem::CompassSystem(IPieces& pieces, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                             IPieceTrackingListFactory& pieceTrackingListFactory) {
    // Registration happens in the constructor, so the system must exist before compass goals are
    // created through the registry.
    goalLogicFactoryRegistry.Register(
        Fibers::MakePooledShared<CompassGoalLogicFactory>(pieces, pieceTrackingListFactory));
}

} // namespace BoardEngine
