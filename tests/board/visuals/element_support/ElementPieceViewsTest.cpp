// The skeletal element views over a real board: switch collectables folding with their state's
// events, drop-through blockers choosing their animations by hit points, and soil tiles.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/visuals/drop_through_blocker/VisualDropThroughBlocker.h"
#include "board/visuals/soil_blocker/VisualSoilBlocker.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/switch_collectables/VisualSwitchCollectable.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <gtest/gtest.h>

namespace ElementPieceViewsTest {
namespace {

using namespace ElementViewsTesting;

// Checks three kinds of element view by placing pieces on a small real board, stepping its frames
// and reading back what each view shows. The fixtures build the board in the constructor, then
// look the views up in SetUp and let a few frames pass, so a test starts from a settled first
// pose. From there tests raise a state's event, call the view directly or hit the cell, and step
// again before reading, because the animation shows up on the skeleton's track as frames pass. The
// soil tile choice is also checked without a board, as a plain calculation over coordinates.
constexpr std::int32_t Main = BoardLayer::Main;

// The entry doubles as an identity: two equal pointers mean no new animation was started in
// between. A test that keeps the shared pointer also keeps the entry alive, so a later one cannot
// turn up at the same address.
std::shared_ptr<Engine::Skeletal::TrackEntry> Track(Engine::Skeletal::SkeletonAnimation& spine) {
    return spine.AnimationState().GetCurrent(0);
}

// An empty track or an entry without an animation gives an empty string, so a name comparison
// fails with a readable message instead of crashing.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = Track(spine);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// The flag goes into the state's "cbh" field, so Switch(true) ends in "cbh":true}] and the piece
// is on the board in that state from the start.
Placed Switch(bool active) {
    return {"Lantern",
            std::string(R"([{"_type_":"SwitchCollectableState","priorityNumber":0,"maxActive":1,"cbh":)") +
                (active ? "true" : "false") + "}]"};
}

class SwitchCollectableViews : public ::testing::Test {
protected:
    // One row of two cells: the open lantern stands at (0, 0), the closed one at (1, 0). Each test
    // gets a fixture, and so a board, of its own.
    SwitchCollectableViews() : b({"ai"}, {{'a', {Switch(true)}}, {'i', {Switch(false)}}}) {}
    void SetUp() override {
        // The checks stand here and not in the constructor because a fatal assertion needs a void
        // function; when one fails in SetUp, the test body is not run.
        ASSERT_TRUE(b.Ready());
        active = b.PartAt<VisualSwitchCollectable>(0, 0, Main);
        inactive = b.PartAt<VisualSwitchCollectable>(1, 0, Main);
        ASSERT_NE(active, nullptr);
        ASSERT_NE(inactive, nullptr);
        // Long enough for the first poses to be set, short enough that the active one's fold-out
        // is still running when the first test looks.
        b.Frames(3);
    }
    // Gives tests the state behind a view, so they can raise its events directly without playing
    // the moves that would lead to them.
    SwitchCollectableState& StateOf(VisualSwitchCollectable* view) const {
        return *view->GetVisualPiece()->Piece()->GetState<SwitchCollectableState>();
    }

