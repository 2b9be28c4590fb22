// The compass view over a real board: lid and break effects, break animations and sounds by the
// hit points left, falls held back by a running break, taps, re-enabling and collection.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/compass/Compass.h"
#include "board/visuals/compass/VisualCompass.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace CompassViewTest {
namespace {

using namespace ElementViewsTesting;

// Drives one compass view with three hit points on a two-cell board and checks what it plays and
// spawns. The fixture finds the view at (0, 0), swaps its effect pool and sound target for
// recorders, then runs two frames so the idle is in place. The tests change the piece's state,
// raise its events or call the animations directly, step frames, and compare track 0 of the spine
// with the recorders. Animation and sound names end in the hit points left, so a first hit from 3
// shows as break2 and Compass_Hit2.
constexpr std::int32_t Main = BoardLayer::Main;

// An empty track or an entry without an animation gives "", so a comparison fails with a readable
// text instead of dereferencing null.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Splices the count into the state's JSON: CompassPiece(3) carries "hp":3 and "io":false.
Placed CompassPiece(int hitPoints) {
    return {"comp", R"([{"_type_":"CompassState","hp":)" + std::to_string(hitPoints) + R"(,"io":false}])"};
}

class CompassViews : public ::testing::Test {
protected:
    CompassViews() : b({"c."}, {{'c', {CompassPiece(3)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualCompass>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        animations = view->compassAnimations.get();
        effects = view->compassEffects.get();
        ASSERT_NE(animations, nullptr);
        ASSERT_NE(effects, nullptr);
        // From here on the effects spawn into the log, which Count and the position checks read; a
        // test that hits before this swap would find nothing recorded.
        effects->visualBoardPool = &spawns;
        auto* system = b.root->GetComponent<SoundEffectSystem>();
        ASSERT_NE(system, nullptr);
        system->InjectDependencies(sounds);
        b.Frames(2);
    }
    // As the invalid-tap wobbler runs it: on a fiber of its own.
    void Tap() {
        // The fiber is stepped by hand, at most ten times, so a routine that does not end cannot
        // hang the test. The frame afterwards gives the board a chance to apply what the routine
        // started.
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(view->RunCustomVisuals(view->GetVisualPiece(), b.visualBoard));
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        b.Frames();
    }
    CompassState& State() const { return *view->GetVisualPiece()->Piece()->GetState<CompassState>(); }
    std::size_t Count(const Engine::GameObject* effect) const { return spawns.Count(effect); }

    ElementViewsBoard b;
    VisualCompass* view = nullptr;
    CompassAnimations* animations = nullptr;
    CompassEffects* effects = nullptr;
    SpawnLog spawns;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(CompassViews, RestsInTheLastFrameOfItsIdleAndReadsItsMaximumFromTheDefinition) {
    EXPECT_EQ(view->MaxHitPoints(), 3);
    EXPECT_EQ(Playing(*animations->spine), "idle3");
    // Switching the skeleton off leaves its entry on track 0, which is why the name can still be
    // read here.
    EXPECT_FALSE(animations->spine->enabled()) << "switched off between idles";
    EXPECT_TRUE(animations->IsRunning()) << "the idle loop waits for its next turn";
}

TEST_F(CompassViews, EachHitCracksByTheHitPointsLeftAndOnlyTheFirstLiftsTheLid) {
    State().TakeHit();
    b.Frames();
    EXPECT_EQ(Count(effects->lidEffect), 1u);
    EXPECT_EQ(Count(effects->breakEffect), 1u);
    EXPECT_EQ(Playing(*animations->spine), "break2");
    EXPECT_TRUE(animations->IsPlayingABreakAnimation());
    ASSERT_FALSE(spawns.spawned.empty());
    const Engine::Vector3 expected = effects->transform()->localPosition();
    // The effect stands at the effects' own local position shifted by effectOffset; depth is what
    // the check pins down, together with the layer.
    EXPECT_FLOAT_EQ(spawns.spawned[0].at.z, expected.z + effects->effectOffset.z);
    EXPECT_EQ(spawns.spawned[0].layer, effects->gameObject()->layer());
    // Forty frames outlast break2, so the second hit starts from a finished break. It takes the
    // count from 2 to 1, hence break1, and the lid count has to stay at 1.
    b.Frames(40);
    State().TakeHit();
    b.Frames();
    EXPECT_EQ(Count(effects->lidEffect), 1u);
    EXPECT_EQ(Count(effects->breakEffect), 2u);
    EXPECT_EQ(Playing(*animations->spine), "break1");
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Compass_Hit2", "Compass_Hit1"}));
}

TEST_F(CompassViews, ADoubleHitLiftsTheLidOnceAndTheSecondBreakReplacesTheFirst) {
    // With no frame between the hits, both are handled before the spine moves. Effects and sounds
    // add up per hit, while track 0 keeps just the later break: 3 to 2 to 1 leaves break1.
    State().TakeHit();
    State().TakeHit();
    b.Frames();
    EXPECT_EQ(Count(effects->lidEffect), 1u);
    EXPECT_EQ(Count(effects->breakEffect), 2u);
    EXPECT_EQ(Playing(*animations->spine), "break1");
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Compass_Hit2", "Compass_Hit1"}));
}

TEST_F(CompassViews, ALandingDuringABreakPlaysNoFallButOneAfterItDoes) {
    State().TakeHit();
    b.Frames(2);
    // This landing comes two frames into break2 and must not replace it; the one raised after the
    // break has ended plays the fall for the two hit points left.
    view->GetVisualPiece()->Landed.Raise();
    b.Frames();
    EXPECT_EQ(Playing(*animations->spine), "break2");
    b.Frames(40);
    EXPECT_FALSE(animations->IsPlayingABreakAnimation());
    view->GetVisualPiece()->Landed.Raise();
    b.Frames();
    EXPECT_EQ(Playing(*animations->spine), "fall2");
}

TEST_F(CompassViews, ABreakCutShortStillLetsLaterLandingsFall) {
    State().TakeHit();
    b.Frames(2);
    ASSERT_TRUE(animations->IsPlayingABreakAnimation());
    // The tap replaces the break before it can finish, so the break flag has to be cleared right
    // here. If it stayed set, the later landing would be held back for good and fall2 would not
    // show.
    animations->PlayTap(2);
    EXPECT_FALSE(animations->IsPlayingABreakAnimation());
    b.Frames(40);
    view->GetVisualPiece()->Landed.Raise();
    b.Frames();
    EXPECT_EQ(Playing(*animations->spine), "fall2");
}

TEST_F(CompassViews, BreaksOutsideTheirArrayPlayNothing) {
    // One below the array, the first count past its end, and one far past it. A hit on a compass
    // of 3 leaves at most 2, so no break for 3 is needed.
    for (const std::int32_t outside : {-1, 3, 9}) {
        // Restarts the idle loop in each round; otherwise the loop stopped by the previous round
        // would make the IsRunning check pass by itself.
        animations->PlayIdle(3, view->GetVisualBoard());
        animations->PlayBreak(outside);
        EXPECT_FALSE(animations->IsPlayingABreakAnimation()) << outside;
        EXPECT_FALSE(animations->IsRunning()) << "the idle loop is replaced all the same";
        EXPECT_EQ(Playing(*animations->spine), "idle3") << outside;
    }
    animations->PlayFall(-1);
    EXPECT_EQ(Playing(*animations->spine), "idle3");
}

TEST_F(CompassViews, AnInvalidTapPlaysTheTapOfTheCurrentCountAndStopsTheIdleLoop) {
    Tap();
    EXPECT_EQ(Playing(*animations->spine), "tap3");
    b.Frames(40);
    EXPECT_FALSE(animations->IsRunning()) << "no idle loop after a tap";
    // Removes the tap for 3 hit points, the last entry. The idle is then started again so that
    // there is a running loop for the second tap to stop.
    animations->tapAnimations.pop_back();
    animations->PlayIdle(3, view->GetVisualBoard());
    ASSERT_TRUE(animations->IsRunning());
    Tap();
    EXPECT_FALSE(animations->IsRunning()) << "no tap at 3: the idle loop stops all the same";
}

TEST_F(CompassViews, DisablingStopsTheAnimationsAndEnablingRestartsTheIdleAtTheCurrentCount) {
    State().TakeHit();
    b.Frames(40);
    view->SetEnabled(false);
    EXPECT_FALSE(animations->IsRunning());
    // The count fell to 2 before the view was disabled, so a restart that reused the old idle
    // would show idle3 here.
    view->SetEnabled(true);
    EXPECT_TRUE(animations->IsRunning());
    EXPECT_EQ(Playing(*animations->spine), "idle2");
}

TEST_F(CompassViews, LeavingTheBoardPlaysTheCollectSoundOnce) {
    // The event is raised directly, without a hit, so no break sound can mix into the recorded
    // names.
    view->GetVisualPiece()->Piece()->Removed().Raise();
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Compass_Collect"});
}

TEST(CompassTemplate, AnimationArraysMissingACountAreReported) {
    CompassAnimations animations;
    // Counts run from 0 to the maximum inclusive, so a maximum of 3 needs four names. With fall3
    // gone, 3 fails but 2 still passes, and the longer idle array does no harm.
    animations.idleAnimations = {"idle0", "idle1", "idle2", "idle3"};
    animations.fallAnimations = {"fall0", "fall1", "fall2", "fall3"};
    EXPECT_TRUE(animations.Validate(3));
    animations.fallAnimations.pop_back();
    EXPECT_FALSE(animations.Validate(3));
    EXPECT_TRUE(animations.Validate(2));
}

} // namespace
} // namespace CompassViewTest
