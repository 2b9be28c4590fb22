#include "board/rules/combos/MagicToMagic.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "tests/support/board/BoardFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace MagicToMagicTest {
namespace {

using namespace BoardEngine;

// Keeps the spawn blockers as the real spawner does (by identity, each once) and nothing else.
class BlockerOnlySpawner final : public ISpawnerSystem {
public:
    void Start() override {}
    void Tick() override {}
    // Callers get no configuration here, and the overrides below report no spawn points and an
    // empty mask.
    const SpawningConfiguration* GetSpawningConfiguration() const override { return nullptr; }
    bool IsSpawnPoint(const ICell*) const override { return false; }
    Coord SpawnDirection() const override { return Coord::Down; }
    // Blockers are not counted: registering the same pointer twice leaves one entry, and a single
    // deregistration removes it. Deregistering an unknown pointer changes nothing.
    void RegisterSpawnBlocker(const void* blocker) override {
        if (std::find(blockers.begin(), blockers.end(), blocker) == blockers.end())
            blockers.push_back(blocker);
    }
    void DeregisterSpawnBlocker(const void* blocker) override { std::erase(blockers, blocker); }
    void Rebuild() override {}
    std::vector<SpawnMaskPoint> BuildSpawnMaskPoints() const override { return {}; }

    // Empty means spawning is free; Observe reads just that and not who is blocking.
    std::vector<const void*> blockers;
};

// One PieceHit event, stamped with the tick it arrived on. The piece pointer is used as an
// identity and is still read after the piece has left the board.
struct Hit {
    IPiece* piece;
    std::int32_t tick;
    HitType type;
    IPiece* attacker;
};

// Quarter-second steps so the settings below read as whole ticks: setup 2, super-magic setup 1,
// ring interval 1 (unless a test changes it), spawn block 2, delay between super-magic waves 2.
// Types: plain "n" (1 hit point), "stone" (2), magic "m", a power piece "b" with no behaviour,
// top-layer "ice" that takes power hits and top-layer "shield" that does not.
class WaveBoard : public BoardTest::BoardFixture {
public:
    // 0.25 and 0.5 are exact in binary floating point, so durations divide into whole steps
    // without rounding error and can be compared with EXPECT_EQ.
    static constexpr float Step = 0.25f;

