/*
 * Detonates queued pieces by running one DetonatePiece fiber per piece on a private runner, which
 * StepRunnerUntilDone advances. The three run modes differ in how many fibers they start before
 * draining that runner: one, up to two, or the whole queue. They all take pieces off the same
 * member queue, so a mode started in place of another goes on with the pieces that are left.
 */
#include "board/rules/power/MagicComboDetonationProcess.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/MagicSystems.h"

namespace BoardEngine {

MagicComboDetonationProcess::MagicComboDetonationProcess(PieceQueue piecesToHit,
                                                         MagicBlockingSystem* magicBlockingSystem,
                                                         std::shared_ptr<const IBoardClock> clock)
    : piecesToHit_(std::move(piecesToHit)), magicBlockingSystem_(magicBlockingSystem),
      clock_(std::move(clock)) {}

// The runner's fibers hold frames of this object's routines: drop them before the members they use.
MagicComboDetonationProcess::~MagicComboDetonationProcess() {
    fiberRunner_.Terminate();
}

bool MagicComboDetonationProcess::IsMagicActive() const {
    return magicBlockingSystem_ != nullptr && magicBlockingSystem_->IsMagicActive();
}

Fibers::Routine MagicComboDetonationProcess::DetonatePiece(IPiece* piece, float triggerInterval) {
    if (piece == nullptr || piece->Cell() == nullptr) co_return;
    // Holds while a magic is active, or while the piece is busy without dying. A dying piece does
    // not have to become idle, but it too waits for the magic to end.
    while (!((!piece->IsBusy() || piece->IsDying()) && !IsMagicActive()))
        co_yield nullptr;
    // Tested again because the piece may have started dying or lost its cell during the wait.
    if (piece->IsDying() || piece->Cell() == nullptr) co_return;
    piece->Die();
    co_yield BoardTime::Wait(clock_, triggerInterval);
}

Fibers::Routine MagicComboDetonationProcess::StepRunnerUntilDone() {
    while (!fiberRunner_.IsDone()) {
        fiberRunner_.Step();
        co_yield nullptr;
    }
}

Fibers::Routine MagicComboDetonationProcess::RunSequential(float triggerInterval) {
    while (!piecesToHit_.empty()) {
        IPiece* piece = piecesToHit_.front();
        piecesToHit_.pop_front();
        // No interval inside the fiber: the pause between pieces is waited below, once the runner
        // is empty.
        fiberRunner_.Run(DetonatePiece(piece, 0.0f));
        co_yield StepRunnerUntilDone();
        co_yield BoardTime::Wait(clock_, triggerInterval);
    }
}

Fibers::Routine MagicComboDetonationProcess::RunSequentialTandem(PieceQueue secondPiecesQueue,
                                                                 float triggerInterval) {
    while (!piecesToHit_.empty() || !secondPiecesQueue.empty()) {
        if (!piecesToHit_.empty()) {
            // Both fibers wait their interval side by side, so a pair costs one interval, not two.
            // Queues of 3 and 1 give one pair, then two single pieces.
            fiberRunner_.Run(DetonatePiece(piecesToHit_.front(), triggerInterval));
            piecesToHit_.pop_front();
        }
        if (!secondPiecesQueue.empty()) {
            fiberRunner_.Run(DetonatePiece(secondPiecesQueue.front(), triggerInterval));
            secondPiecesQueue.pop_front();
        }
        co_yield StepRunnerUntilDone();
    }
}

Fibers::Routine MagicComboDetonationProcess::RunSimultaneous() {
    while (!piecesToHit_.empty()) {
        fiberRunner_.Run(DetonatePiece(piecesToHit_.front(), 0.0f));
        piecesToHit_.pop_front();
    }
    co_yield StepRunnerUntilDone();
}

} // namespace BoardEngine
