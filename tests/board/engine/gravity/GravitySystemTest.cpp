#include "board/engine/gravity/GravitySystem.h"

#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/PortalSystem.h"
#include "tests/board/engine/gravity/GravityFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <tuple>

namespace GravitySystemTest {
namespace {

using namespace BoardEngine;
using GravityTestSupport::GravityBoard;

std::vector<Coord> Coords(const std::vector<ICell*>& cells) {
    std::vector<Coord> result;
    for (const ICell* cell : cells)
        result.push_back(cell->coord());
    return result;
}

TEST(GravityCellOrder, PlainGridRunsBottomRowFirstThenColumnByColumnAndSpawnRowLast) {
    GravityBoard b({"...", "...", "..."});
    b.AddSpawner();
    b.AddGravity();
    b.board->Start();
    const std::vector<Coord> expected{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(Coords(b.gravity->SortedCells()), expected);
}

// A fall-through piece takes its cell out of the order (column 0 spawns into the cell under it),
// and a cell whose trait blocks the way down leads nowhere: the cells below it come last.
TEST(GravityCellOrder, FallThroughCellsAreLeftOutAndABlockedWayDownEndsTheDepths) {
    GravityBoard b({"f..", "...", "..."});
    b.AddTrait(Coord(1, 1), std::make_shared<CellTraitBlockDownwardsGravity>());
    b.AddSpawner();
    b.AddGravity();
    b.board->Start();
    // Depth 2: (2,0); depth 1: (0,0), (1,1), (2,1); spawn points and (1,0), never reached.
    const std::vector<Coord> expected{{2, 0}, {0, 0}, {1, 1}, {2, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 2}};
    EXPECT_EQ(Coords(b.gravity->SortedCells()), expected);
}

// Column 0's entrance leads to exits in columns 1 and 2, column 1's entrance into column 2: the
// cells of column 2 keep the longest way from a spawn point.
TEST(GravityCellOrder, CellsReachedByTwoPortalPathsTakeTheLongerDepth) {
    // Entrance 1 at (0,1) feeds exits (1,3) and (2,2); entrance 2 at (1,1) feeds exit (2,3), from
    // which (2,2) is reached again further down the gravity paths.
    GravityBoard b({"...", "...", "...", "..."});
    b.AddTrait(Coord(0, 1), GravityBoard::Portal(true, 1, false, -1));
    b.AddTrait(Coord(1, 3), GravityBoard::Portal(false, -1, true, 1));
    b.AddTrait(Coord(2, 2), GravityBoard::Portal(false, -1, true, 1));
    b.AddTrait(Coord(1, 1), GravityBoard::Portal(true, 2, false, -1));
    b.AddTrait(Coord(2, 3), GravityBoard::Portal(false, -1, true, 2));
    b.AddSpawner();
    auto& gravity = b.AddGravity();
    b.board->AddSystem(std::make_shared<PortalSystem>(*b.board, gravity));
    b.board->Start();
    auto depths = GravityCellSorter::CalculateGravityDepths(
        GravityCellSorter::FindSpawnPoints(b.board->Pieces(), b.spawner, gravity.GravityCellsFilter()),
        *gravity.DestinationSearcher());
    EXPECT_EQ(depths[b.Cell(Coord(0, 1))], 2);
    EXPECT_EQ(depths[b.Cell(Coord(1, 3))], 3);
    EXPECT_EQ(depths[b.Cell(Coord(1, 1))], 5);
    EXPECT_EQ(depths[b.Cell(Coord(2, 3))], 6);
    EXPECT_EQ(depths[b.Cell(Coord(2, 2))], 7); // not 3, the shorter way
    EXPECT_EQ(depths[b.Cell(Coord(2, 0))], 9);
    EXPECT_EQ(gravity.SortedCells().front()->coord(), Coord(2, 0));
    // The whole order: deeper first, then by column, then by row.
    const auto& sorted = gravity.SortedCells();
    ASSERT_EQ(sorted.size(), 12u);
    auto key = [&](const ICell* cell) {
        return std::make_tuple(-depths[cell], cell->coord().x, cell->coord().y);
    };
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(key(sorted[i - 1]), key(sorted[i])) << "at " << i;
}

TEST(GravityCellOrder, LoopingPortalsAreLoggedAndLongBranchingChainsStayCheap) {
    // Each column: a spawn row on top, two exits, an entrance at the bottom. Entrance x feeds the
    // exits of columns x + 1 and x + 2, wrapping round: branching paths and loops, which a walk of
    // every path would take about 2^columns steps to visit.
    const std::int32_t columns = 40;
    GravityBoard b(std::vector<std::string>(4, std::string(static_cast<std::size_t>(columns), '.')));
    for (std::int32_t x = 0; x < columns; ++x) {
        b.AddTrait(Coord(x, 0), GravityBoard::Portal(true, x, false, -1));
        b.AddTrait(Coord(x, 2), GravityBoard::Portal(false, -1, true, (x - 1 + columns) % columns));
        b.AddTrait(Coord(x, 1), GravityBoard::Portal(false, -1, true, (x - 2 + columns) % columns));
    }
    TestSupport::LogCapture log;
    b.AddSpawner();
    auto& gravity = b.AddGravity();
    b.board->AddSystem(std::make_shared<PortalSystem>(*b.board, gravity));
    b.board->Start();
    EXPECT_TRUE(log.Contains("Looping gravity rules detected"));
    EXPECT_EQ(gravity.SortedCells().size(), static_cast<std::size_t>(4 * columns));
}

class DestinationTest : public ::testing::Test {
protected:
    std::optional<Coord> TargetOf(GravityBoard& b, Coord at) {
        if (b.gravity == nullptr) {
            b.AddGravity();
            b.board->Start();
        }
        // A falling piece reaching a cell asks by the shorter road: the same answer, and the same
        // row the answer rests on.
        GravityDestinationSearcher& searcher = *b.gravity->DestinationSearcher();
        const auto target = searcher.TryFindDestination(b.At(at));
        const std::int32_t support = searcher.LastSupportRow();
        EXPECT_EQ(searcher.TryFindNextDestination(b.At(at)), target) << at.x << "," << at.y;
        EXPECT_EQ(searcher.LastSupportRow(), support) << at.x << "," << at.y;
        return target;
    }
};

TEST_F(DestinationTest, StraightSearchCases) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Coord piece;
        std::optional<Coord> expected;
    };
    const std::vector<Case> cases{
        {"empty below", {"r", "."}, {0, 1}, Coord(0, 0)},
        {"occupied below", {"r", "b"}, {0, 1}, std::nullopt},
        {"hole then empty", {"r", "#", "."}, {0, 2}, Coord(0, 0)},
        {"bottom row", {"r"}, {0, 0}, std::nullopt},
        {"fall-through stack", {"r", "f", "f", "."}, {0, 3}, Coord(0, 0)},
        {"fall-through on a resting piece", {"r", "f", "b"}, {0, 2}, std::nullopt},
        {"gravity blocker ends the column", {"r", "f", "x", "."}, {0, 3}, std::nullopt},
        {"gravity blocker below", {"r", "x"}, {0, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        GravityBoard b(c.rows);
        EXPECT_EQ(TargetOf(b, c.piece), c.expected) << c.name;
    }
}

TEST_F(DestinationTest, BlockingTraitsPortalExitsAndMarksRefuseTheStraightFall) {
    GravityBoard b({"rrrr", "...."});
    b.AddTrait(Coord(0, 1), std::make_shared<CellTraitBlockDownwardsGravity>());
    b.AddTrait(Coord(1, 0), GravityBoard::Portal(false, -1, true, 4));
    GravityUtility::SetPieceGravityBlocked(b.At(Coord(2, 1)), true);
    EXPECT_EQ(TargetOf(b, Coord(0, 1)), std::nullopt);
    EXPECT_EQ(TargetOf(b, Coord(1, 1)), std::nullopt);
    EXPECT_EQ(TargetOf(b, Coord(2, 1)), std::nullopt);
    GravityUtility::SetPieceGravityBlocked(b.At(Coord(2, 1)), false);
    EXPECT_EQ(TargetOf(b, Coord(2, 1)), Coord(2, 0));

    b.gravity->BlockCellForSeconds(Coord(3, 0), 0.05f);
    EXPECT_EQ(TargetOf(b, Coord(3, 1)), std::nullopt);
    b.gravity->SetFallingEnabled(false); // blocks count down even so
    b.Ticks(3);
    EXPECT_EQ(TargetOf(b, Coord(3, 1)), Coord(3, 0));
}

TEST(TimedCellGravityBlocks, BlocksNeverShortenAndIgnoreBadInput) {
    GravityBoard b({"..", ".#"});
    TimedCellGravityBlocks blocks(b.board->Pieces(), *b.board->Clock());
    blocks.BlockCellForSeconds(Coord(0, 0), 0.0f);
    blocks.BlockCellForSeconds(Coord(0, 0), -1.0f);
    blocks.BlockCellForSeconds(Coord(1, 0), 1.0f); // a hole
    blocks.BlockCellForSeconds(Coord(9, 9), 1.0f);
    EXPECT_FALSE(blocks.IsCellGravityBlocked(Coord(0, 0)));

    blocks.BlockCellForSeconds(Coord(0, 0), 0.1f);
    blocks.BlockCellForSeconds(Coord(0, 0), 0.02f); // shorter: kept at 0.1
    blocks.BlockCellForSeconds(Coord(0, 1), 0.02f);
    blocks.BlockCellForSeconds(Coord(0, 1), 0.06f); // longer: extended
    blocks.Tick();
    blocks.Tick();
    EXPECT_TRUE(blocks.IsCellGravityBlocked(Coord(0, 0)));
    EXPECT_TRUE(blocks.IsCellGravityBlocked(Coord(0, 1)));
    blocks.Tick();
    EXPECT_FALSE(blocks.IsCellGravityBlocked(Coord(0, 1)));
    // A row tells it may hold a block while one of its cells keeps a time, each cell once.
    EXPECT_TRUE(blocks.MayBlockRow(0));
    EXPECT_FALSE(blocks.MayBlockRow(1));
    blocks.RemoveBlockCell(Coord(1, 1)); // not blocked: nothing
    blocks.RemoveBlockCell(Coord(0, 0));
    EXPECT_FALSE(blocks.IsCellGravityBlocked(Coord(0, 0)));
    EXPECT_FALSE(blocks.MayBlockRow(0));
    blocks.Tick(); // nothing is blocked any more
    EXPECT_FALSE(blocks.IsCellGravityBlocked(b.Cell(Coord(0, 1))));
    // A block set after every earlier one ended holds as the first did.
    blocks.BlockCellForSeconds(Coord(0, 1), 0.1f);
    EXPECT_TRUE(blocks.IsCellGravityBlocked(Coord(0, 1)));
    EXPECT_TRUE(blocks.MayBlockRow(1));
    EXPECT_FALSE(blocks.MayBlockRow(0));
    EXPECT_TRUE(blocks.IsCellGravityBlocked(b.Cell(Coord(0, 1))));
    EXPECT_FALSE(blocks.IsCellGravityBlocked(b.Cell(Coord(0, 0))));
}

// The table is read in place by coordinate; a cell it has no place for (the grid grew after the
// blocks were made) is looked up as the by-cell question does.
TEST(TimedCellGravityBlocks, TheCoordinateFormAnswersAsTheCellForm) {
    GravityBoard b({"..", ".."});
    TimedCellGravityBlocks blocks(b.board->Pieces(), *b.board->Clock());
    ICells& cells = b.board->Pieces().Cells();
    cells.Resize(3, 2);
    const ICell* grown = cells.CreateCell(Coord(2, 0));
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(blocks.IsCellGravityBlocked(grown, Coord(2, 0))); // nothing blocked at all
    blocks.BlockCellForSeconds(Coord(0, 1), 1.0f);
    blocks.BlockCellForSeconds(Coord(2, 0), 1.0f);
    const struct {
        const ICell* cell;
        bool blocked;
    } cases[] = {{b.Cell(Coord(0, 1)), true},
                 {b.Cell(Coord(1, 1)), false},
                 {grown, true},
                 {b.Cell(Coord(0, 0)), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(blocks.IsCellGravityBlocked(c.cell, c.cell->coord()), c.blocked) << c.cell->coord().x;
        EXPECT_EQ(blocks.IsCellGravityBlocked(c.cell), c.blocked) << c.cell->coord().x;
    }
    EXPECT_FALSE(blocks.IsCellGravityBlocked(nullptr, Coord(1, 0))); // an empty slot holds no cell
    blocks.RemoveBlockCell(Coord(2, 0));
    EXPECT_FALSE(blocks.IsCellGravityBlocked(grown, Coord(2, 0)));
}

// Blocks count down together, each run-out noted as it ends, the last blocked first; the rest,
// in the table or outside it (a cell the grid grew after the table was made), count on, and a
// cell blocked again after its block ended joins the end of the list.
TEST(TimedCellGravityBlocks, RunOutsAreNotedLastBlockedFirstWhileTheRestCountOn) {
    GravityBoard b({"..", ".."}); // a tick is 0.02 s
    TimedCellGravityBlocks blocks(b.board->Pieces(), *b.board->Clock());
    ICells& cells = b.board->Pieces().Cells();
    cells.Resize(3, 2);
    const ICell* grown = cells.CreateCell(Coord(2, 1));
    ASSERT_NE(grown, nullptr);
    blocks.BlockCellForSeconds(Coord(0, 0), 0.05f);
    blocks.BlockCellForSeconds(Coord(1, 0), 0.01f);
    blocks.BlockCellForSeconds(Coord(2, 1), 0.03f);
    blocks.BlockCellForSeconds(Coord(0, 1), 0.01f);
    blocks.BlockCellForSeconds(Coord(1, 1), 0.05f);
    auto loggedBy = [&](auto&& tick) {
        const std::uint64_t from = blocks.ColumnChanges().LogEnd();
        tick();
        std::vector<Coord> logged;
        EXPECT_TRUE(blocks.ColumnChanges().ForEachLoggedSince(
            from, [&](std::int32_t x, std::int32_t y) { logged.emplace_back(x, y); }));
        return logged;
    };
    auto blocked = [&] {
        std::vector<Coord> result;
        for (Coord at : {Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(1, 1), Coord(2, 1)})
            if (blocks.IsCellGravityBlocked(at)) result.push_back(at);
        return result;
    };

    EXPECT_EQ(loggedBy([&] { blocks.Tick(); }), (std::vector<Coord>{{0, 1}, {1, 0}}));
    EXPECT_EQ(blocked(), (std::vector<Coord>{{0, 0}, {1, 1}, {2, 1}}));

    // (2,1), outside the table, runs out unlogged (no column of the log holds it) but counted.
    const std::uint64_t changes = blocks.Changes();
    blocks.BlockCellForSeconds(Coord(1, 0), 0.03f); // again, now last in the list
    EXPECT_EQ(loggedBy([&] { blocks.Tick(); }), std::vector<Coord>{});
    EXPECT_EQ(blocks.Changes(), changes + 2);
    EXPECT_EQ(blocked(), (std::vector<Coord>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_FALSE(blocks.IsCellGravityBlocked(grown));

    EXPECT_EQ(loggedBy([&] { blocks.Tick(); }), (std::vector<Coord>{{1, 0}, {1, 1}, {0, 0}}));
    EXPECT_EQ(blocked(), std::vector<Coord>{});
    EXPECT_FALSE(blocks.MayBlockRow(0));
    EXPECT_FALSE(blocks.MayBlockRow(1));
}

// A cell holding no main-layer piece is asked only of the filters that may refuse it: the answer is
// the full list's.
TEST(GravityCellFilters, AnEmptyCellGetsTheFullListsAnswer) {
    struct RefuseOne final : IGravityCellsFilter {
        const ICell* refused = nullptr;
        bool CanCellBeUsedForGravity(const ICell* cell) const override { return cell != refused; }
    };
    GravityBoard b({"f.", ".#"});
    GravityCellFilters none;
    EXPECT_TRUE(none.CanEmptyCellBeUsedForGravity(b.Cell(Coord(0, 0))));
    EXPECT_FALSE(none.CanEmptyCellBeUsedForGravity(nullptr));

    GravitySystem::FallThroughFilter fallThrough;
    RefuseOne other;
    other.refused = b.Cell(Coord(1, 1));
    GravityCellFilters filters;
    filters.RegisterGravityCellsFilter(&fallThrough);
    filters.RegisterGravityCellsFilter(&other);
    for (Coord at : {Coord(0, 0), Coord(1, 1)}) {
        const ICell* cell = b.Cell(at);
        ASSERT_FALSE(cell->HasPieceInMainLayer());
        EXPECT_EQ(filters.CanEmptyCellBeUsedForGravity(cell), filters.CanCellBeUsedForGravity(cell)) << at.x;
        EXPECT_EQ(filters.CanEmptyCellBeUsedForGravity(cell), at != Coord(1, 1)) << at.x;
    }
    EXPECT_FALSE(filters.CanCellBeUsedForGravity(b.Cell(Coord(0, 1)))); // its fall-through piece
}

TEST(Falling, APieceFallsFromTheTickItIsFreeOccupiesItsDestinationAndLandsWithEvents) {
    GravityBoard b({"r", ".", ".", "."});
    auto& gravity = b.AddGravity();
    b.board->Start();
    IPiece* piece = b.At(Coord(0, 3));
    std::vector<std::string> events;
    auto started = gravity.PieceStartedFalling().Subscribe(
        [&](IPiece* p) { events.push_back(p == piece ? "started" : "?"); });
    auto landed =
        gravity.PieceLanded().Subscribe([&](IPiece* p) { events.push_back(p == piece ? "landed" : "?"); });
    b.board->Tick();
    ASSERT_TRUE(GravityUtility::IsFalling(piece));
    EXPECT_EQ(piece->Cell()->coord(), Coord(0, 2));
    const auto* busy = piece->Busyness().Get<GravityBusyState>();
    EXPECT_GT(busy->PositionNormalized(), 0.0f);
    std::int32_t destinationChanges = 0;
    auto changed = piece->Busyness().Get<GravityBusyState>()->DestinationChanged.Subscribe(
        [&] { ++destinationChanges; });
    EXPECT_GT(b.Settle(), 0);
    EXPECT_EQ(b.Draw(), (std::vector<std::string>{".", ".", ".", "r"}));
    EXPECT_EQ(events, (std::vector<std::string>{"started", "landed"}));
    EXPECT_EQ(destinationChanges, 2);
    EXPECT_FALSE(piece->IsBusy());
    EXPECT_FALSE(gravity.AnyFalling());
}

TEST(Falling, FastPiecesPassSeveralCellsInOneStep) {
    GravityBoard b({"r", ".", ".", ".", ".", "."});
    b.config->startSpeed = 125.0f;
    b.config->maxSpeed = 125.0f;
    b.AddGravity();
    b.board->Start();
    IPiece* piece = b.At(Coord(0, 5));
    std::int32_t destinationChanges = 0;
    b.board->Tick(); // 2.5 cells in the first step
    auto changed = piece->Busyness().Get<GravityBusyState>()->DestinationChanged.Subscribe(
        [&] { ++destinationChanges; });
    EXPECT_EQ(piece->Cell()->coord(), Coord(0, 2));
    b.board->Tick();
    EXPECT_EQ(destinationChanges, 2);
}

TEST(Falling, AColumnStartsBottomFirstAndNoPieceOvertakesTheOneBelow) {
    GravityBoard b({"b", "r", ".", ".", ".", "."});
    b.config->stackedPieceFallDelay = 0.1f;
    b.config->acceleration = 200.0f;
    b.AddGravity();
    b.board->Start();
    IPiece* lower = b.At(Coord(0, 4));
    IPiece* upper = b.At(Coord(0, 5));
    b.board->Tick();
    EXPECT_TRUE(GravityUtility::IsFalling(lower));
    EXPECT_FALSE(GravityUtility::IsFalling(upper)); // the vacated cell is held for the delay
    std::int32_t ticks = 0;
    while (!GravityUtility::IsFalling(upper) && ticks < 50) {
        b.board->Tick();
        ++ticks;
    }
    EXPECT_GE(ticks, 4);
    for (std::int32_t i = 0; i < 200 && b.gravity->AnyFalling(); ++i) {
        b.board->Tick();
        if (upper->Cell() != nullptr && lower->Cell() != nullptr)
            EXPECT_GT(upper->Cell()->coord().y, lower->Cell()->coord().y);
    }
    EXPECT_EQ(b.Draw(), (std::vector<std::string>{".", ".", ".", ".", "b", "r"}));
}

TEST(Falling, DisabledFallingFreezesFallsAndResumesThem) {
    GravityBoard b({"r", ".", ".", "."});
    auto& gravity = b.AddGravity();
    b.board->Start();
    b.board->Tick();
    IPiece* piece = b.At(Coord(0, 2));
    const float before = piece->Busyness().Get<GravityBusyState>()->PositionNormalized();
    gravity.SetFallingEnabled(false);
    b.Ticks(20);
    EXPECT_TRUE(gravity.AnyFalling());
    EXPECT_EQ(piece->Busyness().Get<GravityBusyState>()->PositionNormalized(), before);
    gravity.SetFallingEnabled(true);
    b.Settle();
    EXPECT_EQ(piece->Cell()->coord(), Coord(0, 0));
}

TEST(Falling, StoppedOrRemovedFallsEndWithoutLanding) {
    GravityBoard b({"rb", "..", ".."});
    auto& gravity = b.AddGravity();
    b.board->Start();
    std::int32_t landings = 0;
    auto landed = gravity.PieceLanded().Subscribe([&](IPiece*) { ++landings; });
    b.board->Tick();
    IPiece* stopped = b.At(Coord(0, 1));
    IPiece* removed = b.At(Coord(1, 1));
    gravity.StopGravityForPieceInstantly(stopped);
    EXPECT_NE(stopped->Busyness().Get<GravityBusyState>(), nullptr); // the caller clears it
    b.board->Pieces().Remove(removed);
    EXPECT_FALSE(gravity.AnyFalling());
    b.Ticks(30);
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(stopped->Cell()->coord(), Coord(0, 1));
}

// A handler of a fall's own events may take a piece off the board while that fall is being
// stepped: the fall ends there, the others go on, and later falls start as usual.
TEST(Falling, APieceTakenOffTheBoardByAHandlerWhileItsFallIsSteppedEndsOnlyThatFall) {
    enum class Event { Started, Landed };
    struct Case {
        const char* name;
        Event event;
        bool removeOther; // take column 1's falling piece off instead of the one the event names
        std::vector<std::string> settled;
    };
    const std::vector<Case> cases{
        {"its own start", Event::Started, false, {"..", "..", "..", "rb"}},
        {"its own landing", Event::Landed, false, {"..", "..", "..", "rb"}},
        {"another still falling", Event::Landed, true, {"..", "..", "r.", "r."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GravityBoard b({"r.", "rb", "..", ".."});
        auto& gravity = b.AddGravity();
        b.board->Start();
        IPiece* other = b.At(Coord(1, 2));
        bool removed = false;
        auto take = [&](IPiece* piece) {
            if (removed) return;
            removed = true;
            b.board->Pieces().Remove(c.removeOther ? other : piece);
        };
        auto started = gravity.PieceStartedFalling().Subscribe([&](IPiece* piece) {
            if (c.event == Event::Started) take(piece);
        });
        auto landed = gravity.PieceLanded().Subscribe([&](IPiece* piece) {
            if (c.event == Event::Landed) take(piece);
        });
        EXPECT_GT(b.Settle(), 0);
        EXPECT_TRUE(removed);
        EXPECT_EQ(b.Draw(), c.settled);
        // A fall started after those lands as any other.
        b.Put(Coord(1, 3), MatchColors::Yellow);
        EXPECT_GT(b.Settle(), 0);
        std::vector<std::string> expected = c.settled;
        const auto lowestFree = std::find_if(expected.rbegin(), expected.rend(),
                                             [](const std::string& row) { return row[1] == '.'; });
        ASSERT_NE(lowestFree, expected.rend());
        (*lowestFree)[1] = 'y';
        EXPECT_EQ(b.Draw(), expected);
    }
}

// The walk steps a fall where the marks found it, without reading the cell again, while its
// piece still stands there. A landing's handler that stops, removes or moves a fall the walk has
// not reached yet must leave it stepping what the every-cell loop of the cross-check steps.
TEST(Falling, ALaterFallChangedByAHandlerMidTickIsSteppedAsTheEveryCellLoopStepsIt) {
    enum class Action { Stop, Remove, MoveUp };
    struct Case {
        const char* name;
        Action action;
    };
    const std::vector<Case> cases{{"stopped", Action::Stop},
                                  {"taken off the board", Action::Remove},
                                  {"moved up a cell", Action::MoveUp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tick by tick: the board, and where the other piece stands and how far it has fallen.
        auto play = [&](bool everyCell) {
            // Column 2 holds no fall; the walk, not the every-cell loop, steps the others.
            GravityBoard b({"...", ".b.", "...", "r..", "...", "..."});
            auto& gravity = b.AddGravity();
            gravity.SetCrossCheckSkippedScans(everyCell);
            b.board->Start();
            IPiece* other = b.At(Coord(1, 4));
            bool acted = false;
            auto landed = gravity.PieceLanded().Subscribe([&](IPiece* piece) {
                if (acted || piece == other) return;
                acted = true;
                if (c.action == Action::Stop) gravity.StopGravityForPieceInstantly(other);
                if (c.action == Action::Remove) b.board->Pieces().Remove(other);
                if (c.action == Action::MoveUp) other->SetCell(b.Cell(other->Cell()->coord() + Coord::Up));
            });
            std::vector<std::string> ticks;
            for (std::int32_t tick = 0; tick < 100; ++tick) {
                b.board->Tick();
                std::string seen;
                for (const std::string& row : b.Draw())
                    seen += row + "/";
                if (!acted || c.action != Action::Remove) {
                    const auto* busy = other->Busyness().Get<GravityBusyState>();
                    seen += other->Cell() != nullptr ? other->Cell()->coord().ToString() : "none";
                    seen += busy != nullptr ? " " + std::to_string(busy->PositionNormalized()) : "";
                }
                ticks.push_back(seen);
            }
            EXPECT_TRUE(acted);
            EXPECT_EQ(gravity.FallsMissedBySkippedScans(), 0);
            return ticks;
        };
        EXPECT_EQ(play(false), play(true));
    }
}

// A fall is marked on from the place its cell had as the last marks were made. Cells disabled
// while it falls give the order new places: the fall must be found at its cell's new place, and
// step there as the every-cell loop of the cross-check steps it.
TEST(Falling, AFallRunningWhileTheOrderIsRebuiltIsMarkedAtItsCellsNewPlace) {
    auto play = [](bool everyCell) {
        GravityBoard b({"..r", "...", "...", "...", "...", "...", "..."});
        b.AddSpawner();
        auto& gravity = b.AddGravity();
        gravity.SetCrossCheckSkippedScans(everyCell);
        b.board->Start();
        BoardTest::DisabledSet disabled;
        b.board->Cells().RegisterDisabledCellPredicate(&disabled);
        IPiece* piece = b.At(Coord(2, 6));
        const auto placeOf = [&](const ICell* cell) {
            const auto& order = gravity.SortedCells();
            return std::find(order.begin(), order.end(), cell) - order.begin();
        };
        std::vector<std::string> ticks;
        for (std::int32_t tick = 0; tick < 60; ++tick) {
            if (tick == 6) {
                EXPECT_TRUE(GravityUtility::IsFalling(piece));
                const auto before = placeOf(piece->Cell());
                // Column 1 loses its spawn point: its cells leave the places before the fall's.
                for (std::int32_t y = 0; y < 7; ++y)
                    disabled.disabled.push_back(Coord(1, y));
                b.board->Cells().InvokeEnabledCellsChanged();
                EXPECT_NE(placeOf(piece->Cell()), before) << "the rebuild left the fall's place as it was";
            }
            b.board->Tick();
            const auto* busy = piece->Busyness().Get<GravityBusyState>();
            ticks.push_back(piece->Cell()->coord().ToString() +
                            (busy != nullptr ? " " + std::to_string(busy->PositionNormalized()) : ""));
        }
        EXPECT_EQ(piece->Cell()->coord(), Coord(2, 0));
        EXPECT_EQ(gravity.FallsMissedBySkippedScans(), 0);
        return ticks;
    };
    const std::vector<std::string> walked = play(false);
    EXPECT_EQ(walked, play(true));
    EXPECT_NE(walked[5], walked[7]) << "the piece stood still across the rebuild";
}

struct OtherBusy final : IBusyState {};

TEST(Falling, BusyPiecesFallOnlyWithAllowGravityAndGetTheirBusyStateBack) {
    GravityBoard b({"rb", ".."});
    b.AddGravity();
    b.board->Start();
    IPiece* allowed = b.At(Coord(0, 1));
    IPiece* held = b.At(Coord(1, 1));
    auto busy = std::make_shared<OtherBusy>();
    allowed->Busyness().Set<IBusyState>(busy);
    allowed->States().AddState(std::make_shared<AllowGravityState>(busy));
    held->Busyness().Set(std::make_shared<OtherBusy>());
    b.Settle();
    EXPECT_EQ(allowed->Cell()->coord(), Coord(0, 0));
    EXPECT_EQ(allowed->Busyness().Get(), busy.get());
    EXPECT_EQ(held->Cell()->coord(), Coord(1, 1));
}

// A board taken down while a piece falls lets go of the fall and all it holds.
TEST(Falling, ABoardTakenDownMidFallKeepsNothingOfItsFalls) {
    std::weak_ptr<OtherBusy> given;
    {
        GravityBoard b({"r", ".", "."});
        b.AddGravity();
        b.board->Start();
        IPiece* piece = b.At(Coord(0, 2));
        auto busy = std::make_shared<OtherBusy>();
        piece->Busyness().Set<IBusyState>(busy);
        piece->States().AddState(std::make_shared<AllowGravityState>(busy));
        given = busy;
        b.board->Tick();
        ASSERT_TRUE(GravityUtility::IsFalling(piece));
        ASSERT_EQ(piece->Busyness().Get<OtherBusy>(), nullptr); // the fall holds it meanwhile
    }
    EXPECT_TRUE(given.expired());
}

TEST(Falling, ForceStoppedFallEndsAtTheNextCellWithItsCallback) {
    GravityBoard b({"r", ".", ".", "."});
    auto& gravity = b.AddGravity();
    b.board->Start();
    std::int32_t landings = 0;
    auto landed = gravity.PieceLanded().Subscribe([&](IPiece*) { ++landings; });
    b.board->Tick();
    IPiece* piece = b.At(Coord(0, 2));
    auto* busy = piece->Busyness().Get<GravityBusyState>();
    busy->forceStopAtNextCoord = true;
    GravityBusyState* stoppedWith = nullptr;
    busy->WasForceStopped = [&](GravityBusyState* s) { stoppedWith = s; };
    b.Settle();
    EXPECT_EQ(stoppedWith, busy);
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(piece->Cell()->coord(), Coord(0, 2));
}

TEST(Falling, DisablingCellsRebuildsTheOrderAtOnce) {
    GravityBoard b({"..", ".."});
    b.AddSpawner();
    auto& gravity = b.AddGravity();
    b.board->Start();
    EXPECT_EQ(Coords(gravity.SortedCells()), (std::vector<Coord>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    BoardTest::DisabledSet disabled;
    b.board->Cells().RegisterDisabledCellPredicate(&disabled);
    disabled.disabled = {Coord(1, 0), Coord(1, 1)};
    b.board->Cells().InvokeEnabledCellsChanged();
    // Column 1 lost its spawn point, so its cells no longer lie on a gravity path.
    EXPECT_EQ(Coords(gravity.SortedCells()), (std::vector<Coord>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

TEST(GravityUtilityTest, PieceOrPieceBelowFalling) {
    GravityBoard b({"b", "r", "y"});
    auto& gravity = b.AddGravity();
    b.board->Start();
    gravity.StartFall(b.At(Coord(0, 1)), Coord(0, 2), Coord(0, 1),
                      -1.0f); // drops into its own cell, as new pieces do
    EXPECT_TRUE(GravityUtility::IsPieceOrPieceBelowFalling(b.At(Coord(0, 2)))); // resting on a falling piece
    EXPECT_FALSE(GravityUtility::IsPieceOrPieceBelowFalling(b.At(Coord(0, 0))));
    EXPECT_FALSE(GravityUtility::IsPieceOrPieceBelowFalling(nullptr));
}

TEST(DisabledGravity, NothingFallsAndNothingIsBlocked) {
    GravityBoard b({"r", "."});
    auto gravity = std::make_shared<DisabledGravitySystem>();
    b.board->AddSystem(gravity);
    b.board->Start();
    gravity->BlockCellForSeconds(Coord(0, 0), 5.0f);
    std::int32_t landings = 0;
    auto landed = gravity->PieceLanded().Subscribe([&](IPiece*) { ++landings; });
    b.board->Tick();
    b.board->Tick();
    EXPECT_FALSE(gravity->AnyFalling());
    EXPECT_FALSE(gravity->IsCellGravityBlocked(b.Cell(Coord(0, 0))));
    EXPECT_FALSE(gravity->IsCellOccupiedByFall(b.Cell(Coord(0, 0))));
    EXPECT_EQ(landings, 0);
    EXPECT_NE(b.At(Coord(0, 1)), nullptr);
}

} // namespace
} // namespace GravitySystemTest
