#pragma once

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/power/RocketHead.h"
#include "tests/support/board/BoardFixture.h"
#include "tests/support/board/StubGravitySystem.h"

#include <map>
#include <string>
#include <vector>

namespace PowerTestSupport {

using namespace BoardEngine;

// Gravity that only remembers the blocks asked of it.
class RecordingGravity final : public BoardTest::StubGravitySystem {
public:
    struct Block {
        Coord at;
        float seconds;
    };
    std::vector<Block> blocks;

    void BlockCellForSeconds(Coord at, float seconds) override { blocks.push_back({at, seconds}); }

    std::vector<float> SecondsAt(Coord at) const {
        std::vector<float> out;
        for (const auto& b : blocks)
            if (b.at == at) out.push_back(b.seconds);
        return out;
    }
};

// A small board with the power systems, plain pieces "n" (one hit point), a bomb "b", a rocket "h",
// a rocket blocker "wall" (main layer, many hit points) and a rotation blocker "norot" and a plain "ice"
// (both upper layer). Steps are a quarter second so that timings read as whole ticks.
class PowerBoard : public BoardTest::BoardFixture {
public:
    static constexpr float Step = 0.25f;

    PowerBoard(std::int32_t columns, std::int32_t rows, std::vector<Coord> bombFormation = {{0, 0}}) {
        builder.Add("n");
        auto& b = builder.Add("b");
        b.AddComponent(std::make_shared<Power>());
        bomb = std::make_shared<Bomb>();
        b.AddComponent(bomb);
        auto formation = std::make_shared<CustomAttackFormation>();
        formation->formation.coords = std::move(bombFormation);
        b.AddComponent(formation);
        builder.Add("bare").AddComponent(std::make_shared<Bomb>()); // a bomb type without a formation
        auto& h = builder.Add("h");
        h.AddComponent(std::make_shared<Power>());
        rocket = std::make_shared<Rocket>();
        rocket->rocketConfiguration.unitsPerSec = 4.0f; // one cell per tick
        rocket->rocketConfiguration.maxDistance = 10;
        h.AddComponent(rocket);
        h.AddComponent(std::make_shared<LineAttackFormation>());
        builder.Add("wall", 1, 100).AddComponent(std::make_shared<RocketBlocker>());
        builder.Add("norot", 2, 100).AddComponent(std::make_shared<BlockRocketRotation>());
        builder.Add("ice", 2, 1);
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildBoard(columns, rows);
        AddAttackSystem();
        gravity = board->AddSystem(std::make_shared<RecordingGravity>());
        moves = board->AddSystem(std::make_shared<MovesBasedBlockingSystem>());
        communicator = board->AddSystem(std::make_shared<PowerHitsCommunicator>());
        board->Start();
        communicator->SetOnPowerPieceActivated(
            [this](PowerPieceActivatedData d) { announcements.push_back(d); });
        subscription = attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            hitTicks.push_back({hit.piece, ticks});
            hitAttackers.push_back(hit.attackInfo.attacker);
        });
    }
    ~PowerBoard() {
        subscription = Engine::Subscription();
        board.reset();
    }

    void Tick() override {
        ++ticks;
        board->Tick();
    }
    // The tick at which the piece was first hit, or -1.
    std::int32_t HitTick(IPiece* piece) const {
        for (const auto& [p, t] : hitTicks)
            if (p == piece) return t;
        return -1;
    }
    std::int32_t HitsOf(IPiece* piece) const {
        std::int32_t n = 0;
        for (const auto& [p, t] : hitTicks)
            n += p == piece ? 1 : 0;
        return n;
    }

    std::shared_ptr<Bomb> bomb;
    std::shared_ptr<Rocket> rocket;
    RecordingGravity* gravity = nullptr;
    MovesBasedBlockingSystem* moves = nullptr;
    PowerHitsCommunicator* communicator = nullptr;
    std::vector<PowerPieceActivatedData> announcements;
    std::vector<std::pair<IPiece*, std::int32_t>> hitTicks;
    std::vector<IPiece*> hitAttackers;
    std::int32_t ticks = 0;
    Engine::Subscription subscription;
};

} // namespace PowerTestSupport
