/*
 * Builds tiny boards from text pictures whose top row comes first, runs them by hits, taps and
 * ticks, and checks the mud that covers a main piece. The level record puts a piece and its mud in
 * one cell on different layers. MudPiecesSystem then keeps a map from covered piece to mud, and
 * the tests compare that map with the mud's own NormalPiece link and with the marker states on the
 * covered piece. The later tests read the mud goal, whose count starts from the board and drops
 * when mud is cleared or could not be placed.
 */
#include "board/rules/mud_overlay/MudOverlay.h"

#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/Overlay.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace MudOverlayTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using ElementBoardTest::Portal;

constexpr int kTicksPerSecond = 50;
// The stored amount is 0 because a clear-all goal takes its count from the board: one mud on the
// board makes it start at 1.
constexpr const char* kClearAllMud = R"([{"id":"mud","pg":0,"ca":true}])";

// Whether an error naming `text` was logged.
bool LoggedError(const TestSupport::LogCapture& log, const std::string& text) {
    // Held in a local so that begin() and end() below belong to the same container.
    const auto errors = log.Errors();
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

// Gives one state object without the array brackets, so callers add "[" and "]" themselves. Red is
// 1, which gives "hp":1.
std::string Colored(MatchColors colour) {
    return R"({"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) + "}";
}

// A coloured piece with mud over it. The level text lists the cell's mud as its own piece right
// after the covered one: the picture has one character a cell.
ElementBoard::Placed Muddy(MatchColors colour, Coord at) {
    // The mud record carries its own coordinates, so `at` must be the cell where the picture shows
    // the piece. Rows count up from the bottom: the top row of a four-row picture is y = 3.
    const std::string cell = "\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y);
    // The text ends the covered piece's state list and record early and then opens the mud's
    // record. That second record is left without its closing brace, because the brace that would
    // have closed the first record now closes this one. Red at (0, 3) gives
    // [{"_type_":"ColorableState","hp":1}]},{"x":0,"y":3,"id":"mud","sd":[].
    return {"n", "[" + Colored(colour) + "]},{" + cell + R"(,"id":"mud","sd":[])"};
}

// Mud sits on the Attachments layer, so it shares a cell with the main piece that At() returns.
IPiece* MudAt(const ElementBoard& b, Coord at) {
    return b.PieceAt(at.x, at.y, BoardLayer::Attachments);
}

// Takes the first goal without a check, so the board must have been built with at least one.
IGoalData& Goal(const ElementBoard& b) {
    return *b.board->GetSystem<GoalsTracker>()->CollectGoals().front();
}

// The key is the covered piece and the value is its mud, so a lookup starts from the main piece.
const MudPiecesMap& Map(const ElementBoard& b) {
    return b.board->GetSystem<MudPiecesSystem>()->Map();
}

TEST(MudOverlay, CoversTheMainPieceOfItsCellWithTheMarkers) {
    ElementBoard b({"M"}, {{'M', Muddy(MatchColors::Red, Coord(0, 0))}});
    ASSERT_TRUE(b.Ready());
    IPiece* normal = b.At(0, 0);
    IPiece* mud = MudAt(b, Coord(0, 0));
    ASSERT_NE(mud, nullptr);
    EXPECT_TRUE(mud->Definition().HasComponent<IOverlay>());
    EXPECT_EQ(mud->GetState<MudOverlayState>()->NormalPiece, normal);
    EXPECT_EQ(Map(b).Get(normal), mud);
    // Both markers are put on the covered piece, not on the mud, so they have to be taken off
    // again when the mud leaves a piece that lives on.
    EXPECT_TRUE(normal->States().HasState<ShuffleReplaceState>());
    EXPECT_TRUE(normal->States().HasState<HittableSpawnerBlockerState>());
}