    // Order matters: piece definitions, settings and clock are in place before BuildBoard, and the
    // systems are added before Start. The raw system pointers kept here point at objects held by
    // the board, so they are good only until the board is reset.
    WaveBoard(std::int32_t columns, std::int32_t rows, float attackInterval = 0.25f) {
        builder.Add("n");
        builder.Add("stone", BoardLayer::Main, 2);
        auto& m = builder.Add("m", BoardLayer::Main, 1, HitType::Click | HitType::Power);
        m.AddComponent(std::make_shared<Power>());
        // The pause between two waves is set on the magic's own component, while the remaining
        // timings come from the shared combo settings.
        auto magic = std::make_shared<Magic>();
        magic->delayBetweenMagicToMagicAttacks = 0.5f;
        m.AddComponent(magic);
        builder.Add("b").AddComponent(std::make_shared<Power>());
        builder.Add("ice", BoardLayer::Top, 1, HitType::Power);
        builder.Add("shield", BoardLayer::Top, 5, HitType::Click);
        settings = std::make_shared<MagicComboSettings>();
        settings->magicToMagicAttackInterval = attackInterval;
        settings->magicToMagicSetupDuration = 0.5f;
        settings->superMagicToMagicSetupDuration = 0.25f;
        settings->magicToMagicBlockSpawningDuration = 0.5f;
        auto setup = std::make_shared<GameBoardSetupRepository>();
        setup->Set(settings);
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildBoard(columns, rows, 3, setup);
        AddAttackSystem();
        communicator = board->AddSystem(std::make_shared<PowerHitsCommunicator>());
        magicBlocking = board->AddSystem(std::make_shared<MagicBlockingSystem>());
        spawner = board->AddSystem(std::make_shared<BlockerOnlySpawner>());
        combos = board->AddSystem(std::make_shared<PowerComboSystem>(*board, nullptr, 0.0f));
        board->Start();
        communicator->SetOnPowerPieceActivated(
            [this](PowerPieceActivatedData d) { announcements.push_back(d); });
        // The handler hooks up the logic as soon as the combo is announced, which is early enough
        // to catch its first StartedAttack at tick 0.
        subscriptions.push_back(combos->ComboStarted().Subscribe([this](const ComboEventInfo& info) {
            events.push_back(info);
            Watch(std::dynamic_pointer_cast<MagicToMagic>(info.Logic));
        }));
        subscriptions.push_back(attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            hits.push_back({hit.piece, ticks, hit.attackInfo.hitType, hit.attackInfo.attacker});
        }));
        subscriptions.push_back(
            board->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* piece) { ++collected[piece]; }));
    }
    // The callbacks capture this and write to members of this class, and those members are
    // destroyed before the base fixture. Dropping the subscriptions, the logic and then the board
    // here lets them all go while the logs still exist.
    ~WaveBoard() {
        subscriptions.clear();
        logic.reset();
        board.reset();
    }

    // A combo with other logic arrives as null after the cast; logic is then cleared and Observe
    // stops recording states. Earlier subscriptions are kept until the destructor.
    void Watch(std::shared_ptr<MagicToMagic> watched) {
        logic = std::move(watched);
        if (logic != nullptr)
            subscriptions.push_back(
                logic->StartedAttack().Subscribe([this] { waveStarts.push_back(ticks); }));
    }
    // Starts the combo and takes a sample at once, so the logs hold an entry for tick 0 before any
    // time has passed.
    void Tap(std::vector<Coord> cluster, Coord at) {
        board->RunLogic(combos->DoCombo(std::move(cluster), at));
        Observe();
    }
    void Tick() override {
        // Counted before the board moves, so whatever happens during the n-th step is stamped n,
        // and the sample taken afterwards carries the same number.
        ++ticks;
        board->Tick();
        Observe();
    }
    // Ticks on which a wave entered its execution, seen after each tick.
    std::vector<std::int32_t> ExecutingTicks() const {
        // Keeps the samples where the state changes to Executing. States 0:Combining, 1:Combining,
        // 2:Executing, 3:Executing give {2}. Two waves are told apart only if a sample in another
        // state lies between them.
        std::vector<std::int32_t> out;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].second == MagicToMagicState::Executing &&
                (i == 0 || states[i - 1].second != MagicToMagicState::Executing))
                out.push_back(states[i].first);
        return out;
    }
    // The result points into hits, so a later hit may reallocate the vector and leave these
    // pointers dangling. Ask again after ticking further.
    std::vector<const Hit*> HitsOf(IPiece* piece) const {
        std::vector<const Hit*> out;
        for (const Hit& h : hits)
            if (h.piece == piece) out.push_back(&h);
        return out;
    }

    std::shared_ptr<MagicComboSettings> settings;
    PowerHitsCommunicator* communicator = nullptr;
    MagicBlockingSystem* magicBlocking = nullptr;
    BlockerOnlySpawner* spawner = nullptr;
    PowerComboSystem* combos = nullptr;
    std::shared_ptr<MagicToMagic> logic;
    std::vector<ComboEventInfo> events;
    std::vector<PowerPieceActivatedData> announcements;
    std::vector<Hit> hits;
    // Reading with [] adds a zero for a piece that was not collected, so a comparison with 1 fails
    // cleanly instead of throwing.
    std::map<IPiece*, std::int32_t> collected;
    std::vector<std::int32_t> waveStarts;
    std::vector<std::pair<std::int32_t, MagicToMagicState>> states;
    std::vector<std::pair<std::int32_t, bool>> spawnBlocked;
    std::vector<std::pair<std::int32_t, bool>> comboActive;
    std::int32_t ticks = 0;
    std::vector<Engine::Subscription> subscriptions;

private:
    // States are sampled only while a logic is watched, but the other two logs get an entry on
    // each call. Indexes in states therefore need not match those in spawnBlocked and comboActive.
    void Observe() {
        if (logic != nullptr) states.push_back({ticks, logic->State()});
        spawnBlocked.push_back({ticks, !spawner->blockers.empty()});
        comboActive.push_back({ticks, magicBlocking->IsMagicComboActive()});
    }
};

