/*
 * Runs the life of an explosive blocker from its first hit to the end of its blast. A hit kills
 * the piece, and the death sequence waits unless the piece was marked as chain detonated, then
 * starts the blast as separate board logic and stays open until that reports back. The blast first
 * marks the blockers it reaches, then sends one delayed attack to each cell of the formation. The
 * two flags in the piece's state link these steps, also between neighbouring blockers.
 */
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "core/fibers/FiberHelper.h"

#include <cmath>

namespace BoardEngine {

// Only the two flags are copied; listeners of the exploded signal stay with the original.
std::shared_ptr<IRuntimeState> ExplosiveBlockerState::CreateCopy() const {
    auto copy = std::make_shared<ExplosiveBlockerState>();
    copy->isChainDetonated_ = isChainDetonated_;
    copy->isExploding_ = isExploding_;
    return copy;
}

bool ExplosiveBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const ExplosiveBlockerState*>(other);
    return o != nullptr && o->isChainDetonated_ == isChainDetonated_ && o->isExploding_ == isExploding_;
}

void ExplosiveBlockerState::Initialized() {
    if (Piece == nullptr) return;
    // The flag rises when the death sequence starts, so it already holds during the wait before
    // the blast.
    Piece->Own(Piece->DeathSequenceStarted().Subscribe([this] { isExploding_ = true; }));
}

void ExplosiveBlocker::PieceInitialized(IPiece& piece) const {
    const ExplosiveBlocker* self = this;
    // The sequence keeps a bare pointer to this component and reads its delays later, so the
    // component must outlive the piece.
    piece.InstallDeathSequence([self](IPiece* dying) { return LethalHitLogic(self, dying); });
    piece.Own(piece.WasHit().Subscribe([](const HitInfo& hit) { OnPieceWasHit(hit); }));
}

// The delay follows the straight-line distance: offset (3, 4) at 0.2 seconds gives 5 * 0.2 = 1
// second, and the own cell, (0, 0), gives 0.
float ExplosiveBlocker::RingDelay(Coord offset, float chainIntervalDelay) {
    const auto dx = static_cast<float>(offset.x);
    const auto dy = static_cast<float>(offset.y);
    return std::sqrt(dx * dx + dy * dy) * chainIntervalDelay;
}

void ExplosiveBlocker::OnPieceWasHit(const HitInfo& hitInfo) {
    IPiece* piece = hitInfo.piece;
    if (piece == nullptr) return;
    // The mark must be set before Die, because the death sequence reads it to decide on the wait.
    // It is read just once, so a power hit during the wait does not shorten it.
    if (hitInfo.attackInfo.hitType == HitType::Power)
        if (auto* state = piece->GetState<ExplosiveBlockerState>()) state->Detonate();
    // It stays on the board through its wait and its blast, where more hits reach it: a second
    // tap or match, a rocket, two blasts landing in one tick. The first one killed it.
    if (!piece->IsDying()) piece->Die();
}

Fibers::Routine ExplosiveBlocker::LethalHitLogic(const ExplosiveBlocker* self, IPiece* piece) {
    ICell* cell = piece->Cell();
    if (cell == nullptr) co_return;
    // The coordinate is taken before the wait, so the blast stays centred on the cell where the
    // sequence began.
    const Coord at = cell->coord();
    std::vector<Coord> formation;
    if (const auto* shape = piece->Definition().GetComponent<CustomAttackFormation>())
        formation = shape->GetFormation(piece);
    else
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "Explosive blocker '" + piece->Definition().Id() +
                   "' has no CustomAttackFormation component; its blast hits nothing";
        });
    IGameBoard& board = piece->GameBoard();
    auto* state = piece->GetState<ExplosiveBlockerState>();
    // A piece without the state waits like an unmarked one.
    if (state == nullptr || !state->IsChainDetonated())
        co_yield BoardTime::Wait(board.Clock(), self->matchExplosionDelay);
    if (state != nullptr) state->InvokeExploded();
    // The flag is shared by this routine and the callback, so it lives as long as either needs it.
    // Waiting on it keeps the death sequence open while the delayed attacks still use the piece as
    // their attacker.
    auto done = std::make_shared<bool>(false);
    board.RunLogic(
        RunExplosionAttack(self, piece, at, &board, std::move(formation), [done] { *done = true; }));
    while (!*done)
        co_yield nullptr;
}