TEST(MudOverlay, FallsWithItsPiece) {
    // The muddy piece starts at y = 3 and the red one fills y = 0, so the fall must end at y = 1.
    ElementBoard b({"M", ".", ".", "r"}, {{'M', Muddy(MatchColors::Blue, Coord(0, 3))},
                                          {'r', {"n", "[" + Colored(MatchColors::Red) + "]"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* normal = b.At(0, 3);
    b.Ticks(2 * kTicksPerSecond);
    ASSERT_EQ(b.At(0, 1), normal) << "the piece fell two rows";
    EXPECT_NE(MudAt(b, Coord(0, 1)), nullptr);
    EXPECT_EQ(MudAt(b, Coord(0, 3)), nullptr);
}

// A tapped cluster clears the covered piece; its mud goes with it and the clear-all goal counts it.
TEST(MudOverlay, GoesWithItsClearedPieceAndCountsForTheGoal) {
    // The red pair is the top row, (0, 1) and (1, 1). The blue pair below keeps the bottom row
    // filled and is not part of the tapped cluster.
    ElementBoard b({"Mr", "bb"},
                   {{'M', Muddy(MatchColors::Red, Coord(0, 1))},
                    {'r', {"n", "[" + Colored(MatchColors::Red) + "]"}},
                    {'b', {"n", "[" + Colored(MatchColors::Blue) + "]"}}},
                   kClearAllMud);
    ASSERT_TRUE(b.Ready());
    ASSERT_EQ(Goal(b).GoalAmountLeft(), 1);
    // The tap lands on the uncovered red piece, so the muddy one is cleared as a member of the
    // cluster and not as the tapped cell.
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(1, 1)), false);
    b.Ticks(kTicksPerSecond);
    EXPECT_EQ(b.Count("mud"), 0);
    EXPECT_EQ(Goal(b).GoalAmountLeft(), 0);
    EXPECT_TRUE(Goal(b).IsGoalComplete());
    EXPECT_EQ(Map(b).Count(), 0u);
}

TEST(MudOverlay, AMergedPieceLosesItsMud) {
    ElementBoard b({"M"}, {{'M', Muddy(MatchColors::Red, Coord(0, 0))}});
    ASSERT_TRUE(b.Ready());
    IPiece* normal = b.At(0, 0);
    // Setting the busy state by hand is enough: no merge runs here, and the covered piece stays on
    // the board so that its markers can be checked afterwards.
    normal->Busyness().Set(std::make_shared<MergeBusyState>());
    b.Ticks(1);
    EXPECT_EQ(b.Count("mud"), 0);
    EXPECT_FALSE(Map(b).ContainsKey(normal));
    EXPECT_FALSE(normal->States().HasState<ShuffleReplaceState>());
    EXPECT_FALSE(normal->States().HasState<HittableSpawnerBlockerState>());
}

// The portal re-creates the piece at its exit; the mud moves to the clone and its markers with it.
TEST(MudOverlay, FollowsItsPieceThroughAPortal) {
    ElementBoard b({"..", "M.", ".."}, {{'M', Muddy(MatchColors::Red, Coord(0, 1))}});
    ASSERT_TRUE(b.Ready());
    auto& cells = b.board->Cells();
    // The entry is on the muddy piece's own cell and the exit is at the top of the other column.
    // Both traits are added after the board was built, so the change has to be announced by hand
    // before the first tick.
    cells.Get(0, 1)->Traits().Add(Portal(true));
    cells.Get(1, 2)->Traits().Add(Portal(false));
    cells.InvokeEnabledCellsChanged();
    IPiece* old = b.At(0, 1);
    IPiece* mud = MudAt(b, Coord(0, 1));
    ASSERT_NE(mud, nullptr);
    EXPECT_FALSE(old->States().HasState<NoPortalEntryAllowedState>()) << "covered pieces may enter portals";
    std::vector<IPiece*> entries;
    auto heard =
        mud->GetState<MudOverlayState>()->OnPortalEntry().Subscribe([&](IPiece* p) { entries.push_back(p); });
    IPiece* clone = nullptr;
    auto cloned =
        b.board->GetSystem<PortalSystem>()->OnPieceCloned.Subscribe([&](IPiece* c, IPiece*) { clone = c; });
    b.Ticks(2 * kTicksPerSecond);
    ASSERT_NE(clone, nullptr);
    // The entry signal fires once and names the piece that went in, not its clone.
    EXPECT_EQ(entries, std::vector<IPiece*>{old});
    EXPECT_EQ(mud->GetState<MudOverlayState>()->NormalPiece, clone);
    ASSERT_NE(clone->Cell(), nullptr);
    // The clone may have moved on from the exit, so its present cell is asked for instead of
    // assuming (1, 2).
    EXPECT_EQ(MudAt(b, clone->Cell()->coord()), mud) << "the mud is over its piece after the exit";
    EXPECT_EQ(b.Count("mud"), 1);
    EXPECT_TRUE(clone->States().HasState<ShuffleReplaceState>());
    EXPECT_TRUE(clone->States().HasState<HittableSpawnerBlockerState>());
    EXPECT_EQ(Map(b).Get(clone), mud);
    // The entry has to move from the old key to the new one. A leftover key would still name a
    // piece that the portal has replaced.
    EXPECT_FALSE(Map(b).ContainsKey(old));
}

// Level data that puts mud over an empty cell: the mud is logged and removed, so the goal can end.
TEST(MudOverlay, MudOverNothingIsRemovedAtStart) {
    // The capture has to exist before the board, because the error is already expected before the
    // first tick.
    TestSupport::LogCapture log;
    // The same splice as in Muddy, but the second record points at (1, 0), which the picture
    // leaves empty.
    const std::string emptyCellMud = "[]},{\"x\":1,\"y\":0,\"id\":\"mud\",\"sd\":[]";
    ElementBoard b({"r."}, {{'r', {"n", emptyCellMud}}}, kClearAllMud);
    ASSERT_TRUE(b.Ready());
    EXPECT_TRUE(LoggedError(log, "covers no piece"));
    b.Ticks(1);
    EXPECT_EQ(b.Count("mud"), 0);
    EXPECT_TRUE(Goal(b).IsGoalComplete());
}

// Level data may list a cell's mud before the piece it covers.
TEST(MudOverlay, MudReadBeforeItsPieceCoversItAtStart) {
    // Written after the piece at (0, 0) and before the one at (1, 0), so the mud is read while its
    // own cell is still empty.
    const std::string mudOnTheRight = "[]},{\"x\":1,\"y\":0,\"id\":\"mud\",\"sd\":[]";
    TestSupport::LogCapture log;
    ElementBoard b({"rs"}, {{'r', {"n", mudOnTheRight}}, {'s', {"n"}}}, kClearAllMud);
    ASSERT_TRUE(b.Ready());
    EXPECT_FALSE(LoggedError(log, "covers no piece"));
    EXPECT_EQ(Map(b).Get(b.At(1, 0)), MudAt(b, Coord(1, 0)));
    EXPECT_EQ(Goal(b).GoalAmountLeft(), 1);
}

// Mud is an overlay: the cells finder knows it as one, and a drop item under it is still collected
// at the bottom, its mud going with it.
TEST(MudOverlay, IsAnOverlayToTheCellsFinderAndTheDropCollector) {
    const std::string mudOver = "[]},{\"x\":0,\"y\":2,\"id\":\"mud\",\"sd\":[]";
    ElementBoard b({"A", ".", "."}, {{'A', {"Acorn", mudOver}}}, R"([{"id":"Acorn","pg":1}])");
    ASSERT_TRUE(b.Ready());
    const auto* overlay = CellsFinderComponentClasses::Find(CellsFinderComponentTypes::Overlay);
    ASSERT_NE(overlay, nullptr);
    // The filter is asked about definitions, not pieces on the board, and "n" shows that it does
    // not simply accept everything.
    EXPECT_TRUE(overlay->isOn(*b.board->Pieces().Definitions().Get("mud")));
    EXPECT_FALSE(overlay->isOn(*b.board->Pieces().Definitions().Get("n")));
    ASSERT_EQ(Map(b).Get(b.At(0, 2)), MudAt(b, Coord(0, 2)));
    b.Ticks(2 * kTicksPerSecond);
    EXPECT_EQ(b.Count("Acorn"), 0);
    EXPECT_EQ(b.Count("mud"), 0);
}

// ---- raspberries and the goal -------------------------------------------------------------------

TEST(MudOverlay, TheClearAllGoalCountsTheMudToCome) {
    // Three mud, two raspberries of three hit points releasing three mud each.
    const ElementBoard::Placed red{"n", "[" + Colored(MatchColors::Red) + "]"};
    // The top row holds three muddy pieces and then raspberries at x = 3 and x = 4. The red row
    // beneath keeps them from falling.
    ElementBoard b({"ABCRR", "rrrrr"},
                   {{'A', Muddy(MatchColors::Red, Coord(0, 1))},
                    {'B', Muddy(MatchColors::Blue, Coord(1, 1))},
                    {'C', Muddy(MatchColors::Red, Coord(2, 1))},
                    {'R', {"mbx"}},
                    {'r', red}},
                   kClearAllMud);
    ASSERT_TRUE(b.Ready());
    auto& goal = dynamic_cast<MudOverlayGoalLogic&>(Goal(b));
    EXPECT_EQ(goal.SpawnAmount(), 3);
    EXPECT_EQ(goal.GoalAmountLeft(), 3 + 2 * 3);
    // Each raspberry adds its hit points and the mud it still holds, and each mud on the board
    // adds one: 2 * (3 + 3) + 3 = 15. The hit further down brings it to 14.
    EXPECT_EQ(goal.GoalDistanceLeft(), 2 * (3 + 3) + 3);
    EXPECT_TRUE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 1)));
    EXPECT_FALSE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 0)));
    for (int x : {3, 4})
        EXPECT_EQ(b.At(x, 1)->GetState<HittableSpawnerState>()->HitsNeededToSpawn, 3) << "its hit points";
    b.HitPiece(b.At(3, 1));
    EXPECT_EQ(goal.GoalDistanceLeft(), (3 + 2) + (3 + 3) + 3) << "a hit point less";
}

