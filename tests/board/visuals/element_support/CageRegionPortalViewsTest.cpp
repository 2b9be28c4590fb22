// The cage view, the level-region mask and camera, and the portal effects and passages, over a
// real board with its visual board.

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICellTraitsCollection.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/spawning/LevelRegionSystem.h"
#include "board/visuals/cage/VisualCage.h"
#include "board/visuals/camera/VisualBoardCamera.h"
#include "board/visuals/level_regions/VisualLevelRegionSystem.h"
#include "board/visuals/portals/VisualPortalSystem.h"
#include "board/visuals/rendering/TileMesh.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/render/Mesh.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace CageRegionPortalViewsTest {
namespace {

using namespace ElementViewsTesting;

// Checks views against a small real board by changing rule state directly and reading what the
// views report after a few frames. The cage test swaps the effect pool for a recorder, the region
// tests load region lists and count darkened cells, and the portal tests call the system's
// handlers themselves. For both regions and portals the rule data must be set before the view is
// initialized, since the mask and the effects are built from it then. The helper here gives the
// name of the animation on track 0, or an empty string when none is playing.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

TEST(CageView, OnlyTheHitThatTakesTheCageToZeroSpawnsItsClearEffect) {
    ElementViewsBoard b({"k."}, {{'k', {{"cg"}, NormalPiece()}}});
    ASSERT_TRUE(b.Ready());
    auto* cage = b.PartAt<VisualCage>(0, 0, BoardLayer::Top);
    ASSERT_NE(cage, nullptr);
    auto* health = cage->GetVisualPiece()->Piece()->GetState<HealthState>();
    // Two hit points are needed to tell the cases apart: the first hit leaves one and must spawn
    // nothing, the second reaches zero.
    health->SetHitPoints(2);
    SpawnLog spawns;
    // The cage asks this pool for its effects, so the recorder has to replace it before the first
    // hit.
    cage->visualBoardPool = &spawns;
    b.Hit(0, 0);
    b.Frames();
    EXPECT_EQ(health->HitPoints(), 1);
    EXPECT_TRUE(spawns.spawned.empty());
    b.Hit(0, 0);
    b.Frames();
    EXPECT_EQ(health->HitPoints(), 0);
    ASSERT_EQ(spawns.Count(cage->clearEffect), 1u);
    // The effect has to lie at z -1 or lower.
    EXPECT_LE(spawns.spawned[0].at.z, -1.0f);
}

// Both row limits are inclusive and the columns span the whole four-cell width, so a region
// darkens four cells for each of its rows: rows 2 to 4 make 12.
std::shared_ptr<LevelRegion> Rows(std::int32_t bottom, std::int32_t top, bool darken = true) {
    auto region = std::make_shared<LevelRegion>();
    region->Left = 0;
    region->Right = 3;
    region->Bottom = bottom;
    region->Top = top;
    region->DarkenWhenInactive = darken;
    return region;
}

// The board is four cells wide and five high, which is what the expected cell counts below are
// worked out from.
class RegionViews : public ::testing::Test {
protected:
    RegionViews() : b({"nnnn", "nnnn", "nnnn", "nnnn", "nnnn"}, {{'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.root->GetComponent<VisualLevelRegionSystem>();
        camera = b.root->GetComponent<VisualBoardCamera>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(camera, nullptr);
        system = b.board->GetSystem<LevelRegionSystem>();
        ASSERT_NE(system, nullptr);
    }
    // As a level with these regions loads: the view binds, then the first region becomes active.
    void Load(std::vector<std::shared_ptr<LevelRegion>> list) {
        // The system is handed the address of this member, so the list lives in the fixture and
        // not in a local that would be gone when Load returns. A test may call Load again to start
        // over with other regions.
        regions.Regions = std::move(list);
        system->SetRegions(&regions);
        view->Initialize(*b.board, *b.visualBoard);
        system->Start();
    }
    std::size_t Darkened() const { return view->DarkenedCells().size(); }

    ElementViewsBoard b;
    VisualLevelRegionSystem* view = nullptr;
    VisualBoardCamera* camera = nullptr;
    LevelRegionSystem* system = nullptr;
    LevelRegions regions;
};

TEST_F(RegionViews, ALevelWithoutRegionsBuildsNoMaskAndNoSideMasks) {
    Load({});
    EXPECT_EQ(Darkened(), 0u);
    const auto& mesh = view->tileMesh->CurrentMesh();
    // Either no mesh at all or one without vertices is accepted, as both draw nothing.
    EXPECT_TRUE(mesh == nullptr || mesh->vertices().empty());
    EXPECT_EQ(camera->SafeFrame(), Engine::Vector2(0.0f, 0.0f));
}

TEST_F(RegionViews, SideMasksComeWithASecondRegion) {
    // A single region leaves nowhere to move to, so the safe frame stays at zero although row data
    // is present.
    Load({Rows(0, 4)});
    EXPECT_EQ(camera->SafeFrame(), Engine::Vector2(0.0f, 0.0f));
    Load({Rows(0, 1), Rows(2, 4)});
    EXPECT_EQ(camera->SafeFrame(), VisualLevelRegionSystem::RegionsSafeArea);
}

TEST_F(RegionViews, TheMaskDarkensCellsOutOfPlayByRegion) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<LevelRegion>> regions;
        std::size_t darkened;
    };
    // The first region in a list is the active one. A cell is darkened if no region holds it, or
    // if it lies only in inactive regions that ask for darkening. In the last case rows 2 to 4 are
    // dark and the shared row 1 stays lit, giving 3 * 4 = 12.
    const Case cases[] = {
        // Row 4 lies in no region.
        {"outside every region", {Rows(0, 3)}, 4u},
        {"an inactive region darkens", {Rows(0, 1), Rows(2, 4)}, 12u},
        {"an inactive region may stay lit", {Rows(0, 1), Rows(2, 4, false)}, 0u},
        // Row 1 lies in both: lit while the first is active.
        {"a shared row follows either region", {Rows(0, 1), Rows(1, 4)}, 12u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.regions);
        EXPECT_EQ(Darkened(), c.darkened);
        const auto& mesh = view->tileMesh->CurrentMesh();
        // The mesh must have vertices exactly when there are cells to darken, so a mask left over
        // from the previous case would show up here.
        EXPECT_EQ(mesh != nullptr && !mesh->vertices().empty(), c.darkened > 0);
    }
}

TEST_F(RegionViews, ANewRegionRebuildsTheMaskAndPansOverASecond) {
    Load({Rows(0, 1), Rows(2, 4)});
    // Lets any camera movement started by the load run out, so the pan seen below belongs to the
    // change of region.
    b.Frames(60);
    ASSERT_FALSE(view->IsPanning());
    system->AdvanceRegion();
    // Checked before any frame is drawn: the mask changes with the region itself, not with the
    // pan. Rows 0 and 1 give 2 * 4 = 8 cells.
    EXPECT_EQ(Darkened(), 8u) << "the first region's rows are out of play now";
    EXPECT_TRUE(view->IsPanning());
    // The pan is still running after 49 frames and over after 52, which holds its length to about
    // a second from both sides.
    b.Frames(49);
    EXPECT_TRUE(view->IsPanning());
    b.Frames(3);
    EXPECT_FALSE(view->IsPanning());
    // The middle of the new region: columns 0 to 3 give 1.5 and rows 2 to 4 give 3. An offset near
    // zero means the camera has arrived there.
    const Engine::Vector3 centre = camera->GetRequiredOffsetToCentre({1.5f, 3.0f, 0.0f});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
}

class PortalViews : public ::testing::Test {
protected:
    PortalViews() : b({"nnn", "nnn", "nnn"}, {{'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.root->GetComponent<VisualPortalSystem>();
        ASSERT_NE(view, nullptr);
        // One entry, one exit and one cell that is both, so entries and exits can be told apart
        // and also checked together on one cell.
        Portal({0, 1}, true, false);
        Portal({2, 2}, false, true);
        Portal({1, 1}, true, true);
        // Has to follow the traits, because the system creates its effects from the portals it
        // finds while binding.
        view->Initialize(*b.board, *b.visualBoard);
    }
    void Portal(Coord at, bool source, bool destination) {
        auto trait = std::make_shared<CellTraitPortal>();
        trait->IsSource = source;
        trait->IsDestination = destination;
        // The filter covers all cells, so the lookup does not depend on the state the cell is in.
        b.board->Cells().Get(at, CellsFilter::AllCells)->Traits().Add(trait);
    }
    VisualPiece* ViewAt(Coord at) const { return b.ViewOf(b.PieceAt(at.X(), at.Y(), BoardLayer::Main)); }
    // Marks the piece as falling and returns the state that the piece now holds, so a test can
    // move the progress by hand and the view will see it.
    std::shared_ptr<GravityBusyState> Falling(IPiece& piece, float progress) {
        auto busy = std::make_shared<GravityBusyState>();
        busy->currentPositionNormalized = progress;
        return piece.Busyness().SetShared(busy);
    }

    ElementViewsBoard b;
    // This board runs without gravity, so without the portal logic: the tests raise its events
    // through the handlers the system subscribes.
    VisualPortalSystem* view = nullptr;
};

TEST_F(PortalViews, EveryPortalCellGetsItsEffectsAndFlashesByKind) {
    // The cell with both kinds counts on each side: (0, 1) and (1, 1) are entries, (2, 2) and (1,
    // 1) are exits.
    EXPECT_EQ(view->EnterPortalAnimators().size(), 2u);
    EXPECT_EQ(view->ExitPortalAnimators().size(), 2u);
    VisualPortalAnimator* entry = view->EnterPortalAnimators().at(Coord(0, 1)).get();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->transform()->localPosition(), Engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(entry->transform()->parent(), view->transform());
    EXPECT_EQ(entry->gameObject()->layer(), view->gameObject()->layer());
    VisualPortalAnimator* bothEntry = view->EnterPortalAnimators().at(Coord(1, 1)).get();
    VisualPortalAnimator* bothExit = view->ExitPortalAnimators().at(Coord(1, 1)).get();
    ASSERT_NE(bothEntry, bothExit) << "a cell with both kinds has two objects";
    // With true the exit's flash plays and the entry on the same cell stays still.
    view->OnPortalUsed(Coord(1, 1), true);
    EXPECT_EQ(Playing(*bothExit->flashSpine), bothExit->throughAnimationName);
    EXPECT_EQ(Playing(*bothEntry->flashSpine), "");
    view->OnPortalUsed(Coord(2, 0), false); // no portal there: nothing to flash
    view->Initialize(*b.board, *b.visualBoard);
    // Two entries and two exits make four; objects left from the first binding would raise the
    // count to eight.
    EXPECT_EQ(view->gameObject()->GetComponentsInChildren<VisualPortalAnimator>().size(), 4u)
        << "binding again replaces the effect objects";
}

TEST_F(PortalViews, AnEnteringPieceIsHiddenOnceFarEnoughAndReleasedWhenItLeaves) {
    IPiece* piece = b.PieceAt(0, 2, BoardLayer::Main);
    VisualPiece* entering = ViewAt({0, 2});
    auto busy = Falling(*piece, 0.1f);
    view->OnPieceStartedTeleportation(piece);
    b.Frames(3);
    EXPECT_TRUE(entering->gameObject()->activeSelf()) << "not yet far enough into the move";
    // Set to exactly the limit, so the piece must be hidden on reaching it and not only after
    // passing it.
    busy->currentPositionNormalized = view->disableAtNormalizedMovement;
    b.Frames();
    EXPECT_FALSE(entering->gameObject()->activeSelf());
    EXPECT_TRUE(view->IsBlockedForPassage(entering));
    // Arriving on the other side ends the passage, and the block on the view has to end with it or
    // the piece would stay hidden.
    view->OnPieceStartedTeleportedIn(piece, Coord(0, 1));
    EXPECT_FALSE(view->IsBlockedForPassage(entering));
}

TEST_F(PortalViews, APassageCompletedBeforeTheHideIsNeverBlocked) {
    IPiece* piece = b.PieceAt(0, 2, BoardLayer::Main);
    VisualPiece* entering = ViewAt({0, 2});
    auto busy = Falling(*piece, 0.1f);
    view->OnPieceStartedTeleportation(piece);
    // The passage is completed while progress is still 0.1. Reaching 1.0 afterwards must not hide
    // the piece, as nothing would be left to show it again.
    view->OnPieceStartedTeleportedIn(piece, Coord(0, 1));
    busy->currentPositionNormalized = 1.0f;
    b.Frames(2);
    EXPECT_TRUE(entering->gameObject()->activeSelf());
    EXPECT_FALSE(view->IsBlockedForPassage(entering));
}

TEST_F(PortalViews, ACloneStaysHiddenUntilBelowItsExitOrAtRest) {
    struct Case {
        const char* name;
        bool fallsBelow;
    };
    // Both cases use the same piece and view, so each has to set up the fall and the position for
    // itself.
    for (const Case c : {Case{"falls below the exit row", true}, Case{"stops on the exit row", false}}) {
        SCOPED_TRACE(c.name);
        IPiece* clone = b.PieceAt(2, 2, BoardLayer::Main);
        VisualPiece* out = ViewAt({2, 2});
        Falling(*clone, 0.0f);
        // Puts the view back on the exit row, since the first case leaves it at 1.6. Its depth is
        // kept.
        out->transform()->SetLocalPosition({2.0f, 2.0f, out->transform()->localPosition().z});
        view->OnCloneTeleportedOut(clone, Coord(2, 2));
        // The clone is hidden by a zero scale and its object is not switched off, so the checks
        // look at the scale.
        EXPECT_EQ(out->transform()->localScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
        b.Frames(3);
        EXPECT_EQ(out->transform()->localScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
        // Two ways to appear: the view drops to 1.6, which is 0.4 below the exit row, or the fall
        // ends while it is still on that row.
        if (c.fallsBelow)
            out->transform()->SetLocalPosition({2.0f, 1.6f, out->transform()->localPosition().z});
        else
            clone->Busyness().Clear<GravityBusyState>();
        b.Frames();
        EXPECT_EQ(out->transform()->localScale(), out->InitialScale());
        // In the other case the fall has already been cleared; here it is still set and would
        // carry over into the next case.
        if (c.fallsBelow) clone->Busyness().Clear<GravityBusyState>();
    }
}

} // namespace
} // namespace CageRegionPortalViewsTest
