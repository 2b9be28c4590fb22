/*
 * Provides the board, fakes and scripted booster that the booster tests run on. BoostBoard
 * assembles the systems in dependency order, starts the board, and logs booster starts and ends as
 * text in `events`. FakeSpawner and BoosterGravity take the place of the real systems and record
 * the calls boosters make, so a test can check holds and blockers after a run. StepBooster
 * replaces a real definition when a test cares about the flow around a booster and not its effect;
 * it reaches the board through a custom registry table.
 */
#pragma once

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/FirstRocketDirectionSystem.h"
#include "board/rules/power/Power.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/support/board/BoardFixture.h"
#include "tests/support/board/StubGravitySystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoosterTestSupport {

using namespace BoardEngine;

// Remembers which blockers hold spawning back.
class FakeSpawner final : public ISpawnerSystem {
public:
    // Addresses serve as identities only and are not dereferenced.
    std::vector<const void*> blockers;
    std::int32_t registrations = 0;

    void Start() override {}
    void Tick() override {}
    const SpawningConfiguration* GetSpawningConfiguration() const override { return nullptr; }
    bool IsSpawnPoint(const ICell*) const override { return false; }
    Coord SpawnDirection() const override { return Coord(0, -1); }
    // Registering twice adds one entry but counts two registrations, so one deregistration lifts
    // the block while a test can still notice the repeated call.
    void RegisterSpawnBlocker(const void* blocker) override {
        ++registrations;
        if (std::find(blockers.begin(), blockers.end(), blocker) == blockers.end())
            blockers.push_back(blocker);
    }
    void DeregisterSpawnBlocker(const void* blocker) override { std::erase(blockers, blocker); }
    void Rebuild() override {}
    std::vector<SpawnMaskPoint> BuildSpawnMaskPoints() const override { return {}; }
};

// Records gravity holds and each switch of falling.
class BoosterGravity final : public BoardTest::StubGravitySystem {
public:
    struct Block {
        Coord at;
        float seconds;
    };
    std::vector<Block> blocks;
    bool falling = true;
    // Gets an entry per call, even when the value does not change, so it also shows redundant
    // switches.
    std::vector<bool> fallingSwitches;

    bool FallingEnabled() const override { return falling; }
    void SetFallingEnabled(bool value) override {
        falling = value;
        fallingSwitches.push_back(value);
    }
    void BlockCellForSeconds(Coord at, float seconds) override { blocks.push_back({at, seconds}); }
    // Returns the holds of one cell in call order. For a swept line the hold from Setup comes
    // first and the one from the hit last, which is why tests read back().
    std::vector<float> SecondsAt(Coord at) const {
        std::vector<float> out;
        for (const auto& b : blocks)
            if (b.at == at) out.push_back(b.seconds);
        return out;
    }
};

class GoalsFlag final : public IGoalCompletedChecker {
public:
    bool complete = false;
    bool AreGoalsComplete() const override { return complete; }
};

// A board with plain pieces "n" (matchable, one hit point), the power pieces "b", "h" and "m",
// an attachment "att", a top-layer "top", a bubble "c" and a floor "floor" (layer 0), and the
// systems boosters rely on. Steps are a
// quarter second so timings read as whole ticks.
class BoostBoard : public BoardTest::BoardFixture {
public:
    static constexpr float Step = 0.25f;

    // The board's booster settings: the defaults unless a test gives its own.
    static std::shared_ptr<GameBoardSetupRepository> DefaultSetup() {
        auto setup = std::make_shared<GameBoardSetupRepository>();
        setup->Set(std::make_shared<BoosterSettings>());
        return setup;
    }

