#pragma once

#include "board/engine/board/ISystem.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::Random {
class IRandom;
}

namespace BoardEngine {

class BoardInput;
class ClusterSystem;
class IBoardInput;
class IBoardStability;
class ICells;
class IMovesTracker;
class IPiece;

// Plays a running board by itself through its ordinary tap path, preferring power pieces, and
// waits for the board to settle at the end. No board assembly makes one: a tool constructs it
// and runs `AutoPlay` in a fiber. Its random choices draw from the engine's shared generator, so
// they do not follow the level's seed.
class AutoPlayingSystem final : public SystemNoStart {
public:
    // Keeps the input only when it is a `BoardInput`; without one nothing is ever tapped.
    AutoPlayingSystem(IBoardInput& boardInput, IMovesTracker& movesTracker, ClusterSystem& clusterSystem,
                      ICells& cells, IBoardStability& boardStability);
    // Another uniform source for the random choice (tests pin it); none: the engine's.
    void SetRandom(std::shared_ptr<KorvaneModules::Random::IRandom> random);

    // Plays up to `moves` moves, always leaving one move over. `fast` skips the opening second
    // and the pause before power pieces, and waits 3 frames after a tap instead of 20.
    Fibers::Routine AutoPlay(std::int32_t moves, bool fast);

private:
    IPiece* GetPieceToTarget();

    BoardInput* boardInput_;
    IMovesTracker& movesTracker_;
    ClusterSystem& clusterSystem_;
    ICells& cells_;
    IBoardStability& boardStability_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
};

} // namespace BoardEngine
