/*
 * Launches seekers from a propeller's death, or by calling the spawner directly, and checks how
 * many appear, when each takes off, what they strike and what is left behind. Apart from the last
 * test, which builds its own board, the tests set up a SeekerBoard through its Options, act on a
 * piece, then advance with Tick or RunOut and read the fixture's records of created pieces,
 * flights, attacks and gravity blocks. Where targets matter, the test writes their ranking before
 * the launch. The delays are binary fractions, so the expected seconds can be compared exactly.
 */
#include "board/engine/gravity/GravityComponents.h"
#include "board/rules/combos/PropellerComboStates.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/board/rules/seekers/SeekerFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace SeekersSpawnerTest {
namespace {

using namespace SeekerTestSupport;

// An empty busy state private to these tests, so the spawner meets a holder it did not set itself.
class UnrelatedBusy final : public IBusyState {};

// Drops order and duplicates, so the cells struck can be compared whatever order the seekers
// arrive in. A double strike vanishes here, which is why the caller checks the size of the plain
// list as well.
std::set<std::pair<int, int>> AsSet(const std::vector<Coord>& coords) {
    std::set<std::pair<int, int>> out;
    for (Coord c : coords)
        out.insert({c.x, c.y});
    return out;
}

// Ticks, after a launch outside any tick, until each seeker of the launch has taken off.
std::vector<std::int32_t> TakeOffTicks(SeekerBoard& f) {
    // The -1 means not yet airborne and makes sure only the first tick is kept. A seeker still on
    // the ground after 200 ticks keeps its -1, so the comparison fails and the loop still ends.
    // The count starts with the first tick run here, so call this straight after the launch.
    std::vector<std::int32_t> ticks(f.created.size(), -1);
    for (std::int32_t t = 1; t <= 200; ++t) {
        f.Tick();
        for (std::size_t i = 0; i < f.created.size(); ++i)
            if (ticks[i] < 0 && f.Flight(i) != nullptr && !f.Flight(i)->IsPreparingToLaunch()) ticks[i] = t;
    }
    return ticks;
}

TEST(SeekersSpawner, APropellerDiesAndItsSeekersStrikeTheBestTargetsThenLeave) {
    SeekerBoard f;
    f.FillWith("n");
    const Coord origin(3, 2);
    // The fill covered the launch cell too, so its piece has to go before the propeller can take
    // the place.
    f.board->Pieces().Remove(f.board->Pieces().GetMainPieceAt(origin));
    IPiece* propeller = f.Put("p", origin);
    // Four targets for three seekers: the best three get claimed and (0, 0) has to survive.
    f.targets->ranking = {{0, 8}, {6, 8}, {3, 7}, {0, 0}};

    propeller->Die();
    ASSERT_EQ(f.created.size(), 3u) << "one seeker per launch coordinate";
    EXPECT_EQ(propeller->Cell(), nullptr) << "the launch cell is freed at once";
    f.RunOut();

    EXPECT_EQ(AsSet(f.SeekerHitCells()), (std::set<std::pair<int, int>>{{0, 8}, {6, 8}, {3, 7}}));
    EXPECT_EQ(f.SeekerHitCells().size(), 3u) << "each seeker strikes once";
    for (Coord c : {Coord(0, 8), Coord(6, 8), Coord(3, 7)})
        EXPECT_EQ(f.board->Pieces().GetMainPieceAt(c), nullptr) << c.ToString();
    EXPECT_NE(f.board->Pieces().GetMainPieceAt(Coord(0, 0)), nullptr)
        << "the fourth target was never claimed";
    // The ring is damaged once for the whole death, not once per seeker, unlike the launch cell
    // below.
    for (Coord n : {Coord(2, 2), Coord(3, 3), Coord(4, 2), Coord(3, 1)})
        EXPECT_EQ(f.AttacksOn(n, false), 1) << "neighbour " << n.ToString();
    EXPECT_EQ(f.AttacksOn(origin, false), 3) << "every seeker's scope hits the launch cell";
    // 0.125 s plus 1/16 s for each of the three launch coordinates gives one block of 0.3125 s.
    EXPECT_EQ(f.gravity->SecondsAt(origin), std::vector<float>{0.125f + 0.0625f * 3});
    EXPECT_EQ(f.LiveSeekers(), 0) << "seekers are removed after their delay";
    EXPECT_EQ(f.targets->Claims(), 0u) << "every strike releases its claim";
    EXPECT_FALSE(f.board->IsLogicRunning());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(f.Flight(i)->IsTargetReached());
}

TEST(SeekersSpawner, SeekersTakeOffStaggeredByIndex) {
    SeekerBoard f;
    IPiece* propeller = f.Put("p", Coord(3, 2));
    propeller->Die();
    ASSERT_EQ(f.created.size(), 3u);
    // Read before any tick: even the last seeker already exists and is only waiting for its turn.
    EXPECT_TRUE(f.Flight(2)->IsPreparingToLaunch());
    // 0.125 s, then 1/16 s more per index, at 1/16 s per tick.
    EXPECT_EQ(TakeOffTicks(f), (std::vector<std::int32_t>{2, 3, 4}));
}

TEST(SeekersSpawner, APropellerComboStateSetsTheCountAndBatchDelays) {
    auto settings = TestSettings();
    // With a single launch coordinate the other two seekers can only come from the combo state.
    settings->launchingCoords = {Coord(1, 0)};
    auto combo = std::make_shared<PropellerComboSettings>();
    combo->seekersPerDelayBatch = 1;
    combo->delayBetweenSeekerBatches = 0.25f;
    SeekerBoard::Options options;
    options.settings = settings;
    options.comboSettings = combo;
    SeekerBoard f(options);
    IPiece* propeller = f.Put("p", Coord(3, 2));
    propeller->States().AddState(std::make_shared<PropellerComboActivationState>(3));

    propeller->Die();
    ASSERT_EQ(f.created.size(), 3u) << "1 + 2 x 2 is capped at 3";
    // One coordinate gives 0.125 + 0.0625 = 0.1875 s although three seekers leave. The last one
    // takes off at tick 12, or 0.75 s, well after the block has ended.
    EXPECT_EQ(f.gravity->SecondsAt(Coord(3, 2)), std::vector<float>{0.125f + 0.0625f})
        << "the block follows the plain seeker count";
    // Stagger plus a quarter second per batch of one.
    EXPECT_EQ(TakeOffTicks(f), (std::vector<std::int32_t>{2, 2 + 1 + 4, 2 + 2 + 8}));
}

TEST(SeekersSpawner, LaunchSeekersAtCyclesTheLaunchAimsAndSparesTheLaunchCell) {
    SeekerBoard f;
    IPiece* carrier = f.Put("p", Coord(0, 0));
    f.targets->ranking = {{6, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}};
    const Coord at(3, 4);
    // The carrier stands at (0, 0) and the launch is at (3, 4), so the two cells can be told
    // apart. The seekers are counted with no tick in between, so the routine has to create them as
    // soon as it is started.
    f.board->RunLogic(f.spawner->LaunchSeekersAt(carrier, at, 5));
    ASSERT_EQ(f.created.size(), 5u);
    const std::vector<Coord>& aims = f.settings->launchingCoords;
    // Five seekers share three aims, so the aim indexes run 0, 1, 2, 0, 1.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.Flight(i)->Launcher()->LaunchingTarget.GetCoord(), at + aims[i % 3]) << i;
    f.RunOut();
    EXPECT_EQ(f.AttacksOn(at, false), 0);
    EXPECT_NE(carrier->Cell(), nullptr) << "launching for a carrier does not take it off its cell";
}

TEST(SeekersSpawner, EveryLaunchDrawsTheSameJittersFromTheSeed) {
    auto settings = TestSettings();
    settings->launchingCoordinateRandomOffset = Engine::Vector2(0.25f, 0.25f);
    SeekerBoard::Options options;
    options.settings = settings;
    SeekerBoard f(options);
    f.Put("p", Coord(3, 2))->Die();
    f.Tick();
    f.Put("p", Coord(3, 2))->Die(); // the first freed the cell at once
    ASSERT_EQ(f.created.size(), 6u);
    bool jittered = false;
    // Seeker i of the first launch is paired with i + 3 of the second, as created lists one launch
    // after the other. The comparison is exact because a repeated draw gives the very same floats.
    for (std::size_t i = 0; i < 3; ++i) {
        const Engine::Vector2 a = f.Flight(i)->Launcher()->LaunchingDirection;
        const Engine::Vector2 b = f.Flight(i + 3)->Launcher()->LaunchingDirection;
        EXPECT_TRUE(a.x == b.x && a.y == b.y)
            << i << ": " << a.x << "," << a.y << " vs " << b.x << "," << b.y;
        const Coord aim = settings->launchingCoords[i];
        // The direction without jitter is the aim turned by a quarter: (1, 0) becomes (0, 1).
        const Engine::Vector2 plain =
            Engine::Vector2(-static_cast<float>(aim.y), static_cast<float>(aim.x)).normalized();
        jittered = jittered || std::fabs(a.x - plain.x) > 1e-4f || std::fabs(a.y - plain.y) > 1e-4f;
    }
    EXPECT_TRUE(jittered) << "the jitter must show for the comparison to mean anything";
}

TEST(SeekersSpawner, ABusyDyingPieceLaunchesNothing) {
    SeekerBoard f;
    IPiece* propeller = f.Put("p", Coord(3, 2));
    propeller->Busyness().Set(std::make_shared<UnrelatedBusy>());
    TestSupport::LogCapture log;
    // The sequence has to name the state that holds the piece and stop before it creates a seeker
    // or frees the cell.
    f.board->RunLogic(f.spawner->DeathSequence(propeller));
    EXPECT_TRUE(log.Contains("Seeker already busy with BusyState:"))
        << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_TRUE(f.created.empty());
    EXPECT_EQ(propeller->Cell(), f.board->Cells().Get(Coord(3, 2)));
}

TEST(SeekersSpawner, NeighbourDamageFollowsTheMagicAndComboStates) {
    struct Case {
        const char* name;
        // Puts the propeller into the state under test before the damage is dealt; the plain case
        // adds nothing.
        std::function<void(IPiece*)> mark;
        std::shared_ptr<PropellerComboSettings> combo;
        // Listed left, above, right, below. The vectors are compared whole, so the order of the
        // attacks counts, and so would an extra hit on the centre.
        std::vector<Coord> hitNeighbours;
    };
    auto rocketOff = std::make_shared<PropellerComboSettings>();
    rocketOff->isEnabledForPropellerRocket = false;
    const Coord own(3, 2);
    const Coord tapped(3, 5);
    const std::vector<Coord> ownRing = {{2, 2}, {3, 3}, {4, 2}, {3, 1}};
    const std::vector<Coord> tappedRing = {{2, 5}, {3, 6}, {4, 5}, {3, 4}};
    const std::vector<Case> cases = {
        {"single propeller", [](IPiece*) {}, nullptr, ownRing},
        {"made by magic",
         [](IPiece* p) { p->States().AddState(std::make_shared<SpawnedByMagicState>()); },
         nullptr,
         {}},
        {"combo centres on the tapped cell",
         [tapped](IPiece* p) {
             p->States().AddState(
                 std::make_shared<PropellerComboNeighborDamageState>(ComboType::PropellerBomb, tapped));
         },
         nullptr, tappedRing},
        {"combo switched off",
         [tapped](IPiece* p) {
             p->States().AddState(
                 std::make_shared<PropellerComboNeighborDamageState>(ComboType::PropellerRocket, tapped));
         },
         rocketOff,
         {}},
        {"carry never deals it",
         [tapped](IPiece* p) {
             p->States().AddState(
                 std::make_shared<PropellerComboNeighborDamageState>(ComboType::PropellerCarry, tapped));
         },
         nullptr,
         {}},
    };
    for (const auto& c : cases) {
        SeekerBoard::Options options;
        options.comboSettings = c.combo;
        SeekerBoard f(options);
        IPiece* propeller = f.Put("p", own);
        c.mark(propeller);
        // Each case passes the propeller's own cell. The ring moves to (3, 5) only through the
        // coordinate held in the combo's damage state.
        SeekersSpawner::TryDealNeighborDamage(propeller, own);
        f.Tick();
        std::vector<Coord> hit;
        for (const auto& a : f.cellAttacks)
            hit.push_back(a.at);
        EXPECT_EQ(hit, c.hitNeighbours) << c.name;
    }
}

TEST(SeekersSpawner, ADestroyedBoardLeavesNothingRunning) {
    struct Case {
        const char* name;
        // At 1/16 s a tick, the 400 ticks allowed below are 25 s, so a delay of 30 s keeps the
        // removals pending however late the strikes come.
        float removePieceDelay;
        bool untilStruck;
    };
    for (const Case c :
         {Case{"mid-flight", 0.25f, false}, Case{"after the strikes, before the removals", 30.0f, true}}) {
        // The pool is shared by the whole process, so its count is compared with the value before
        // the board existed, not with zero.
        const int poolBefore = Fibers::FiberCtrl::Pool().running.size;
        auto settings = TestSettings();
        settings->removePieceDelay = c.removePieceDelay;
        SeekerBoard::Options options;
        options.settings = settings;
        auto f = std::make_unique<SeekerBoard>(options);
        f->FillWith("n");
        f->board->Pieces().Remove(f->board->Pieces().GetMainPieceAt(Coord(3, 2)));
        f->targets->ranking = {{0, 8}, {6, 8}, {3, 7}};
        f->Put("p", Coord(3, 2))->Die();
        // Also true when there are no seekers, so the false expected mid-flight shows that at
        // least one was launched. It reads the board through the pointer and must not be called
        // after the reset.
        auto struck = [&f] {
            for (std::size_t i = 0; i < f->created.size(); ++i)
                if (!f->Flight(i)->IsTargetReached()) return false;
            return true;
        };
        // The mid-flight case runs exactly 3 ticks; the other stops at the first tick by which
        // every seeker has struck.
        for (std::int32_t t = 0; t < (c.untilStruck ? 400 : 3) && !(c.untilStruck && struck()); ++t)
            f->Tick();
        ASSERT_EQ(struck(), c.untilStruck) << c.name;
        ASSERT_TRUE(f->board->IsLogicRunning()) << c.name;
        f.reset(); // the sanitizers report any routine that outlives its board
        EXPECT_EQ(Fibers::FiberCtrl::Pool().running.size, poolBefore)
            << c.name << ": nothing went to the process-wide pool";
    }
}

// Sits on the propeller's definition as a component and notes each strike that is passed to it.
class RecordingRule final : public PieceComponent, public ICustomSeekerAttackRule {
public:
    // Mutable because Handle is const and still has to record.
    mutable std::vector<std::pair<IPiece*, Coord>> handled;
    void Handle(IPiece* seekerPiece, Coord coord, AttackScope* attackScope) const override {
        EXPECT_NE(attackScope, nullptr);
        handled.emplace_back(seekerPiece, coord);
    }
};

TEST(SeekersSpawner, StrikesRunTheCustomRulesAndAimAtTheTargetOffset) {
    auto rule = std::make_shared<RecordingRule>();
    auto settings = TestSettings();
    settings->launchingCoords = {Coord(1, 0)};
    SeekerBoard::Options options;
    options.settings = settings;
    // The rule is captured as a shared pointer, so the definition and the test hold the same
    // object and the test can read what was handled.
    options.moreDefinitions = [rule](BoardTest::DefinitionsBuilder& builder, PieceDefinition& propeller) {
        propeller.AddComponent(rule);
        auto offset = std::make_shared<SeekerTargetOffset>();
        offset->offset = Engine::Vector2(0.5f, 0.25f);
        builder.Add("big", 1, 1).AddComponent(offset);
    };
    SeekerBoard f(options);
    f.Put("big", Coord(5, 7));
    f.targets->ranking = {Coord(5, 7)};
    f.Put("p", Coord(2, 2))->Die();
    f.RunOut();
    ASSERT_EQ(f.created.size(), 1u);
    ASSERT_EQ(rule->handled.size(), 1u);
    EXPECT_EQ(rule->handled[0].first, f.created[0]);
    EXPECT_EQ(rule->handled[0].second, Coord(5, 7));
    // (5, 7) plus the offset (0.5, 0.25). The offset shifts only the point flown to; the cell
    // attacked is still (5, 7).
    EXPECT_EQ(f.Flight(0)->Position, Engine::Vector2(5.5f, 7.25f))
        << "the strike happens at the piece's aim point";
    EXPECT_EQ(f.SeekerHitCells(), std::vector<Coord>{Coord(5, 7)});
}

TEST(SeekersSpawner, SeekerBoxHoldsGravityOnlyWhileUndamaged) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("box", 1, 2).AddComponent(std::make_shared<SeekerBox>());
    auto board = BoardTest::MakeBoard(builder.Build(), 3, 3);
    auto* attacks = board->AddSystem(
        std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
    board->Start();
    // The box starts with 2 hit points and one hit leaves 1, so it is the first damage that lifts
    // the block and not the box's removal.
    IPiece* box = board->Pieces().CreatePieceAt("box", Coord(1, 1));
    EXPECT_TRUE(box->States().HasState<PieceGravityBlockingState>()) << "2 hit points";
    attacks->CreateAttackScope(0).QueueCellAttack(Coord(1, 1), HitType::Power);
    board->Tick();
    ASSERT_EQ(box->GetState<HealthState>()->HitPoints(), 1);
    EXPECT_FALSE(box->States().HasState<PieceGravityBlockingState>()) << "1 hit point";
}

} // namespace
} // namespace SeekersSpawnerTest
