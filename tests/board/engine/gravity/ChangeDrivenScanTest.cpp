#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravityFallLogic.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/engine/gravity/GravityFixture.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/EngineBoard.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace ChangeDrivenScanTest {
namespace {

using namespace BoardEngine;
using GravityTestSupport::GravityBoard;

struct Held final : IBusyState {};

// A piece at the top of a two-cell column, held up by one input of the fall scan and let go by a
// change of that input once the board has been quiet long enough for the scans to be left out.
struct Scene {
    GravityBoard& board;
    IPiece* piece;
    BoardTest::DisabledSet& disabled;
};
struct HoldCase {
    const char* name;
    std::vector<std::string> rows;
    std::function<void(Scene&)> hold;
    std::function<void(Scene&)> release;
};

const std::vector<HoldCase>& HoldCases() {
    static const std::vector<HoldCase> cases = {
        {"a gravity-blocking state removed",
         {"r", "."},
         [](Scene& s) { GravityUtility::SetPieceGravityBlocked(s.piece, true); },
         [](Scene& s) { GravityUtility::SetPieceGravityBlocked(s.piece, false); }},
        {"a busy state cleared",
         {"r", "."},
         [](Scene& s) { s.piece->Busyness().Set(std::make_shared<Held>()); },
         [](Scene& s) { s.piece->Busyness().Clear<Held>(); }},
        {"a lock released",
         {"r", "."},
         [](Scene& s) { EXPECT_TRUE(s.piece->Busyness().TryAcquireLock(s.piece)); },
         [](Scene& s) { EXPECT_TRUE(s.piece->Busyness().TryReleaseLock(s.piece)); }},
        {"an allow-gravity state added to a busy piece",
         {"r", "."},
         [](Scene& s) { s.piece->Busyness().Set(std::make_shared<Held>()); },
         [](Scene& s) {
             s.piece->States().AddState(
                 std::make_shared<AllowGravityState>(std::shared_ptr<IBusyState>(std::make_shared<Held>())));
         }},
        {"the piece below removed",
         {"r", "="},
         [](Scene&) {},
         [](Scene& s) { s.board.board->Pieces().Remove(s.board.At(Coord(0, 0))); }},
        {"a timed block removed",
         {"r", "."},
         [](Scene& s) { s.board.gravity->BlockCellForSeconds(Coord(0, 0), 1000.0f); },
         [](Scene& s) { s.board.gravity->RemoveBlockCell(Coord(0, 0)); }},
        // Runs out on its own some ticks after the hold ends.
        {"a timed block running out",
         {"r", "."},
         [](Scene& s) { s.board.gravity->BlockCellForSeconds(Coord(0, 0), 0.7f); },
         [](Scene&) {}},
        {"falling switched back on",
         {"r", "."},
         [](Scene& s) { s.board.gravity->SetFallingEnabled(false); },
         [](Scene& s) { s.board.gravity->SetFallingEnabled(true); }},
        {"the cell below enabled",
         {"r", "."},
         [](Scene& s) {
             s.disabled.disabled = {Coord(0, 0)};
             s.board.board->Cells().RegisterDisabledCellPredicate(&s.disabled);
             s.board.board->Cells().InvokeEnabledCellsChanged();
         },
         [](Scene& s) {
             s.disabled.disabled.clear();
             s.board.board->Cells().InvokeEnabledCellsChanged();
         }},
    };
    return cases;
}

// The tick, counted from the change, at which the held piece starts to fall; -1 when it never does.
std::int32_t TicksToFall(const HoldCase& hold, bool crossCheck, std::int64_t& missed) {
    GravityBoard b(hold.rows);
    BoardTest::DisabledSet disabled;
    auto& gravity = b.AddGravity();
    gravity.SetCrossCheckSkippedScans(crossCheck);
    b.board->Start();
    Scene scene{b, b.At(Coord(0, 1)), disabled};
    hold.hold(scene);
    b.Ticks(20);
    EXPECT_EQ(scene.piece->Cell()->coord(), Coord(0, 1)) << "held";
    hold.release(scene);
    std::int32_t ticks = 1;
    for (b.board->Tick(); !GravityUtility::IsFalling(scene.piece); b.board->Tick())
        if (++ticks > 100) return -1;
    EXPECT_GT(b.Settle(), 0);
    EXPECT_EQ(scene.piece->Cell()->coord(), Coord(0, 0));
    missed = gravity.FallsMissedBySkippedScans();
    return ticks;
}

// With the left-out scans and with every scan run, the held piece starts to fall on the same tick,
// and no left-out scan would have started a fall.
TEST(ChangeDrivenScan, EveryInputOfTheScanWakesItWhenItLetsAPieceFall) {
    for (const HoldCase& hold : HoldCases()) {
        SCOPED_TRACE(hold.name);
        std::int64_t missedLeftOut = 0, missedEveryScan = 0;
        const std::int32_t leftOut = TicksToFall(hold, false, missedLeftOut);
        const std::int32_t everyScan = TicksToFall(hold, true, missedEveryScan);
        EXPECT_GT(leftOut, 0);
        EXPECT_EQ(leftOut, everyScan);
        EXPECT_EQ(missedEveryScan, 0);
        EXPECT_EQ(missedLeftOut, 0) << "only a cross-check counts";
    }
}

// Cell traits are level data and count no change: one taken away while the game runs is missed by
// the left-out scans and the searches' memo of traits, and the cross-check shows it.
TEST(ChangeDrivenScan, TheCrossCheckFindsAFallAnUncountedChangeWouldMiss) {
    for (const bool crossCheck : {false, true}) {
        SCOPED_TRACE(crossCheck ? "cross-checked" : "scans left out");
        GravityBoard b({"r", "."});
        b.AddTrait(Coord(0, 1), std::make_shared<CellTraitBlockDownwardsGravity>());
        auto& gravity = b.AddGravity();
        gravity.SetCrossCheckSkippedScans(crossCheck);
        b.board->Start();
        b.Ticks(5);
        b.Cell(Coord(0, 1))->Traits().Remove<CellTraitBlockDownwardsGravity>();
        b.Ticks(50);
        EXPECT_EQ(b.Draw(),
                  crossCheck ? (std::vector<std::string>{".", "r"}) : (std::vector<std::string>{"r", "."}));
        EXPECT_EQ(gravity.FallsMissedBySkippedScans(), crossCheck ? 1 : 0);
        // The searches keep the traits they read; only the cross-check reads them again.
        EXPECT_EQ(gravity.DestinationSearcher()->TraitReadsMissed() > 0, crossCheck);
    }
}

class ResourceRootScope {
public:
    explicit ResourceRootScope(const std::filesystem::path& root) : previous_(Engine::Resources::Root()) {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        Engine::Resources::SetRoot(root);
    }
    ~ResourceRootScope() { Engine::Resources::SetRoot(previous_); }
    ResourceRootScope(const ResourceRootScope&) = delete;
    ResourceRootScope& operator=(const ResourceRootScope&) = delete;

private:
    std::filesystem::path previous_;
};

// A fixture level on the board the game assembles, played by tapping its largest cluster every
// few ticks; the hash of every tick, and the falls the left-out scans would have missed.
struct Played {
    std::vector<std::uint64_t> hashes;
    std::int64_t missed = 0;
    bool loaded = false;
};

Played PlayLevel(const LevelData& level, bool crossCheck) {
    Played played;
    auto board = BoardTest::LoadEngineBoard(level);
    if (board == nullptr) return played;
    auto* gravity = board->GetSystem<GravitySystem>();
    auto* input = board->GetSystem<BoardInput>();
    auto* clusters = board->GetSystem<ClusterSystem>();
    auto* moves = board->GetSystem<MovesTracker>();
    if (gravity == nullptr || input == nullptr || clusters == nullptr || moves == nullptr) return played;
    gravity->SetCrossCheckSkippedScans(crossCheck);
    board->Start();
    played.loaded = true;
    // Taps land while pieces still fall or clear, so the scans see the board mid-cascade as well.
    for (int tick = 0; tick < 1500; ++tick) {
        if (tick % 37 == 36) {
            const ClusterMembers* best = nullptr;
            for (const auto& [id, members] : clusters->GetClusterCalculator().ClustersPerGroup())
                if (members.size() >= 2 && (best == nullptr || members.size() > best->size()))
                    best = &members;
            // The clusters are those of the last recalculation: a member may have left its cell since.
            const ICell* cell = best != nullptr ? best->front()->OwnerPiece()->Cell() : nullptr;
            if (cell != nullptr) input->HandleInput(DetectedInput(cell->coord()), false);
        }
        board->Tick();
        played.hashes.push_back(BoardTest::HashBoardPieces(*board, moves->CurrentMoves()));
    }
    played.missed = gravity->FallsMissedBySkippedScans();
    board->Destroy();
    return played;
}

TEST(ChangeDrivenScan, FixtureLevelsPlayTheSameWithEveryScanRun) {
    ResourceRootScope scope(BRISEVALE_RESOURCE_ROOT);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "board/levels")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto level = LevelAsset(entry.path().stem().string(),
                                      BoardTest::ReadFixture("levels/" + entry.path().filename().string()))
                               .LevelData();
        if (level == nullptr) continue;
        const Played leftOut = PlayLevel(*level, false);
        if (!leftOut.loaded) continue; // a level of pieces only its own tests define
        const Played everyScan = PlayLevel(*level, true);
        ++levels;
        EXPECT_EQ(everyScan.missed, 0);
        EXPECT_EQ(leftOut.hashes, everyScan.hashes);
    }
    EXPECT_GT(levels, 10);
}

} // namespace
} // namespace ChangeDrivenScanTest

