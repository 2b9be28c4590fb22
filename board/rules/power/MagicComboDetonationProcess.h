#pragma once

#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"

#include <deque>
#include <memory>

namespace BoardEngine {

class IBoardClock;
class IPiece;
class MagicBlockingSystem;

// Sets off the pieces a magic combo made: one at a time, two queues in pairs, or all at once.
// Each routine is stepped once per board tick by its owner; they use the process object, so the
// owner keeps it alive until they end.
class MagicComboDetonationProcess {
public:
    using PieceQueue = std::deque<IPiece*>;

    MagicComboDetonationProcess(PieceQueue piecesToHit, MagicBlockingSystem* magicBlockingSystem,
                                std::shared_ptr<const IBoardClock> clock);
    MagicComboDetonationProcess(const MagicComboDetonationProcess&) = delete;
    MagicComboDetonationProcess& operator=(const MagicComboDetonationProcess&) = delete;
    ~MagicComboDetonationProcess();

    Fibers::Routine RunSequential(float triggerInterval);
    Fibers::Routine RunSequentialTandem(PieceQueue secondPiecesQueue, float triggerInterval);
    Fibers::Routine RunSimultaneous();
    Fibers::Routine DetonatePiece(IPiece* piece, float triggerInterval);

    const PieceQueue& PiecesToHit() const { return piecesToHit_; }

private:
    bool IsMagicActive() const;
    // Steps the running detonations once per tick until all have ended.
    Fibers::Routine StepRunnerUntilDone();

    PieceQueue piecesToHit_;
    MagicBlockingSystem* magicBlockingSystem_;
    std::shared_ptr<const IBoardClock> clock_;
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