// The basic run: both magics are consumed without a recorded hit, and each other piece takes
// exactly one power hit credited to the tapped magic.
TEST(MagicToMagicTest, TwoMagicsTappedTogetherSweepTheWholeBoardOnceAndTheBoardSettles) {
    WaveBoard f(5, 4);
    IPiece* other = f.Put("m", Coord(1, 1));
    IPiece* tapped = f.Put("m", Coord(2, 1));
    f.FillWith("n");
    // Taken before the tap, since the wave empties the board: 5 x 4 cells minus the two magics
    // leaves 18 plain pieces.
    std::vector<IPiece*> plain = f.board->Pieces().IteratePieces();
    std::erase_if(plain, [](IPiece* p) { return p->Definition().Id() != "n"; });
    ASSERT_EQ(plain.size(), 18u);

    f.Tap({Coord(1, 1), Coord(2, 1)}, Coord(2, 1));
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].Type, ComboType::Magics);
    ASSERT_NE(f.logic, nullptr) << "the magic pair runs the magic-with-magic logic";
    EXPECT_EQ(f.logic->ActivePiece(), tapped);
    EXPECT_FALSE(f.logic->IsSuperMagic());
    // The argument selects the final wave. Without a super magic there is just one wave, and both
    // values give the plain setup.
    EXPECT_EQ(f.logic->GetSetupDuration(true), 0.5f);
    EXPECT_EQ(f.logic->GetSetupDuration(false), 0.5f);
    EXPECT_EQ(f.logic->GetClusterPieces(), (std::vector<IPiece*>{other, tapped}));
    EXPECT_EQ(f.logic->State(), MagicToMagicState::Combining);
    EXPECT_TRUE(f.magicBlocking->IsMagicComboActive());
    EXPECT_EQ(other->Cell()->coord(), Coord(1, 1)) << "the group stays until the setup pause is over";
    EXPECT_TRUE(f.hits.empty());

    f.TickUntilLogicEnds();
    ASSERT_EQ(f.announcements.size(), 1u);
    EXPECT_EQ(f.announcements[0].PieceId(), "m");
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 1 + 20)
        << "one plus every enabled cell holding a main piece";
    EXPECT_EQ(f.announcements[0].Origin(), Coord(2, 1));
    for (IPiece* p : plain) {
        const auto pieceHits = f.HitsOf(p);
        ASSERT_EQ(pieceHits.size(), 1u);
        EXPECT_EQ(pieceHits[0]->type, HitType::Power);
        EXPECT_EQ(pieceHits[0]->attacker, tapped);
    }
    // The pair counts towards the expected number of hits, yet its pieces leave by being
    // collected, once each, and not through PieceHit.
    EXPECT_TRUE(f.HitsOf(other).empty());
    EXPECT_TRUE(f.HitsOf(tapped).empty());
    EXPECT_EQ(f.collected[other], 1);
    EXPECT_EQ(f.collected[tapped], 1);
    EXPECT_EQ(f.waveStarts, std::vector<std::int32_t>{0});

    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
    EXPECT_FALSE(f.combos->IsBlockingInput());
    EXPECT_FALSE(f.magicBlocking->IsMagicComboActive());
    EXPECT_TRUE(f.spawner->blockers.empty());
    EXPECT_EQ(f.board->Pieces().Count(), 0);
    EXPECT_FALSE(f.AnyPieceBusy());
}