namespace ChangeDrivenScanTest {
namespace {

// The scans step through a column's places by bits; the word edges are where a walk goes wrong.
TEST(SortedCellMarks, StepsThroughExactlyTheMarkedPlacesInOrderAcrossWords) {
    for (std::size_t places :
         {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{130}}) {
        SCOPED_TRACE(places);
        std::vector<std::int32_t> columns(places);
        for (std::size_t p = 0; p < places; ++p)
            columns[p] = p % 7 == 6 ? -1 : static_cast<std::int32_t>(p % 3); // some places in no column
        BoardEngine::SortedCellMarks marks;
        marks.Build(columns, 3);
        EXPECT_EQ(marks.Next(0), BoardEngine::SortedCellMarks::npos);
        marks.AddColumn(1);
        marks.AddColumn(5); // no such column: nothing
        marks.Set(places - 1, true);
        std::vector<std::size_t> expected;
        for (std::size_t p = 0; p < places; ++p)
            if (columns[p] == 1 || p == places - 1) expected.push_back(p);
        std::vector<std::size_t> walked;
        for (std::size_t p = marks.Next(0); p != BoardEngine::SortedCellMarks::npos; p = marks.Next(p + 1))
            walked.push_back(p);
        EXPECT_EQ(walked, expected);
        EXPECT_EQ(marks.Count(), expected.size());
        marks.Set(places - 1, false);
        EXPECT_FALSE(marks.Has(places - 1) && columns[places - 1] != 1);
        marks.AddAll();
        EXPECT_EQ(marks.Count(), places);
        EXPECT_EQ(marks.Next(places - 1), places - 1);
        EXPECT_EQ(marks.Next(places), BoardEngine::SortedCellMarks::npos);
        EXPECT_FALSE(marks.Has(places));
        marks.Clear();
        EXPECT_EQ(marks.Count(), 0u);
        // A column from a row up: its places at that row or above, and those in no row.
        std::vector<std::int32_t> rows(places);
        for (std::size_t p = 0; p < places; ++p)
            rows[p] = p % 11 == 10 ? -1 : static_cast<std::int32_t>(p / 3 % 5);
        marks.AddColumnFrom(2, 3, rows);
        marks.AddColumnFrom(5, 3, rows); // no such column: nothing
        expected.clear();
        for (std::size_t p = 0; p < places; ++p)
            if (columns[p] == 2 && (rows[p] >= 3 || rows[p] < 0)) expected.push_back(p);
        walked.clear();
        for (std::size_t p = marks.Next(0); p != BoardEngine::SortedCellMarks::npos; p = marks.Next(p + 1))
            walked.push_back(p);
        EXPECT_EQ(walked, expected);
        marks.AddColumnFrom(0, 0, rows); // from the lowest row: the whole column
        for (std::size_t p = 0; p < places; ++p)
            if (columns[p] == 0) EXPECT_TRUE(marks.Has(p)) << p;
        // Built with the rows, a column is taken in from a row by its kept tables: the same places,
        // from below the lowest row to above the highest; and the places a moved row reaches are
        // those whose reach (none above their own row) holds one of them.
        BoardEngine::SortedCellMarks tables;
        tables.Build(columns, 3, &rows);
        std::vector<std::uint64_t> reach(places);
        for (std::size_t p = 0; p < places; ++p)
            reach[p] = p % 4 == 0 ? ChangedColumns::RowBit(rows[p]) : ChangedColumns::ReachUpTo(rows[p]);
        const auto marked = [&] {
            std::vector<std::size_t> at;
            for (std::size_t p = tables.Next(0); p != BoardEngine::SortedCellMarks::npos;
                 p = tables.Next(p + 1))
                at.push_back(p);
            tables.Clear();
            return at;
        };
        for (std::size_t x = 0; x < 4; ++x)
            for (std::int32_t row = -1; row <= 6; ++row) {
                SCOPED_TRACE(testing::Message() << "column " << x << " row " << row);
                tables.AddColumnFrom(x, row, rows);
                expected.clear();
                for (std::size_t p = 0; p < places; ++p)
                    if (static_cast<std::size_t>(columns[p]) == x &&
                        (row <= 0 || rows[p] >= row || rows[p] < 0))
                        expected.push_back(p);
                EXPECT_EQ(marked(), expected);
                const std::uint64_t moved = ChangedColumns::RowBit(row) | ChangedColumns::RowBit(row + 2);
                tables.Set(0, true); // one marked already stays marked
                tables.AddColumnReached(x, moved, reach);
                expected.clear();
                for (std::size_t p = 0; p < places; ++p)
                    if (p == 0 || (static_cast<std::size_t>(columns[p]) == x && (moved & reach[p]) != 0))
                        expected.push_back(p);
                EXPECT_EQ(marked(), expected);
            }
    }
}

TEST(ChangedColumns, ReachUpToAndRowBitAreTheGeneralReachOfThoseRows) {
    for (std::int32_t row : {-5, -1, 0, 1, 30, 62, 63, 64, 200}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ChangedColumns::ReachUpTo(row), ChangedColumns::Reach(0, row));
        EXPECT_EQ(ChangedColumns::RowBit(row), ChangedColumns::Reach(row, row));
    }
}

// What the scan learns of each column from the grid's log: the lowest row that moved since the
// position it kept, until the log no longer holds every change since.
TEST(GridChanges, LogsEachChangedCellSinceAReadersPosition) {
    constexpr std::int32_t kNone = ChangedColumns::kNone;
    const auto lowestSince = [kNone](const GridChanges& changes, std::uint64_t from,
                                     std::vector<std::int32_t>& lowest) {
        lowest.assign(3, kNone);
        return changes.ForEachLoggedSince(from, [&](std::int32_t x, std::int32_t y) {
            ASSERT_GE(x, 0);
            ASSERT_LT(x, 3);
            lowest[static_cast<std::size_t>(x)] = std::min(lowest[static_cast<std::size_t>(x)], y);
        });
    };
    struct Case {
        const char* name;
        std::function<void(GridChanges&)> change;
        std::vector<std::int32_t> lowest; // by column
        std::uint64_t counted;
        bool anywhere;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GridChanges&) {}, {kNone, kNone, kNone}, 0, false},
        {"one cell", [](GridChanges& c) { c.NoteCell(1, 5); }, {kNone, 5, kNone}, 1, false},
        {"the lower of two",
         [](GridChanges& c) {
             c.NoteCell(1, 5);
             c.NoteCell(1, 2);
             c.NoteCell(2, 7);
         },
         {kNone, 2, 7},
         3,
         false},
        // Below the lowest row, so that no reader takes it for a change to that row alone.
        {"a whole column", [](GridChanges& c) { c.NoteColumn(2); }, {kNone, kNone, -1}, 1, false},
        {"a row below the grid", [](GridChanges& c) { c.NoteCell(0, -1); }, {-1, kNone, kNone}, 1, false},
        {"the lowest row", [](GridChanges& c) { c.NoteCell(1, 0); }, {kNone, 0, kNone}, 1, false},
        {"a row far above the others",
         [](GridChanges& c) { c.NoteCell(0, 4000); },
         {4000, kNone, kNone},
         1,
         false},
        {"outside the columns", [](GridChanges& c) { c.NoteCell(3, 1); }, {kNone, kNone, kNone}, 1, true},
        {"anywhere", [](GridChanges& c) { c.Note(); }, {kNone, kNone, kNone}, 1, true},
        {"as many as the log holds",
         [](GridChanges& c) {
             for (std::size_t i = 0; i < GridChanges::kLogSize; ++i)
                 c.NoteCell(static_cast<std::int32_t>(i % 2), static_cast<std::int32_t>(3 + i % 2));
         },
         {3, 4, kNone},
         GridChanges::kLogSize,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GridChanges changes;
        changes.SetColumns(3);
        changes.NoteCell(0, 1); // logged before the reader's position: not read
        const std::vector<std::uint64_t> columns = changes.Columns();
        const std::uint64_t from = changes.LogEnd();
        const std::uint64_t count = changes.Count();
        const std::uint64_t anywhere = changes.Anywhere();
        test.change(changes);
        EXPECT_EQ(changes.Count() - count, test.counted);
        EXPECT_EQ(changes.Anywhere() != anywhere, test.anywhere);
        std::vector<std::int32_t> lowest;
        ASSERT_TRUE(lowestSince(changes, from, lowest));
        EXPECT_EQ(lowest, test.lowest);
        for (std::size_t x = 0; x < 3; ++x) // a logged column's count moved too
            EXPECT_EQ(changes.Columns()[x] != columns[x], test.lowest[x] != kNone) << x;
    }
}

