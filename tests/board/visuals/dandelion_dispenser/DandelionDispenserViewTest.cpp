// The dandelion dispenser view over a real board: flights to pieces and to empty cells from its
// pools, pieces waited for until their view exists (or dropped once they leave), the static pose,
// hits, and the one switch to the collection-off animations.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/dandelion_dispenser/VisualDandelionDispenser.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace DandelionDispenserViewTest {
namespace {

using namespace ElementViewsTesting;

// Exercises a dispenser at (0, 0) that sends seeds to targets published on its
// HittableSpawnerState. Target replaces the list there, and the view reacts at once by taking
// seeds from one of two pools, one for pieces and one for cells, or by noting a piece that has no
// view yet. Later frames move the seeds, return them and serve the waiting pieces. Hits and the
// collection switch are checked through the view's flags and the animation on track 0, whose name
// this helper returns, or "" if there is none.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

class DandelionViews : public ::testing::Test {
protected:
    // The dispenser at (0, 0); (3, 1) is empty.
    DandelionViews() : b({"nnn.", "Lnnn"}, {{'L', {{"Launcher"}}}, {'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualDandelionDispenser>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        spawner = view->GetVisualPiece()->Piece()->GetState<HittableSpawnerState>();
        ASSERT_NE(spawner, nullptr);
        // Sends one-off effects such as collectionOffEffect to the log; the seeds come from the
        // view's own pools and are looked up there.
        view->visualBoardPool = &spawns;
    }
    void Target(std::vector<std::shared_ptr<HittableSpawnerTarget>> list) {
        spawner->SetTargets(std::make_shared<HittableSpawnerTargets>(std::move(list)));
    }
    std::shared_ptr<HittableSpawnerTarget> PieceTarget(IPiece* piece) {
        return std::make_shared<HittableSpawnerTarget>(piece);
    }

    ElementViewsBoard b;
    VisualDandelionDispenser* view = nullptr;
    HittableSpawnerState* spawner = nullptr;
    SpawnLog spawns;
};

TEST_F(DandelionViews, ItRestsInTheEndOfItsIdleWithTheSkeletonOff) {
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), view->idleAnimationName);
    // The skeleton is off to save the pose, but the entry stays on track 0, so its name can still
    // be compared.
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_TRUE(view->IsIdling());
    EXPECT_TRUE(view->IsCollectionEnabled());
}

TEST_F(DandelionViews, SeedsFlyToTargetPiecesAndEmptyCellsAndGoBackToTheirPools) {
    b.Frames(2);
    // One target of each sort: a piece, and the empty cell (3, 1), which has no piece to name and
    // is passed as a cell.
    Target({PieceTarget(b.PieceAt(2, 1, BoardLayer::Main)),
            std::make_shared<HittableSpawnerTarget>(b.board->Cells().Get(Coord(3, 1)))});
    ASSERT_NE(view->ToPiecePool(), nullptr);
    ASSERT_NE(view->ToCellPool(), nullptr);
    // No frame has run since Target, so the seeds must start while the list is being published.
    EXPECT_EQ(view->ToPiecePool()->Active().size(), 1u);
    EXPECT_EQ(view->ToCellPool()->Active().size(), 1u);
    b.Frames(100);
    EXPECT_TRUE(view->ToPiecePool()->Active().empty());
    EXPECT_TRUE(view->ToCellPool()->Active().empty());
    Target({PieceTarget(b.PieceAt(1, 1, BoardLayer::Main))});
    // One seed went back to the pool before. Had the new flight created another instead of taking
    // it, one would still lie inactive here.
    EXPECT_EQ(view->ToPiecePool()->Inactive().size(), 0u) << "the returned seed is reused";
}

// Targets published while the piece is being made, before the visual board has heard of it.
TEST_F(DandelionViews, APieceWhoseViewComesLaterGetsItsSeedThenFromWhereTheDispenserIs) {
    // The callback runs during creation, when the piece exists but its view does not. There is
    // nothing to fly to yet, so the target goes on the waiting list.
    IPiece* late = b.board->Pieces().CreatePieceAt("n", Coord(3, 1), [&](IPiece* made) {
        Target({PieceTarget(made)});
        EXPECT_EQ(view->WaitingCount(), 1u);
    });
    ASSERT_NE(late, nullptr);
    ASSERT_NE(b.ViewOf(late), nullptr);
    // The dispenser moves up by 0.5 between the request and the launch. The tolerance of 0.3 below
    // is smaller than that, so a seed starting from the old place would fail.
    view->transform()->SetLocalPosition(view->transform()->localPosition() +
                                        Engine::Vector3(0.0f, 0.5f, 0.0f));
    b.Frames();
    EXPECT_EQ(view->WaitingCount(), 0u);
    ASSERT_EQ(view->ToPiecePool()->Active().size(), 1u);
    const Engine::Vector3 seed = view->ToPiecePool()->Active()[0]->transform()->position();
    const Engine::Vector3 from = view->transform()->position();
    EXPECT_NEAR(seed.x, from.x, 0.3f);
    EXPECT_NEAR(seed.y, from.y, 0.3f);
}

TEST_F(DandelionViews, AWaitedPieceThatLeavesTheBoardIsDroppedWithoutASeed) {
    IPiece* late =
        b.board->Pieces().CreatePieceAt("n", Coord(3, 1), [&](IPiece* made) { Target({PieceTarget(made)}); });
    ASSERT_EQ(view->WaitingCount(), 1u);
    // The piece leaves before a frame could serve it. The waiting list has to let go of it then,
    // without launching a seed at something no longer on the board.
    b.board->Pieces().Remove(late);
    b.Frames();
    EXPECT_EQ(view->WaitingCount(), 0u);
    EXPECT_TRUE(view->ToPiecePool()->Active().empty());
}

TEST_F(DandelionViews, AHitPlaysAndASecondRestartsIt) {
    b.Frames(2);
    b.Hit(0, 0);
    EXPECT_TRUE(view->WasHit());
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), view->hitAnimationName);
    // Read two frames into the first hit. The second hit comes five frames later and is read after
    // two more, so without a restart the time would stand at about nine frames instead of two.
    const float early = view->spine->AnimationState().GetCurrent(0)->TrackTime();
    b.Frames(5);
    b.Hit(0, 0);
    b.Frames(2);
    EXPECT_LE(view->spine->AnimationState().GetCurrent(0)->TrackTime(), early + 1e-4f);
    b.Frames(60);
    EXPECT_FALSE(view->WasHit());
    EXPECT_FALSE(view->spine->enabled()) << "back in the frozen pose";
}

