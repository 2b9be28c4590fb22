/*
 * Checks the booster table, the running of boosters on a small test board, and the reading of
 * their settings. A run is a fiber in the manual bucket: it moves when a test steps it, while the
 * effect on the board moves with `Tick`, so tests of longer effects alternate the two by hand.
 * What happened is read back from the text events the board fixture gathers, from listener counts
 * and from the step booster's own records. The settings tests need no board and compare parsed
 * values with defaults.
 */
#include "BuildPaths.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/rules/boosters/BoosterFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace BoosterSystemTest {

using namespace BoardEngine;
using BoosterTestSupport::BoostBoard;
using BoosterTestSupport::StepBooster;

// Both lists are compared position by position, so adding or moving a booster means changing the
// ids and the names together. Lookup is by exact id: the same letters in lower case find nothing
// and answer null.
TEST(BoosterRegistry, HoldsTheTenBoostersInOrder) {
    const std::vector<std::string> ids = {
        "BoosterShuffle", "BoosterClearRow", "BoosterClearColumn", "BoosterClearSingle", "BoosterLightning",
        "Addmove",        "RemoveMove",      "BoosterBomb",        "BoosterRocket",      "BoosterMagic"};
    const std::vector<std::string> names = {"Shuffle",      "RakeH",      "RakeV",   "Shovel",
                                            "Lightning",    "Moves -",    "Moves +", "Place Bomb",
                                            "Place Rocket", "Place Magic"};
    const auto boosters = BoosterRegistry::CreateGameBoosters();
    EXPECT_EQ(boosters->BoosterIds(), ids);
    EXPECT_EQ(boosters->BoosterNames(), names);
    for (const auto& id : ids) {
        ASSERT_NE(boosters->TryGetBooster(id), nullptr) << id;
        EXPECT_EQ(boosters->TryGetBooster(id)->Id(), id);
    }
    EXPECT_EQ(boosters->TryGetBooster("BoosterNope"), nullptr);
    EXPECT_EQ(boosters->TryGetBooster("boostershuffle"), nullptr);
    // Each table has boosters of its own: a board's run data never reaches another board.
    EXPECT_NE(BoosterRegistry::CreateGameBoosters()->TryGetBooster("BoosterBomb"),
              boosters->TryGetBooster("BoosterBomb"));
}