// Which rows of a column moved, as a piece resting on the rows from its support up to its own asks:
// a change below its support leaves it be, one at either end or a whole column does not, rows past
// the last the columns tell apart count as that last one, and a log overrun counts every row.
TEST(ChangedColumns, TellsWhetherARowBetweenTwoMoved) {
    struct Query {
        std::int32_t x, from, to;
        bool moved;
    };
    struct Case {
        const char* name;
        std::function<void(GridChanges& grid, GridChanges& blocks)> change;
        std::vector<Query> queries;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GridChanges&, GridChanges&) {}, {{0, 0, 9, false}, {2, 0, 0, false}}},
        {"one cell",
         [](GridChanges& grid, GridChanges&) { grid.NoteCell(1, 2); },
         {{1, 3, 5, false}, {1, 2, 5, true}, {1, 0, 2, true}, {1, 0, 1, false}, {0, 0, 9, false}}},
        {"a timed block",
         [](GridChanges&, GridChanges& blocks) { blocks.NoteCell(2, 4); },
         {{2, 4, 4, true}, {2, 5, 8, false}, {2, 0, 3, false}}},
        {"a whole column",
         [](GridChanges& grid, GridChanges&) { grid.NoteColumn(1); },
         {{1, 3, 5, true}, {1, 0, 0, true}, {0, 0, 9, false}}},
        {"the lowest row", [](GridChanges& grid, GridChanges&) { grid.NoteCell(0, 0); }, {{0, 1, 9, false}}},
        {"rows far above",
         [](GridChanges& grid, GridChanges&) { grid.NoteCell(1, 100); },
         {{1, 70, 80, true}, {1, 0, 62, false}, {1, 63, 63, true}}},
        {"more changes than the log holds",
         [](GridChanges& grid, GridChanges&) {
             for (std::size_t i = 0; i <= GridChanges::kLogSize; ++i)
                 grid.NoteCell(0, 7);
         },
         {{0, 0, 0, true}, {1, 5, 5, true}, {2, 9, 9, true}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GridChanges grid, blocks;
        grid.SetColumns(3);
        blocks.SetColumns(3);
        grid.NoteCell(1, 4); // before the previous scan began: not read
        const std::uint64_t gridFrom = grid.LogEnd(), blocksFrom = blocks.LogEnd();
        test.change(grid, blocks);
        const std::vector<char> routed{0, 1};
        const std::vector<std::uint32_t> routedPlaces{1};
        std::vector<std::int32_t> lowest;
        std::vector<std::uint64_t> rows;
        ChangedColumns changed(routed, routedPlaces, grid, blocks, gridFrom, blocksFrom, lowest, rows);
        for (const Query& q : test.queries)
            EXPECT_EQ(changed.Between(0, q.x, q.from, q.to), q.moved) << q.x << " " << q.from << ".." << q.to;
        EXPECT_TRUE(changed.Between(1, 0, 5, 5)) << "a routed place is always read";
        EXPECT_TRUE(changed.Between(0, 3, 0, 0)) << "a column the counts have not";
        // A change made while the scan runs is read once the scan asks again.
        grid.NoteCell(2, 6);
        changed.Refresh();
        EXPECT_TRUE(changed.Between(0, 2, 6, 6));
    }
}