    // A null registry leaves the game's own boosters in place; tests with a table see only the
    // boosters in it. The hook beforeStart runs when all the systems and member pointers exist but
    // the board has not started, the moment to add systems or disable cells.
    BoostBoard(std::int32_t columns, std::int32_t rows, const BoosterRegistryTable* registry = nullptr,
               std::int32_t seed = 3, std::shared_ptr<const IGameBoardSetupRepository> setup = DefaultSetup(),
               const std::function<void(BoostBoard&)>& beforeStart = nullptr, float step = Step) {
        builder.Add("n").AddComponent(std::make_shared<Matchable>());
        builder.Add("b").AddComponent(std::make_shared<Power>());
        builder.Add("m").AddComponent(std::make_shared<Power>());
        auto& h = builder.Add("h");
        h.AddComponent(std::make_shared<Power>());
        h.AddComponent(std::make_shared<LineAttackFormation>());
        builder.Add("att", 2, 1);
        builder.Add("top", 3, 1);
        builder.Add("c", 1, 1);
        builder.Add("floor", 0, 1);
        // The clock has to be in the environment before BuildBoard creates the board from it. A
        // step of 0.25 makes four ticks a second.
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(step);
        BuildBoard(columns, rows, seed, std::move(setup));
        // Both need the board's pieces, and GoalsTracker below takes them by reference, so they
        // are created between the two.
        lists = std::make_unique<PieceTrackingListFactory>(board->Pieces(), board->Cells());
        goalLogics = std::make_unique<GoalLogicFactoryRegistry>(board->Pieces());
        // MovesTracker takes the input by reference, so the input has to be added first.
        input = board->AddSystem(BoardInputFactory::Create(*board));
        moves = board->AddSystem(std::make_shared<MovesTracker>(*input, nullptr));
        goals = board->AddSystem(std::make_shared<GoalsTracker>(board->Pieces(), *lists, *goalLogics));
        // Lets a test declare the goals complete by setting a flag, without playing for them.
        goals->RegisterGoalCompletedChecker(&goalsFlag);
        spawner = board->AddSystem(std::make_shared<FakeSpawner>());
        AddAttackSystem();
        gravity = board->AddSystem(std::make_shared<BoosterGravity>());
        firstRocket = board->AddSystem(std::make_shared<FirstRocketDirectionSystem>());
        boosters = board->AddSystem(std::make_shared<BoosterSystem>(*board, registry));
        if (beforeStart) beforeStart(*this);
        board->Start();
        // Gives moves to spend, as a level without any refuses to place boosters. Done after
        // Start, under a source of its own that tests on other sources do not see.
        moves->AddMoves(5, "test");
        // Subscribed after Start, so the log holds only what the test itself sets off.
        subscriptions.push_back(
            boosters->BoosterEvents().OnBoosterStarted().Subscribe([this](IBoosterDefinition* d, Coord at) {
                events.push_back("Started " + d->Id() + " " + std::to_string(at.x) + "," +
                                 std::to_string(at.y));
            }));
        subscriptions.push_back(boosters->BoosterEvents().OnBoosterEnded().Subscribe(
            [this](IBoosterDefinition* d) { events.push_back("Ended " + d->Id()); }));
    }
    // The board lives in the base class and would outlast the members here, yet its systems refer
    // to goalsFlag, lists and goalLogics. Dropping the subscriptions and then the board in the
    // body ends those uses while the members still exist.
    ~BoostBoard() {
        subscriptions.clear();
        board.reset();
    }

    std::unique_ptr<PieceTrackingListFactory> lists;
    std::unique_ptr<GoalLogicFactoryRegistry> goalLogics;
    GoalsFlag goalsFlag;
    BoardInput* input = nullptr;
    MovesTracker* moves = nullptr;
    GoalsTracker* goals = nullptr;
    FakeSpawner* spawner = nullptr;
    BoosterGravity* gravity = nullptr;
    FirstRocketDirectionSystem* firstRocket = nullptr;
    BoosterSystem* boosters = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

// A booster whose effect lasts `steps` steps (none: it ends at once).
class StepBooster final : public IBoosterDefinition {
public:
    StepBooster(std::string id, std::int32_t steps, bool requiresPosition = false, std::string name = "Step")
        : id_(std::move(id)), name_(std::move(name)), steps_(steps), requiresPosition_(requiresPosition) {}

    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return name_; }
    bool ShouldHideBoosterPanelWhenRunning() const override { return false; }
    float CoolDownDelay() const override { return coolDown; }
    bool RequiresPosition() const override { return requiresPosition_; }
    std::shared_ptr<void> BoosterStateData() const override { return data_; }
    void SetBoosterStateData(std::shared_ptr<void> data) override { data_ = std::move(data); }
    void Setup(IGameBoard&, Coord target) override { setups.push_back(target); }
    // An empty `refuse` accepts every coordinate, off the grid included.
    bool CanRunAt(IGameBoard&, Coord target) const override { return !refuse || !refuse(target); }
    Fibers::Routine RunAt(IGameBoard*, Coord target) override { return Run(this, target); }

    float coolDown = 0.0f;
    std::function<bool(Coord)> refuse;
    // Setup and the routine record separately, so a test can tell a booster that was only prepared
    // from one that ran.
    std::vector<Coord> setups;
    std::vector<Coord> runs;

private:
    // A static coroutine holding a raw pointer, so the booster must outlive its run. The target is
    // noted before the first yield. With steps_ = 2 it yields twice and finishes when resumed
    // after the second; with 0 it finishes without yielding.
    static Fibers::Routine Run(StepBooster* self, Coord target) {
        self->runs.push_back(target);
        for (std::int32_t i = 0; i < self->steps_; ++i)
            co_yield nullptr;
    }
    std::string id_;
    std::string name_;
    std::int32_t steps_;
    bool requiresPosition_;
    std::shared_ptr<void> data_;
};

} // namespace BoosterTestSupport
