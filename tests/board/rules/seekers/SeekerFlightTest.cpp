/*
 * Checks how a seeker climbs, steers, changes speed, locks and strikes, at two levels. StateBench
 * makes single flight states on a board without added systems, and the tests step them by hand
 * through Update or call the settings' formulas directly. The later tests use SeekerBoard, where a
 * dying propeller releases real seekers and ticks carry them to their cells. CountingRandom makes
 * the random draws predictable and countable, so that take-off values can be compared exactly. A
 * state needs SetupBeforeLaunching and then SetupAfterLaunching before its first Update.
 */
#include "board/engine/pieces/PieceLocks.h"
#include "tests/board/rules/seekers/SeekerFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace SeekerFlightTest {
namespace {

using namespace SeekerTestSupport;

// Answers the top of every range and counts the draws.
class CountingRandom final : public KorvaneModules::Random::IRandom {
public:
    int draws = 0;
    // The comma operator counts the draw first and then yields the value. Here that is a fixed
    // 0.5.
    float GetNextFloat() override { return ++draws, 0.5f; }
    // The upper bound of a whole-number range is exclusive, so the top of 0 to 3 is 2.
    std::int32_t Range(std::int32_t, std::int32_t maxValue) override { return ++draws, maxValue - 1; }
    // A float range answers its upper bound itself, so a jitter of zero width gives exactly 0.
    float RangeFloat(float, float maxValue) override { return ++draws, maxValue; }
};

// One cell for every source.
class FixedCell final : public ITargetSearcher {
public:
    ICell* cell = nullptr;
    ValueEvaluatorTarget GetTarget(IPiece*) override { return ValueEvaluatorTarget::FromCell(cell); }
    // Searching changes nothing, so the target of a state moves only when a test sets another
    // cell.
    void UpdateTarget(IPiece*) override {}
};

// Holds what a flight state needs and nothing more. The states it makes work with its launcher and
// searcher, so they should not outlive the bench.
struct StateBench {
    explicit StateBench(std::int32_t columns, std::int32_t rows,
                        std::shared_ptr<SeekerSettings> s = TestSettings())
        : settings(std::move(s)) {
        BoardTest::DefinitionsBuilder builder;
        builder.Add("ps", 1, 0);
        board = BoardTest::MakeBoard(
            builder.Build(), columns, rows, 1,
            BoardEnvironment{std::make_shared<FixedStepBoardClock>(0.0625f), nullptr, nullptr});
        launcher = std::make_unique<SeekersLauncher>(*board);
        // The piece stands on no cell, since the flight is followed through the state's own
        // Position.
        seeker = board->Pieces().CreatePieceWithNoPosition("ps");
        // The top right corner, (6, 8) on a 7 by 9 board.
        searcher.cell = board->Cells().Get(Coord(columns - 1, rows - 1));
    }
    std::shared_ptr<SeekerPropellerMovementState>
    Make(Coord origin, std::shared_ptr<KorvaneModules::Random::IRandom> random = nullptr) {
        // With the default source each draw is the top of its range. All states of one bench share
        // the same seeker piece and seeker index 0.
        if (!random) random = std::make_shared<CountingRandom>();
        return std::make_shared<SeekerPropellerMovementState>(seeker, 0, origin, *settings, searcher,
                                                              std::move(random), *launcher);
    }
    std::shared_ptr<SeekerSettings> settings;
    std::unique_ptr<GameBoardBase> board;
    // Built on the board and declared after it, so it is destroyed first.
    std::unique_ptr<SeekersLauncher> launcher;
    IPiece* seeker = nullptr;
    FixedCell searcher;
};

// Steers straight at the target, without the detour through the middle columns that
// PropellerSeekerMovement makes. One call is one clock step of 1/16 s.
void Update(SeekerPropellerMovementState& state) {
    HomingSeekerMovement::Update(
        state, [](SeekerPropellerMovementState& s) { return s.Target().GetTargetPosition(); });
}

TEST(SeekerFlight, TheClimbEndsAtTheCeilingRowAfterTheMinimumTime) {
    auto settings = TestSettings();
    // The climb aims this many rows above the origin, capped at the top row: 2 + 3 = 5, while 8 +
    // 3 = 11 becomes 8 on nine rows.
    settings->launcherCeilingOffset = 3;
    StateBench bench(7, 9, settings);
    EXPECT_EQ(bench.launcher->GetCeilingTargetRow(Coord(3, 8), *settings), 8) << "capped at the top row";
    EXPECT_EQ(bench.launcher->GetCeilingTargetRow(Coord(3, 2), *settings), 5);

    auto top = bench.Make(Coord(3, 8));
    top->SetupBeforeLaunching();
    top->SetupAfterLaunching();
    Update(*top); // 1/16 s of flight: still within the minimum launch time
    EXPECT_NE(top->Launcher(), nullptr);
    Update(*top); // 1/8 s
    EXPECT_EQ(top->Launcher(), nullptr) << "the first check after 0.1 s on the ceiling row ends the climb";

    auto low = bench.Make(Coord(3, 2));
    low->SetupBeforeLaunching();
    low->SetupAfterLaunching();
    // Three steps are 3/16 s, past the minimum time. Even at the top speed of 12 they cover at
    // most 3 x 0.75 = 2.25 rows, so from row 2 the seeker cannot have reached row 5.
    for (int i = 0; i < 3; ++i)
        Update(*low);
    EXPECT_LT(low->Position.y, 5.0f);
    EXPECT_TRUE(low->IsLaunching()) << "below the ceiling row the climb goes on past 0.1 s";
}

TEST(SeekerFlight, TakeOffSpeedNearTheCeilingIsZeroWithoutADraw) {
    auto settings = TestSettings();
    settings->launchingStartSpeed = 4.0f;
    settings->launchingStartSpeedVariation = 1.5f;
    settings->launchingCeilingLimitOffset = 5.0f;
    StateBench bench(5, 10, settings);
    struct Case {
        std::int32_t row;
        float speed;
        int draws;
    };
    // With ten rows and a limit offset of 5, rows 5 and up start at rest and skip the draw. Row 4
    // is the last one below the limit and gets 4 + 1.5 = 5.5, the variation being drawn at its
    // top.
    for (const Case c : {Case{5, 0.0f, 0}, Case{9, 0.0f, 0}, Case{4, 5.5f, 1}}) {
        // A new source per case, so the count starts from zero and the two draws made on
        // construction can be subtracted.
        auto random = std::make_shared<CountingRandom>();
        auto state = bench.Make(Coord(2, c.row), random);
        ASSERT_EQ(random->draws, 2) << "the launch aim jitter, x then y";
        state->SetupBeforeLaunching();
        state->SetupAfterLaunching();
        EXPECT_EQ(state->Speed, c.speed) << c.row;
        EXPECT_EQ(random->draws - 2, c.draws) << c.row;
    }
}

TEST(SeekerFlight, TheClimbTurnsTheLaunchAimAQuarterCounterClockwise) {
    struct Case {
        Coord aim;
        Engine::Vector2 direction;
    };
    // The turn maps (x, y) to (-y, x) and then normalizes: (-2, 0) becomes (0, -2) and ends as (0,
    // -1). A zero aim has no length to divide by and must stay zero.
    for (const Case c : {Case{{1, 0}, {0.0f, 1.0f}}, Case{{0, 1}, {-1.0f, 0.0f}},
                         Case{{-2, 0}, {0.0f, -1.0f}}, Case{{0, 0}, {0.0f, 0.0f}}}) {
        auto settings = TestSettings();
        settings->launchingCoords = {c.aim};
        StateBench bench(7, 9, settings);
        CountingRandom random; // zero jitter: the ranges are empty
        SeekerPropellerLauncher launcher(*bench.launcher, *settings, Coord(3, 3), 0, random);
        EXPECT_NEAR(launcher.LaunchingDirection.x, c.direction.x, 1e-6f) << c.aim.ToString();
        EXPECT_NEAR(launcher.LaunchingDirection.y, c.direction.y, 1e-6f) << c.aim.ToString();
    }
}

TEST(SeekerFlight, SteeringIsLimitedByTheTurnRate) {
    SeekerSettings s;
    s.turnRateOverTime = Engine::AnimationCurve::Constant(0.0f, 10.0f, 180.0f);
    s.ignoreTurnRateAtDistanceLessThan = 2.0f;
    // The angle is signed, so a negative result means a clockwise turn.
    const auto angleOf = [](Engine::Vector2 v) { return std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg; };

    const Engine::Vector2 away = s.GetDirection({1.0f, 0.0f}, {-1.0f, 0.0f}, 0.5f, 5.0f, 0.02f);
    EXPECT_NEAR(angleOf(away), 3.6f, 1e-4f)
        << "180 degrees per second over 0.02 s, counter-clockwise at exactly opposite";
    const Engine::Vector2 clockwise =
        s.GetDirection({1.0f, 0.0f}, Engine::Vector2(0.0f, -1.0f), 0.5f, 5.0f, 0.02f);
    EXPECT_NEAR(angleOf(clockwise), -3.6f, 1e-4f);
    const Engine::Vector2 close = s.GetDirection({1.0f, 0.0f}, {-1.0f, 0.0f}, 0.5f, 1.5f, 0.02f);
    EXPECT_EQ(close.x, -1.0f) << "within the ignore distance it turns straight onto the target";
    // About 0.57 degrees off, less than the 3.6 allowed in this step, so the result must be the
    // wanted direction without overshoot.
    const Engine::Vector2 small =
        s.GetDirection({1.0f, 0.0f}, Engine::Vector2(0.9999f, 0.01f).normalized(), 0.5f, 5.0f, 0.02f);
    EXPECT_NEAR(small.y, Engine::Vector2(0.9999f, 0.01f).normalized().y, 1e-6f)
        << "an angle below one step snaps onto the target";
}

TEST(SeekerFlight, SpeedAcceleratesWhileClimbingAndBrakesOutsideTheBand) {
    SeekerSettings s;
    s.accelerationOverTime = Engine::AnimationCurve::Constant(0.0f, 10.0f, 10.0f);
    s.maxSpeedWhenAccelerating = 5.0f;
    s.deceleration = 20.0f;
    s.minSpeedWhenDecelerating = 1.0f;
    s.decelerateAtDistancesLessThan = 1.0f;
    s.decelerateAtDistancesHigherThan = 8.0f;
    struct Case {
        const char* name;
        float speed;
        float distance;
        bool launching;
        float expected;
    };
    // Over 0.1 s the speed gains 1 or loses 2. In the band 2 becomes 3, and 4.5 stops at the cap
    // of 5; outside it 3 falls to 1 and 4 to 2. Both bounds belong to the band, and a climbing
    // seeker speeds up at any distance.
    const Case cases[] = {
        {"in the band", 2.0f, 4.0f, false, 3.0f},
        {"capped", 4.5f, 4.0f, false, 5.0f},
        {"close", 3.0f, 0.5f, false, 1.0f},
        {"far", 4.0f, 9.0f, false, 2.0f},
        {"close but climbing", 2.0f, 0.5f, true, 3.0f},
        {"on the lower bound", 2.0f, 1.0f, false, 3.0f},
        {"on the upper bound", 2.0f, 8.0f, false, 3.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(s.GetSpeed(c.speed, 0.0f, c.distance, c.launching, 0.1f), c.expected) << c.name;
}

TEST(SeekerFlight, PropellerMovementFindsTheMiddleColumnsFirst) {
    StateBench bench(9, 9);
    auto state = bench.Make(Coord(0, 3));
    const Engine::Vector2 target = ValueEvaluatorTarget::FromCell(bench.searcher.cell).GetTargetPosition();
    state->SetupBeforeLaunching();
    state->SetupAfterLaunching();
    // The middle column of nine is 4 and the band reaches 9 / 6 = 1.5 to each side. At 2.49 the
    // gap is 1.51, still outside, so the seeker is sent level towards column 4 at its own height.
    for (float x : {0.0f, 2.0f, 2.49f}) {
        state->Position = Engine::Vector2(x, 6.0f);
        const Engine::Vector2 p = PropellerSeekerMovement::SteeringPoint(*state, 9);
        EXPECT_EQ(p.x, 4.0f) << x;
        EXPECT_EQ(p.y, 6.0f) << x;
        EXPECT_FALSE(state->HasEnteredCentralSafeBand);
    }
    while (state->IsLaunching())
        Update(*state); // homing reads the target, not the climb's aim
    // Set again because the updates above have moved the state.
    state->Position = Engine::Vector2(2.5f, 6.0f);
    EXPECT_EQ(PropellerSeekerMovement::SteeringPoint(*state, 9), target) << "|2.5 - 4| <= 9 / 6";
    EXPECT_TRUE(state->HasEnteredCentralSafeBand);
    // Four columns from the middle is outside the band again, so this can pass only if the flag
    // stays set.
    state->Position = Engine::Vector2(0.0f, 6.0f);
    EXPECT_EQ(PropellerSeekerMovement::SteeringPoint(*state, 9), target) << "once inside, always the target";
}

TEST(SeekerFlight, ALockedSeekerStrikesItsCellEvenWhenTheTargetIsGone) {
    auto settings = TestSettings();
    // One aim gives one seeker, which climbs straight up.
    settings->launchingCoords = {Coord(1, 0)};
    SeekerBoard::Options options;
    options.settings = settings;
    SeekerBoard f(options);
    IPiece* target = f.Put("n", Coord(3, 8));
    // Ranked before the propeller dies, so that the cell is there to claim when the seeker first
    // searches.
    f.targets->ranking = {Coord(3, 8)};
    f.Put("p", Coord(3, 1))->Die();
    ASSERT_EQ(f.created.size(), 1u);
    for (int i = 0; i < 200 && !f.Flight(0)->IsTargetLocked(); ++i)
        f.Tick();
    ASSERT_TRUE(f.Flight(0)->IsTargetLocked());
    ASSERT_NE(target->GetState<TargetLockedState>(), nullptr) << "the lock marks the target piece";
    // Removed between lock and strike. The cell is then empty, so the strike is looked for in
    // cellAttacks and not among the piece hits.
    f.board->Pieces().Remove(target);
    f.RunOut();
    bool struck = false;
    for (const auto& a : f.cellAttacks)
        struck = struck || (a.at == Coord(3, 8) && a.attacker == f.created[0]);
    EXPECT_TRUE(struck);
    EXPECT_TRUE(f.Flight(0)->IsTargetReached());
}

TEST(SeekerFlight, ASeekerStrikesOnlyOnceLocked) {
    auto settings = TestSettings();
    settings->launchingCoords = {Coord(1, 0)};
    // This is 32 steps, far longer than the flight over five rows takes, so the seeker arrives
    // before it may lock.
    settings->timeBeforeLockingTarget = 2.0f;
    SeekerBoard::Options options;
    options.settings = settings;
    SeekerBoard f(options);
    f.Put("n", Coord(3, 6));
    f.targets->ranking = {Coord(3, 6)};
    f.Put("p", Coord(3, 1))->Die();
    bool closeButUnlocked = false;
    for (int i = 0; i < 400 && !f.Flight(0)->IsTargetReached(); ++i) {
        f.Tick();
        const auto* s = f.Flight(0);
        // Records a step in which the seeker was within striking distance and had not struck,
        // which shows that distance alone is not enough.
        if (!s->IsTargetReached() && !s->IsTargetLocked() && s->DistanceToTarget < settings->attackAtDistance)
            closeButUnlocked = true;
    }
    EXPECT_TRUE(closeButUnlocked) << "the seeker reached its target before it could lock";
    EXPECT_TRUE(f.Flight(0)->IsTargetReached());
    EXPECT_GT(f.Flight(0)->TimeSinceStart(), 2.0f);
}

TEST(SeekerFlight, ALaunchReplaysTickByTick) {
    // Builds a whole new board on each call, so nothing carries over from the first run to the
    // second.
    auto record = [] {
        auto settings = TestSettings();
        // Jitter and speed variation are switched on so that the random draws really shape the
        // paths; with both at zero the comparison would not cover them.
        settings->launchingCoordinateRandomOffset = Engine::Vector2(0.25f, 0.25f);
        settings->launchingStartSpeedVariation = 2.0f;
        SeekerBoard::Options options;
        options.settings = settings;
        SeekerBoard f(options);
        f.FillWith("n");
        // The filled board has a plain piece here, which must go before the propeller can take the
        // cell.
        f.board->Pieces().Remove(f.board->Pieces().GetMainPieceAt(Coord(3, 2)));
        f.targets->ranking = {{0, 8}, {6, 8}, {3, 7}};
        f.Put("p", Coord(3, 2))->Die();
        std::vector<float> trace;
        for (int t = 0; t < 80; ++t) {
            f.Tick();
            for (std::size_t i = 0; i < f.created.size(); ++i) {
                trace.push_back(f.Flight(i)->Position.x);
                trace.push_back(f.Flight(i)->Position.y);
            }
        }
        return trace;
    };
    const auto first = record();
    // Compares floats without tolerance, since a replay must match bit for bit and not just
    // closely.
    EXPECT_EQ(first, record());
}

} // namespace
} // namespace SeekerFlightTest
