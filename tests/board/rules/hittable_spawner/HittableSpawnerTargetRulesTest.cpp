/*
 * Checks which pieces and cells a spawner may take, and what reserving them does to the board. The
 * first test asks the rule function directly about a row in which the columns are spoiled in
 * different ways. The second runs the default reserver with a spawner set up by hand, then lets
 * the board tick until the gravity blocks run out.
 */
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/HittableSpawnerTargets.h"
#include "board/rules/hittable_spawner/TopmostTargets.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace HittableSpawnerTargetRulesTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Blocks a single coord, so the caged case needs no cage piece on the board.
class BlockedAt final : public ICellBlockerSystem {
public:
    explicit BlockedAt(Coord at) : at_(at) {}
    void Start() override {}
    bool IsPositionBlocked(Coord coord) const override { return coord == at_; }

private:
    Coord at_;
};

// A busy state of the test's own, which the rules cannot know by type: a piece is refused for
// being busy with something unfamiliar.
class OtherBusyState final : public IBusyState {};

// Each rule refuses a piece of its own on one row of normal pieces (colour 1), in the order the
// rules are asked; the last piece passes them all.
TEST(HittableSpawnerTargetRules, RefuseWhatEachRuleGuards) {
    const std::string red = R"([{"_type_":"ColorableState","hp":1}])";
    // Columns 0 to 9 are plain, 10 is the Box and 11 is empty. The pieces have colour 1 and the
    // spawner is asked about with colour 2, so the colour rule does not refuse the other columns.
    ElementBoard b({"nnnnnnnnnnB."}, {{'n', {"n", red}}, {'B', {"Box"}}});
    ASSERT_TRUE(b.Ready());
    const auto& definitions = b.board->Pieces().Definitions();
    auto* spawner = definitions.Get("Launcher")->GetComponent<HittableSpawner>();
    spawner->ResolveDefinitions(definitions);
    const IPieceDefinition* normal = definitions.Get("n");
    const IPieceDefinition* box = definitions.Get("Box");
    const IPieceDefinition* bubble = definitions.Get("c");
    auto& cells = b.board->Cells();

    auto prevent = std::make_shared<CellTraitPreventHittableSpawn>();
    // The trait lists piece ids and so bars particular spawners; it has to name the one used here.
    prevent->PieceIds = {"Launcher"};
    cells.Get(0, 0)->Traits().Add(prevent);
    const BlockedAt blocker(Coord(1, 0));
    b.At(2, 0)->States().AddState(std::make_shared<AllowGravityState>());
    b.At(3, 0)->Busyness().Set(std::make_shared<OtherBusyState>());
    int owner = 0;
    ASSERT_TRUE(b.At(4, 0)->Busyness().TryAcquireLock(&owner));
    auto stopped = std::make_shared<GravityBusyState>();
    stopped->forceStopAtNextCoord = true;
    b.At(5, 0)->Busyness().Set(stopped);
    b.At(6, 0)->GetState<ColorableState>()->Colors = static_cast<MatchColors>(2);
    cells.Get(7, 0)->Traits().Add(std::make_shared<CellTraitPreventColoring>());
    // The c shares the cell with the plain piece, which remains the target. Asking for another c
    // as the replacement then finds its layer occupied.
    ASSERT_NE(b.board->Pieces().CreatePieceAt("c", Coord(8, 0)), nullptr);
    b.At(9, 0)->States().AddState(std::make_shared<HittableSpawnerBlockerState>());

    // The replacement is part of the case because some refusals depend on it: column 7 refuses a
    // plain piece but accepts a Box.
    struct Case {
        int x;
        const IPieceDefinition* replaceWith;
        bool expected;
        const char* why;
    };
    const MatchColors colour = static_cast<MatchColors>(2);
    for (const Case& c :
         {Case{0, box, false, "the cell prevents this spawner"}, Case{1, box, false, "caged"},
          Case{2, box, false, "already held for gravity"}, Case{3, box, false, "busy otherwise"},
          Case{4, box, false, "held by a lock"}, Case{5, box, false, "its fall was stopped"},
          Case{6, box, false, "already of the spawner's colour"},
          Case{7, normal, false, "a cell that prevents colouring keeps its own kind"},
          Case{8, bubble, false, "the replacement's layer is taken"}, Case{9, box, false, "marked by mud"},
          Case{10, box, false, "not the kind to replace"},
          Case{7, box, true, "another kind may replace it"}}) {
        // Read from the main layer, so column 8 yields the plain piece and not the c created over
        // it.
        IPiece* piece = cells.Get(c.x, 0)->GetPiece(BoardLayer::Main);
        EXPECT_EQ(HittableSpawnerTargetRules::CanTargetPiece(normal, c.replaceWith, colour, piece,
                                                             cells.Get(c.x, 0), &blocker, *spawner),
                  c.expected)
            << c.x << ": " << c.why;
    }
    // The expected value is read from the spawner, so the check holds whichever way the launcher
    // is set.
    EXPECT_EQ(HittableSpawnerTargetRules::CanTargetPiece(normal, box, colour, nullptr, cells.Get(11, 0),
                                                         &blocker, *spawner),
              spawner->AllowTargetingEmptyMainLayerCell())
        << "an empty cell follows the spawner's setting";
}