    ElementViewsBoard b;
    VisualSwitchCollectable* active = nullptr;
    VisualSwitchCollectable* inactive = nullptr;
};

TEST_F(SwitchCollectableViews, AnActiveCollectableFoldsOutInFrontAndAnInactiveOneStaysClosed) {
    EXPECT_EQ(Playing(*active->spine), "foldOut");
    EXPECT_TRUE(active->spine->enabled()) << "still folding out";
    EXPECT_FLOAT_EQ(active->spine->transform()->localPosition().z, active->activeZValue);
    EXPECT_EQ(Playing(*inactive->spine), "foldIn");
    EXPECT_TRUE(Track(*inactive->spine)->IsComplete()) << "posed at the end of the fold-in";
    // A skeleton that is switched off keeps its track, which is why the closed pose can still be
    // read by name above.
    EXPECT_FALSE(inactive->spine->enabled());
    b.Frames(40);
    EXPECT_FALSE(active->spine->enabled()) << "switched off once open";
}

TEST_F(SwitchCollectableViews, TwoActivationsInARowFoldOutOnce) {
    SwitchCollectableState& state = StateOf(inactive);
    state.InvokeActiveStateChanged(true);
    b.Frames(3);
    const auto first = Track(*inactive->spine);
    ASSERT_EQ(Playing(*inactive->spine), "foldOut");
    EXPECT_FLOAT_EQ(inactive->spine->transform()->localPosition().z, inactive->activeZValue);
    state.InvokeActiveStateChanged(true);
    b.Frames(2);
    // Compares entries, not names: a restarted fold-out would have the same name but another
    // entry.
    EXPECT_EQ(Track(*inactive->spine), first) << "the running fold-out goes on";
    state.InvokeActiveStateChanged(false);
    b.Frames(3);
    EXPECT_EQ(Playing(*inactive->spine), "foldIn");
    EXPECT_FLOAT_EQ(inactive->spine->transform()->localPosition().z, inactive->nonActiveZValue);
}

// One turn left loops the warning; two turns left goes straight to the end of the fold-out. Being
// complete after only two frames is what proves the pose, since a fold-out that is played is still
// incomplete after two, as the next test shows.
TEST_F(SwitchCollectableViews, TurnCountsLoopTheWarningOrShowTheOpenPoseAtOnce) {
    SwitchCollectableState& state = StateOf(active);
    state.InvokeTurnsLeftToSwitch(1);
    b.Frames(2);
    EXPECT_EQ(Playing(*active->spine), "oneTurnLeft");
    EXPECT_TRUE(Track(*active->spine)->Loop());
    state.InvokeTurnsLeftToSwitch(2);
    b.Frames(2);
    EXPECT_EQ(Playing(*active->spine), "foldOut");
    EXPECT_TRUE(Track(*active->spine)->IsComplete()) << "posed, not played";
}

TEST_F(SwitchCollectableViews, TheLastActivesFoldOutPlayedAndIgnoreTurnCounts) {
    SwitchCollectableState& state = StateOf(inactive);
    state.InvokeLastActiveLeft(true);
    b.Frames(2);
    EXPECT_EQ(Playing(*inactive->spine), "foldOut");
    EXPECT_FALSE(Track(*inactive->spine)->IsComplete()) << "played, not posed";
    const auto playing = Track(*inactive->spine);
    // The same call with 1 starts "oneTurnLeft" on an ordinary active collectable; here the entry
    // must stay as it was.
    state.InvokeTurnsLeftToSwitch(1);
    b.Frames(2);
    EXPECT_EQ(Track(*inactive->spine), playing);
    EXPECT_TRUE(inactive->LastActiveLeft());
    state.InvokeIsLockedState();
    b.Frames(2);
    EXPECT_EQ(Track(*inactive->spine), playing) << "already folding out: nothing new";
}

// The itemsCount of 3 becomes the starting hit points, and so decides the "idle3" and "drop3" that
// the tests expect.
const char* WheatDefinition =
    R"({"id": "Wheat", "name": "WheatPiece", "readableName": "Wheat", "boardLayer": 1, "hitFlags": 6,
        "components": [{"type": "GoalItemsContainer", "itemsCount": 3}]})";

class DropThroughViews : public ::testing::Test {
protected:
    DropThroughViews() : b({"w"}, {{'w', {{"Wheat"}}}}, WheatDefinition) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualDropThroughBlocker>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        // Lets the idle pose be drawn and the skeleton be switched off again, which the first test
        // relies on.
        b.Frames(4);
    }
    std::int32_t HitPoints() const {
        return view->GetVisualPiece()->Piece()->GetState<GoalItemsContainerState>()->HitPoints();
    }

    ElementViewsBoard b;
    VisualDropThroughBlocker* view = nullptr;
};

