#pragma once

#include "board/engine/clusters/Colorable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/Rocket.h"
#include "tests/support/board/BoardTestHarness.h"

#include <memory>

namespace MagicComboPieces {

// The power pieces the magic-combo tests play with, timed in board steps: a magic "m" aiming at
// the plain "n", a slow rocket "h" and a bomb "b" that blasts its own cell only.
inline std::shared_ptr<BoardEngine::Magic> AddMagicRocketAndBomb(BoardTest::DefinitionsBuilder& builder, float step) {
    using namespace BoardEngine;
    auto& m = builder.Add("m");
    m.AddComponent(std::make_shared<Power>());
    m.AddComponent(std::make_shared<Colorable>());
    auto magic = std::make_shared<Magic>();
    magic->idToTarget = "n";
    magic->attackDelayDuration = 0.1f;
    magic->attackWithDelayDuration = 1.0f;
    magic->searchDuration = 1.0f;
    magic->searchInterval = 0.2f;
    magic->initializedSearchIntervalValue = 1.0f;
    magic->delaySwapAfterTargeting = step;
    magic->delayPerColor = 2 * step;
    magic->failedToFindTargetsTimer = 0.5f;
    magic->maxPiecesToActivateAtOnce = 2;
    magic->delayBetweenActivationGroups = step;
    m.AddComponent(magic);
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
    formation->formation.coords = {{0, 0}};
    b.AddComponent(formation);
    return magic;
}

} // namespace MagicComboPieces
