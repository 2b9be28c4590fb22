/*
 * Blows bubbles when a spawner dies and pops them when the piece beneath goes. A spawner installs
 * a death sequence on its piece; at death that routine holds gravity, averages its offsets into an
 * origin, and creates or refreshes a bubble at each enabled target cell. On the popping side,
 * removal signals, lethal hits and direct calls meet in TryHitCell, which passes the bubble to the
 * attack system. Flags in the per-piece states can absorb one pop or stop a piece from causing
 * one.
 */
#include "board/rules/bubbles/Bubbles.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/bubbles/BubbleGoalLogic.h"
#include "core/fibers/BlockPool.h"

#include <cmath>

namespace BoardEngine {

// Each field is copied by hand; one added to the state but not here would fall back to its default
// in the copy, and it needs a place in CompareValues too.
std::shared_ptr<IRuntimeState> BubbleState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<BubbleState>();
    copy->DistanceFromSpawnSource = DistanceFromSpawnSource;
    copy->IsRuntimeSpawnedBubble = IsRuntimeSpawnedBubble;
    copy->DontClearWhenMainPieceIsRemoved = DontClearWhenMainPieceIsRemoved;
    return copy;
}

// A null or a state of another type compares unequal, as the cast gives null for both. The
// distance is compared exactly, which suits a copy because it carries the same float.
bool BubbleState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const BubbleState*>(other);
    return o != nullptr && o->DistanceFromSpawnSource == DistanceFromSpawnSource &&
           o->IsRuntimeSpawnedBubble == IsRuntimeSpawnedBubble &&
           o->DontClearWhenMainPieceIsRemoved == DontClearWhenMainPieceIsRemoved;
}

std::shared_ptr<IRuntimeState> ClearBubbleOnDeathState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<ClearBubbleOnDeathState>();
    copy->IsClearDisabled = IsClearDisabled;
    return copy;
}

bool ClearBubbleOnDeathState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const ClearBubbleOnDeathState*>(other);
    return o != nullptr && o->IsClearDisabled == IsClearDisabled;
}

// The sequence holds a raw pointer to this component, so the component must outlive the pieces it
// was installed on.
void BubbleSpawner::PieceInitialized(IPiece& piece) const {
    const BubbleSpawner* self = this;
    piece.InstallDeathSequence([self](IPiece* dying) { return LethalHitLogic(self, dying); });
}

// Serves new and refreshed bubbles alike. Hit points of 0 or the default -1 leave the bubble's
// health as it is, and a bubble without BubbleState can still receive hit points.
void BubbleSpawner::SetUpBubble(IPiece* bubble, Coord at, Engine::Vector2 spawnOrigin) const {
    if (pieceToSpawnHitPoints > 0)
        if (auto* health = bubble->GetState<HealthState>()) health->SetHitPoints(pieceToSpawnHitPoints);
    auto* state = bubble->GetState<BubbleState>();
    if (state == nullptr) return;
    state->IsRuntimeSpawnedBubble = true;
    // The target coordinate, not the bubble's cell: a new bubble has none yet.
    state->DistanceFromSpawnSource =
        std::hypot(static_cast<float>(at.x) - spawnOrigin.x, static_cast<float>(at.y) - spawnOrigin.y);
}

