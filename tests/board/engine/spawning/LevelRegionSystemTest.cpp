/*
 * These tests drive a board whose level is split into regions that are played one after another.
 * Cells outside the active region are disabled, and a tick moves on to the next region once the
 * active one holds no goal piece and the board is stable. The fixture puts gravity, spawning and
 * goal tracking beside the region system, loads the level record and then starts the board. Tests
 * then tick it and compare the active region with the record's own region objects by address.
 */
#include "board/engine/spawning/LevelRegionSystem.h"

#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "tests/board/engine/gravity/GravityFixture.h"
#include "tests/support/board/GoalsTrackerStub.h"

#include <gtest/gtest.h>

namespace LevelRegionSystemTest {
namespace {

using namespace BoardEngine;
using GravityTestSupport::GravityBoard;

// Goal pieces are the pieces of type "=".
class GoalPieces final : public Testing::GoalsTrackerStub {
public:
    bool IsCellHoldingGoalPiece(const ICell* cell) const override {
        const IPiece* piece = cell->GetPiece();
        return piece != nullptr && piece->Definition().Id() == "=";
    }
};

// Builds a region from bounds that are inclusive at both ends: left 0 and right 8 span nine
// columns.
std::shared_ptr<LevelRegion> Region(std::int32_t left, std::int32_t right, std::int32_t bottom,
                                    std::int32_t top, bool gravity = false) {
    auto region = std::make_shared<LevelRegion>();
    region->Left = left, region->Right = right, region->Bottom = bottom, region->Top = top;
    region->AllowGravityWhenInactive = gravity;
    return region;
}

TEST(LevelRegion, ContainsAndCentre) {
    const auto nine = Region(0, 8, 0, 8);
    EXPECT_TRUE(LevelRegionSystem::Contains(*nine, Coord(0, 0)));
    EXPECT_TRUE(LevelRegionSystem::Contains(*nine, Coord(8, 8)));
    EXPECT_FALSE(LevelRegionSystem::Contains(*nine, Coord(9, 8)));
    // Left 1 lies beyond right 0, so no x can satisfy both bounds and the region is empty.
    const auto defaults = Region(1, 0, 0, 1); // the record's defaults hold no coordinate
    for (Coord c : {Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(1, 1)})
        EXPECT_FALSE(LevelRegionSystem::Contains(*defaults, c));
    // The centre is the mean of the opposite bounds: (0 + 8) / 2 = 4 and (9 + 17) / 2 = 13.
    const auto centre = LevelRegionSystem::GetRegionCentre(*Region(0, 8, 9, 17));
    EXPECT_FLOAT_EQ(centre.x, 4.0f);
    EXPECT_FLOAT_EQ(centre.y, 13.0f);
}

struct RegionBoard {
    explicit RegionBoard(const std::vector<std::string>& rows) : b(rows) {}
    // Systems a test needs in addition must be added before this call, since it ends by starting
    // the board. Without the record the level data holds no region entry at all, which is a
    // different case from an empty list.
    void Build(std::vector<std::shared_ptr<LevelRegion>> list, bool withRecord = true) {
        // As the board assembles them: gravity is made first, the region system registered before it.
        b.board->AddSystem(std::make_shared<GoalPieces>());
        b.AddSpawner();
        auto gravity = std::make_shared<GravitySystem>(*b.board, b.config);
        regions = b.board->AddSystem(std::make_shared<LevelRegionSystem>(*b.board, gravity.get()));
        b.gravity = b.board->AddSystem(gravity);
        b.board->RegisterSystemByInterfaceType<IGravitySystem>(b.gravity);
        record = std::make_shared<LevelRegions>();
        record->Regions = std::move(list);
        LevelData level;
        if (withRecord) level.SetData(record);
        regions->LoadLevelData(level);
        b.board->Start();
    }
    GravityBoard b;
    // Kept so that tests can compare the active region with these very objects.
    std::shared_ptr<LevelRegions> record;
    LevelRegionSystem* regions = nullptr;
};

TEST(LevelRegions, WithoutRegionsNothingChanges) {
    // A level with no region record and one with an empty list must behave alike: all four cells
    // stay in play and no region is active.
    for (bool withRecord : {false, true}) {
        RegionBoard r({"..", ".."});
        r.Build({}, withRecord);
        r.b.Ticks(3);
        EXPECT_EQ(r.b.board->Cells().Iterate().size(), 4u);
        EXPECT_EQ(r.regions->ActiveRegion(), nullptr);
        EXPECT_EQ(r.b.gravity->SortedCells().size(), 4u);
    }
}

TEST(LevelRegions, AdvancesOnceTheActiveRegionHoldsNoGoalPiece) {
    // Three one-column regions; goal pieces only in the middle one.
    RegionBoard r({"...#", ".=.."});
    // The single goal piece stands at (1,0), in the second region. The first and third hold none.
    r.Build({Region(0, 0, 0, 1), Region(1, 1, 0, 1), Region(2, 2, 0, 1)});
    std::vector<const LevelRegion*> changes;
    auto changed = r.regions->ActiveRegionChanged.Subscribe(
        [&](const LevelRegion* region) { changes.push_back(region); });
    // Subscribed after the start, so the activation of the first region is not counted.
    std::int32_t rebuilt = 0;
    auto cells = r.b.board->Cells().EnabledCellsChanged().Subscribe([&] { ++rebuilt; });
    EXPECT_EQ(r.b.board->Cells().Iterate().size(), 2u); // column 0 only; (3,0) lies in no region
    // Column 0 has no goal piece, so one tick is enough to leave it; the goal piece in column 1
    // then holds the board there through the next ticks.
    r.b.board->Tick();
    EXPECT_EQ(r.regions->ActiveRegion(), r.record->Regions[1].get());
    r.b.Ticks(5);
    EXPECT_EQ(r.regions->ActiveRegion(), r.record->Regions[1].get());
    r.b.board->Pieces().Remove(r.b.At(Coord(1, 0)));
    r.b.Ticks(5);
    EXPECT_EQ(r.regions->ActiveRegion(), r.record->Regions[2].get());
    // The moves are 0 to 1 and 1 to 2. The last region holds no goal piece either but stays
    // active, as there is none to follow it.
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(rebuilt, 2);
    EXPECT_TRUE(r.b.board->Cells().IsLocationDisabled(Coord(3, 0)));
    EXPECT_FALSE(r.regions->CanCellBeUsedForGravity(r.b.Cell(Coord(3, 0))));
}

// The board's own stability monitoring, as the test sets it.
class SwitchedStability final : public SystemNoStart, public IBoardStability {
public:
    bool IsBoardStable() const override { return stable; }
    bool stable = false;
};

// The region waits while the board's stability monitoring calls it unstable, though nothing falls.
TEST(LevelRegions, AnUnstableBoardKeepsTheActiveRegion) {
    RegionBoard r({"..", ".."});
    auto* stability = r.b.board->AddSystem(std::make_shared<SwitchedStability>());
    r.b.board->RegisterSystemByInterfaceType<IBoardStability>(stability);
    r.Build({Region(0, 0, 0, 1), Region(1, 1, 0, 1)});
    r.b.Ticks(5);
    // Neither region holds a goal piece, so the reported instability is the one thing keeping the
    // first region active.
    EXPECT_EQ(r.regions->ActiveRegion(), r.record->Regions[0].get());
    stability->stable = true;
    r.b.board->Tick();
    EXPECT_EQ(r.regions->ActiveRegion(), r.record->Regions[1].get());
}

TEST(LevelRegions, LeavingAGravityRegionRemovesItsStaticPiecesAndKeepsItsCells) {
    RegionBoard r({"..", "xr"});
    // The first region is the bottom row and allows gravity when inactive; the second is the top
    // row.
    r.Build({Region(0, 1, 0, 0, true), Region(0, 1, 1, 1)});
    r.b.board->Tick();
    EXPECT_EQ(r.regions->ActiveRegion(), r.record->Regions[1].get());
    EXPECT_EQ(r.b.At(Coord(0, 0)), nullptr); // the non-falling piece left with its region
    EXPECT_NE(r.b.At(Coord(1, 0)), nullptr);
    // The left region was flagged to allow gravity, so its cells can still take falling pieces
    // although it is no longer active.
    EXPECT_TRUE(r.regions->CanCellBeUsedForGravity(r.b.Cell(Coord(0, 0))));
}

} // namespace
} // namespace LevelRegionSystemTest
