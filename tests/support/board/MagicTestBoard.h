#pragma once

#include "tests/support/board/BoardFixture.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {
class Magic;
class MagicAttackingSystem;
class MagicBlockingSystem;
class MovesBasedBlockingSystem;
class NormalPiecesOverviewSystem;
class PowerHitsCommunicator;
class SuperMagicEventSystem;
struct MagicComboSettings;
} // namespace BoardEngine

namespace BoardTest {

// The magic "m" the magic tests start from: a colourable power piece aiming at the plain "n" that
// searches for a second, every 0.2 s, and strikes with a one-second delay. A test sets the further
// timings it relies on.
std::shared_ptr<BoardEngine::Magic> AddMagic(DefinitionsBuilder& builder);
// The magic that also swaps, timed in board steps: it strikes after 0.1 s, gives up after half a
// second without targets, swaps one step after targeting and waits two steps per colour.
std::shared_ptr<BoardEngine::Magic> AddSwappingMagic(DefinitionsBuilder& builder, float step);
// The pieces of the magic combos: the swapping magic activating two pieces a step apart, a rocket
// "h" flying four cells a second and a bomb "b" that blasts its own cell only.
std::shared_ptr<BoardEngine::Magic> AddMagicRocketAndBomb(DefinitionsBuilder& builder, float step);

// Magic combo settings that fire the rockets and the bombs a magic made two steps apart.
std::shared_ptr<BoardEngine::MagicComboSettings> MagicComboTriggers(float step);

struct MagicBoardOptions {
    std::int32_t columns = 4;
    std::int32_t rows = 4;
    std::int32_t seed = 1;
    std::shared_ptr<const BoardEngine::IGameBoardSetupRepository> setup;
    bool superMagicEvent = false;
    // The systems that hold the moves and the board back while a magic works.
    bool movesBlocking = true;
    bool magicBlocking = true;
};

// A board with what a magic needs: the attacks, the colour overview, the power-hit communicator,
// the move and magic blocking and the magic's attacks. A test defines its pieces, builds the
// board, adds its own systems and starts it.
class MagicTestBoard : public BoardFixture {
public:
    void BuildMagicBoard(const MagicBoardOptions& options = {});

    std::shared_ptr<BoardEngine::Magic> magic;
    BoardEngine::NormalPiecesOverviewSystem* overview = nullptr;
    BoardEngine::PowerHitsCommunicator* communicator = nullptr;
    BoardEngine::MovesBasedBlockingSystem* moves = nullptr;
    BoardEngine::MagicBlockingSystem* blocking = nullptr;
    BoardEngine::SuperMagicEventSystem* superMagic = nullptr;
    BoardEngine::MagicAttackingSystem* magics = nullptr;
};

} // namespace BoardTest