Fibers::Routine ExplosiveBlocker::RunExplosionAttack(const ExplosiveBlocker* self, IPiece* piece, Coord at,
                                                     IGameBoard* gameBoard, std::vector<Coord> formation,
                                                     std::function<void()> onComplete) {
    auto* attackSystem = gameBoard->GetSystem<AttackSystem>();
    auto* gravity = gameBoard->GetSystem<IGravitySystem>();
    auto* movesBlocking = gameBoard->GetSystem<MovesBasedBlockingSystem>();
    const auto clock = gameBoard->Clock();
    // The component is shared by its type: overlapping blasts of one type count as one blocker.
    if (movesBlocking != nullptr) movesBlocking->AddBlockerObject(self);
    if (attackSystem != nullptr) {
        const ICells& cells = gameBoard->Cells();
        const std::int32_t main = cells.Layers().Main();
        AttackScope& scope = attackSystem->CreateAttackScope(0);
        // All marks are set before the first delayed attack is built. A mark does not kill: the
        // neighbour dies when its attack lands, and then skips its wait. One shielding piece on
        // any layer is enough to leave its cell unmarked.
        for (const Coord offset : formation) {
            const ICell* cell = cells.Get(at + offset, CellsFilter::OnlyEnabledCells);
            if (cell == nullptr) continue;
            bool shielded = false;
            for (const IPiece* p : cell->IteratePieces())
                shielded = shielded || p->Definition().HasComponent<ExplosionBlocker>();
            if (shielded) continue;
            if (IPiece* target = cell->GetPiece(main))
                if (auto* state = target->GetState<ExplosiveBlockerState>()) state->Detonate();
        }
        std::vector<Fibers::Routine> attacks;
        attacks.reserve(formation.size());
        // This pass takes the whole formation, shielded cells included. With an interval of 0.2,
        // offsets (1, 0) and (2, 0) are attacked after 0.2 and 0.4 seconds.
        for (const Coord offset : formation) {
            const float delay = RingDelay(offset, self->chainIntervalDelay);
            attacks.push_back(DelayedAttack(piece, at + offset, delay, &scope, &cells));
            // The gravity block keeps the longest: the own cell waits for the outermost ring.
            if (gravity != nullptr) gravity->BlockCellForSeconds(at, delay);
        }
        // The attacks run side by side, so this step lasts as long as the longest delay, not their
        // sum.
        co_yield Fibers::FiberHelper::RunParallel(std::move(attacks));
    }
    if (movesBlocking != nullptr) movesBlocking->RemoveBlockerObject(self);
    // Moves are released before this last interval, while the death sequence goes on until the
    // callback after it.
    co_yield BoardTime::Wait(clock, self->chainIntervalDelay);
    if (onComplete) onComplete();
}

Fibers::Routine ExplosiveBlocker::DelayedAttack(IPiece* attacker, Coord target, float delay,
                                                AttackScope* attackScope, const ICells* cells) {
    co_yield BoardTime::Wait(attacker->GameBoard().Clock(), delay);
    // The cell is looked up after the wait, so the piece there at landing time counts. A blocker
    // already in its death sequence is passed over, which also stops two blockers in reach of each
    // other from attacking back and forth.
    if (const ICell* cell = cells->Get(target, CellsFilter::OnlyEnabledCells))
        if (const IPiece* piece = cell->GetPiece(cells->Layers().Main()))
            if (const auto* state = piece->GetState<ExplosiveBlockerState>();
                state != nullptr && state->IsExploding())
                co_return;
    AttackScopeExtensions::UnlockPiecesInCell(*attackScope, target, *cells);
    attackScope->QueueCellAttack(target, HitType::Power, attacker);
}

} // namespace BoardEngine
