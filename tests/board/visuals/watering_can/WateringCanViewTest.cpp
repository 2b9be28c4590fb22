// The watering can view over a real board: stage by hit points, idles at random pauses, the hit
// and its return to the stage, effects and their depth, and rebinding.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/watering_can/WateringCan.h"
#include "board/visuals/watering_can/VisualWateringCan.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace WateringCanViewTest {
namespace {

using namespace ElementViewsTesting;

// An empty name stands for a track with no animation on it.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

class WateringCanViews : public ::testing::Test {
protected:
    WateringCanViews() : b({"w."}, {{'w', {{"wc"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualWateringCan>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<WateringCanState>();
        ASSERT_NE(state, nullptr);
    }
    // Binds anew at `hitPoints`, with the effects recorded.
    void Start(std::int32_t hitPoints) {
        // The points are set before the binding, so the view starts in the stage that belongs to
        // them. The recorder goes in after it, so it sees what the test itself causes.
        state->SetHitPoints(hitPoints);
        view->Bind();
        view->visualBoardPool = &spawns;
    }
    std::size_t Spawned(const Engine::GameObject* effect) const { return spawns.Count(effect); }

    ElementViewsBoard b;
    VisualWateringCan* view = nullptr;
    WateringCanState* state = nullptr;
    SpawnLog spawns;
};

TEST_F(WateringCanViews, TheStageLoopsByHitPoints) {
    struct Case {
        std::int32_t hitPoints;
        std::size_t stage;
    };
    // Stages are not numbered by hit points: 3 and 2 share stage 0, and only the last point has
    // stage 1.
    for (const Case c : {Case{3, 0}, Case{2, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.hitPoints);
        Start(c.hitPoints);
        EXPECT_EQ(Playing(*view->spine), view->healthStageAnimations[c.stage]);
        EXPECT_TRUE(view->spine->AnimationState().GetCurrent(0)->Loop());
        EXPECT_TRUE(view->IsIdling());
    }
}

TEST_F(WateringCanViews, AtItsLastPointTheCanIdlesWithItsParticlesAndReturnsToItsStage) {
    Start(1);
    const std::size_t before = Spawned(view->hp1IdleParticleEffect);
    bool idled = false;
    // The pause before an idle is random, so the loop waits until one starts. The limit of 400
    // frames makes a missing idle fail at the check below.
    for (int frame = 0; frame < 400 && !idled; ++frame) {
        b.Frames();
        idled = Playing(*view->spine) == view->idleAnimations[1];
    }
    ASSERT_TRUE(idled);
    EXPECT_EQ(Spawned(view->hp1IdleParticleEffect), before + 1);
    // Long enough for the idle to end and the stage loop to take over again.
    b.Frames(60);
    EXPECT_EQ(Playing(*view->spine), view->healthStageAnimations[1]);
    EXPECT_TRUE(view->IsIdling());
}

TEST_F(WateringCanViews, AHitThatLeavesItStandingPlaysTheHitThenTheNewStage) {
    Start(2);
    const std::size_t before = Spawned(view->firstHitParticleEffect);
    state->TakeHit();
    // Animation and effect are checked before any frame runs: both start within the call that
    // takes the hit. Going from 2 points to 1 uses the first hit animation and then stage 1.
    EXPECT_EQ(Playing(*view->spine), view->hitAnimations[0]);
    EXPECT_FALSE(view->IsIdling()) << "the hit stops the idles";
    EXPECT_EQ(Spawned(view->firstHitParticleEffect), before + 1);
    b.Frames(30);
    EXPECT_EQ(Playing(*view->spine), view->healthStageAnimations[1]);
    EXPECT_TRUE(view->IsIdling());
}

TEST_F(WateringCanViews, ADoubleHitToZeroStillEndsItsHitInTheLastStageAndIdlesNoMore) {
    Start(2);
    const std::size_t before = Spawned(view->firstHitParticleEffect);
    // Both hits come before the next frame, taking 2 points to 0. The second finds the first one's
    // animation playing and adds neither an animation nor an effect.
    state->TakeHit();
    state->TakeHit();
    EXPECT_EQ(Spawned(view->firstHitParticleEffect), before + 1) << "nothing for the second point";
    EXPECT_EQ(Playing(*view->spine), view->hitAnimations[0]);
    b.Frames(30);
    EXPECT_EQ(Playing(*view->spine), view->healthStageAnimations[1]);
    // The stage loop is started once more after the hit, even at 0 points; it takes this further
    // frame for the loop to notice that no points are left and to stop.
    b.Frames();
    EXPECT_FALSE(view->IsIdling()) << "the restarted loop ends at 0 points";
}

TEST_F(WateringCanViews, ALandingSpawnsItsEffectAtADepthOfAtMostMinusOne) {
    Start(3);
    const std::size_t before = Spawned(view->landParticleEffect);
    view->GetVisualPiece()->Landed.Raise();
    // Also makes sure that there is a last spawn to look at below.
    ASSERT_EQ(Spawned(view->landParticleEffect), before + 1);
    EXPECT_LE(spawns.spawned.back().at.z, -1.0f);
    EXPECT_EQ(spawns.spawned.back().layer, view->gameObject()->layer());
}

TEST_F(WateringCanViews, BindingAgainSubscribesOnce) {
    Start(3);
    // The third binding, counting the one in SetUp. If handlers piled up, a single hit would spawn
    // its effect more than once. The recorder is put back afterwards, as Start does.
    view->Bind();
    view->visualBoardPool = &spawns;
    const std::size_t before = Spawned(view->firstHitParticleEffect);
    state->TakeHit();
    EXPECT_EQ(Spawned(view->firstHitParticleEffect), before + 1);
    EXPECT_EQ(Playing(*view->spine), view->hitAnimations[0]);
}

} // namespace
} // namespace WateringCanViewTest
