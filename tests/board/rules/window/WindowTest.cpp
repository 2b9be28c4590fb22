/*
 * Plays the window rules on a real engine board built from small text pictures, with no views
 * attached. WindowBoard turns a picture into level JSON, loads and starts the board, and then
 * gives the tests a way to hit cells, pass ticks and look up the window, the piece under it and
 * the first goal. A test has to check Ready() before anything else, because a failed load can
 * leave the board null. From there the board moves on only when a test hits, taps or ticks it, so
 * delays can be counted in ticks.
 */
#include "board/rules/window/Window.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/pendant/Pendant.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace WindowTest {
namespace {

using namespace BoardEngine;

// A board of normal pieces ("n") with windows over them: in the picture (top row first) a digit
// is a window piece of that group over a normal piece, 'b' a normal piece alone, '.' empty.
class WindowBoard {
public:
    // The engine types and the resource folder are put in place before the level is read. An early
    // return leaves ready_ false: with no level data the board is still null, while after a failed
    // TryLoadBoard it exists but was never started.
    WindowBoard(const std::vector<std::string>& rows, const std::string& goals = R"([{"id":"n","pg":500}])") {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root_.emplace("window-board", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        asset_ = std::make_shared<LevelAsset>("windows", Level(rows, goals));
        auto level = asset_->LevelData();
        if (level == nullptr) return;
        BoardCollaborators collaborators;
        // With a fixed step of 0.02 seconds, Ticks(25) is half a second of board time, which the
        // release test counts on.
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        BoardParams params;
        // Without gravity, hints and shuffles the pieces stay where the picture puts them, so an
        // emptied cell stays empty and can be checked by its coordinates.
        params.EnableHintAndShuffleSystem = false;
        params.EnableGravity = false;
        board =
            RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        if (!board->TryLoadBoard(*level)) return;
        board->Start();
        ready_ = true;
    }
    // Runs while the resource folder and the asset are still held, as members go after the
    // destructor's body. The check covers a level that gave no data and so no board.
    ~WindowBoard() {
        if (board) board->Destroy();
    }
    WindowBoard(const WindowBoard&) = delete;
    WindowBoard& operator=(const WindowBoard&) = delete;

    bool Ready() const { return ready_; }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            board->Tick();
    }
    // Windows are looked up on layer 3, apart from the main piece in the same cell; the answer is
    // null once the window is gone.
    IPiece* WindowAt(std::int32_t x, std::int32_t y) const {
        return board->Pieces().GetPieceAt(Coord(x, y), 3);
    }
    IPiece* Under(std::int32_t x, std::int32_t y) const {
        return board->Pieces().GetMainPieceAt(Coord(x, y));
    }
    // Null where no window stands, so a test may dereference the result directly only at a cell
    // its picture marks with a digit.
    WindowState* StateAt(std::int32_t x, std::int32_t y) const {
        IPiece* piece = WindowAt(x, y);
        return piece != nullptr ? piece->States().GetState<WindowState>() : nullptr;
    }
    WindowSystem& Windows() const { return *board->GetSystem<WindowSystem>(); }
    // The attack scope is a temporary that ends with the statement, so two calls on one cell are
    // hits from two separate scopes.
    void Hit(std::int32_t x, std::int32_t y) {
        board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHitCell(Coord(x, y), HitType::Power);
    }
    // Takes the first goal collected, so the level needs at least one; front() on an empty list is
    // undefined.
    IGoalData& Goal() const { return *board->GetSystem<GoalsTracker>()->CollectGoals().front(); }

    std::unique_ptr<GameBoard> board;

private:
    // Needs at least one row, and rows as wide as the first, since the width is taken from that
    // one alone.
    static std::string Level(const std::vector<std::string>& rows, const std::string& goals) {
        const auto height = static_cast<std::int32_t>(rows.size());
        const auto width = static_cast<std::int32_t>(rows.front().size());
        std::string cells, pieces;
        auto add = [&](const std::string& text) { pieces += (pieces.empty() ? "" : ",") + text; };
        for (std::int32_t row = 0; row < height; ++row)
            for (std::int32_t x = 0; x < width; ++x) {
                const char c = rows[row][x];
                // The picture is written top row first while y grows upwards: with three rows, row
                // 0 becomes y = 3 - 1 - 0 = 2 and row 2 becomes y = 0.
                const std::string at =
                    "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(height - 1 - row);
                cells += (cells.empty() ? "" : ",") + std::string("{") + at + "}";
                // The cell itself has already been written, so '.' is an empty cell of the board
                // and not a hole in it.
                if (c == '.') continue;
                add("{" + at + R"(,"id":"n","sd":[{"_type_":"ColorableState","hp":1}]})");
                // The window comes as a second record at the same coordinates, after the normal
                // piece, and the digit itself is the group id, which limits a picture to groups 0
                // to 9.
                if (c >= '0' && c <= '9')
                    add("{" + at + R"(,"id":"Window","sd":[{"_type_":"WindowState","gi":)" +
                        std::string(1, c) + "}]}");
            }
        return R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
               R"("Goals":{"_type_":"Goals","gl":)" +
               goals + R"(},"SpawnC":{"_type_":"SpawnC","sp":[]}},"bd":{"width":)" + std::to_string(width) +
               ",\"height\":" + std::to_string(height) + ",\"cells\":[" + cells + "],\"pcs\":[" + pieces +
               "]}}";
    }

