#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <vector>

namespace BoardEngine {

class AttackScope;
class ICells;
class IGameBoard;
class IPiece;

// Where a bomb's blast went off; rules that turn away from a power hit read it.
class BombDetonatedState final : public RuntimeState {
public:
    Coord DetonatedAt;
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<BombDetonatedState>();
        copy->DetonatedAt = DetonatedAt;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const BombDetonatedState*>(other);
        return o != nullptr && o->DetonatedAt == DetonatedAt;
    }
};

// Keeps moves blocked while one blast runs; only its identity matters.
struct BombBlockerObject {
    char unused = 0;
};

// Marker: the power pieces' views skip their spawn effect on a cell holding this piece.
class BlockBoosterSpawnEffect final : public PieceComponent {};

class Bomb final : public PieceComponentOf<BombDetonatedState> {
public:
    float blastUnitPerSecond = 1.0f;
    float blockGravityForDuration = 0.0f;
    float blockGravityForDurationFromMagic = 0.0f;
    float buildUpTime = 0.0f;

    float BlastUnitPerSecond() const { return blastUnitPerSecond; }
    float BlockGravityForDuration() const { return blockGravityForDuration; }
    float BuildUpTime() const { return buildUpTime; }

    void PieceInitialized(IPiece& piece) const override;

protected:
    void SetInitialState(BombDetonatedState&) const override {}

private:
    static Fibers::Routine LethalHitLogic(const Bomb* bomb, IPiece* piece);
};

struct BombUtility {
    using BuildupDone = std::function<void(IPiece*)>;
    // The shared blast: build-up, then every cell of the formation around `at`, nearer cells first.
    static Fibers::Routine Run(IPiece* piece, Coord at, float buildupTime, float blastUnitPerSecond,
                               IGameBoard* gameBoard, BuildupDone buildupDone, std::vector<Coord> formation);
    static Fibers::Routine DelayedAttack(IPiece* attacker, Coord target, float delay,
                                         AttackScope* attackScope, const ICells* cells);
    static bool ArePowerPiecesWithinTargets(const std::vector<Coord>& targets, const ICells& cells);
    // Seconds after the build-up at which the cell `offset` away from the origin is hit.
    static float BlastDelay(Coord offset, float blastUnitPerSecond);
};

} // namespace BoardEngine
