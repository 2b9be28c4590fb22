#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/SpecialPieceContainerState.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IGameBoard;
class IPiece;

struct SpecialPieceContainerUtils {
    // A vertical rocket, a horizontal rocket, a bomb and a magic piece whose colour is drawn when
    // it appears, each of weight 1.
    static void SetSpawnDefaults(std::vector<SpecialPieceContainerState::PieceToSpawnInfo>& piecesToSpawn);
    // The first record whose running weight passes the draw; the first one when none does.
    static const SpecialPieceContainerState::PieceToSpawnInfo&
    PickPieceToSpawn(const SpecialPieceContainerState& state, KorvaneModules::Random::IRandom& random);
};

// When destroyed, spawns one special piece picked by weighted random from a configured list.
class SpecialPieceContainer final : public PieceComponentOf<SpecialPieceContainerState> {
public:
    std::vector<std::string> allowedPieces;
    float deathDelay = 0.25f;
    float blockGravity = 0.25f;
    float customSpawnLogicSpeed = 3.0f;

    const std::vector<std::string>& AllowedPieces() const { return allowedPieces; }
    // Records naming no definition are outside input: they are dropped with a logged error here,
    // never found out inside the death sequence.
    void PieceInitialized(IPiece& piece) const override;

protected:
    void SetInitialState(SpecialPieceContainerState&) const override {}

private:
    static Fibers::Routine LethalHitLogic(IPiece* piece, float deathDelay, float blockGravity, float speed);
    static Fibers::Routine HandleCustomSpawnLogic(IPiece* newPiece, float speed);
};

} // namespace BoardEngine
