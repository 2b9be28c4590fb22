/*
 * Plays small boards, drawn as rows of letters, through hits and ticks, and checks how a spawner
 * goes from counted hits to reserved targets and on to replaced pieces. A hit is counted at once,
 * while reserving, waiting and replacing need ticks, so the outcomes depend on how many ticks a
 * test lets pass. Spawners records the end reports and has to exist before the hits that lead to
 * them. The later tests build the cleaner, pickers, reserver and selectors directly, with
 * stability and random draws under their control. The last one compares two boards tick by tick.
 */
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/TopmostTargets.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/board/BoardHash.h"

#include <gtest/gtest.h>
#include <set>

namespace HittableSpawnerSystemTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using Report = HittableSpawnerDamaging::ReplaceActionEndEventParameters;

constexpr int kTicksPerSecond = 50; // the element board's step is 0.02 s

// The spawner system of an element board with the end reports it raises.
struct Spawners {
    // The callback captures this, so the object must stay at its address while subscribed: a copy
    // or a move would leave the callback filling the old object's list.
    explicit Spawners(ElementBoard& b) : system(b.board->GetSystem<HittableSpawnerSystem>()) {
        ended = system->HittableSpawnerDamaging().OnReplaceActionEnd().Subscribe([this](const Report& r) {
            reports.push_back({r.ActualReplaced, r.ExpectedReplaced});
        });
    }
    HittableSpawnerSystem* system;
    // Each pair is the number replaced, then the number asked for: {1, 3} is a spawn that wanted
    // three pieces and placed one.
    std::vector<std::pair<int, int>> reports;
    // Members are destroyed in reverse order, so the subscription goes before the list its
    // callback writes to.
    Engine::Subscription ended;
};

// The position must hold a piece, as it is used without a null check. Rows are drawn from the top
// down while y counts up from 0 at the bottom, so the L of {"nnn", "nnn", "nLn", "nnn"} is at (1,
// 1).
HittableSpawnerState* StateAt(const ElementBoard& b, int x, int y) {
    return b.At(x, y)->GetState<HittableSpawnerState>();
}