// Checks the tick of each hit cell by cell for three intervals: none, exactly one step, and one
// that does not divide evenly. 0.3 s is 1.2 steps, which becomes 2.
TEST(MagicToMagicTest, RingsLeaveTheTappedCellOneAttackIntervalApart) {
    // Ring of each cell of a 4x4 board around the tapped corner (0,0); top row first.
    const std::int32_t rings[4][4] = {
        {3, 3, 4, 4},
        {2, 3, 3, 4},
        {2, 2, 3, 3},
        {1, 2, 2, 3},
    };
    struct Case {
        float interval;
        std::int32_t ticksPerRing; // the interval rounded up to whole steps; a leftover is dropped
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.25f, 1}, Case{0.3f, 2}}) {
        SCOPED_TRACE(c.interval);
        WaveBoard f(4, 4, c.interval);
        f.Put("m", Coord(0, 0));
        f.Put("m", Coord(0, 1));
        f.FillWith("n");
        // Keyed by starting coordinates, because Cell() is null once a piece has been destroyed.
        std::map<std::pair<std::int32_t, std::int32_t>, IPiece*> pieceAt;
        for (IPiece* p : f.board->Pieces().IteratePieces())
            pieceAt[{p->Cell()->coord().x, p->Cell()->coord().y}] = p;
        f.Tap({Coord(0, 0), Coord(0, 1)}, Coord(0, 0));
        f.Tick();
        f.Tick();
        ASSERT_EQ(f.ExecutingTicks(), std::vector<std::int32_t>{2})
            << "the setup pause of 0.5 s is two steps";
        // With a zero interval all rings land on tick 2, so the far corner has already been hit
        // and there is no waiting lock to look at.
        if (c.ticksPerRing > 0) {
            IPiece* farCorner = pieceAt.at({3, 3});
            EXPECT_TRUE(farCorner->IsBusy()) << "locked until its ring comes";
            EXPECT_TRUE(f.HitsOf(farCorner).empty());
        }
        f.TickUntilLogicEnds();

        for (std::int32_t row = 0; row < 4; ++row)
            for (std::int32_t x = 0; x < 4; ++x) {
                // The table is written with the top row first, so row 0 is y = 3 and row 3 is y =
                // 0.
                const std::int32_t y = 3 - row;
                if (x == 0 && y <= 1) continue; // the pair's cells are empty by then
                SCOPED_TRACE(Coord(x, y).ToString());
                const auto pieceHits = f.HitsOf(pieceAt.at({x, y}));
                ASSERT_EQ(pieceHits.size(), 1u);
                // Execution begins on tick 2 and ring r lands r intervals later. The far corner is
                // ring 4: tick 2 for no interval, 2 + 4 = 6 for 0.25 s and 2 + 4 * 2 = 10 for 0.3
                // s.
                EXPECT_EQ(pieceHits[0]->tick, 2 + rings[row][x] * c.ticksPerRing);
            }
    }
}

// Spawning must be blocked on one unbroken stretch of ticks, while the combo itself stays listed
// from the tap until after the block has been lifted.
TEST(MagicToMagicTest, SpawningIsHeldBackFromTheFirstRingUntilTheBlockDurationAfterTheLast) {
    WaveBoard f(3, 3);
    f.Put("m", Coord(0, 0));
    f.Put("m", Coord(1, 0));
    f.FillWith("n");
    f.Tap({Coord(0, 0), Coord(1, 0)}, Coord(0, 0));
    f.TickUntilLogicEnds();

    std::int32_t lastHit = 0;
    for (const Hit& h : f.hits)
        lastHit = std::max(lastHit, h.tick);
    ASSERT_EQ(lastHit, 2 + 3) << "the far corner of a 3x3 board is ring 3";
    // The last ring still waits its interval (one step), then the block lasts 0.5 s (two steps).
    const std::int32_t released = lastHit + 1 + 2;
    // With the last hit on tick 5, release falls on 5 + 1 + 2 = 8, so samples 2 to 7 are blocked.
    // Samples 0 and 1 belong to the setup pause and are free.
    for (const auto& [tick, blocked] : f.spawnBlocked) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(blocked, tick >= 2 && tick < released);
    }
    for (const auto& [tick, active] : f.comboActive)
        if (tick <= released)
            EXPECT_TRUE(active) << "the magic combo is listed for its whole run, tick " << tick;
    // The loop above still expects the combo to be active on the release tick itself; it has to be
    // gone by the last sample.
    EXPECT_FALSE(f.comboActive.back().second);
}