// The number in a name follows the hit points at the time: 3 gives "idle3" and "drop3", while a
// hit that leaves 2 plays "hit2", so the hit is chosen by what remains after it.
TEST_F(DropThroughViews, AnimationsAreChosenByTheHitPoints) {
    ASSERT_EQ(HitPoints(), 3);
    EXPECT_EQ(*view->GetIdleAnimation(), "idle3");
    EXPECT_EQ(Playing(*view->spine), "idle3") << "the first frame's pose";
    EXPECT_FALSE(view->spine->enabled());
    view->PieceFellThrough();
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), "drop3");
    EXPECT_FLOAT_EQ(Track(*view->spine)->TimeScale(), view->moveAnimationScale);
    b.Hit(0, 0);
    EXPECT_EQ(HitPoints(), 2);
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), "hit2");
    // With three hit points "idle3" is found, yet 3 passed here finds nothing: the argument is not
    // the hit points themselves. Values off either end give null, not a neighbouring animation.
    EXPECT_EQ(VisualDropThroughBlocker::GetAnimation(view->idleAnimations, 3), nullptr);
    EXPECT_EQ(VisualDropThroughBlocker::GetAnimation(view->idleAnimations, -1), nullptr);
}

TEST_F(DropThroughViews, ADropThroughLastsItsLengthOverItsScale) {
    // 0.65 s at 1.3: the skeleton is on for half a second, give or take a frame.
    view->PieceFellThrough();
    b.Frames(2);
    ASSERT_TRUE(view->IsPlayingDropthrough());
    int frames = 0;
    // The cap of 200 frames, 4 seconds at 0.02 each, ends the loop if the flag never falls; the
    // length check then fails instead of the test hanging.
    while (view->IsPlayingDropthrough() && frames < 200) {
        b.Frames();
        ++frames;
    }
    // 0.65 / 1.3 is 0.5 s, or 25 frames. The tolerance accepts 22 to 28 counted frames, which
    // leaves room for the two stepped before counting began.
    EXPECT_NEAR(frames * 0.02f, 0.65f / 1.3f, 0.07f);
    view->PieceFellThrough();
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), "drop3") << "a later drop-through shows again";
}

TEST_F(DropThroughViews, AHitDuringADropThroughDoesNotSilenceLaterOnes) {
    view->PieceFellThrough();
    b.Frames(3);
    ASSERT_TRUE(view->IsPlayingDropthrough());
    b.Hit(0, 0);
    // Read before any frame is stepped: the hit itself must end the drop-through, not the
    // animation's end.
    EXPECT_FALSE(view->IsPlayingDropthrough());
    b.Frames(40);
    view->PieceFellThrough();
    b.Frames(2);
    // The hit left two hit points, so the later drop-through takes the animation for 2.
    EXPECT_EQ(Playing(*view->spine), "drop2");
}

TEST(SoilTiles, EachPatternOfSameGroupSidesHasItsOwnTileAndImageType) {
    const TileSet tiles;
    ASSERT_EQ(tiles.images.size(), 16u);
    const Coord at(5, 5);
    // Each of the four sides is one bit, so 0 to 15 runs through every combination. Left and
    // Bottom together, for example, add (4, 5) and (5, 4) to the group.
    for (std::int32_t pattern = 0; pattern < 16; ++pattern) {
        // These three are in every group and must not count: the cell itself, a diagonal one, and
        // one two cells to the left.
        std::vector<Coord> group{at, Coord(6, 6), Coord(3, 5)};
        if ((pattern & TileSet::Left) != 0) group.push_back(Coord(4, 5));
        if ((pattern & TileSet::Right) != 0) group.push_back(Coord(6, 5));
        if ((pattern & TileSet::Bottom) != 0) group.push_back(Coord(5, 4));
        if ((pattern & TileSet::Top) != 0) group.push_back(Coord(5, 6));
        EXPECT_EQ(TileSet::CalculateNeighbours(at, group), pattern) << "diagonals and far cells add nothing";
        const TileSetImage* image = tiles.GetTileSetImageBasedOnGroupOfCoords(at, group);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->requiredNeighbours, pattern);
        // The side below alone decides the image type: 1 with soil there, 0 without, whatever the
        // other three sides hold.
        EXPECT_EQ(image->imageTypeId, (pattern & TileSet::Bottom) != 0 ? 1 : 0) << pattern;
    }
    EXPECT_EQ(tiles.images.front().requiredNeighbours, 0) << "a lone piece takes the first image";
}