TEST_F(DandelionViews, CollectionSwitchesOffOnceAndHitsMeanwhilePlayNothing) {
    b.Frames(2);
    view->DisableCollection();
    // The second call must change nothing; the effect count of 1, here and at the end, shows the
    // switch ran once.
    view->DisableCollection();
    b.Frames(3);
    EXPECT_TRUE(view->IsPlayingCollectOff());
    EXPECT_EQ(spawns.Count(view->collectionOffEffect), 1u);
    EXPECT_EQ(Playing(*view->spine), view->collectionOffAnimationName);
    // A hit during the switch is ignored, so it cannot cut the animation off before it reaches the
    // collection-off idle.
    b.Hit(0, 0);
    EXPECT_FALSE(view->WasHit());
    b.Frames(60);
    EXPECT_FALSE(view->IsPlayingCollectOff());
    EXPECT_EQ(Playing(*view->spine), view->idleCollectionOffAnimationName);
    EXPECT_TRUE(view->spine->enabled()) << "collection off keeps the skeleton on";
    EXPECT_EQ(spawns.Count(view->collectionOffEffect), 1u);
}

TEST_F(DandelionViews, TheStopConditionDecidesWhenSpawningStopsCollection) {
    struct Case {
        HittableSpawnerStopCondition condition;
        bool stays;
    };
    for (const Case c : {Case{HittableSpawnerStopCondition::Never, true},
                         Case{HittableSpawnerStopCondition::WhenGoalComplete, true},
                         Case{HittableSpawnerStopCondition::WhenEnoughToComplete, false}}) {
        // Binding turns collection back on, so the result of one case does not carry over to the
        // next.
        view->Bind();
        // The condition is set before the event, as it decides what the event does: of these
        // three, WhenEnoughToComplete alone ends collection here.
        spawner->StopCondition = c.condition;
        spawner->SpawningDisabled().Raise(spawner);
        EXPECT_EQ(view->IsCollectionEnabled(), c.stays) << static_cast<int>(c.condition);
    }
}

TEST_F(DandelionViews, BindingAgainReturnsFlightsAndResetsTheFlags) {
    b.Frames(2);
    // Puts a seed in the air and starts the switch, so that Bind has something unfinished to
    // clear. A reused view would otherwise carry both over to its next piece.
    Target({PieceTarget(b.PieceAt(2, 1, BoardLayer::Main))});
    view->DisableCollection();
    b.Frames();
    view->Bind();
    EXPECT_TRUE(view->ToPiecePool()->Active().empty());
    EXPECT_TRUE(view->IsCollectionEnabled());
    EXPECT_FALSE(view->IsPlayingCollectOff());
    EXPECT_FALSE(view->WasHit());
}

} // namespace
} // namespace DandelionDispenserViewTest