// Mud a raspberry cannot place is struck off at once; a shortfall of another spawner is not mud.
TEST(MudOverlay, AShortfallOfARaspberryStrikesOffItsMissingMud) {
    const ElementBoard::Placed red{"n", "[" + Colored(MatchColors::Red) + "]"};
    // Two plain pieces are all that either spawner can use. The launcher goes first and turns both
    // into boxes, which leaves the raspberry nothing to cover.
    ElementBoard b({"LRrr"}, {{'L', {"Launcher"}}, {'R', {"mbx"}}, {'r', red}}, kClearAllMud);
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = Goal(b);
    ASSERT_EQ(goal.GoalAmountLeft(), 3);
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(0, 0));
    // The launch must be over before the raspberry is hit, or plain pieces could still be there to
    // take mud.
    b.Ticks(4 * kTicksPerSecond);
    ASSERT_EQ(b.Count("Box"), 2) << "the launcher replaced both pieces and fell one short";
    EXPECT_EQ(goal.GoalAmountLeft(), 3);
    for (int i = 0; i < 3; ++i)
        b.HitPiece(b.At(1, 0));
    b.Ticks(4 * kTicksPerSecond);
    EXPECT_EQ(b.Count("mud"), 0) << "no piece left to cover";
    EXPECT_EQ(goal.GoalAmountLeft(), 0);
    EXPECT_TRUE(goal.IsGoalComplete());
}