// A super magic in the pair doubles the attack. Stones with two hit points make both waves
// visible: they survive the first and fall to the second.
TEST(MagicToMagicTest, SuperMagicSendsTwoWavesAndTheFinalOneHasTheShorterSetup) {
    WaveBoard f(3, 3);
    f.Put("m", Coord(0, 0));
    IPiece* active = f.Put("m", Coord(1, 0));
    // The state is added before the tap, and to the magic that will be tapped.
    active->States().AddState(std::make_shared<SuperMagicState>());
    f.FillWith("stone");
    std::vector<IPiece*> stones = f.board->Pieces().IteratePieces();
    std::erase_if(stones, [](IPiece* p) { return p->Definition().Id() != "stone"; });
    ASSERT_EQ(stones.size(), 7u);

    f.Tap({Coord(0, 0), Coord(1, 0)}, Coord(1, 0));
    ASSERT_NE(f.logic, nullptr);
    EXPECT_TRUE(f.logic->IsSuperMagic());
    EXPECT_EQ(f.logic->GetSetupDuration(false), 0.5f);
    EXPECT_EQ(f.logic->GetSetupDuration(true), 0.25f);
    f.TickUntilLogicEnds();

    ASSERT_EQ(f.waveStarts.size(), 2u);
    const auto executing = f.ExecutingTicks();
    ASSERT_EQ(executing.size(), 2u);
    EXPECT_EQ(executing[0] - f.waveStarts[0], 2) << "first wave: the plain setup, 0.5 s";
    EXPECT_EQ(executing[1] - f.waveStarts[1], 1) << "final wave: the super-magic setup, 0.25 s";
    for (IPiece* stone : stones) {
        const auto pieceHits = f.HitsOf(stone);
        ASSERT_EQ(pieceHits.size(), 2u) << "hit once by each wave";
        // The waves must not overlap: the first hit comes on a tick before the second wave starts,
        // and the second hit not before that wave has finished its own setup.
        EXPECT_LT(pieceHits[0]->tick, f.waveStarts[1]);
        EXPECT_GE(pieceHits[1]->tick, executing[1]);
        EXPECT_EQ(stone->Cell(), nullptr) << "two hit points, two waves";
    }
    ASSERT_EQ(f.announcements.size(), 2u);
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 1 + 9);
    EXPECT_EQ(f.announcements[1].ExpectedAmountOfHits(), 1 + 7)
        << "the pair's cells are empty in the final wave";

    // Two separate spawn blocks: released between the waves.
    std::int32_t stretches = 0;
    // Counts the changes from free to blocked, with a blocked first sample counting too. Samples
    // 0,1,1,0,1 would give 2.
    for (std::size_t i = 0; i < f.spawnBlocked.size(); ++i)
        if (f.spawnBlocked[i].second && (i == 0 || !f.spawnBlocked[i - 1].second)) ++stretches;
    EXPECT_EQ(stretches, 2);
    EXPECT_EQ(f.collected[active], 1);
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
    EXPECT_FALSE(f.magicBlocking->IsMagicComboActive());
    EXPECT_FALSE(f.AnyPieceBusy());
}

