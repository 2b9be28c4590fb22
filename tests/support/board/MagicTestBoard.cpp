/*
 * Sets up the pieces and systems that tests of the magic share. The piece helpers build on one
 * another: each calls the simpler one, adds its own timings or pieces to the same builder and
 * passes the same Magic component on. BuildMagicBoard then creates the board and adds the systems
 * in dependency order, leaving the start to the test.
 */
#include "tests/support/board/MagicTestBoard.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/Rocket.h"

namespace BoardTest {

using namespace BoardEngine;

// The returned component is the one attached to the piece, not a copy, so a caller's later changes
// to its timings apply to the definition.
std::shared_ptr<Magic> AddMagic(DefinitionsBuilder& builder) {
    auto& m = builder.Add("m");
    m.AddComponent(std::make_shared<Power>());
    m.AddComponent(std::make_shared<Colorable>());
    auto magic = std::make_shared<Magic>();
    magic->idToTarget = "n";
    magic->attackWithDelayDuration = 1.0f;
    magic->searchDuration = 1.0f;
    magic->searchInterval = 0.2f;
    magic->initializedSearchIntervalValue = 1.0f;
    m.AddComponent(magic);
    return magic;
}

// Delays given in steps scale with the caller's tick: a step of 0.02 swaps after 0.02 s and waits
// 0.04 s per colour, while the other timings stay fixed in seconds.
std::shared_ptr<Magic> AddSwappingMagic(DefinitionsBuilder& builder, float step) {
    auto magic = AddMagic(builder);
    magic->attackDelayDuration = 0.1f;
    magic->failedToFindTargetsTimer = 0.5f;
    magic->delaySwapAfterTargeting = step;
    magic->delayPerColor = 2 * step;
    return magic;
}

std::shared_ptr<Magic> AddMagicRocketAndBomb(DefinitionsBuilder& builder, float step) {
    auto magic = AddSwappingMagic(builder, step);
    magic->maxPiecesToActivateAtOnce = 2;
    magic->delayBetweenActivationGroups = step;
    auto& h = builder.Add("h");
    h.AddComponent(std::make_shared<Power>());
    auto rocket = std::make_shared<Rocket>();
    rocket->rocketConfiguration.unitsPerSec = 4.0f;
    rocket->rocketConfiguration.maxDistance = 10;
    h.AddComponent(rocket);
    h.AddComponent(std::make_shared<LineAttackFormation>());
    auto& b = builder.Add("b");
    b.AddComponent(std::make_shared<Power>());
    b.AddComponent(std::make_shared<Bomb>());
    auto formation = std::make_shared<CustomAttackFormation>();
    // The single offset (0,0) keeps the blast on the bomb's own cell, so neighbouring pieces stay
    // out of the result.
    formation->formation.coords = {{0, 0}};
    b.AddComponent(formation);
    return magic;
}

std::shared_ptr<MagicComboSettings> MagicComboTriggers(float step) {
    auto settings = std::make_shared<MagicComboSettings>();
    settings->magicToRocketTriggerInterval = 2 * step;
    settings->magicToBombTriggerInterval = 2 * step;
    return settings;
}

// The attack system and the super magic system must exist before the last line, which hands both
// to the magic's attacking system.
void MagicTestBoard::BuildMagicBoard(const MagicBoardOptions& options) {
    BuildBoard(options.columns, options.rows, options.seed, options.setup);
    AddAttackSystem();
    overview =
        board->AddSystem(std::make_shared<NormalPiecesOverviewSystem>(board->Pieces(), board->Cells()));
    communicator = board->AddSystem(std::make_shared<PowerHitsCommunicator>());
    // With an option off, its pointer keeps the null default, so a test must not use that system.
    if (options.movesBlocking) moves = board->AddSystem(std::make_shared<MovesBasedBlockingSystem>());
    if (options.magicBlocking) blocking = board->AddSystem(std::make_shared<MagicBlockingSystem>());
    superMagic = board->AddSystem(std::make_shared<SuperMagicEventSystem>(options.superMagicEvent));
    magics = board->AddSystem(
        std::make_shared<MagicAttackingSystem>(*attacks, board->Cells(), board->Pieces(), superMagic));
}

} // namespace BoardTest