// Defaults: the third hit starts a spawn in the same step; three distinct pieces are reserved on
// the next tick and all three are replaced 1.4 s later.
TEST(HittableSpawnerSystem, TheThirdHitSpawnsOnThreeReservedTargets) {
    ElementBoard b({"nnn", "nnn", "nLn", "nnn"}, {{'n', {"n"}}, {'L', {"Launcher"}}});
    ASSERT_TRUE(b.Ready());
    Spawners spawners(b);
    auto* state = StateAt(b, 1, 1);
    int targetsChanged = 0, spawned = 0;
    auto s1 = state->TargetsChanged().Subscribe([&](const HittableSpawnerTargets&) { ++targetsChanged; });
    auto s2 = state->OnPieceSpawned().Subscribe([&](IPiece* p) { spawned += p->Definition().Id() == "Box"; });

    b.HitPiece(b.At(1, 1));
    b.HitPiece(b.At(1, 1));
    EXPECT_EQ(state->Hits(), 2);
    // The count reaches 3 and falls back to 0 inside this call, before any tick; the targets
    // follow with the next tick.
    b.HitPiece(b.At(1, 1));
    EXPECT_EQ(state->Hits(), 0);

    b.Ticks(1);
    ASSERT_NE(state->Targets(), nullptr);
    ASSERT_EQ(state->Targets()->size(), 3u);
    EXPECT_EQ(spawners.system->HittableSpawnerDamaging().GetPieceCountInActiveReplacement(), 3);
    // A set, because three targets could name one piece twice and still have size 3.
    std::set<IPiece*> pieces;
    for (const auto& target : *state->Targets()) {
        IPiece* piece = target->Piece();
        ASSERT_NE(piece, nullptr);
        pieces.insert(piece);
        EXPECT_EQ(piece->Definition().Id(), "n");
        EXPECT_TRUE(piece->Busyness().IsBusyWith<BusyAsHittableSpawnerTarget>());
        EXPECT_TRUE(piece->States().HasState<AllowGravityState>());
        EXPECT_TRUE(piece->States().HasState<NoPortalEntryAllowedState>());
    }
    EXPECT_EQ(pieces.size(), 3u) << "no piece is taken twice";

    // 50 * 14 / 10 is 70 ticks, worked out from the left so that integer division does not turn 14
    // / 10 into 1. With the tick already run this stops at tick 68, and the 4 below end at tick
    // 72, so the replacement has to fall in between.
    b.Ticks(kTicksPerSecond * 14 / 10 - 3);
    EXPECT_EQ(b.Count("Box"), 0) << "still waiting out the 1.4 s";
    b.Ticks(4);
    EXPECT_EQ(b.Count("Box"), 3);
    // Eleven plain pieces were drawn, so 8 left means that each Box took the place of one.
    EXPECT_EQ(b.Count("n"), 8);
    EXPECT_EQ(spawned, 3);
    EXPECT_EQ(targetsChanged, 1);
    EXPECT_EQ(spawners.reports, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(spawners.system->GlobalReservedTargets().Count(), 0u);
}

// The board's shuffle of a stuck board sees the replacements a hittable spawner still runs.
TEST(HittableSpawnerSystem, TheShuffleSeesTheReplacementsStillRunning) {
    ElementBoard b({"nnn", "nnn", "nLn", "nnn"}, {{'n', {"n"}}, {'L', {"Launcher"}}},
                   R"([{"id":"n","pg":500}])", "", R"({"_type_":"SpawnC","sp":[]})", true);
    ASSERT_TRUE(b.Ready());
    auto* shuffle = b.board->GetSystem<BlastShuffleSystem>();
    ASSERT_NE(shuffle, nullptr);
    EXPECT_FALSE(shuffle->AnyPieceInActiveReplacement());
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(1, 1));
    // Targets are reserved on the tick after the third hit, so there is no running replacement to
    // see before this one. The 2 s below outlast the 1.4 s wait.
    b.Ticks(1);
    EXPECT_TRUE(shuffle->AnyPieceInActiveReplacement());
    b.Ticks(kTicksPerSecond * 2);
    EXPECT_EQ(b.Count("Box"), 3);
    EXPECT_FALSE(shuffle->AnyPieceInActiveReplacement());
}

// One hit may count for more than one. With 2 counted, a hit of 2 makes 4 against the needed 3:
// the count is announced as 4, then goes to 0 and not to the 1 left over.
TEST(HittableSpawnerSystem, AHitPastTheNeededCountSpawnsOnceAndDropsTheExcess) {
    ElementBoard b({"nnn", "nLn"}, {{'n', {"n"}}, {'L', {"Launcher"}}});
    ASSERT_TRUE(b.Ready());
    Spawners spawners(b);
    auto* state = StateAt(b, 1, 0);
    b.HitPiece(b.At(1, 0));
    b.HitPiece(b.At(1, 0));
    // Subscribed after the first two hits, so the list holds the changes of the last one alone.
    std::vector<int> seen;
    auto s = state->HitsChanged().Subscribe([&] { seen.push_back(state->Hits()); });
    b.HitPiece(b.At(1, 0), 2);
    EXPECT_EQ(seen, (std::vector<int>{4, 0}));
    b.Ticks(1);
    // The board has five plain pieces, so a second spawn would have found the other two and raised
    // this above 3.
    EXPECT_EQ(spawners.system->HittableSpawnerDamaging().GetPieceCountInActiveReplacement(), 3);
    b.Ticks(2 * kTicksPerSecond);
    EXPECT_EQ(spawners.reports.size(), 1u);
}