    std::optional<TestSupport::ResourceRoot> root_;
    std::shared_ptr<LevelAsset> asset_;
    bool ready_ = false;
};

TEST(WindowSystem, AThreeByThreeWindowHasOneUnhittableMiddle) {
    WindowBoard b({"000", "000", "000"});
    ASSERT_TRUE(b.Ready());
    ASSERT_EQ(b.Windows().WindowGroups().size(), 1u);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 3; ++x) {
            // Of the nine cells only (1,1) has windows of its group on all sides, diagonals
            // included.
            const bool middle = x == 1 && y == 1;
            EXPECT_EQ(b.StateAt(x, y)->IsMiddlePiece(), middle) << x << "," << y;
            EXPECT_EQ(b.WindowAt(x, y)->States().HasState<BlockBoosterHitSingleState>(), middle);
            EXPECT_TRUE(b.Under(x, y)->Busyness().IsBusyWith<WindowSystem::BusyState>());
        }
    b.Hit(1, 1);
    // Two is the count the window started with; the other tests need two hits to break one.
    EXPECT_EQ(b.WindowAt(1, 1)->States().GetState<HealthState>()->HitPoints(), 2)
        << "the middle takes no hit";
    EXPECT_EQ(b.Under(1, 1)->IsDying(), false) << "nor does the piece under it";
}

TEST(WindowSystem, OneDeathBreaksTheWholeGroupAndReleasesAfterHalfASecond) {
    WindowBoard b({"000", "000", "000"}, R"([{"id":"Window","pg":1}])");
    ASSERT_TRUE(b.Ready());
    int removed = 0;
    // Counting the calls shows that the event comes once for the group and not once for each of
    // its nine windows.
    auto s = b.Windows().GroupRemoved().Subscribe([&](IPiece*, std::int32_t group) {
        ++removed;
        EXPECT_EQ(group, 0);
    });
    b.Hit(0, 0);
    b.Ticks(1);
    EXPECT_EQ(b.Goal().GoalDistanceLeft(), 1);
    b.Hit(0, 0);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(b.Windows().WindowGroups().empty());
    EXPECT_EQ(b.Windows().GetWindowGroup(0), nullptr);
    EXPECT_TRUE(b.Goal().IsGoalComplete());
    // 24 ticks are 0.48 seconds, just short of the release; two more make 0.52. The cell (2,2) was
    // never hit itself, so its busy state shows that the delay holds for the whole group.
    b.Ticks(24);
    EXPECT_TRUE(b.Under(2, 2)->Busyness().IsBusyWith<WindowSystem::BusyState>());
    b.Ticks(2);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(b.WindowAt(x, y), nullptr);
            EXPECT_FALSE(b.Under(x, y)->IsBusy()) << x << "," << y;
        }
    EXPECT_EQ(removed, 1);
}

TEST(WindowSystem, NeighboursAreOnlyOfTheSameGroup) {
    // Group 0 stands at (0,2) and (0,0) with a bare piece between them, and group 1 at (2,2)
    // alone. Hits on (0,0) must therefore also take (0,2), though the two don't touch.
    WindowBoard b({"0b1", "b.b", "0bb"});
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.Windows().WindowGroups().size(), 2u);
    EXPECT_TRUE(b.Windows().GetNeighbors(*b.StateAt(0, 2), true).empty());
    EXPECT_FALSE(b.StateAt(2, 2)->IsMiddlePiece()) << "a one-cell window is never a middle piece";
    // Two separate areas of one group break together.
    b.Hit(0, 0);
    b.Hit(0, 0);
    EXPECT_EQ(b.WindowAt(0, 2), nullptr);
    ASSERT_NE(b.WindowAt(2, 2), nullptr);
    EXPECT_FALSE(b.WindowAt(2, 2)->IsDying());
}