// Three boosters go in and two come out: the second "A" is left out of both the ids and the names,
// so the two lists stay aligned.
TEST(BoosterRegistry, ADuplicateIdIsLoggedAndTheFirstKeepsIt) {
    TestSupport::LogCapture log;
    auto first = std::make_shared<StepBooster>("A", 0, false, "First");
    auto duplicate = std::make_shared<StepBooster>("A", 0, false, "Second");
    auto other = std::make_shared<StepBooster>("B", 0);
    const BoosterRegistryTable table({first, duplicate, other});
    EXPECT_TRUE(log.Contains("Multiple boosters implementing type A"));
    EXPECT_EQ(table.TryGetBooster("A"), first.get());
    EXPECT_EQ(table.BoosterIds(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table.BoosterNames(), (std::vector<std::string>{"First", "Step"}));
}

// Member order matters: the table is built from the two boosters and the board takes the table's
// address, so the board is declared last and destroyed first.
class BoosterRunFixture : public ::testing::Test {
protected:
    std::shared_ptr<StepBooster> instant = std::make_shared<StepBooster>("Instant", 0);
    std::shared_ptr<StepBooster> slow = std::make_shared<StepBooster>("Slow", 3);
    BoosterRegistryTable table{{instant, slow}};
    BoostBoard b{4, 4, &table};
};

// With zero steps of effect, one step of the fiber is enough and the board never has to tick.
TEST_F(BoosterRunFixture, ABoosterThatEndsAtOnceStillStartsThenEnds) {
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster("Instant", Coord(1, 2)), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(b.events, (std::vector<std::string>{"Started Instant 1,2", "Ended Instant"}));
    EXPECT_EQ(instant->setups, std::vector<Coord>{Coord(1, 2)});
    EXPECT_EQ(instant->runs, std::vector<Coord>{Coord(1, 2)});
}

// The fixture listens to booster ends, and so does the system itself, which tells the board core
// that a booster's end closes a turn.
constexpr std::size_t kStandingListeners = 2;

TEST_F(BoosterRunFixture, CheckAndRunWaitsForTheBoosterToEnd) {
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster("Slow", Coord(0, 0)), Fibers::FiberBucket::Manual);
    std::int32_t steps = 0;
    // The cap of 20 turns a run that never ends into a failed check instead of a hang. In the good
    // case step 1 starts the effect, three ticks carry it out, and step 4 finds it ended.
    while (!fiber.IsTerminated() && steps < 20) {
        fiber.Step();
        if (!fiber.IsTerminated()) b.board->Tick();
        ++steps;
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(steps, 4) << "three steps of effect, then the step that sees it ended";
    EXPECT_EQ(b.events, (std::vector<std::string>{"Started Slow 0,0", "Ended Slow"}));
    EXPECT_EQ(b.boosters->BoosterEvents().OnBoosterEnded().Count(), kStandingListeners)
        << "only the fixture's and the system's own listeners are left";
}

TEST_F(BoosterRunFixture, AnUnknownIdEndsAtOnceWithoutEvents) {
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster("Nope", Coord(0, 0)), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(b.events.empty());
}

// The first run has one tick's lead, so its effect ends while the second still has a tick to go.
// Both fibers wait on the same definition, so both finish on that end, and just one "Ended Slow"
// is on the list by then.
TEST_F(BoosterRunFixture, TwoRunsOfOneDefinitionBothEndAtTheFirstEnd) {
    Fibers::Fiber first(b.boosters->CheckAndRunBooster("Slow", Coord(0, 0)), Fibers::FiberBucket::Manual);
    first.Step();
    b.board->Tick();
    Fibers::Fiber second(b.boosters->CheckAndRunBooster("Slow", Coord(3, 3)), Fibers::FiberBucket::Manual);
    second.Step();
    for (std::int32_t i = 0; i < 10 && !first.IsTerminated(); ++i) {
        b.board->Tick();
        first.Step();
        second.Step();
    }
    // The first run has ended; the second is still going, but the flag compares the
    // definition, not the run.
    EXPECT_TRUE(first.IsTerminated());
    EXPECT_TRUE(second.IsTerminated());
    EXPECT_EQ(b.events, (std::vector<std::string>{"Started Slow 0,0", "Started Slow 3,3", "Ended Slow"}));
    // The second effect is still on the board; ticking on lets it finish.
    b.TickUntilLogicEnds();
    EXPECT_EQ(b.events.back(), "Ended Slow");
}

TEST_F(BoosterRunFixture, AnEndedWaitLeavesNoListenerBehind) {
    {
        // A waiting fiber adds one listener, making three. Terminating it takes that listener away
        // but does not cancel the effect on the board.
        Fibers::Fiber fiber(b.boosters->CheckAndRunBooster("Slow", Coord(0, 0)), Fibers::FiberBucket::Manual);
        fiber.Step();
        EXPECT_EQ(b.boosters->BoosterEvents().OnBoosterEnded().Count(), kStandingListeners + 1);
        fiber.Terminate();
    }
    EXPECT_EQ(b.boosters->BoosterEvents().OnBoosterEnded().Count(), kStandingListeners);
    b.TickUntilLogicEnds();
    EXPECT_EQ(b.events.back(), "Ended Slow") << "the run itself goes on";
}

TEST_F(BoosterRunFixture, PlacementStartReachesListeners) {
    std::vector<IBoosterDefinition*> heard;
    auto sub = b.boosters->BoosterEvents().OnBoosterPlacementStarted().Subscribe(
        [&](IBoosterDefinition* d) { heard.push_back(d); });
    b.boosters->SetupPlacement(slow.get());
    EXPECT_EQ(heard, std::vector<IBoosterDefinition*>{slow.get()});
}

// ---- the game's boosters ----------------------------------------------------------------------

void RunToEnd(BoostBoard& b, const std::string& id, Coord target) {
    // A fatal check in this helper leaves the helper alone, so the calling test still goes on to
    // its own checks.
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster(id, target), Fibers::FiberBucket::Manual);
    for (std::int32_t i = 0; i < 400 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        if (!fiber.IsTerminated()) b.board->Tick();
    }
    ASSERT_TRUE(fiber.IsTerminated()) << id;
    b.board->Tick();
}