// Fewer candidates than the spawn amount: after 1.0 s of searching the spawn places on what it
// found and reports the shortfall; with none it places on nothing.
TEST(HittableSpawnerSystem, AShortSearchPlacesOnWhatItFoundAndReportsTheShortfall) {
    struct Case {
        std::vector<std::string> rows;
        int boxes;
        std::pair<int, int> report;
    };
    // In "nL" the one plain piece is the sole candidate, hence {1, 3}. In "BL" the Box is not of
    // the kind the launcher replaces, so there is no candidate and the report is {0, 3}.
    for (const Case& c : {Case{{"nL"}, 1, {1, 3}}, Case{{"BL"}, 0, {0, 3}}}) {
        ElementBoard b(c.rows, {{'n', {"n"}}, {'B', {"Box"}}, {'L', {"Launcher"}}});
        ASSERT_TRUE(b.Ready());
        Spawners spawners(b);
        // -1 means that no event has come yet. 0 could not serve for that, since the event is also
        // raised with an empty list when the search finds nothing.
        int heardTargets = -1;
        auto s = StateAt(b, 1, 0)->TargetsChanged().Subscribe(
            [&](const HittableSpawnerTargets& t) { heardTargets = static_cast<int>(t.size()); });
        for (int i = 0; i < 3; ++i)
            b.HitPiece(b.At(1, 0));
        // 45 ticks fall short of the 50 that make up the 1.0 s search, and the 10 below bring it
        // to 55.
        b.Ticks(kTicksPerSecond - 5);
        EXPECT_EQ(heardTargets, -1) << "still searching";
        b.Ticks(10);
        EXPECT_EQ(heardTargets, c.report.first);
        b.Ticks(2 * kTicksPerSecond);
        // The Box drawn in the second layout was there before the spawn, so it is taken off the
        // count.
        EXPECT_EQ(b.Count("Box") - (c.rows[0][0] == 'B' ? 1 : 0), c.boxes);
        EXPECT_EQ(spawners.reports, (std::vector<std::pair<int, int>>{c.report}));
    }
}

// Two spawners going off in the same step share four candidates: the first takes three, the
// second the one left, and every piece is replaced once.
TEST(HittableSpawnerSystem, TwoSpawnersNeverTakeTheSameTarget) {
    ElementBoard b({"nnLL", "nn##"}, {{'n', {"n"}}, {'L', {"Launcher"}}});
    ASSERT_TRUE(b.Ready());
    Spawners spawners(b);
    // The hits alternate with no tick in between, so both spawners reach their third hit before
    // either has reserved a piece, and they must compete for the same four.
    for (int i = 0; i < 3; ++i) {
        b.HitPiece(b.At(2, 1));
        b.HitPiece(b.At(3, 1));
    }
    // The spawner that comes up short searches for its full 1.0 s and then waits 1.4 s, 2.4 s in
    // all, which 3 s cover.
    b.Ticks(3 * kTicksPerSecond);
    EXPECT_EQ(b.Count("Box"), 4);
    EXPECT_EQ(b.Count("n"), 0);
    // The order in which the two spawns end is left open. A multiset still tells two equal reports
    // from one, which a set would not.
    std::multiset<std::pair<int, int>> reports(spawners.reports.begin(), spawners.reports.end());
    EXPECT_EQ(reports, (std::multiset<std::pair<int, int>>{{3, 3}, {1, 3}}));
}