// Nothing here yields, so once started the routine runs to its end in one step. The piece must
// still stand on its cell: without one there is neither a gravity hold nor a bubble.
Fibers::Routine BubbleSpawner::LethalHitLogic(const BubbleSpawner* spawner, IPiece* piece) {
    const ICell* cell = piece->Cell();
    if (cell == nullptr) co_return;
    IGameBoard& board = piece->GameBoard();
    const Coord own = cell->coord();
    // The hold is the spawner's own, with or without bubbles to blow.
    if (auto* gravity = board.GetSystem<IGravitySystem>())
        gravity->BlockCellForSeconds(own, spawner->blockGravity);
    // No offsets, no origin and no bubbles.
    if (spawner->spawnAtCoords.empty()) co_return;
    IPieces& pieces = board.Pieces();
    const auto& definitions = pieces.Definitions();
    const std::string& bubbleId = spawner->bubblePieceDefinition;
    if (!definitions.Contains(bubbleId)) co_return;
    const std::int32_t layer = definitions.Get(bubbleId)->BoardLayer();
    // The origin is the mean offset moved to the spawner's cell. Offsets (0,0), (1,0) and (2,0) on
    // cell (4,3) give (5,3), so the bubble at (4,3) gets distance 1 and the one at (5,3) gets 0.
    // Offsets whose cell is later skipped still count in the mean.
    Engine::Vector2 origin(0.0f, 0.0f);
    for (const Coord offset : spawner->spawnAtCoords) {
        origin.x += static_cast<float>(offset.x);
        origin.y += static_cast<float>(offset.y);
    }
    // Never zero, because an empty offset list has already returned.
    const auto count = static_cast<float>(spawner->spawnAtCoords.size());
    origin = Engine::Vector2(origin.x / count + static_cast<float>(own.x),
                             origin.y / count + static_cast<float>(own.y));
    for (const Coord offset : spawner->spawnAtCoords) {
        const Coord target = own + offset;
        ICell* targetCell = board.Cells().Get(target, CellsFilter::OnlyEnabledCells);
        if (targetCell == nullptr) continue;
        // A bubble of the same id in that layer is set up again with this spawner's values instead
        // of being created a second time. A piece with another id does not stop the creation.
        if (IPiece* existing = targetCell->GetPiece(layer);
            existing != nullptr && existing->Definition().Id() == bubbleId) {
            spawner->SetUpBubble(existing, target, origin);
            continue;
        }
        pieces.CreatePieceAt(bubbleId, target, [spawner, target, origin](IPiece* bubble) {
            spawner->SetUpBubble(bubble, target, origin);
        });
    }
}

namespace {

// The cell is given up before the yield, so it is free from the first step while the death
// sequence itself lasts until the next one.
Fibers::Routine FreeCellAndWaitOneStep(IPiece* piece) {
    piece->SetCell(nullptr);
    co_yield nullptr;
}

} // namespace

void BubbleGenerator1Hp::PieceInitialized(IPiece& piece) const {
    PieceComponent::PieceInitialized(piece);
    piece.InstallDeathSequence([](IPiece* dying) { return FreeCellAndWaitOneStep(dying); });
}

BubbleAttackSystem::BubbleAttackSystem(IPieces& pieces, ICells& cells, AttackSystem& attackSystem,
                                       IPieceTrackingListFactory& pieceTrackingListFactory,
                                       IGoalLogicFactoryRegistry& goalLogicFactoryRegistry)
    : attackSystem_(attackSystem), cells_(cells) {
    pieceRemoved_ = SubscribePieceRemoved(
        pieces, [](const IPieceDefinition& type) { return type.HasComponent<ClearBubbleOnDeath>(); },
        [this](IPiece* piece) { OnPieceRemoved(piece); });
    goalLogicFactoryRegistry.Register(
        Fibers::MakePooledShared<BubbleGoalLogicFactory>(pieces, pieceTrackingListFactory));
}

// The keep guard is used up by the call it absorbs: with it set, the first call only clears it and
// the second one hits the bubble.
void BubbleAttackSystem::TryHitCell(ICell* cell) {
    if (cell == nullptr) return;
    IPiece* bubble = cell->GetPiece(TOP_LAYER);
    if (bubble == nullptr || !bubble->Definition().HasComponent<Bubble>()) return;
    if (auto* state = bubble->GetState<BubbleState>();
        state != nullptr && state->DontClearWhenMainPieceIsRemoved) {
        state->DontClearWhenMainPieceIsRemoved = false;
        return;
    }
    // The bubble is hit, not removed here, so its end is left to the attack system.
    attackSystem_.CreateAttackScope(0).DirectHit(bubble, cell->coord(), HitType::None, nullptr);
}

void BubbleAttackSystem::TryHitCoord(Coord coord) {
    TryHitCell(cells_.Get(coord, CellsFilter::OnlyEnabledCells));
}

// A lethal hit takes the same path as a removal, but without the subscription's type filter; that
// is why OnPieceRemoved checks the component itself.
void BubbleAttackSystem::PieceLethallyHit(const HitInfo& hit) {
    if (hit.piece != nullptr) OnPieceRemoved(hit.piece);
}

// The cell is read from the piece, so a piece already taken off its cell pops nothing. A piece
// being replaced has IsClearDisabled set and leaves its bubble in place.
void BubbleAttackSystem::OnPieceRemoved(IPiece* piece) {
    if (!piece->Definition().HasComponent<ClearBubbleOnDeath>() ||
        piece->Definition().BoardLayer() != cells_.Layers().Main())
        return;
    const auto* state = piece->GetState<ClearBubbleOnDeath::State>();
    if (state == nullptr || state->IsClearDisabled) return;
    TryHitCell(piece->Cell());
}

} // namespace BoardEngine
