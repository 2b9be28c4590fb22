#include "board/rules/drop_collector/DropCollector.h"

#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/play/GoalsTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace DropCollectorTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

struct Removed {
    explicit Removed(DropCollectorSystem& system)
        : subscription(system.DropCollectibleRemoved().Subscribe([this](IPiece*) { ++count; })) {}
    int count = 0;
    Engine::Subscription subscription;
};

std::vector<Coord> CollectingPoints(DropCollectorSystem& system) {
    std::vector<Coord> points;
    for (const ICell* cell : system.CollectingCells())
        points.push_back(cell->coord());
    return points;
}

// Only the lowest enabled cell of a plain column collects; a missing cell below is skipped and a
// column holding nothing collecting answers null.
TEST(DropCollectorSystem, CollectsAtTheLowestCellOfEachColumn) {
    ElementBoard b({"nnn", "nn#", "n##"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    auto* system = b.board->GetSystem<DropCollectorSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CollectingPoints(*system), (std::vector<Coord>{Coord(0, 0), Coord(1, 1), Coord(2, 2)}));
    EXPECT_EQ(system->GetCollectionCellInColumn(1)->coord(), Coord(1, 1));
    EXPECT_EQ(system->GetCollectionCellInColumn(3), nullptr);
    EXPECT_TRUE(system->IsPieceOnCollectingCell(b.At(0, 0)));
    EXPECT_FALSE(system->IsPieceOnCollectingCell(b.At(0, 1)));
}

// A cell collects when a drop on it could fall no further: below it, up to the bottom, only missing
// cells and pieces a drop passes through (no hit points), with nothing empty.
TEST(DropCollectorSystem, ACellCollectsWhenOnlyPassablePiecesLieBelowIt) {
    ElementBoard b({"nnnn", "fT.f", "fff#"}, {{'n', {"n"}}, {'f', {"ft"}}, {'T', {"Tulip"}}},
                   R"([{"id":"n","pg":500}])",
                   R"({"id": "ft", "boardLayer": 1, "components": [{"type": "GravityFallThrough"}]})");
    ASSERT_TRUE(b.Ready());
    auto* system = b.board->GetSystem<DropCollectorSystem>();
    ASSERT_NE(system, nullptr);
    std::vector<Coord> points = CollectingPoints(*system);
    std::sort(points.begin(), points.end(),
              [](Coord a, Coord c) { return a.x != c.x ? a.x < c.x : a.y < c.y; });
    EXPECT_EQ(points, (std::vector<Coord>{Coord(0, 0), Coord(0, 1), Coord(0, 2), // through two passable
                                          Coord(1, 0), Coord(1, 1),              // the tulip has hit points
                                          Coord(2, 0), Coord(2, 1),              // an empty cell stops it
                                          Coord(3, 1), Coord(3, 2)}));           // a missing cell is passed
}

// An item that falls onto the bottom is counted for its goal and removed as its fall ends.
TEST(DropCollectorSystem, AnItemIsCollectedWhenItsFallEndsOnTheBottom) {
    ElementBoard b({"A", ".", "."}, {{'A', {"Acorn"}}}, R"([{"id":"Acorn","pg":1}])");
    ASSERT_TRUE(b.Ready());
    Removed removed(*b.board->GetSystem<DropCollectorSystem>());
    b.Ticks(100);
    EXPECT_EQ(b.Count("Acorn"), 0);
    EXPECT_EQ(removed.count, 1);
    EXPECT_TRUE(b.board->GetSystem<GoalsTracker>()->AreAllGoalsComplete());
}

// Made right on a collecting cell, an item waits ten board ticks, busy, before it is collected.
TEST(DropCollectorSystem, AnItemMadeOnACollectingCellIsCollectedTenTicksLater) {
    ElementBoard b({"."}, {});
    ASSERT_TRUE(b.Ready());
    IPiece* acorn = b.board->Pieces().CreatePieceAt("Acorn", Coord(0, 0));
    ASSERT_NE(acorn, nullptr);
    EXPECT_TRUE(acorn->Busyness().IsBusyWith<DelayedCollectionState>());
    b.Ticks(9);
    EXPECT_EQ(b.IdAt(0, 0), "Acorn");
    b.Ticks(2);
    EXPECT_EQ(b.IdAt(0, 0), ".");
}

// An item placed on the bottom stays until something sets off a collection; the removal of the
// piece covering it does.
TEST(DropCollectorSystem, ACoveredItemIsCollectedOnceItsCoverIsGone) {
    ElementBoard b({"A"}, {{'A', {"Acorn"}}});
    ASSERT_TRUE(b.Ready());
    b.Ticks(50);
    ASSERT_EQ(b.IdAt(0, 0), "Acorn") << "placed there: nothing collects it yet";
    IPiece* cover = b.board->Pieces().CreatePieceAt("c", Coord(0, 0));
    ASSERT_NE(cover, nullptr);
    b.Ticks(5);
    EXPECT_EQ(b.IdAt(0, 0), "Acorn");
    b.board->Pieces().Remove(cover);
    EXPECT_EQ(b.IdAt(0, 0), ".");
}

// A drop with nothing solid below it down to the bottom edge (only pieces it passes through, or no
// cells) falls out of the board there and is collected as it lands below the edge; one over a
// fall-through piece that rests on a solid one stays where it is.
TEST(DropCollectorSystem, ADropOverNothingSolidFallsOutOfTheBottomAndIsCollected) {
    struct Case {
        std::vector<std::string> rows;
        bool fallsOut;
    };
    const Case cases[] = {
        {{"A", "f", "f"}, true},  // passable pieces down to the edge
        {{"A", ".", "f"}, true},  // met at the end of a fall
        {{"A", "T", "T"}, true},  // tulips too, hit points or not
        {{"A", "#", "#"}, true},  // no cells below
        {{"A", "f", "n"}, false}, // the passable piece rests on a solid one
        {{"A", "n", "n"}, false},
    };
    for (const Case& c : cases) {
        ElementBoard b(c.rows, {{'A', {"Acorn"}}, {'f', {"ft"}}, {'T', {"Tulip"}}, {'n', {"n"}}},
                       R"([{"id":"Acorn","pg":1}])",
                       R"({"id": "ft", "boardLayer": 1, "components": [{"type": "GravityFallThrough"}]})");
        ASSERT_TRUE(b.Ready());
        auto* gravity = b.board->GetSystem<IGravitySystem>();
        ASSERT_NE(gravity, nullptr);
        std::vector<std::string> events;
        auto landed = gravity->PieceLanded().Subscribe([&](IPiece* p) {
            if (p->Definition().Id() == "Acorn") events.push_back("landed");
        });
        auto bottom = gravity->DetachedPieceShouldReachBottom().Subscribe(
            [&](IPiece* p) { events.push_back("bottom " + p->Definition().Id()); });
        b.Ticks(100);
        const std::string where = c.rows[1] + c.rows[2];
        EXPECT_EQ(b.Count("Acorn"), c.fallsOut ? 0 : 1) << where;
        EXPECT_EQ(events, c.fallsOut ? (std::vector<std::string>{"landed", "bottom Acorn"})
                                     : std::vector<std::string>{})
            << where;
        EXPECT_EQ(b.board->GetSystem<GoalsTracker>()->AreAllGoalsComplete(), c.fallsOut) << where;
    }
}

} // namespace
} // namespace DropCollectorTest
