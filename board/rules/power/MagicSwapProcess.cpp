/*
 * Runs a magic's swap: it finds the pieces of one or two colours and replaces each with a new
 * power piece. ExecuteMagicSwap locks the colours, starts the activation and then runs the attack
 * timer beside one search-then-swap chain per colour. The searches and swaps meet in the shared
 * activation state, which holds the targets by colour, while the created pieces gather in one list
 * for the caller. The factory at the end wires a process to its board's colour handler.
 */
#include "board/rules/power/MagicSwapProcess.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/MagicProcesses.h"
#include "board/rules/power/MagicSpawner.h"
#include "board/rules/power/MagicSystems.h"
#include "core/fibers/FiberHelper.h"

namespace BoardEngine {

MagicSwapProcess::MagicSwapProcess(IPiece* magicPiece, MagicSpawner* magicSpawner,
                                   IMagicColorHandler* magicColorHandler,
                                   std::unique_ptr<IMagicTargetCommunicator> communicator,
                                   std::unique_ptr<IFindMagicTargets> findMagicTargets)
    : magicPiece_(magicPiece), magicSpawner_(magicSpawner), magicColorHandler_(magicColorHandler),
      communicator_(std::move(communicator)), findMagicTargets_(std::move(findMagicTargets)) {}

// Not a coroutine itself: it bundles the raw pointers and hands back the search's routine. The
// state pointer is read at the call, so state_ must be set before this is called.
Fibers::Routine MagicSwapProcess::TargetAllOfColor(const Magic* magic, MatchColors targetColor, float delay,
                                                   float earlyExitThreshold, AttackScope* scope,
                                                   IMagicTargetLocking* targetLocking) {
    return MagicColorSearch::TargetAllOfColor(
        {magicPiece_, magicColorHandler_, findMagicTargets_.get(), communicator_.get(), state_.get()}, magic,
        targetColor, delay, earlyExitThreshold, scope, targetLocking);
}

Fibers::Routine MagicSwapProcess::DelayedSwap(float delay, IPiece* piece, AttackScope* scope,
                                              IMagicTargetLocking* targetLocking) {
    co_yield BoardTime::Wait(magicPiece_->GameBoard().Clock(), delay);
    // The cell is read after the wait, so the lock is released where the piece is now. A piece
    // that has left the board has nothing to unlock here, and Swap then leaves it alone. Unlocking
    // comes before the swap because afterwards the piece may have lost its cell.
    if (const ICell* cell = piece->Cell()) targetLocking->UnlockTargetAt(cell->coord(), *scope);
    magicSpawner_->Swap(piece, *scope, piecesToHit_);
}

// Swaps the targets the search has stored for one colour, so it has to run after that search. With
// no second colour it ends at once and adds nothing to the count.
Fibers::Routine MagicSwapProcess::SwapTargets(const Magic* magic, MatchColors color, AttackScope* scope,
                                              IMagicTargetLocking* targetLocking) {
    if (color == MatchColors::None) co_return;
    // A copy, so sorting it leaves the order in the shared state as it was.
    std::vector<IPiece*> targets = state_->GetColorTargets(color);
    MagicUtility::SortHits(targets, MagicUtility::HitOrder::TopToBottomLeftToRight);
    // All start together and fall due in one step, in the sorted order: the spawner draws in it.
    std::vector<Fibers::Routine> swaps;
    swaps.reserve(targets.size());
    for (IPiece* target : targets)
        swaps.push_back(DelayedSwap(magic->DelaySwapAfterTargeting(), target, scope, targetLocking));
    // Counts targets found, not pieces made: a target that Swap then skips, or that survives its
    // hit, still counts.
    targetsCount_ += static_cast<std::int32_t>(targets.size());
    co_yield Fibers::FiberHelper::RunParallel(std::move(swaps));
}

Fibers::Routine MagicSwapProcess::ExecuteMagicSwap(Coord attackOrigin, const ITargetSelector*,
                                                   IMagicTargetLocking* targetLocking) {
    // Reset here because both colour chains add to it and the failure check at the end reads the
    // sum.
    targetsCount_ = 0;
    IGameBoard& board = magicPiece_->GameBoard();
    const Magic* magic = magicPiece_->Definition().GetComponent<Magic>();
    auto* attackSystem = board.GetSystem<AttackSystem>();
    // Checked before any colour is locked, so this early exit has nothing to release.
    if (magic == nullptr || attackSystem == nullptr || magicColorHandler_ == nullptr ||
        magicSpawner_ == nullptr || targetLocking == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return "MagicSwapProcess: piece '" + magicPiece_->Definition().Id() +
                   "' needs a Magic component, an AttackSystem, a MagicAttackingSystem, a spawner and a "
                   "locking; the swap does nothing";
        });
        co_return;
    }
    const auto [primary, second] = MagicColorSearch::LockColors(magicPiece_, *magicColorHandler_);
    // One scope serves both colours; their values are joined bit by bit, so 1 and 4 would give 5.
    AttackScope& scope = attackSystem->CreateAttackScope(static_cast<std::int32_t>(primary) |
                                                         static_cast<std::int32_t>(second));
    // A fresh state for this run, made before the activation and the searches, which all work on
    // this one object.
    state_ = std::make_shared<ActivatedMagicState>();
    co_yield MagicColorSearch::BeginActivation(magicPiece_, magic, attackOrigin, state_);

    // A super magic's first colour stops searching this long before the window closes, and the
    // second colour starts this much later.
    const float earlyExitThreshold = second != MatchColors::None ? magic->DelayPerColor() : 0.0f;
    // With a delay per colour of 0.5, the window grows by 0.5, the first colour gets 0.5 as its
    // early exit and the second starts 0.5 late. With one colour all three stay at zero.
    state_->attackTime += earlyExitThreshold;
    co_yield Fibers::FiberHelper::RunParallel(
        MagicColorSearch::HandleAttackTime(board.Clock(), state_.get()),
        Fibers::FiberHelper::RunSerial(
            TargetAllOfColor(magic, primary, 0.0f, earlyExitThreshold, &scope, targetLocking),
            SwapTargets(magic, primary, &scope, targetLocking)),
        Fibers::FiberHelper::RunSerial(
            TargetAllOfColor(magic, second, earlyExitThreshold, 0.0f, &scope, targetLocking),
            SwapTargets(magic, second, &scope, targetLocking)));
    // Reached only when the timer and both chains are done, so the colours stay locked during the
    // swaps too.
    magicColorHandler_->UnlockTargetColor(primary);
    magicColorHandler_->UnlockTargetColor(second);
    // Only a run in which neither colour had a target counts as failed: none for the first and
    // three for the second is a success.
    if (targetsCount_ == 0) {
        co_yield BoardTime::Wait(board.Clock(), magic->FailedToFindTargetsTimer());
        if (auto* attacking = board.GetSystem<MagicAttackingSystem>())
            attacking->RaiseAttackFailed(magicPiece_);
    }
}

std::unique_ptr<MagicSwapProcess> MagicProcessesFactory::CreateSwapProcess(IPiece* magicPiece,
                                                                           MagicSpawner* magicSpawner) {
    // Takes one draw from the spawner's stream for each process created, before any id is drawn
    // for its swaps.
    if (magicSpawner != nullptr) magicSpawner->Randomize();
    auto* attacking = magicPiece->GameBoard().GetSystem<MagicAttackingSystem>();
    return std::make_unique<MagicSwapProcess>(
        magicPiece, magicSpawner, attacking != nullptr ? &attacking->GetMagicColorHandler() : nullptr,
        std::make_unique<MagicTargetCommunicator>(), std::make_unique<FindMagicTargets>());
}

} // namespace BoardEngine
