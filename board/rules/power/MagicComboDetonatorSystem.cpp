/*
 * Runs a combo's detonation process on one manual fiber, stepped by the routine that Detonate or
 * DetonateInTandem returns. Collected goal pieces are watched alongside: once all goals are
 * complete, the system switches to simultaneous mode and restarts the fiber on the process still
 * in progress. The process is shared between the member and the stepping routine, so either may
 * let go of it first.
 */
#include "board/rules/power/MagicComboDetonatorSystem.h"

#include "board/engine/play/GoalsTracker.h"

namespace BoardEngine {

MagicComboDetonatorSystem::MagicComboDetonatorSystem(MagicBlockingSystem* magicBlockingSystem,
                                                     IGoalsTracker* goalsTracker,
                                                     std::shared_ptr<const IBoardClock> clock)
    : magicBlockingSystem_(magicBlockingSystem), goalsTracker_(goalsTracker), clock_(std::move(clock)) {
    if (goalsTracker_ != nullptr)
        pieceCollected_ = goalsTracker_->Events().PieceCollected().Subscribe(
            [this](IGoalData* goal, IPiece* piece) { OnPieceCollected(goal, piece); });
}

MagicComboDetonatorSystem::~MagicComboDetonatorSystem() {
    // The callback holds a bare `this`, so the subscription goes first; then the fiber drops its
    // frames while the process they use is still there.
    pieceCollected_ = Engine::Subscription();
    fiber_.Terminate();
}

Fibers::Routine MagicComboDetonatorSystem::Detonate(PieceQueue piecesToHit, float triggerInterval) {
    // Held here as well, so a detonation started meanwhile cannot free the process this one steps.
    auto process =
        std::make_shared<MagicComboDetonationProcess>(std::move(piecesToHit), magicBlockingSystem_, clock_);
    magicComboDetonationProcess_ = process;
    fiber_.Start(detonatePiecesSimultaneously_ ? process->RunSimultaneous()
                                               : process->RunSequential(triggerInterval));
    co_yield StepFiberUntilTerminated(process);
}

Fibers::Routine MagicComboDetonatorSystem::DetonateInTandem(PieceQueue piecesToHit1, PieceQueue piecesToHit2,
                                                            float triggerInterval) {
    auto process =
        std::make_shared<MagicComboDetonationProcess>(std::move(piecesToHit1), magicBlockingSystem_, clock_);
    magicComboDetonationProcess_ = process;
    // All at once only ever takes the first queue.
    fiber_.Start(detonatePiecesSimultaneously_
                     ? process->RunSimultaneous()
                     : process->RunSequentialTandem(std::move(piecesToHit2), triggerInterval));
    co_yield StepFiberUntilTerminated(process);
}

Fibers::Routine
MagicComboDetonatorSystem::StepFiberUntilTerminated(std::shared_ptr<MagicComboDetonationProcess> process) {
    // Polls the fiber, not a particular routine: when DetonatePiecesSimultaneously restarts the
    // fiber halfway, this same loop steps the new routine to its end.
    while (!fiber_.IsTerminated()) {
        fiber_.Step();
        co_yield nullptr;
    }
    // A detonation started later may have stored its own process here, and that one must stay.
    if (magicComboDetonationProcess_ == process) magicComboDetonationProcess_.reset();
}

void MagicComboDetonatorSystem::OnPieceCollected(IGoalData*, IPiece*) {
    if (goalsTracker_ != nullptr && goalsTracker_->AreAllGoalsComplete()) DetonatePiecesSimultaneously();
}

void MagicComboDetonatorSystem::DetonatePiecesSimultaneously() {
    // Goal pieces can still be collected after the goals are complete; a second restart is not
    // wanted.
    if (detonatePiecesSimultaneously_) return;
    // Nothing here resets this, so later detonations start in simultaneous mode as well.
    detonatePiecesSimultaneously_ = true;
    // The process keeps its queue, so the new routine starts only what is left: with 5 pieces
    // queued and 2 already taken, it starts 3. Detonations already on the process's runner are
    // stepped along with them.
    if (magicComboDetonationProcess_) fiber_.Start(magicComboDetonationProcess_->RunSimultaneous());
}

} // namespace BoardEngine