class SoilViews : public ::testing::Test {
protected:
    // Group 0 is an L with its inner corner at the top right of (0, 0); group 1 sits beside it.
    SoilViews() : b({"ab.", "aac", "..c"}, {{'a', {SoilPiece(0)}}, {'c', {SoilPiece(1)}}}) {}
    void SetUp() override { ASSERT_TRUE(b.Ready()); }
    VisualSoilBlocker* At(int x, int y) const { return b.PartAt<VisualSoilBlocker>(x, y, Main); }
    // Reads the object's own switch, so an inactive parent would not make a sprite count as
    // hidden.
    static bool Shows(const Engine::Ref<VisualSprite>& sprite) { return sprite->gameObject()->activeSelf(); }

    ElementViewsBoard b;
};

TEST_F(SoilViews, TilesAndInnerCornersFollowSameGroupNeighboursOnly) {
    // (0, 1): soil of its group to the right and above; the cell at (1, 2) is empty.
    VisualSoilBlocker* corner = At(0, 1);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->spriteLong->SpriteName(), "Soil" + std::to_string(TileSet::Right | TileSet::Top));
    EXPECT_TRUE(Shows(corner->spriteLong));
    EXPECT_FALSE(Shows(corner->spriteSquare));
    // Checks both directions: the corner that needs right and top is on, and each other corner is
    // off.
    for (const VisualSoilCorner& entry : corner->corners)
        EXPECT_EQ(entry.corner->activeSelf(), entry.requiredNeighbours == (TileSet::Right | TileSet::Top))
            << entry.requiredNeighbours;
    // (1, 1): soil of its own group to the left only; group 1 to its right counts for nothing.
    VisualSoilBlocker* beside = At(1, 1);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->spriteLong->SpriteName(), "Soil" + std::to_string(TileSet::Left));
    // (0, 2): soil below it only: a square tile.
    VisualSoilBlocker* top = At(0, 2);
    ASSERT_NE(top, nullptr);
    // Soil below means image type 1, drawn by the square sprite; the two tiles above have none
    // below and use the long one.
    EXPECT_TRUE(Shows(top->spriteSquare));
    EXPECT_EQ(top->spriteSquare->SpriteName(), "Soil" + std::to_string(TileSet::Bottom));
}

TEST_F(SoilViews, TheFirstHealthUpdatePlaysNothingAndEffectsStayInFrontOfTheBoard) {
    VisualSoilBlocker* view = At(0, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->healthSprites[0]->activeSelf());
    EXPECT_FALSE(view->healthSprites[1]->activeSelf());
    // Calls the view directly, with no hit on the board. The picture must move from the first
    // health sprite to the third, and the first must go off so that the two do not overlap.
    view->HandleHealthChange(1, 3);
    EXPECT_TRUE(view->healthSprites[2]->activeSelf());
    EXPECT_FALSE(view->healthSprites[0]->activeSelf());
    // Smaller z is nearer the camera, so effects sit at -1 or closer, and a larger argument must
    // not push them back.
    EXPECT_LE(view->GetVfxPosition(0.0f).z, -1.0f);
    EXPECT_LE(view->GetVfxPosition(3.0f).z, view->GetVfxPosition(0.0f).z);
}

} // namespace
} // namespace ElementPieceViewsTest