// Empty cells are used only once every eligible piece is taken; a spawner that does not hold
// gravity for its targets blocks their cells for 3 s.
TEST(HittableSpawnerDefaultTargetReserver, TakesPiecesBeforeEmptyCellsAndLocksGravityForThreeSeconds) {
    // One plain piece at (0, 0) and two empty cells at (1, 0) and (1, 1) are exactly the three
    // targets asked for, so the reserver has to use them all.
    ElementBoard b({"#.", "n."}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    const auto& definitions = b.board->Pieces().Definitions();
    HittableSpawner spawner;
    spawner.pieceToTarget = "n";
    spawner.pieceToSpawn = "Box";
    spawner.allowTargetingEmptyMainLayerCell = true;
    spawner.allowGravityForReservedTargets = false;
    // Resolved after the ids are set, since it has to look up those two.
    spawner.ResolveDefinitions(definitions);
    auto* gravity = b.board->GetSystemFromInterfaceType<IGravitySystem>();
    HittableSpawnerState state;
    HittableSpawnerGlobalReservedTargets reserved;
    // Declared before the reserver, so it outlives the selector that draws from it. As the draw is
    // random, the checks do not say which empty cell comes first.
    auto random = b.board->CreateRandom();
    HittableSpawnerDefaultTargetReserver reserver(
        spawner, state, gravity, std::make_unique<RandomHittableSpawnerTargetSelector>(*random), nullptr,
        b.board->Cells(), b.board->Pieces(), MatchColors::None, reserved);
    const HittableSpawnerTargets targets = reserver.TryReserve(3);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0]->Piece(), b.At(0, 0)) << "the piece first";
    EXPECT_FALSE(targets[1]->HasPiece());
    EXPECT_FALSE(targets[2]->HasPiece());
    EXPECT_NE(targets[1]->Cell(), targets[2]->Cell()) << "a blocked cell is not taken twice";
    EXPECT_TRUE(b.At(0, 0)->Busyness().IsBusyWith<BusyAsHittableSpawnerTarget>());
    // With gravity not allowed for its targets, the piece gets no AllowGravityState and its cell
    // is blocked instead.
    EXPECT_FALSE(b.At(0, 0)->States().HasState<AllowGravityState>());
    EXPECT_TRUE(gravity->IsCellGravityBlocked(b.board->Cells().Get(0, 0)));
    // 145 ticks are 2.9 s and the 10 below make 3.1 s, on either side of the 150 ticks of the
    // block. The cell watched is an empty one, so empty targets are blocked too.
    b.Ticks(145);
    EXPECT_TRUE(gravity->IsCellGravityBlocked(b.board->Cells().Get(1, 1)));
    b.Ticks(10);
    EXPECT_FALSE(gravity->IsCellGravityBlocked(b.board->Cells().Get(1, 1))) << "3.0 s later";
}

} // namespace
} // namespace HittableSpawnerTargetRulesTest
