#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace BoardEngine {

class AttackScope;
class ICells;
class IGameBoard;
class IPiece;
struct HitInfo;

class ExplosiveBlockerState final : public RuntimeState {
public:
    bool IsChainDetonated() const { return isChainDetonated_; }
    bool IsExploding() const { return isExploding_; }
    // Marks the blocker to explode without its wait; never cleared.
    void Detonate() { isChainDetonated_ = true; }
    void InvokeExploded() { exploded_.Raise(*this); }
    Engine::Signal<ExplosiveBlockerState&>& Exploded() { return exploded_; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

protected:
    void Initialized() override;

private:
    bool isChainDetonated_ = false;
    bool isExploding_ = false;
    Engine::Signal<ExplosiveBlockerState&> exploded_;
};

// Dies from any single hit and then blasts its formation ring by ring; blockers the blast
// reaches go off at once.
class ExplosiveBlocker final : public PieceComponentOf<ExplosiveBlockerState> {
public:
    using State = ExplosiveBlockerState;
    static constexpr const char* Description =
        "A blocker that explodes when destroyed, attacking cells in a formation around it and "
        "chain-detonating neighboring explosive blockers.";

    float matchExplosionDelay = 1.0f;
    float chainIntervalDelay = 0.2f;

    void PieceInitialized(IPiece& piece) const override;

    // Board-time delay of the blast at `offset` from the blocker's own cell.
    static float RingDelay(Coord offset, float chainIntervalDelay);

protected:
    void SetInitialState(ExplosiveBlockerState&) const override {}

private:
    static void OnPieceWasHit(const HitInfo& hitInfo);
    static Fibers::Routine LethalHitLogic(const ExplosiveBlocker* self, IPiece* piece);
    static Fibers::Routine RunExplosionAttack(const ExplosiveBlocker* self, IPiece* piece, Coord at,
                                              IGameBoard* gameBoard, std::vector<Coord> formation,
                                              std::function<void()> onComplete);
    static Fibers::Routine DelayedAttack(IPiece* attacker, Coord target, float delay,
                                         AttackScope* attackScope, const ICells* cells);
};

// Shields its cell from an explosive blocker's chain marking; the cell is still attacked.
class ExplosionBlocker final : public PieceComponent {
public:
    static constexpr const char* Description =
        "Shields this piece's cell from an Explosive Blocker's chain explosion — cells containing this "
        "piece are skipped when the explosion spreads.";
};

} // namespace BoardEngine
