// The popsicles view over a real board: resting poses and landings by stage, the lid break and
// the items' hits with their effects and sounds.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/visuals/popsicles/VisualPopsicles.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace PopsiclesViewTest {
namespace {

using namespace ElementViewsTesting;

// Names the animation on track 0, or gives an empty string when the track has no entry or the
// entry no animation, so callers can compare without null checks.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Puts one container on a two-cell board and brings it to a known state: closed, with three hit
// points. Effects and sounds go to recorders, which the tests then count and compare.
class PopsiclesViews : public ::testing::Test {
protected:
    PopsiclesViews() : b({"p."}, {{'p', {{"pop"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualPopsicles>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        effects = view->popsiclesEffects.get();
        ASSERT_NE(effects, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<TwoStageItemsContainerState>();
        ASSERT_NE(state, nullptr);
        // A closed container of three, however the level stored it.
        state->SetStoredOpen(false);
        state->SetHitPoints(3);
        // The view was bound while the level's stored state still held, so it is bound again to
        // choose its resting pose from the values just set.
        view->Bind();
        effects->visualBoardPool = &spawns;
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    // Raises the landing on the view alone, without moving the piece, then lets frames run so the
    // chosen animation is on the track.
    void Land() {
        view->GetVisualPiece()->Landed.Raise();
        b.Frames();
    }

    ElementViewsBoard b;
    VisualPopsicles* view = nullptr;
    VisualPopsiclesEffects* effects = nullptr;
    TwoStageItemsContainerState* state = nullptr;
    SpawnLog spawns;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(PopsiclesViews, AClosedContainerRestsInItsFullLandingWithTheMistOn) {
    ASSERT_FALSE(state->IsOpen());
    EXPECT_EQ(Playing(*view->spine), view->landAnimations.back());
    // The pose is held with the skeleton switched off; it is switched on while an animation plays.
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_TRUE(effects->mistEffectObject->activeSelf());
}

// A closed lid counts as one stage more: three items play landing 3 while closed and landing 2
// once open, so an open container uses its count minus 1.
TEST_F(PopsiclesViews, LandingsAreChosenByTheCountAndWhetherTheLidIsOpen) {
    state->SetHitPoints(3);
    Land();
    EXPECT_EQ(Playing(*view->spine), view->landAnimations[3]);
    EXPECT_TRUE(view->spine->enabled());
    b.Frames(30);
    EXPECT_FALSE(view->spine->enabled()) << "switched off once complete";
    state->SetStoredOpen(true);
    Land();
    EXPECT_EQ(Playing(*view->spine), view->landAnimations[2]);
}

TEST_F(PopsiclesViews, BreakingTheLidPlaysTheHitOfTheCountWithItsEffectAndSound) {
    state->SetHitPoints(3);
    state->OpenContainer();
    b.Frames();
    // Hits are indexed by the count minus 1, here 3 - 1 = 2.
    EXPECT_EQ(Playing(*view->spine), view->hitAnimations[2]);
    EXPECT_EQ(spawns.Count(effects->maxHpHitEffect), 1u);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Popsicles_BreakLid"});
}

// The count is set by hand before each removal. At 1 the hit is number 0 and nothing is destroyed
// yet; at 0 there is no hit left to index, so the destroy effect appears alone.
TEST_F(PopsiclesViews, TheLastItemDestroysWithoutAHitAnimation) {
    state->SetStoredOpen(true);
    state->SetHitPoints(1);
    state->RemoveItem();
    b.Frames();
    EXPECT_EQ(Playing(*view->spine), view->hitAnimations[0]);
    EXPECT_EQ(spawns.Count(effects->destroyEffect), 0u);
    b.Frames(30);
    // Noted after the first hit has had 30 frames, so a different animation started by the second
    // removal would change the name.
    const std::string before = Playing(*view->spine);
    state->SetHitPoints(0);
    state->RemoveItem();
    b.Frames();
    EXPECT_EQ(Playing(*view->spine), before) << "no hit animation at 0";
    EXPECT_EQ(spawns.Count(effects->destroyEffect), 1u);
    // Both removals sound, including the one that plays no animation.
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Popsicles_Collect", "Popsicles_Collect"}));
}

TEST_F(PopsiclesViews, ALandingReplacesARunningHit) {
    state->SetStoredOpen(true);
    state->SetHitPoints(2);
    state->RemoveItem();
    b.Frames();
    ASSERT_EQ(Playing(*view->spine), view->hitAnimations[1]);
    // Lands while the hit is still on the track. The container is open with a count of 2, so
    // landing 2 - 1 = 1 takes over.
    Land();
    EXPECT_EQ(Playing(*view->spine), view->landAnimations[1]);
    b.Frames(30);
    // The hit that was cut off must not keep the view running once the landing is complete.
    EXPECT_FALSE(view->IsRunning());
    EXPECT_FALSE(view->spine->enabled());
}

} // namespace
} // namespace PopsiclesViewTest