// Once the goal is met, mud struck off afterwards leaves it met.
TEST(MudOverlay, TheClearAllCountStopsAtZero) {
    ElementBoard b({"r"}, {{'r', {"n"}}}, kClearAllMud);
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = Goal(b);
    ASSERT_TRUE(goal.IsGoalComplete());
    // Raised by hand with two missing mud while the count is already 0, so a plain subtraction
    // would give -2.
    b.board->GetSystem<MudPiecesSystem>()->OnFailToAddMudToBoard().Raise(2);
    EXPECT_EQ(goal.GoalAmountLeft(), 0);
    EXPECT_TRUE(goal.IsGoalComplete());
}

TEST(MudOverlay, AFixedAmountGoalCountsClearedMud) {
    ElementBoard b(
        {"Ar", "rr"},
        {{'A', Muddy(MatchColors::Red, Coord(0, 1))}, {'r', {"n", "[" + Colored(MatchColors::Red) + "]"}}},
        R"([{"id":"mud","pg":1}])");
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = Goal(b);
    // Without the "ca" flag the goal keeps its stored amount and is not the mud goal logic.
    EXPECT_EQ(dynamic_cast<MudOverlayGoalLogic*>(&goal), nullptr);
    // The tap is diagonal to the muddy piece at (0, 1), which is reached through the red pieces
    // between them.
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(1, 0)), false);
    b.Ticks(kTicksPerSecond);
    EXPECT_TRUE(goal.IsGoalComplete());
}

} // namespace
} // namespace MudOverlayTest