// The places a scan's marks follow are those that some moved row of their column reaches, however
// the rows came in: before the scan or while it runs, several in a column at once (a fall started
// logs the cells it leaves and enters, and the block it leaves behind), again a row already
// moved, in either log, and in a column past the first 64.
TEST(ChangedColumns, MarksEveryPlaceAMovedRowReachesHoweverTheRowsCameIn) {
    constexpr std::int32_t kColumns = 66;
    const std::vector<std::int32_t> columnsUsed = {0, 1, 65};
    std::vector<std::int32_t> placeColumns, placeRows;
    std::vector<std::uint64_t> reach;
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x : columnsUsed) {
            placeColumns.push_back(x);
            placeRows.push_back(y);
            // Resting on none to two rows below: what a reading keeps.
            reach.push_back(ChangedColumns::Reach(y - static_cast<std::int32_t>(placeRows.size() % 3), y));
        }
    GridChanges grid, blocks;
    grid.SetColumns(kColumns);
    blocks.SetColumns(kColumns);
    grid.NoteCell(0, 6); // before the previous scan began: not read
    const std::uint64_t gridFrom = grid.LogEnd(), blocksFrom = blocks.LogEnd();
    std::vector<std::uint64_t> moved(kColumns, 0);
    const auto note = [&](GridChanges& log, std::int32_t x, std::int32_t y) {
        log.NoteCell(x, y);
        moved[static_cast<std::size_t>(x)] |= ChangedColumns::RowBit(y);
    };
    note(grid, 1, 4);
    SortedCellMarks marks;
    marks.Build(placeColumns, kColumns, &placeRows);
    const std::vector<char> routed;
    const std::vector<std::uint32_t> routedPlaces;
    std::vector<std::int32_t> lowest;
    std::vector<std::uint64_t> rows;
    ChangedColumns changed(routed, routedPlaces, grid, blocks, gridFrom, blocksFrom, lowest, rows);
    changed.Follow(marks, reach);
    const auto expectMarks = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t p = 0; p < placeColumns.size(); ++p) {
            const bool reached = (moved[static_cast<std::size_t>(placeColumns[p])] & reach[p]) != 0;
            EXPECT_EQ(marks.Has(p), reached) << "column " << placeColumns[p] << " row " << placeRows[p];
            EXPECT_EQ(changed.Reaches(p, placeColumns[p], reach[p]), reached) << p;
        }
    };
    expectMarks("as the scan begins");
    note(grid, 0, 5);
    note(blocks, 0, 2);
    note(grid, 0, 5);
    note(grid, 1, 4);
    note(grid, 65, 3);
    note(grid, 1, 7);
    note(blocks, 65, 6);
    changed.Refresh();
    expectMarks("after changes in three columns");
    note(grid, 0, 1);
    changed.Refresh();
    expectMarks("after a row below the others");
}