TEST(GameBoosters, TwoRakesAtOnceHoldSpawningUntilBothAreDone) {
    BoostBoard b(4, 4);
    b.FillWith("n");
    Fibers::Fiber row(b.boosters->CheckAndRunBooster("BoosterClearRow", Coord(0, 0)),
                      Fibers::FiberBucket::Manual);
    row.Step();
    b.board->Tick();
    Fibers::Fiber column(b.boosters->CheckAndRunBooster("BoosterClearColumn", Coord(3, 3)),
                         Fibers::FiberBucket::Manual);
    column.Step();
    // Two entries, not one shared flag: each rake holds spawning for itself.
    EXPECT_EQ(b.spawner->blockers.size(), 2u);
    b.TickUntilLogicEnds(400);
    EXPECT_TRUE(b.spawner->blockers.empty());
}

TEST(GameBoosters, ShuffleBoosterWithoutAShuffleSystemEndsQuietly) {
    BoostBoard b(3, 3);
    // `NoCell` has the largest and the smallest 32-bit integer as its coordinates, which is what
    // the start event prints.
    RunToEnd(b, "BoosterShuffle", BoosterActivationResult::NoCell());
    EXPECT_EQ(b.events, (std::vector<std::string>{"Started BoosterShuffle 2147483647,-2147483648",
                                                  "Ended BoosterShuffle"}));
}

// ---- settings ---------------------------------------------------------------------------------

TEST(BoosterSettingsJson, ReadsValuesAndRefusesUnusableOnes) {
    TestSupport::LogCapture log;
    // A value that can't be used falls back to its default, 8 for the speed and 3 for the gravity
    // time, and its key is logged. The good values beside it are still taken.
    auto s = BoosterSettings::FromJson(
        R"({"hitRowHitSpeed": 12, "hitColumnHitSpeed": 0, "rakeBlockGravityTime": -1, "hitRowWarmUpTime": 0.5})");
    EXPECT_EQ(s->HitRowHitSpeed, 12);
    EXPECT_EQ(s->HitColumnHitSpeed, 8) << "a zero speed would divide by zero";
    EXPECT_FLOAT_EQ(s->rakeBlockGravityTime, 3.0f);
    EXPECT_FLOAT_EQ(s->HitRowWarmUpTime, 0.5f);
    EXPECT_TRUE(log.Contains("hitColumnHitSpeed"));
    EXPECT_TRUE(log.Contains("rakeBlockGravityTime"));

    // A root that is no object, a string, a number far too large and a fraction all leave the
    // speed at its default; 2.5 is refused rather than rounded.
    for (const char* bad : {"", "[1,2]", "{\"hitRowHitSpeed\": \"fast\"}", "{\"hitRowHitSpeed\": 1e300}",
                            "{\"hitRowHitSpeed\": 2.5}"}) {
        auto d = BoosterSettings::FromJson(bad);
        EXPECT_EQ(d->HitRowHitSpeed, 8) << bad;
    }
}

TEST(BoosterSettingsJson, TheShippedSettingsLoad) {
    // The resource root is global, so it is put back straight after the load, before the checks,
    // and later tests find it as it was.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    auto s = BoosterSettings::Load();
    Engine::Resources::SetRoot(previous);
    EXPECT_FALSE(log.Contains("BoosterSettings")) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(s->HitRowHitSpeed, 8);
    EXPECT_FLOAT_EQ(s->HitRowMoveToStartTime, 0.35f);
}

} // namespace BoosterSystemTest
