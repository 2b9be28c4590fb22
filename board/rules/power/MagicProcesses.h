#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/rules/power/Magic.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Random {
class IRandom;
}

namespace BoardEngine {

class IBoardClock;
class AttackScope;
class IPiece;
class MagicSpawner;
class MagicSwapProcess;

class IMagicAttackProcess {
public:
    virtual ~IMagicAttackProcess() = default;
    virtual Fibers::Routine ExecuteMagicAttack(Coord attackOrigin, IMagicTargetLocking* targetLocking) = 0;
};

// One magic going off on its own: search its colour(s), announce and lock the finds, then hit them.
// The routine uses the process object: keep it alive until the routine ends.
// What the attack and the swap share: the search for one colour's targets while the attack time
// runs, and the count-down of that time. The process that fills it outlives its routines.
struct MagicColorSearch {
    IPiece* magicPiece;
    IMagicColorHandler* colorHandler;
    IFindMagicTargets* findTargets;
    IMagicTargetCommunicator* communicator;
    ActivatedMagicState* state;

    static Fibers::Routine TargetAllOfColor(MagicColorSearch search, const Magic* magic,
                                            MatchColors targetColor, float delay, float earlyExitThreshold,
                                            AttackScope* scope, IMagicTargetLocking* targetLocking);
    static Fibers::Routine HandleAttackTime(std::shared_ptr<const IBoardClock> clock,
                                            ActivatedMagicState* state);

    // The colours an activation goes for, both locked on the handler: the magic's own, and a super
    // magic's second one (None for a plain magic).
    struct Colors {
        MatchColors primary = MatchColors::None;
        MatchColors second = MatchColors::None;
    };
    static Colors LockColors(IPiece* magicPiece, IMagicColorHandler& colorHandler);
    // How every activation starts once its colours are locked: `state` takes the magic's timings
    // and marks the piece busy, then the attack delay runs out.
    static Fibers::Routine BeginActivation(IPiece* magicPiece, const Magic* magic, Coord attackOrigin,
                                           std::shared_ptr<ActivatedMagicState> state);
};

class MagicAttackProcess final : public IMagicAttackProcess {
public:
    MagicAttackProcess(IPiece* magicPiece, IMagicColorHandler* magicColorHandler,
                       std::unique_ptr<IFindMagicTargets> findMagicTargets,
                       std::unique_ptr<IMagicTargetCommunicator> communicator,
                       KorvaneModules::Random::IRandom* random);

    Fibers::Routine ExecuteMagicAttack(Coord attackOrigin, IMagicTargetLocking* targetLocking) override;
    const ActivatedMagicState* State() const { return state_.get(); }
    KorvaneModules::Random::IRandom* Random() const { return random_; }

private:
    Fibers::Routine TargetAllOfColor(const Magic* magic, MatchColors targetColor, float delay,
                                     float earlyExitThreshold, AttackScope* scope,
                                     IMagicTargetLocking* targetLocking);

    IPiece* magicPiece_;
    IMagicColorHandler* magicColorHandler_;
    std::unique_ptr<IFindMagicTargets> findMagicTargets_;
    std::unique_ptr<IMagicTargetCommunicator> communicator_;
    KorvaneModules::Random::IRandom* random_; // the attack draws nothing; kept for the combo logics
    std::shared_ptr<ActivatedMagicState> state_;
};

class IMagicDetonationProcess {
public:
    virtual ~IMagicDetonationProcess() = default;
    virtual Fibers::Routine DetonatePowerPieces(std::vector<IPiece*>* pieces,
                                                std::vector<IPiece*>* delayedPiecesQueue) = 0;
};

// Fires queued power pieces in groups, in reading order, once no magic is active.
class InstantMagicDetonationProcess final : public IMagicDetonationProcess {
public:
    static constexpr std::int32_t MAX_BUSY_CHECK_ITERATIONS = 60;
    explicit InstantMagicDetonationProcess(IPiece* magicPiece) : magicPiece_(magicPiece) {}
    // Both queues are emptied; they must outlive the routine.
    Fibers::Routine DetonatePowerPieces(std::vector<IPiece*>* pieces,
                                        std::vector<IPiece*>* delayedPiecesQueue) override;

private:
    IPiece* magicPiece_;
};

struct MagicProcessesFactory {
    static std::unique_ptr<MagicAttackProcess> CreateAttackProcess(IPiece* magicPiece);
    static std::unique_ptr<InstantMagicDetonationProcess> CreateDetonationProcess(IPiece* magicPiece);
    // Draws the spawner's first rocket direction before the swap starts.
    static std::unique_ptr<MagicSwapProcess> CreateSwapProcess(IPiece* magicPiece,
                                                               MagicSpawner* magicSpawner);
};

} // namespace BoardEngine
