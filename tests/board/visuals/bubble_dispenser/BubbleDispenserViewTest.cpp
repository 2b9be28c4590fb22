// The bubble dispenser's view over a real board: its idle pose, the hit animation and one bubble
// per created piece, each piece hidden until its own bubble lands, the close once spawns are
// blocked and the closed hits after it, with the sounds of each. The logic's events are raised by
// hand.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/bubble_dispenser/VisualBubbleDispenser.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace BubbleDispenserViewTest {
namespace {

using namespace ElementViewsTesting;

// Drives one dispenser in the centre of a 3 by 3 board and reads the outcome from its skeleton,
// its flying objects and the recorded sound names. Three inputs are kept apart: a raised hit gives
// a sound, and a closed-hit animation once the view has closed; a notice of created pieces starts
// the hit animation and the bubbles; a block starts the wait for the close. Pieces go through
// Created before the notice, which gives them the hider that the checks on visibility depend on.
// Delays are measured by counting frame steps.
constexpr std::int32_t Main = BoardLayer::Main;
constexpr float Frame = 0.02f;

// The stop condition goes into the state's JSON as the number behind the enum value, so the text
// follows the enum if its values are renumbered.
Placed Dispenser(HittableSpawnerStopCondition stop) {
    return {"BubbleDispenser", R"([{"_type_":"LayerHittableSpawnerState","sc":)" +
                                   std::to_string(static_cast<int>(stop)) + "}]"};
}

// Cuts the quotient down and adds one, so the steps run past the delay rather than stop short of
// it: 0.05 s is 2.5 frames, cut to 2, plus 1 gives 3 frames, or 0.06 s.
int FramesFor(float seconds) {
    return static_cast<int>(seconds / Frame) + 1;
}

class BubbleDispenserView : public ::testing::Test {
protected:
    // The default lets the plain fixture be built without arguments, while a derived fixture
    // passes another condition before the board is made.
    explicit BubbleDispenserView(
        HittableSpawnerStopCondition stop = HittableSpawnerStopCondition::WhenGoalComplete)
        : b({"nnn", "ndn", "nnn"}, {{'n', {NormalPiece()}}, {'d', {Dispenser(stop)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualBubbleDispenser>(1, 1, Main);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->flyingObjectTemplate, nullptr);
        sfx = b.PartAt<BubbleDispenserSFX>(1, 1, Main);
        ASSERT_NE(sfx, nullptr);
        state = Piece()->GetState<LayerHittableSpawnerState>();
        ASSERT_NE(state, nullptr);
        sounds = std::make_shared<SoundNames>();
        // The recorder goes in before the first frames, so the name lists compared later hold
        // whatever this view plays from here on.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        b.Frames(2);
    }
    IPiece* Piece() const { return view->GetVisualPiece()->Piece(); }
    std::string Playing() const {
        // Reads track 0 alone. A resting view keeps its last animation there, so the name does not
        // tell playing from resting; pair it with Enabled.
        const auto entry = view->skeletonAnimation->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    bool Enabled() const { return view->skeletonAnimation->enabled(); }
    // Raises the event without an attack: no damage is dealt and no pieces are made, so a test
    // that wants bubbles must also notify the state.
    void Hit() { Piece()->WasHit().Raise(HitInfo{}); }
    void Block() {
        b.board->GetSystem<LayerHittableSpawnerSystem>()->LayerHittableSpawnBlocking().BlockSpawn();
    }
    // The pieces a spawn made, each with a hider over its graphics.
    std::vector<IPiece*> Created(const std::vector<Coord>& at) {
        // Makes no pieces: it takes those already standing at the given cells, each of which must
        // hold a Main piece with a view. A hider is added once per view, and its pivot is the
        // first child, the same object Hidden looks at.
        std::vector<IPiece*> created;
        for (Coord c : at) {
            IPiece* piece = b.PieceAt(c.x, c.y, Main);
            VisualPiece* shown = b.ViewOf(piece);
            if (shown->gameObject()->GetComponent<VisualPieceHider>() == nullptr)
                shown->gameObject()->AddComponent<VisualPieceHider>()->pivot =
                    shown->transform()->GetChild(0)->gameObject();
            created.push_back(piece);
        }
        return created;
    }
    static bool Hidden(VisualPiece* shown) {
        return !shown->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    std::vector<FlyingObject*> Flying() const {
        std::vector<FlyingObject*> found;
        for (FlyingObject* flying : view->gameObject()->GetComponentsInChildren<FlyingObject>())
            if (flying->IsFlying()) found.push_back(flying);
        return found;
    }
    // Frames until the skeleton plays `name`, at most `limit`; the count, or -1.
    int FramesUntilPlaying(const std::string& name, int limit) {
        // Looks before it steps, so an animation already playing gives 0. The skeleton must also
        // be enabled, because a pose at rest keeps its animation's name on the track.
        for (int i = 0; i < limit; ++i) {
            if (Playing() == name && Enabled()) return i;
            b.Frames(1);
        }
        return -1;
    }

    ElementViewsBoard b;
    VisualBubbleDispenser* view = nullptr;
    BubbleDispenserSFX* sfx = nullptr;
    LayerHittableSpawnerState* state = nullptr;
    std::shared_ptr<SoundNames> sounds;
};

TEST_F(BubbleDispenserView, ItRestsDisabledAtTheStartOfItsIdle) {
    EXPECT_EQ(Playing(), view->idleAnimation);
    EXPECT_FLOAT_EQ(view->skeletonAnimation->AnimationState().GetCurrent(0)->TrackTime(), 0.0f);
    EXPECT_FALSE(Enabled());
    EXPECT_FALSE(view->IsSpawnBlocked());
}

TEST_F(BubbleDispenserView, CreatedPiecesHideAtOnceAndEachShowsWhenItsOwnBubbleLands) {
    const std::vector<IPiece*> created = Created({{0, 2}, {2, 1}, {1, 0}});
    const Engine::Vector3 from = view->transform()->position();
    Hit();
    state->NotifyCreatedPiecesChanged(created);
    // No frame has passed since the notice, so the hiding has to happen inside the notification
    // itself.
    for (IPiece* piece : created)
        EXPECT_TRUE(Hidden(b.ViewOf(piece)));
    b.Frames(2);
    EXPECT_EQ(Playing(), view->hitAnimation) << "enabled, a frame, then the hit";
    EXPECT_TRUE(Enabled());
    EXPECT_TRUE(Flying().empty()) << "launched after the delay";
    EXPECT_EQ(view->LaunchRoutines(), 1u);

    // Counted after the two frames above, so the launch delay has surely run out by the end of
    // this step.
    b.Frames(FramesFor(view->bubbleLaunchDelay));
    const auto bubbles = Flying();
    ASSERT_EQ(bubbles.size(), 3u) << "all leave in the same frame";
    for (FlyingObject* bubble : bubbles)
        EXPECT_LT((bubble->transform()->position() - from).magnitude(), 1.0f) << "leaves from the dispenser";
    // The cap of 200 frames, 4 seconds, keeps a bubble that does not land from hanging the test;
    // the count of 0 is checked after the loop.
    for (int i = 0; i < 200 && view->FlyingObjectsInFlight() > 0; ++i) {
        b.Frames(1);
        // A piece shows exactly when no bubble flies to it any more.
        for (IPiece* piece : created)
            if (!Hidden(b.ViewOf(piece))) EXPECT_LT(view->FlyingObjectsInFlight(), 3u);
    }
    EXPECT_EQ(view->FlyingObjectsInFlight(), 0u);
    for (IPiece* piece : created)
        EXPECT_FALSE(Hidden(b.ViewOf(piece)));
    EXPECT_EQ(Playing(), view->idleAnimation) << "back to its idle pose";
    EXPECT_FALSE(Enabled());
    // One hit, one sound, however many pieces were created by it.
    EXPECT_EQ(sounds->names, std::vector<std::string>{sfx->hitSound->name});
}

TEST_F(BubbleDispenserView, ATargetWhoseViewWentIsSkippedAndTheOthersStillFlyAndShow) {
    const std::vector<IPiece*> created = Created({{0, 0}, {2, 2}, {0, 1}});
    state->NotifyCreatedPiecesChanged(created);
    // Removed between the notice and the launch, so the target is lost while its bubble is still
    // waiting out the delay.
    b.board->Pieces().Remove(created[0]);
    b.Frames(FramesFor(view->bubbleLaunchDelay) + 1);
    EXPECT_EQ(Flying().size(), 2u);
    b.Frames(200);
    EXPECT_FALSE(Hidden(b.ViewOf(created[1])));
    EXPECT_FALSE(Hidden(b.ViewOf(created[2])));
}

TEST_F(BubbleDispenserView, TwoQuickHitsReplaceTheHitAnimationAndBothLaunchesFly) {
    state->NotifyCreatedPiecesChanged(Created({{0, 0}}));
    b.Frames(2);
    state->NotifyCreatedPiecesChanged(Created({{2, 2}}));
    // Launches are not replaced as the animation is: the first is still waiting when the second
    // starts, and both must stay alive for two bubbles to fly.
    EXPECT_EQ(view->LaunchRoutines(), 2u);
    b.Frames(FramesFor(view->bubbleLaunchDelay) + 1);
    EXPECT_EQ(view->FlyingObjectsInFlight(), 2u);
}

TEST_F(BubbleDispenserView, BlockedWhileIdleItClosesAfterItsDelayAndThenPlaysClosedHits) {
    Block();
    EXPECT_TRUE(view->IsSpawnBlocked());
    Hit();
    b.Frames(2);
    EXPECT_EQ(Playing(), view->idleAnimation) << "no closed hit before the close";
    // The 2 adds the frames already stepped since the block. With a tolerance of three frames, the
    // total may lie between CLOSE_DELAY less 0.02 s and CLOSE_DELAY plus 0.10 s.
    const int waited = FramesUntilPlaying(view->closeAnimation, 200) + 2;
    EXPECT_NEAR(waited * Frame, VisualBubbleDispenser::CLOSE_DELAY + 2 * Frame, 3 * Frame);
    EXPECT_TRUE(view->HasPlayedCloseAnimation());
    // A second block after the close must change nothing; a repeated close would add another
    // disabled sound to the list below.
    Block();
    b.Frames(100);
    EXPECT_FALSE(Enabled()) << "rests in its close pose";
    EXPECT_EQ(Playing(), view->closeAnimation);
    Hit();
    b.Frames(2);
    EXPECT_EQ(Playing(), view->closedHitAnimation);
    // The first hit came before the close animation yet already has the disabled sound: the sound
    // follows the block, the animation follows the close.
    const std::vector<std::string> heard{sfx->disabledHitSound->name, sfx->disabledSound->name,
                                         sfx->disabledHitSound->name};
    EXPECT_EQ(sounds->names, heard) << "one close however often it is blocked";
}

TEST_F(BubbleDispenserView, PiecesCreatedAfterTheBlockPlayTheHitThenCloseAgain) {
    Block();
    b.Frames(FramesFor(VisualBubbleDispenser::CLOSE_DELAY) + 40);
    ASSERT_TRUE(view->HasPlayedCloseAnimation());
    state->NotifyCreatedPiecesChanged(Created({{0, 0}}));
    b.Frames(2);
    EXPECT_EQ(Playing(), view->hitAnimation);
    // Two frames have gone since the notice and one more is allowed for rounding, so the close
    // must wait its whole delay again after the hit. Starting it straight after the hit animation
    // would give too small a count.
    EXPECT_GT(FramesUntilPlaying(view->closeAnimation, 200),
              FramesFor(VisualBubbleDispenser::CLOSE_DELAY) - 3);
    // No hit sound appears, since the pieces were announced without a hit; each of the two closes
    // adds its own sound.
    EXPECT_EQ(sounds->names, (std::vector<std::string>{sfx->disabledSound->name, sfx->disabledSound->name}));
}

// One animation routine at a time: pieces created while the close waits replace the waiting close
// by their hit, which closes once, after its own delay.
TEST_F(BubbleDispenserView, PiecesCreatedWhileTheCloseWaitsReplaceItAndItClosesOnce) {
    Block();
    b.Frames(10);
    state->NotifyCreatedPiecesChanged(Created({{0, 0}}));
    b.Frames(2);
    EXPECT_EQ(Playing(), view->hitAnimation);
    // Long enough for the replaced close as well as the new one, so a first close that was merely
    // postponed would show as a second sound.
    b.Frames(FramesFor(VisualBubbleDispenser::CLOSE_DELAY) + 60);
    EXPECT_TRUE(view->HasPlayedCloseAnimation());
    EXPECT_EQ(sounds->names, std::vector<std::string>{sfx->disabledSound->name});
}

TEST_F(BubbleDispenserView, ABoundAgainViewIsOpenHearsOnlyItsPieceAndDropsTheFormerFlights) {
    Block();
    const std::vector<IPiece*> former = Created({{0, 0}, {2, 2}});
    state->NotifyCreatedPiecesChanged(former);
    b.Frames(FramesFor(view->bubbleLaunchDelay) + 1);
    ASSERT_EQ(view->FlyingObjectsInFlight(), 2u);
    // Binds the view to its piece a second time with bubbles in the air and a close pending. The
    // former targets must show at once, before a frame is stepped, because their bubbles will not
    // land.
    view->Bind();
    for (IPiece* piece : former)
        EXPECT_FALSE(Hidden(b.ViewOf(piece))) << "no bubble lands for them now";
    b.Frames(2);
    // The board's spawning was blocked earlier, but the view's own flag starts again from open on
    // binding.
    EXPECT_FALSE(view->IsSpawnBlocked());
    EXPECT_FALSE(view->HasPlayedCloseAnimation());
    EXPECT_TRUE(Flying().empty());
    EXPECT_FALSE(Enabled());
    Hit();
    // A single entry proves two things: the earlier subscription is gone, or the hit would sound
    // twice, and the pending close did not play.
    EXPECT_EQ(sounds->names, std::vector<std::string>{sfx->hitSound->name}) << "heard once after the binding";
    state->NotifyCreatedPiecesChanged(Created({{0, 1}}));
    b.Frames(FramesFor(view->bubbleLaunchDelay) + 1);
    EXPECT_EQ(view->FlyingObjectsInFlight(), 1u);
}

class NeverStoppingDispenserView : public BubbleDispenserView {
protected:
    NeverStoppingDispenserView() : BubbleDispenserView(HittableSpawnerStopCondition::Never) {}
};

TEST_F(NeverStoppingDispenserView, ItNeverCloses) {
    Block();
    b.Frames(FramesFor(VisualBubbleDispenser::CLOSE_DELAY) + 40);
    // The block reaches the system as in the other tests; under this stop condition the view does
    // not take it as its own, so a later hit keeps the ordinary sound.
    EXPECT_FALSE(view->IsSpawnBlocked());
    EXPECT_FALSE(view->HasPlayedCloseAnimation());
    Hit();
    EXPECT_EQ(sounds->names, std::vector<std::string>{sfx->hitSound->name});
}

} // namespace
} // namespace BubbleDispenserViewTest