TEST(HittableSpawnerSystem, APieceHeldByALockIsNeverATarget) {
    ElementBoard b({"nnL"}, {{'n', {"n"}}, {'L', {"Launcher"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* held = b.At(0, 0);
    int owner = 0;
    // The address of the local serves as the lock's owner. The lock is taken before the hits and
    // kept for the whole run, which leaves (1, 0) as the one candidate, so a single Box appears
    // there.
    ASSERT_TRUE(held->Busyness().TryAcquireLock(&owner));
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(2, 0));
    b.Ticks(3 * kTicksPerSecond);
    EXPECT_EQ(b.IdAt(0, 0), "n");
    EXPECT_EQ(b.IdAt(1, 0), "Box");
}

// A spawn that makes the matching goal reachable disables, 1.0 s later, every spawner with a stop
// condition; spawners that never stop keep counting.
TEST(HittableSpawnerSystem, EnoughToCompleteDisablesEveryStoppingSpawnerASecondLater) {
    // The two overrides give A and B different stop conditions. C keeps the launcher's defaults
    // and shows that a spawner without such a condition is left running.
    const std::string enough = R"([{"_type_":"HittableSpawnerState","sc":1}])";
    const std::string complete = R"([{"_type_":"HittableSpawnerState","sc":2}])";
    ElementBoard b(
        {"nnnn", "ABCn"},
        {{'n', {"n"}}, {'A', {"Launcher", enough}}, {'B', {"Launcher", complete}}, {'C', {"Launcher"}}},
        R"([{"id":"Box","pg":3}])");
    ASSERT_TRUE(b.Ready());
    std::vector<std::string> disabled;
    std::vector<Engine::Subscription> subscriptions;
    for (int x = 0; x < 3; ++x) {
        auto* state = StateAt(b, x, 0);
        // x is captured by value because the loop variable is gone by the time the event comes;
        // the list outlives the events and is captured by reference.
        subscriptions.push_back(state->SpawningDisabled().Subscribe([&disabled, x](HittableSpawnerState*) {
            disabled.push_back(std::string(1, static_cast<char>('A' + x)));
        }));
    }
    // A alone is hit. Its three targets will become the three boxes the goal asks for, so B is
    // disabled without having taken a hit.
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(0, 0));
    // 47 ticks here and 4 below make 51, so the disabling has to fall around the 50 ticks of the
    // 1.0 s.
    b.Ticks(kTicksPerSecond - 3);
    EXPECT_TRUE(disabled.empty());
    b.Ticks(4);
    EXPECT_EQ(disabled, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(StateAt(b, 2, 0)->IsDisabled());
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(StateAt(b, 0, 0)->Hits(), 0) << "a disabled spawner ignores hits";
    b.HitPiece(b.At(2, 0));
    EXPECT_EQ(StateAt(b, 2, 0)->Hits(), 1);
}

// With the goal already covered by the pieces on the board, hits keep counting past the needed
// number and no spawn starts.
TEST(HittableSpawnerSystem, AHeldBackSpawnerKeepsCountingBelowZeroHitsLeft) {
    ElementBoard b(
        {"BBBn", "Lnnn"},
        {{'n', {"n"}}, {'B', {"Box"}}, {'L', {"Launcher", R"([{"_type_":"HittableSpawnerState","sc":1}])"}}},
        R"([{"id":"Box","pg":3}])");
    ASSERT_TRUE(b.Ready());
    Spawners spawners(b);
    auto* state = StateAt(b, 0, 0);
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(0, 0));
    EXPECT_EQ(state->Hits(), 3);
    EXPECT_EQ(state->HitsLeftToSpawn(), 0);
    // Hits left is the needed number less the hits, with no floor at zero: 3 - 3 = 0, and after
    // one more hit 3 - 4 = -1. Code that reads it must expect negative values.
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(state->HitsLeftToSpawn(), -1);
    b.Ticks(3 * kTicksPerSecond);
    EXPECT_TRUE(spawners.reports.empty());
    EXPECT_EQ(b.Count("Box"), 3);
}

// The top launcher waits for a stable board (every hit unsettles it for a while) and takes the
// topmost pieces of the shallowest columns.
TEST(HittableSpawnerSystem, AStableBoardWaitStartsTheSpawnOnceTheBoardSettles) {
    ElementBoard b({"nnT", "nnn"}, {{'n', {"n"}}, {'T', {"TopLauncher"}}});
    ASSERT_TRUE(b.Ready());
    Spawners spawners(b);
    auto* state = StateAt(b, 2, 1);
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(2, 1));
    EXPECT_TRUE(state->IsWaitingForBoardToBeStable);
    b.Ticks(5);
    EXPECT_TRUE(state->IsWaitingForBoardToBeStable);
    EXPECT_EQ(spawners.system->HittableSpawnerDamaging().GetPieceCountInActiveReplacement(), 0);
    // The 5 ticks above, 0.1 s, are too few for the board to settle. These 25 bring the total to
    // 0.6 s, by which time the wait is over and both targets are reserved.
    b.Ticks(kTicksPerSecond / 2);
    EXPECT_FALSE(state->IsWaitingForBoardToBeStable);
    EXPECT_EQ(spawners.system->HittableSpawnerDamaging().GetPieceCountInActiveReplacement(), 2);
    b.Ticks(2 * kTicksPerSecond);
    EXPECT_EQ(spawners.reports, (std::vector<std::pair<int, int>>{{2, 2}}));
    // The picture lists the rows from the top. Columns 0 and 1 have their topmost pieces in the
    // upper row, so those two become boxes and the row below stays as it was.
    EXPECT_EQ(b.Picture(), (std::vector<std::string>{"Box Box TopLauncher ", "n n n "}));
}

// ---- reservations and pickers ----------------------------------------------------------------

class FixedStability final : public IBoardStability {
public:
    // The test flips this between ticks, so the cleaner has to ask again on each Tick.
    bool stable = false;
    bool IsBoardStable() const override { return stable; }
};

// A move arms the cleaner; the first tick on a stable board after it empties the list and disarms
// the cleaner. A reservation added after that survives a further stable tick.
TEST(HittableSpawnerReservedTargetsCleaner, ForgetsTheReservationsAtTheFirstStableStepAfterAMove) {
    HittableSpawnerGlobalReservedTargets reserved;
    FixedStability stability;
    HittableSpawnerReservedTargetsCleaner cleaner(nullptr, reserved, stability);
    // The cast picks the constructor that takes a piece. A target can also be built from a cell,
    // and a bare nullptr would not say which is meant.
    reserved.Add(std::make_shared<HittableSpawnerTarget>(static_cast<IPiece*>(nullptr)));
    stability.stable = true;
    cleaner.Tick();
    EXPECT_EQ(reserved.Count(), 1u) << "no move yet";
    cleaner.HandleMadeMove(DetectedInput());
    stability.stable = false;
    cleaner.Tick();
    EXPECT_EQ(reserved.Count(), 1u) << "not stable yet";
    stability.stable = true;
    cleaner.Tick();
    EXPECT_EQ(reserved.Count(), 0u);
    reserved.Add(std::make_shared<HittableSpawnerTarget>(static_cast<IPiece*>(nullptr)));
    cleaner.Tick();
    EXPECT_EQ(reserved.Count(), 1u) << "once per move";
}

// A fixed-sequence random: each draw returns the next value (reduced into the asked range).
class ScriptedRandom final : public KorvaneModules::Random::IRandom {
public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
    float GetNextFloat() override { return 0.0f; }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        // The script starts over when it runs out, and an empty one gives 0 throughout.
        const int v = values_.empty() ? 0 : values_[next_++ % values_.size()];
        // The upper bound is excluded: Range(0, 2) with a scripted 3 gives 0 + 3 % 2 = 1. An empty
        // range is treated as one wide and returns minValue, which avoids a modulo by zero.
        // Scripted values must not be negative, or the result would fall below minValue.
        return minValue + v % std::max(1, maxValue - minValue);
    }
    float RangeFloat(float minValue, float) override { return minValue; }

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

// The id must name a definition with a HittableSpawner component, as neither pointer is checked.
// The definitions are resolved here because the tests hand the spawner straight to the classes
// that use it.
const HittableSpawner& LauncherOf(const ElementBoard& b, const char* id = "Launcher") {
    const auto& definitions = b.board->Pieces().Definitions();
    const auto* spawner = definitions.Get(id)->GetComponent<HittableSpawner>();
    spawner->ResolveDefinitions(definitions);
    return *spawner;
}

// Usable topmost cells at rows 8, 8 and 6 of a 9-row board: depths 0, 0 and 2; two picks take
// the row-8 cells in either order, a third adds the row-6 cell last.
TEST(TopmostCellPicker, TakesTheShallowestColumnsFirstAtRandomWithinATier) {
    // The first row is y 8, so the two boxes in column 2 push its topmost plain piece down to y 6,
    // at depth 8 - 6 = 2.
    std::vector<std::string> rows(9, "nnn");
    rows[0] = "nnB";
    rows[1] = "nnB";
    ElementBoard b(rows, {{'n', {"n"}}, {'B', {"Box"}}});
    ASSERT_TRUE(b.Ready());
    const auto& spawner = LauncherOf(b);
    HittableSpawnerGlobalReservedTargets reserved;
    TopmostCells topmost(b.board->Cells(), spawner, nullptr, MatchColors::None, reserved, nullptr);
    topmost.Update();
    ASSERT_EQ(topmost.Get().size(), 3u);
    std::vector<std::pair<int, int>> rowsAndDepths;
    for (const auto& entry : topmost.Get())
        rowsAndDepths.emplace_back(entry.cell->coord().y, entry.depth);
    EXPECT_EQ(rowsAndDepths, (std::vector<std::pair<int, int>>{{8, 0}, {8, 0}, {6, 2}}));

    for (int first : {0, 1}) {
        // The first draw chooses between the two cells of depth 0: a 0 takes column 0, a 1 takes
        // column 1, and the other one is left for the second pick. Column 2 comes third whatever
        // is drawn, as it lies deeper.
        ScriptedRandom random({first, 0});
        TopmostCellPicker picker(topmost, random);
        const auto two = picker.PickCells(2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0]->coord(), Coord(first, 8));
        EXPECT_EQ(two[1]->coord(), Coord(1 - first, 8));
        const auto& three = picker.PickCells(3);
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(three[2]->coord(), Coord(2, 6));
    }
    // An empty list gives the largest 32-bit int, so no real depth can compare as greater.
    EXPECT_EQ(TopmostCellPicker::GetLowestDepth({}), 2147483647);
}