// A piece held up by the cell right below it is not asked again when its column changes only
// further down; one whose fall went on past that cell (through a fall-through piece, over a missing
// cell) is. Every tick's board is that of the scans that read every piece.
TEST(ChangeDrivenScan, AChangeBelowWhatHoldsAPieceUpWakesItOnlyWhenItsFallReadsThatFar) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> settled;
        bool leftBelowSupport; // a piece was left unasked below its support
    };
    const std::vector<Case> cases = {
        {"through a fall-through piece", {"r", "f", "="}, {".", "f", "r"}, false},
        {"over a missing cell", {"r", "#", "="}, {".", "#", "r"}, false},
        {"on a piece that does not fall", {"r", "=", "b", "="}, {"r", "=", ".", "b"}, true},
        {"on a piece that fell", {"r", "b", ".", "="}, {".", ".", "r", "b"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::vector<std::string>> draws[2];
        std::int64_t leftBelow = 0;
        for (const bool crossCheck : {false, true}) {
            GravityBoard b(test.rows);
            auto& gravity = b.AddGravity();
            gravity.SetCrossCheckSkippedScans(crossCheck);
            b.board->Start();
            auto& draw = draws[crossCheck ? 1 : 0];
            for (int tick = 0; tick < 80; ++tick) {
                if (tick == 30) { // the lowest piece goes
                    IPiece* lowest = b.At(Coord(0, 0));
                    ASSERT_NE(lowest, nullptr) << ::testing::PrintToString(b.Draw());
                    b.board->Pieces().Remove(lowest);
                }
                b.board->Tick();
                draw.push_back(b.Draw());
            }
            EXPECT_EQ(gravity.FallsMissedBySkippedScans(), 0);
            // The cross-checked scans look at every piece, so they count each one the scans leave.
            if (crossCheck) leftBelow = gravity.ReadsLeftBelowSupportsByScans();
        }
        EXPECT_EQ(draws[0], draws[1]);
        EXPECT_EQ(draws[0].back(), test.settled);
        if (test.leftBelowSupport) EXPECT_GT(leftBelow, 0);
    }
}

// A fall that crosses into its next cell changes only the cells it leaves and enters, so the fall
// steps visit only the falls' own cells: the pieces standing above it in its column, and the other
// column, are passed over on every tick, the cross-checked steps (which visit every cell) see the
// same board, and no fall goes unstepped.
TEST(ChangeDrivenScan, AFallCrossingIntoItsNextCellLeavesTheCellsAboveItUnvisited) {
    const std::vector<std::string> rows = {"b.", "=.", "r.", "..", "..", ".."};
    std::vector<std::vector<std::string>> draws[2];
    for (const bool crossCheck : {false, true}) {
        GravityBoard b(rows);
        auto& gravity = b.AddGravity();
        gravity.SetCrossCheckSkippedScans(crossCheck);
        b.board->Start();
        std::int64_t fallTicks = 0;
        auto& draw = draws[crossCheck ? 1 : 0];
        for (int tick = 0; tick < 60; ++tick) {
            const bool fellBefore = gravity.AnyFalling();
            b.board->Tick(); // a fall the tick's scan starts is stepped in the same tick
            if (fellBefore || gravity.AnyFalling()) ++fallTicks;
            draw.push_back(b.Draw());
        }
        EXPECT_EQ(gravity.FallsMissedBySkippedScans(), 0);
        ASSERT_GT(fallTicks, 3) << "the piece crossed no cell";
        // The one fall's cell is visited on each of its ticks; the eleven others are not.
        if (!crossCheck) EXPECT_EQ(gravity.CellsPassedOverBySteps(), fallTicks * 11);
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[0].back(), (std::vector<std::string>{"b.", "=.", "..", "..", "..", "r."}));
}

struct HeldByTheTest final : IBusyState {};

// Plays the board `rows` (with `prepare` before it starts and `change` at tick 30) with the
// left-out searches and with every piece read and every search run beside them: every tick's board
// is the same, no shortcut disagrees with its search, and the board ends as `settled`. Returns the
// searches left out from the change on.
std::int64_t SearchesLeftOutAfterAChange(const std::vector<std::string>& rows,
                                         const std::function<void(GravityBoard&)>& prepare,
                                         const std::function<void(GravityBoard&)>& change,
                                         const std::vector<std::string>& settled) {
    std::vector<std::vector<std::string>> draws[2];
    std::int64_t leftOut = 0;
    for (const bool crossCheck : {false, true}) {
        GravityBoard b(rows);
        auto& gravity = b.AddGravity();
        gravity.SetCrossCheckSkippedScans(crossCheck);
        prepare(b);
        b.board->Start();
        auto& draw = draws[crossCheck ? 1 : 0];
        std::int64_t before = 0;
        for (int tick = 0; tick < 80; ++tick) {
            if (tick == 30) {
                before = gravity.SearchesLeftOutByScans();
                change(b);
            }
            b.board->Tick();
            draw.push_back(b.Draw());
        }
        EXPECT_EQ(gravity.FallsMissedBySkippedScans(), 0);
        if (!crossCheck) leftOut = gravity.SearchesLeftOutByScans() - before;
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[0].back(), settled);
    return leftOut;
}

// A piece asked again is told it rests on the piece below without the full search only while that
// piece holds it up and it may fall at all, without a top spawn's fall of its own.
TEST(ChangeDrivenScan, APieceOnThePieceBelowIsToldItRestsOnlyWhileNothingLetsItFall) {
    struct Case {
        const char* name;
        std::function<void(GravityBoard&)> change; // the piece is at row 2, the one below it at row 1
        std::vector<std::string> settled;
        bool leftOut; // a search was left out after the change
    };
    const auto below = [](GravityBoard& b) { return b.At(Coord(0, 1)); };
    const auto piece = [](GravityBoard& b) { return b.At(Coord(0, 2)); };
    const std::vector<Case> cases = {
        {"its own states change",
         [&](GravityBoard& b) { piece(b)->States().AddState(std::make_shared<AllowGravityState>()); },
         {"r", "=", "."},
         true},
        {"it is made busy",
         [&](GravityBoard& b) { piece(b)->Busyness().Set(std::make_shared<HeldByTheTest>()); },
         {"r", "=", "."},
         false},
        // Its one-cell fall runs first; only its landing is told it rests.
        {"it is marked as a top spawn",
         [&](GravityBoard& b) { piece(b)->States().AddState(std::make_shared<TopSpawnState>()); },
         {"r", "=", "."},
         true},
        {"the piece below is made busy",
         [&](GravityBoard& b) { below(b)->Busyness().Set(std::make_shared<HeldByTheTest>()); },
         {"r", "=", "."},
         true},
        // It falls through to the bottom row, where its landing is told it rests.
        {"the piece below turns fall-through",
         [&](GravityBoard& b) {
             b.board->Pieces().Remove(below(b));
             b.BoardFixture::Put("f", Coord(0, 1));
         },
         {".", "f", "r"},
         true},
        {"the piece below becomes a blocker",
         [&](GravityBoard& b) {
             b.board->Pieces().Remove(below(b));
             b.BoardFixture::Put("x", Coord(0, 1));
         },
         {"r", "x", "."},
         false},
        // It lands on that piece, and that landing is told it rests.
        {"the piece below starts to fall in the same scan",
         [&](GravityBoard& b) {
             b.board->Pieces().Remove(below(b));
             b.Put(Coord(0, 1), MatchColors::Blue);
         },
         {".", "r", "b"},
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::int64_t leftOut = SearchesLeftOutAfterAChange(
            {"r", "=", "."}, [&](GravityBoard&) {},
            [&](GravityBoard& b) {
                ASSERT_NE(below(b), nullptr) << ::testing::PrintToString(b.Draw());
                ASSERT_NE(piece(b), nullptr) << ::testing::PrintToString(b.Draw());
                test.change(b);
            },
            test.settled);
        EXPECT_EQ(leftOut > 0, test.leftOut);
    }
}

// Nor does a piece need the search when nothing below can take it in (the bottom, a missing cell,
// a timed block on the empty cell below, a portal's exit) or its cell's trait blocks its way down,
// nor when the empty cell below takes it in; past a fall-through piece the search still decides.
TEST(ChangeDrivenScan, APieceWithNowhereBelowToGoIsToldItRestsWithoutTheSearch) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;              // the piece asked again is in the top row
        std::function<void(GravityBoard&)> prepare; // before the board starts
        std::function<void(GravityBoard&)> change;  // at tick 30
        std::vector<std::string> settled;
        bool leftOut;
    };
    const auto top = [](GravityBoard& b) { return Coord(0, b.board->Cells().Rows() - 1); };
    const auto nothing = [](GravityBoard&) {};
    const auto askAgain = [&](GravityBoard& b) {
        IPiece* piece = b.At(top(b));
        ASSERT_NE(piece, nullptr) << ::testing::PrintToString(b.Draw());
        piece->States().AddState(std::make_shared<AllowGravityState>());
    };
    const auto blockDown = [&](GravityBoard& b) {
        b.AddTrait(top(b), std::make_shared<CellTraitBlockDownwardsGravity>());
    };
    const auto portalExit = [&](GravityBoard& b) {
        b.AddTrait(top(b), GravityBoard::Portal(false, -1, true, 1));
    };
    const auto exitBelow = [&](GravityBoard& b) {
        b.AddTrait(top(b) + Coord::Down, GravityBoard::Portal(false, -1, true, 1));
    };
    const auto removeBelow = [&](GravityBoard& b) { b.board->Pieces().Remove(b.At(top(b) + Coord::Down)); };
    const std::vector<Case> cases = {
        {"at the bottom row", {"r"}, nothing, askAgain, {"r"}, true},
        {"over a missing cell", {"r", "#"}, nothing, askAgain, {"r", "#"}, true},
        // Told it rests while the block holds; it falls once the block runs out.
        {"over an empty cell a timed block holds",
         {"r", "="},
         nothing,
         [&](GravityBoard& b) {
             removeBelow(b);
             b.gravity->BlockCellForSeconds(top(b) + Coord::Down, 0.5f);
         },
         {".", "r"},
         true},
        {"over a portal's empty exit", {"r", ".", "="}, exitBelow, askAgain, {"r", ".", "="}, true},
        {"over a fall-through piece on a piece", {"r", "f", "="}, nothing, askAgain, {"r", "f", "="}, false},
        {"in a cell whose trait blocks its way down",
         {"r", "=", "."},
         blockDown,
         askAgain,
         {"r", "=", "."},
         true},
        // What it rests on is its whole column, not the cell below, where a trait may block.
        {"in a portal's exit on the piece below",
         {"r", "=", "."},
         portalExit,
         askAgain,
         {"r", "=", "."},
         true},
        // The search sends it down; its landing on the bottom row is told it rests.
        {"in a portal's exit when the piece below goes",
         {"r", "=", "."},
         portalExit,
         removeBelow,
         {".", ".", "r"},
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::int64_t leftOut =
            SearchesLeftOutAfterAChange(test.rows, test.prepare, test.change, test.settled);
        EXPECT_EQ(leftOut > 0, test.leftOut);
    }
}

TEST(GridChanges, AReaderTooFarBehindOrAheadIsToldTheLogCannotTell) {
    GridChanges changes;
    changes.SetColumns(2);
    const std::uint64_t from = changes.LogEnd();
    for (std::size_t i = 0; i <= GridChanges::kLogSize; ++i)
        changes.NoteCell(1, 2);
    int called = 0;
    const auto count = [&](std::int32_t, std::int32_t) { ++called; };
    EXPECT_FALSE(changes.ForEachLoggedSince(from, count)); // one change more than the log holds
    EXPECT_FALSE(changes.ForEachLoggedSince(changes.LogEnd() + 1, count));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(changes.ForEachLoggedSince(from + 1, count)); // the latest ones are all still there
    EXPECT_EQ(called, static_cast<int>(GridChanges::kLogSize));
}

} // namespace
} // namespace ChangeDrivenScanTest
