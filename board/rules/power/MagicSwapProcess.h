#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/rules/power/Magic.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IPiece;
class MagicSpawner;

class IMagicSwapProcess {
public:
    virtual ~IMagicSwapProcess() = default;
    virtual Fibers::Routine ExecuteMagicSwap(Coord attackOrigin, const ITargetSelector* targetSelector,
                                             IMagicTargetLocking* targetLocking) = 0;
    // The new power pieces, in the order they were made.
    virtual std::vector<IPiece*>& GetPiecesToHit() = 0;
};

// A magic in a combo: searches its colour(s) like an attack, then turns every target into a new
// power piece of the spawner's kind. The routine uses the process object, the spawner and the
// locking: keep them alive until it ends.
class MagicSwapProcess final : public IMagicSwapProcess {
public:
    MagicSwapProcess(IPiece* magicPiece, MagicSpawner* magicSpawner, IMagicColorHandler* magicColorHandler,
                     std::unique_ptr<IMagicTargetCommunicator> communicator,
                     std::unique_ptr<IFindMagicTargets> findMagicTargets);

    // The targets come from the colour handler; the selector is not consulted.
    Fibers::Routine ExecuteMagicSwap(Coord attackOrigin, const ITargetSelector* targetSelector,
                                     IMagicTargetLocking* targetLocking) override;
    std::vector<IPiece*>& GetPiecesToHit() override { return piecesToHit_; }
    const ActivatedMagicState* State() const { return state_.get(); }
    std::int32_t TargetsCount() const { return targetsCount_; }

private:
    Fibers::Routine TargetAllOfColor(const Magic* magic, MatchColors targetColor, float delay,
                                     float earlyExitThreshold, AttackScope* scope,
                                     IMagicTargetLocking* targetLocking);
    Fibers::Routine SwapTargets(const Magic* magic, MatchColors color, AttackScope* scope,
                                IMagicTargetLocking* targetLocking);
    Fibers::Routine DelayedSwap(float delay, IPiece* piece, AttackScope* scope,
                                IMagicTargetLocking* targetLocking);

    IPiece* magicPiece_;
    MagicSpawner* magicSpawner_;
    IMagicColorHandler* magicColorHandler_;
    std::unique_ptr<IMagicTargetCommunicator> communicator_;
    std::unique_ptr<IFindMagicTargets> findMagicTargets_;
    std::vector<IPiece*> piecesToHit_;
    std::shared_ptr<ActivatedMagicState> state_;
    std::int32_t targetsCount_ = 0;
};

} // namespace BoardEngine