TEST(WindowSystem, SideAndDiagonalNeighboursInOrder) {
    WindowBoard b({"00", "00"});
    ASSERT_TRUE(b.Ready());
    const WindowState& bottomLeft = *b.StateAt(0, 0);
    // Comparing vectors fixes the order as well as the content: up, then right, with the diagonal
    // last when it is asked for.
    EXPECT_EQ(b.Windows().GetNeighbors(bottomLeft, false), (std::vector<Coord>{Coord(0, 1), Coord(1, 0)}));
    EXPECT_EQ(b.Windows().GetNeighbors(bottomLeft, true),
              (std::vector<Coord>{Coord(0, 1), Coord(1, 0), Coord(1, 1)}));
    EXPECT_EQ(b.Windows().GetNeighbor(bottomLeft, Coord(1, 1)), b.StateAt(1, 1));
    // A step off the board answers null, so callers need no bounds check of their own.
    EXPECT_EQ(b.Windows().GetNeighbor(bottomLeft, Coord(-1, 0)), nullptr);
}

TEST(WindowGoal, DistanceTakesTheCheapestWindowsStillNeeded) {
    // Three one-cell windows; hit points 3, 1 and 2 after their hits, two still to break.
    WindowBoard b({"0.1.2"}, R"([{"id":"Window","pg":2}])");
    ASSERT_TRUE(b.Ready());
    b.WindowAt(0, 0)->States().GetState<HealthState>()->SetHitPoints(3);
    b.WindowAt(2, 0)->States().GetState<HealthState>()->SetHitPoints(1);
    // The two cheapest of 3, 1 and 2 are 1 + 2 = 3; the window at x 0 with 3 points is left out
    // because two are enough for the goal.
    EXPECT_EQ(b.Goal().GoalDistanceLeft(), 3);
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 2);
    b.Hit(2, 0);
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 1);
    EXPECT_FALSE(b.Goal().IsGoalComplete()) << "complete only when no window is left";
}

TEST(WindowGoal, AClearAllGoalCountsLiveGroups) {
    // The target amount is 0 here, so the 2 expected below can come only from the groups standing
    // on the board.
    WindowBoard b({"0.1"}, R"([{"id":"Window","pg":0,"ca":true}])");
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 2);
    EXPECT_TRUE(b.Goal().CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 0)));
    EXPECT_FALSE(b.Goal().CellContributesTowardsActiveGoal(b.board->Cells().Get(1, 0)));
    b.Hit(0, 0);
    b.Hit(0, 0);
    EXPECT_EQ(b.Goal().GoalAmountLeft(), 1);
}

// The window keeps the piece under it out of every group while it stands: the rest of a group
// beside it is still a move, and the covered piece alone is none. Before, the covered piece stayed
// in its group and made the whole group busy, so a tap on it took nothing and no move.
TEST(WindowTap, APieceUnderAWindowTakesNoPartInAGroupUntilTheWindowBreaks) {
    WindowBoard b({"b0bb"});
    ASSERT_TRUE(b.Ready());
    b.Ticks(2);
    auto& input = *b.board->GetSystem<BoardInput>();
    auto& moves = *b.board->GetSystem<MovesTracker>();
    int made = 0, cannotMatch = 0;
    auto madeMove = input.Events().MadeMove().Subscribe([&](const DetectedInput&) { ++made; });
    auto refused = input.Events().CannotMatch().Subscribe([&](Coord) { ++cannotMatch; });
    // Read before the first tap, so that the later check for one move less also proves that the
    // refused tap cost nothing.
    const std::int32_t before = moves.CurrentMoves();

    input.HandleInput(DetectedInput(Coord(1, 0)), false);
    EXPECT_EQ(made, 0) << "the covered piece alone is no group";
    EXPECT_EQ(cannotMatch, 1);
    input.HandleInput(DetectedInput(Coord(3, 0)), false);
    EXPECT_EQ(made, 1) << "the two beside the window are a group of their own";
    // Fifty ticks are one second, enough for the matched pair at x 2 and 3 to be gone; the same
    // wait further down outlasts the half second before a broken window releases its piece.
    b.Ticks(50);
    EXPECT_EQ(moves.CurrentMoves(), before - 1);
    EXPECT_EQ(b.Under(2, 0), nullptr);
    EXPECT_EQ(b.Under(3, 0), nullptr);
    EXPECT_NE(b.Under(1, 0), nullptr) << "the covered piece stays";

    // Broken and released, the piece joins its neighbour again.
    b.Hit(1, 0);
    b.Hit(1, 0);
    b.Ticks(50);
    ASSERT_EQ(b.WindowAt(1, 0), nullptr);
    // With x 2 and 3 empty, the freed piece can pair only with the one at x 0, so a second move
    // proves that it rejoined its neighbour.
    input.HandleInput(DetectedInput(Coord(1, 0)), false);
    EXPECT_EQ(made, 2);
}

// Changing the original afterwards must make the comparison fail; a copy that shared its record
// would follow to 5 and still compare equal.
TEST(WindowState, RecordRoundTripsThroughCopies) {
    WindowState state;
    state.GroupId = 4;
    state.SetIsMiddlePiece(true);
    auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    state.GroupId = 5;
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

} // namespace
} // namespace WindowTest
