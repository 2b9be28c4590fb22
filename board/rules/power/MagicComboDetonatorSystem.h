#pragma once

#include "board/engine/board/ISystem.h"
#include "board/rules/power/MagicComboDetonationProcess.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace BoardEngine {

class IBoardClock;
class IGoalData;
class IGoalsTracker;
class IPiece;
class MagicBlockingSystem;

// Fires the queues of pieces that magic combos make, and fires all at once once every goal of
// the level is complete. Lives as long as the board.
class MagicComboDetonatorSystem final : public SystemNoStart {
public:
    using PieceQueue = MagicComboDetonationProcess::PieceQueue;

    // Both systems are the board's and outlive this system; either may be absent. The waits
    // between detonations count the board's clock.
    MagicComboDetonatorSystem(MagicBlockingSystem* magicBlockingSystem, IGoalsTracker* goalsTracker,
                              std::shared_ptr<const IBoardClock> clock);
    ~MagicComboDetonatorSystem() override;

    // The routines use this system: run them on the board's logic runner.
    Fibers::Routine Detonate(PieceQueue piecesToHit, float triggerInterval);
    Fibers::Routine DetonateInTandem(PieceQueue piecesToHit1, PieceQueue piecesToHit2, float triggerInterval);
    void OnPieceCollected(IGoalData* goalData, IPiece* piece);
    void DetonatePiecesSimultaneously();

    bool IsDetonatingSimultaneously() const { return detonatePiecesSimultaneously_; }
    const MagicComboDetonationProcess* CurrentProcess() const { return magicComboDetonationProcess_.get(); }

private:
    Fibers::Routine StepFiberUntilTerminated(std::shared_ptr<MagicComboDetonationProcess> process);

    MagicBlockingSystem* magicBlockingSystem_;
    IGoalsTracker* goalsTracker_;
    std::shared_ptr<const IBoardClock> clock_;
    bool detonatePiecesSimultaneously_ = false;
    std::shared_ptr<MagicComboDetonationProcess> magicComboDetonationProcess_;
    // After the process: its frames are dropped before the process they use.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    Engine::Subscription pieceCollected_;
};

} // namespace BoardEngine