// The target check is tried on single cells first, then the same board is swept to see that the
// announced count and the actual hits agree with it.
TEST(MagicToMagicTest, OnlyMainPiecesAndTopPiecesThatTakePowerHitsCountAsTargets) {
    WaveBoard f(3, 3, 0.0f);
    f.Put("m", Coord(0, 0));
    f.Put("m", Coord(1, 0));
    f.Put("n", Coord(2, 0));
    f.Put("n", Coord(0, 1));
    f.Put("ice", Coord(0, 1)); // over a main piece
    IPiece* ice = f.Put("ice", Coord(1, 1));
    IPiece* shield = f.Put("shield", Coord(2, 1));
    const ICells& cells = f.board->Cells();
    struct Case {
        const char* name;
        const ICell* cell;
        bool valid;
    };
    // Evaluated before the tap, while the pieces are still in place. A null cell is a legal
    // argument and is simply no target.
    const Case cases[] = {
        {"no cell", nullptr, false},
        {"main piece", cells.Get(Coord(2, 0)), true},
        {"main piece under ice", cells.Get(Coord(0, 1)), true},
        {"ice alone", cells.Get(Coord(1, 1)), true},
        {"shield that takes no power hits", cells.Get(Coord(2, 1)), false},
        {"empty", cells.Get(Coord(2, 2)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MagicToMagic::HasValidPieceToHitInCell(c.cell), c.valid) << c.name;

    f.Tap({Coord(0, 0), Coord(1, 0)}, Coord(0, 0));
    f.TickUntilLogicEnds();
    ASSERT_EQ(f.announcements.size(), 1u);
    // Cells are counted, not pieces: the plain piece under ice adds one, not two. The shield and
    // the three empty cells add nothing.
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 1 + 5)
        << "two magics, two plain pieces, the lone ice";
    EXPECT_EQ(f.HitsOf(ice).size(), 1u);
    EXPECT_TRUE(f.HitsOf(shield).empty());
    EXPECT_EQ(shield->Cell(), cells.Get(Coord(2, 1)));
    EXPECT_FALSE(shield->IsBusy()) << "its lock is released when its ring passes";
}

// The active magic is placed during Prepare, before the logic runs. A group piece on the tapped
// cell makes way and an empty cell is simply taken, but an outsider keeps the magic where it was.
TEST(MagicToMagicTest, TheActiveMagicMovesToTheTappedCellOnlyOverAPieceOfItsGroup) {
    struct Case {
        const char* name;
        const char* atOrigin; // main piece on the tapped cell (2,0); null for none
        bool inGroup;
        bool moves;
    };
    const Case cases[] = {
        {"a group piece is consumed", "b", true, true},
        {"a piece outside the group keeps the magic away", "n", false, false},
        {"an empty tapped cell", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveBoard f(4, 2, 0.0f);
        IPiece* other = f.Put("m", Coord(0, 0));
        IPiece* active = f.Put("m", Coord(1, 0));
        IPiece* occupant = c.atOrigin != nullptr ? f.Put(c.atOrigin, Coord(2, 0)) : nullptr;
        std::vector<IPiece*> group{other, active};
        if (c.inGroup) group.push_back(occupant);
        // Recorded before Prepare, which may move the active magic or take a group piece off its
        // cell.
        std::unordered_map<const IPiece*, Coord> coords;
        for (IPiece* p : group)
            coords.emplace(p, p->Cell()->coord());
        // The logic is created from the factory and prepared by hand, so the tapped cell (2,0) can
        // differ from the active magic's own cell (1,0).
        auto logic = std::dynamic_pointer_cast<MagicToMagic>(
            f.combos->LogicFactoryMap().Get(ComboType::Magics).CreateLogic());
        ASSERT_NE(logic, nullptr);
        logic->Prepare(std::make_shared<ComboLogicInput>(group, active, Coord(2, 0), coords));

        ASSERT_NE(active->Cell(), nullptr);
        EXPECT_EQ(active->Cell()->coord(), c.moves ? Coord(2, 0) : Coord(1, 0));
        if (c.inGroup) {
            // The consumed piece is off the board and already collected when Prepare returns; the
            // check after the run makes sure it is not collected again.
            EXPECT_EQ(occupant->Cell(), nullptr);
            EXPECT_EQ(f.collected[occupant], 1);
        } else if (occupant != nullptr) {
            EXPECT_EQ(occupant->Cell()->coord(), Coord(2, 0));
        }

        f.board->RunLogic(logic->Run());
        f.TickUntilLogicEnds();
        EXPECT_EQ(f.collected[other], 1);
        EXPECT_EQ(f.collected[active], 1);
        if (c.inGroup) EXPECT_EQ(f.collected[occupant], 1) << "counted once, when the magic took its cell";
        ASSERT_EQ(f.announcements.size(), 1u);
        // The origin is the tapped cell in all three cases, even when the magic had to stay on
        // (1,0).
        EXPECT_EQ(f.announcements[0].Origin(), Coord(2, 0));
        EXPECT_EQ(f.board->Pieces().Count(), 0)
            << "an outsider on the tapped cell is hit by the wave like any other";
    }
}

// A piece locked by the wave must be freed even if its cell drops out before the ring arrives, or
// it would stay busy after the combo has ended.
TEST(MagicToMagicTest, ACellDisabledBeforeItsRingIsSkippedAndItsPieceNotLeftLocked) {
    BoardTest::DisabledSet disabled; // outlives the board that refers to it
    WaveBoard f(6, 1);
    f.Put("m", Coord(0, 0));
    f.Put("m", Coord(1, 0));
    f.FillWith("n");
    IPiece* last = f.board->Pieces().GetMainPieceAt(Coord(5, 0));
    // Registered while the set is still empty, so the wave starts with all six cells enabled and
    // locks the last piece.
    f.board->Cells().RegisterDisabledCellPredicate(&disabled);

    f.Tap({Coord(0, 0), Coord(1, 0)}, Coord(0, 0));
    f.Tick();
    f.Tick();
    ASSERT_EQ(f.ExecutingTicks(), std::vector<std::int32_t>{2});
    // Without this lock the final IsBusy check would pass without showing that anything had been
    // released.
    ASSERT_TRUE(last->IsBusy());
    // The cell is disabled between the locking and its ring, and the board is then told that its
    // enabled cells have changed.
    disabled.disabled.push_back(Coord(5, 0));
    f.board->Cells().InvokeEnabledCellsChanged();
    f.TickUntilLogicEnds();

    EXPECT_TRUE(f.HitsOf(last).empty());
    EXPECT_FALSE(last->IsBusy());
    EXPECT_EQ(f.hits.size(), 3u) << "(2,0) to (4,0) are hit";
    EXPECT_FALSE(f.combos->HasAnyLogicRunning());
}

} // namespace
} // namespace MagicToMagicTest
