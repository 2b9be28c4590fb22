/*
 * Builds small grids of real cells and checks what a look-up returns, in which order and under
 * which filter. The grid tests share a fixture that holds the layers, the grid and a helper that
 * sizes and then fills it; a test then makes holes, registers predicates or resizes, and looks
 * again. The last two tests need no grid: they check the layer orders and how a trait collection
 * replaces, finds and removes traits.
 */
#include "board/engine/grid/Cells.h"

#include "board/engine/grid/Cell.h"
#include "board/engine/grid/CellTraits.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace CellsTest {

namespace {

using namespace BoardEngine;
using BoardTest::DisabledSet;

// Turns cells into coordinates in the same order, so that a failed comparison shows positions
// instead of addresses. Each pointer is dereferenced, so the list may hold no null.
std::vector<Coord> CoordsOf(const std::vector<ICell*>& cells) {
    std::vector<Coord> result;
    for (auto* c : cells)
        result.push_back(c->coord());
    return result;
}

class CellsTest : public ::testing::Test {
protected:
    // Sizing comes first: CreateCell gives null outside the bounds, and Resize on its own adds
    // room but no cells.
    void Fill(std::int32_t columns, std::int32_t rows) {
        cells.Resize(columns, rows);
        for (std::int32_t x = 0; x < columns; ++x)
            for (std::int32_t y = 0; y < rows; ++y)
                cells.CreateCell(Coord(x, y));
    }
    BoardLayerImplementation layers;
    // Built from layers, so it must stay declared below it: members are initialised in declaration
    // order.
    Cells cells{layers, std::make_unique<CellFactory>()};
};

TEST_F(CellsTest, IterationOrdersDifferAndSkipHoles) {
    Fill(3, 2);
    // Locations run column by column, with y changing fastest, while Iterate below runs row by
    // row, with x changing fastest.
    EXPECT_EQ(cells.IterateLocations(CellsFilter::AllCells),
              (std::vector<Coord>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(CoordsOf(cells.Iterate(CellsFilter::AllCells)),
              (std::vector<Coord>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));

    // Storing null leaves a hole: Iterate drops to 5 cells, the locations stay at 6, and the
    // neighbours of (0,0) lose (1,0).
    cells.Set(nullptr, Coord(1, 0));
    EXPECT_EQ(cells.Iterate(CellsFilter::AllCells).size(), 5u);
    EXPECT_EQ(cells.IterateLocations(CellsFilter::AllCells).size(), 6u);
    EXPECT_EQ(CoordsOf(cells.GetNeighbors(Coord(0, 0), CellsFilter::AllCells)), (std::vector<Coord>{{0, 1}}));
}

TEST_F(CellsTest, NeighboursGoLeftUpRightDown) {
    Fill(3, 3);
    // Left and down of this corner lie off the grid and are dropped, not returned as null. Up is y
    // + 1, as the centre cell below shows.
    EXPECT_EQ(CoordsOf(cells.GetNeighbors(Coord(0, 0), CellsFilter::OnlyEnabledCells)),
              (std::vector<Coord>{{0, 1}, {1, 0}}));
    EXPECT_EQ(CoordsOf(cells.GetNeighbors(Coord(1, 1), CellsFilter::OnlyEnabledCells)),
              (std::vector<Coord>{{0, 1}, {1, 2}, {2, 1}, {1, 0}}));
}

TEST_F(CellsTest, FindNextCellLooksAcrossHolesButNotAcrossCells) {
    Fill(3, 6);
    cells.Set(nullptr, Coord(2, 4));
    ICell* origin = cells.Get(Coord(2, 5), CellsFilter::AllCells);
    EXPECT_EQ(cells.FindNextCell(origin, Coord::Down, CellsFilter::OnlyEnabledCells)->coord(), Coord(2, 3));

    cells.CreateCell(Coord(2, 4));
    DisabledSet predicate;
    predicate.disabled = {Coord(2, 4)};
    cells.RegisterDisabledCellPredicate(&predicate);
    // The filter judges the first cell met and is not used to search on: the disabled (2,4) ends
    // the walk with null although (2,3) behind it is enabled.
    EXPECT_EQ(cells.FindNextCell(origin, Coord::Down, CellsFilter::OnlyEnabledCells), nullptr);
    EXPECT_EQ(cells.FindNextCell(origin, Coord::Down, CellsFilter::AllCells)->coord(), Coord(2, 4));
    EXPECT_EQ(cells.FindNextCell(origin, Coord::Zero, CellsFilter::AllCells), origin); // no endless walk
}

TEST_F(CellsTest, FiltersAndPredicates) {
    Fill(2, 2);
    ICell* cell = cells.Get(Coord(1, 1), CellsFilter::AllCells);
    EXPECT_EQ(cells.Get(Coord(1, 1), CellsFilter::ActiveStage), cell);
    EXPECT_EQ(cells.Get(Coord(1, 1), CellsFilter::OnlyEnabledCells), cell);
    // Null counts as off the stage even with no predicate registered.
    EXPECT_FALSE(cells.IsCellOnActiveStage(nullptr));

    DisabledSet predicate;
    predicate.disabled = {Coord(1, 1)};
    cells.RegisterDisabledCellPredicate(&predicate);
    // The cell was created before the predicate was registered, yet it is filtered from now on;
    // the other two filters still return it.
    EXPECT_EQ(cells.Get(Coord(1, 1), CellsFilter::OnlyEnabledCells), nullptr);
    EXPECT_EQ(cells.Get(Coord(1, 1), CellsFilter::AllCells), cell);
    EXPECT_EQ(cells.Get(Coord(1, 1), CellsFilter::ActiveStage), cell);
    EXPECT_TRUE(cell->IsDisabled());
    EXPECT_EQ(cells.Iterate(CellsFilter::OnlyEnabledCells).size(), 3u);
    EXPECT_EQ(cells.Get(Coord(5, 0), CellsFilter::AllCells), nullptr);
    EXPECT_EQ(cells.Get(Coord(-1, 0), CellsFilter::AllCells), nullptr);
}

// Every side of the grid bounds a look-up, whatever the filter; a stage predicate takes cells off
// the active stage only, and no other filter asks it.
TEST_F(CellsTest, LookUpsStopAtEverySideAndAskOnlyTheirFiltersPredicates) {
    Fill(3, 2);
    // One step past each side, then past two corners. With 3 columns and 2 rows, mixing up the two
    // sizes would let (0,2) in.
    for (Coord outside : {Coord(-1, 0), Coord(0, -1), Coord(3, 0), Coord(0, 2), Coord(-1, -1), Coord(3, 2)}) {
        EXPECT_FALSE(cells.IsInBounds(outside)) << outside.ToString();
        for (CellsFilter filter :
             {CellsFilter::AllCells, CellsFilter::OnlyEnabledCells, CellsFilter::ActiveStage})
            EXPECT_EQ(cells.Get(outside, filter), nullptr) << outside.ToString();
    }
    struct OffStage final : IActiveStagePredicate {
        Coord off;
        bool IsCellOnActiveStage(const ICell* cell) const override { return cell->coord() != off; }
        bool IsLocationOnActiveStage(Coord at) const override { return at != off; }
    } stage;
    stage.off = Coord(2, 1);
    cells.RegisterActiveStagePredicate(&stage);
    ICell* corner = cells.Get(Coord(2, 1), CellsFilter::AllCells);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(cells.Get(Coord(2, 1), CellsFilter::ActiveStage), nullptr);
    EXPECT_EQ(cells.Get(Coord(2, 1), CellsFilter::OnlyEnabledCells), corner);
    EXPECT_FALSE(corner->IsDisabled());
    EXPECT_NE(cells.Get(Coord(1, 1), CellsFilter::ActiveStage), nullptr);
    EXPECT_EQ(cells.Iterate(CellsFilter::ActiveStage).size(), 5u);
}

TEST_F(CellsTest, ResizeKeepsCellsInsideAndRefusesHostileSizes) {
    Fill(5, 5);
    auto trait = std::make_shared<CellTraitBlockSpawning>();
    cells.Get(Coord(2, 2), CellsFilter::AllCells)->Traits().Add(trait);
    cells.Resize(3, 3);
    EXPECT_EQ(cells.Iterate(CellsFilter::AllCells).size(), 9u);
    // The trait marks the cell: finding it shows that shrinking kept the contents of (2,2), the
    // outermost corner still inside 3 by 3.
    EXPECT_TRUE(cells.Get(Coord(2, 2), CellsFilter::AllCells)->Traits().Has<CellTraitBlockSpawning>());
    cells.Resize(5, 5);
    EXPECT_EQ(cells.Iterate(CellsFilter::AllCells).size(), 9u);
    // Growing adds no cells, so (4,4) is within bounds but empty, while x = 5 is already outside 5
    // columns.
    EXPECT_EQ(cells.Get(Coord(4, 4), CellsFilter::AllCells), nullptr);
    EXPECT_EQ(cells.CreateCell(Coord(5, 0)), nullptr);

    EXPECT_THROW(cells.Resize(-1, 3), System::ArgumentOutOfRangeException);
    // The area is 10,000,000,000, too large for 32 bits. Wrapped it would be 1,410,065,408, still
    // positive, so testing the sign of the product would not refuse it.
    EXPECT_THROW(cells.Resize(100000, 100000), System::ArgumentOutOfRangeException);
    EXPECT_EQ(cells.Columns(), 5); // a refused resize changes nothing
}

TEST(CellLayersTest, LayerOrders) {
    BoardLayerImplementation layers;
    EXPECT_EQ(IBoardLayersExtensions::IterateLayersBottomToTop(layers),
              (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(IBoardLayersExtensions::IterateLayersTopToBottom(layers),
              (std::vector<std::int32_t>{3, 2, 1, 0}));
}

TEST(CellTraitsTest, ExactClassAndImplementationLookUps) {
    CellTraitsCollection traits;
    EXPECT_TRUE(traits.Iterate().empty());
    auto first = std::make_shared<CellTraitPreGameBoosterPriority>();
    auto second = std::make_shared<CellTraitPreGameBoosterPriority>();
    traits.Add(first);
    traits.Add(second);
    ASSERT_EQ(traits.Iterate().size(), 1u);
    EXPECT_EQ(traits.Get<CellTraitPreGameBoosterPriority>(), second.get());
    traits.Remove(*first); // another object of the same class removes the stored one
    EXPECT_FALSE(traits.Has<CellTraitPreGameBoosterPriority>());
    traits.Remove<CellTraitPortal>(); // absent: nothing happens

    auto portal = std::make_shared<CellTraitPortal>();
    traits.Add(portal);
    // Get and Has match the exact class, so the portal is not found under this one; the
    // Implementation look-ups find it through the interface it implements.
    EXPECT_FALSE(traits.Has<CellTraitBlockDownwardsGravity>());
    EXPECT_TRUE(traits.HasImplementation<ICellTraitBlockDownwardsGravity>());
    EXPECT_EQ(traits.GetImplementation<ICellTraitBlockDownwardsGravity>(), portal.get());

    CellTraitsCollection ordered;
    auto blocker = std::make_shared<CellTraitBlockDownwardsGravity>();
    ordered.Add(blocker);
    ordered.Add(portal);
    // Both traits implement the interface, and the one added first is returned.
    EXPECT_EQ(ordered.GetImplementation<ICellTraitBlockDownwardsGravity>(), blocker.get());
    EXPECT_EQ(ordered.Get(typeid(CellTraitPreventColoring)), nullptr);
}

} // namespace

} // namespace CellsTest