TEST(TopmostCells, SkipsOverlaidAndReservedCellsButNotBubbles) {
    ElementBoard b({"nnnn"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    const auto& spawner = LauncherOf(b);
    ASSERT_NE(b.board->Pieces().CreatePieceAt("c", Coord(1, 0)), nullptr);
    ASSERT_NE(b.board->Pieces().CreatePieceAt("cg", Coord(3, 0)), nullptr);
    HittableSpawnerGlobalReservedTargets reserved;
    // Column 2 holds a plain piece just like column 0; this reservation, made through the cell and
    // not the piece, is what keeps it out of the list.
    reserved.Add(std::make_shared<HittableSpawnerTarget>(b.board->Cells().Get(2, 0)));
    TopmostCells topmost(b.board->Cells(), spawner, nullptr, MatchColors::None, reserved, nullptr);
    topmost.Update();
    std::vector<int> columns;
    for (const auto& entry : topmost.Get())
        columns.push_back(entry.cell->coord().x);
    EXPECT_EQ(columns, (std::vector<int>{0, 1})) << "the bubble stays, the cage's cell is an overlay";
}

TEST(HittableSpawnerTopmostTargetReserver, AnEmptyPickForASpawnerWithoutEmptyCellsRefusesTheWholeSearch) {
    ElementBoard b({".n"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    const auto& spawner = LauncherOf(b);
    HittableSpawnerState state;
    HittableSpawnerGlobalReservedTargets reserved;
    ScriptedRandom random({0});
    auto topmost = std::make_unique<TopmostCells>(b.board->Cells(), spawner, nullptr, MatchColors::None,
                                                  reserved, nullptr);
    // The picker must be made before topmost is moved into the reserver, since the pointer is null
    // afterwards. The move changes the owner and not the object's address, so what the picker was
    // given stays valid.
    auto picker = std::make_unique<TopmostCellPicker>(*topmost, random);
    HittableSpawnerTopmostTargetReserver reserver(spawner, state, nullptr, std::move(topmost),
                                                  std::move(picker), reserved);
    // The search is all or nothing here: the plain piece at (1, 0) is neither returned, nor
    // recorded as reserved, nor made busy.
    EXPECT_TRUE(reserver.TryReserve(2).empty());
    EXPECT_EQ(reserved.Count(), 0u);
    EXPECT_FALSE(b.At(1, 0)->IsBusy());
}

TEST(HittableSpawnerTopmostTargetRules, OnlyNormalPiecesAndBoostersAboveStopACellBeingTopmost) {
    ElementBoard b({"B", "#", "B", "n"}, {{'n', {"n"}}, {'B', {"Box"}}});
    ASSERT_TRUE(b.Ready());
    const auto& cells = b.board->Cells();
    // From the bottom the column is a plain piece, a Box, a # and another Box, and the lowest cell
    // still counts as topmost. Putting a b in place of the lower Box is enough to change that.
    EXPECT_TRUE(HittableSpawnerTopmostTargetRules::IsTheCellTopmost(*cells.Get(0, 0), cells));
    b.board->Pieces().Remove(b.At(0, 1));
    ASSERT_NE(b.board->Pieces().CreatePieceAt("b", Coord(0, 1)), nullptr);
    EXPECT_FALSE(HittableSpawnerTopmostTargetRules::IsTheCellTopmost(*cells.Get(0, 0), cells));
}

TEST(HittableSpawnerTargetSelectors, TakeTheirChoiceOutOfTheListAndRefuseAnEmptyOne) {
    ElementBoard b({"n", "n"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    ScriptedRandom random({0});
    RandomHittableSpawnerTargetSelector randomSelector(random);
    TopmostHittableSpawnerTargetSelector topmostSelector(random);
    std::vector<IPiece*> one{b.At(0, 0)};
    EXPECT_EQ(randomSelector.SelectPiece(one)->Piece(), b.At(0, 0));
    EXPECT_TRUE(one.empty());
    // The higher piece stands second in the list and the scripted draw is 0, so a plain random
    // choice by index would take the wrong one.
    std::vector<IPiece*> two{b.At(0, 0), b.At(0, 1)};
    auto highest = topmostSelector.SelectPiece(two);
    EXPECT_EQ(highest->Piece(), b.At(0, 1));
    EXPECT_FALSE(highest->Cell() != nullptr) << "a piece target carries no cell";

    std::vector<IPiece*> noPieces;
    std::vector<ICell*> noCells;
    // Returns the thrown text, or an empty string when nothing is thrown. That matches none of the
    // expected texts, so a missing exception fails the check too.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { randomSelector.SelectPiece(noPieces); }),
              "Cannot select random piece from a list with zero elements.");
    EXPECT_EQ(message([&] { randomSelector.SelectCell(noCells); }),
              "Cannot select random cell from a list with zero elements.");
    EXPECT_EQ(message([&] { topmostSelector.SelectPiece(noPieces); }),
              "Cannot select any piece from a list with zero elements.");
    EXPECT_EQ(message([&] { topmostSelector.SelectCell(noCells); }),
              "Cannot select any cell from a list with zero elements.");
}

} // namespace
} // namespace HittableSpawnerSystemTest

namespace HittableSpawnerSystemTest {
namespace {

// Spawns draw their targets from the board's seed: two boards of one level, hit alike, give the
// same board on every tick, also side by side.
TEST(HittableSpawnerSystem, ASpawnerBoardReplaysToTheSameHashes) {
    const std::vector<std::string> rows{"nnnnnn", "nnnnnn", "nLnnTn", "nnnnnn", "nnnnnn"};
    const std::map<char, ElementBoard::Placed> legend{
        {'n', {"n"}}, {'L', {"Launcher"}}, {'T', {"TopLauncher"}}};
    // The boards are ticked in turn below, so state shared between them would show up as a
    // difference.
    ElementBoard first(rows, legend), second(rows, legend);
    ASSERT_TRUE(first.Ready() && second.Ready());
    std::vector<std::uint64_t> a, b;
    for (int tick = 0; tick < 4 * kTicksPerSecond; ++tick) {
        // Ticks 0, 7 and so on up to 119 give each spawner 18 hits; the remaining ticks let the
        // last spawns play out.
        if (tick % 7 == 0 && tick < 120)
            for (ElementBoard* board : {&first, &second}) {
                board->HitPiece(board->At(1, 2));
                board->HitPiece(board->At(4, 2));
            }
        first.Ticks(1);
        second.Ticks(1);
        // A hash is kept for every tick, so boards that drift apart and end up alike still fail.
        a.push_back(BoardTest::HashBoardPieces(*first.board, 0));
        b.push_back(BoardTest::HashBoardPieces(*second.board, 0));
    }
    EXPECT_EQ(a, b);
    // Two boards on which nothing happened would have equal hashes as well, so the test also asks
    // for spawned boxes.
    EXPECT_GE(first.Count("Box"), 6) << "the spawns took place";
}

} // namespace
} // namespace HittableSpawnerSystemTest
