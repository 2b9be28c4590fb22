// The bubble generator's view over a real board: its static pose and idles, the bounce on landing
// and on its own cell's attack, the burst of its hit, and one bubble per piece it makes, flown
// from where the generator stood, faded and taken away, while the new pieces stay hidden until
// they are let go. The logic's events are raised by hand.

#include "board/engine/board/AttackSystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/bubble_generator/VisualBubbleGenerator.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace BubbleGeneratorViewTest {
namespace {

using namespace ElementViewsTesting;

// Follows one generator in the centre of a 3 by 3 board through its skeleton, the running effects
// and the bubbles found in the scene. A notice of created pieces hides them and starts a delayed
// launch, while their return to view hangs on their busy state being cleared and not on the
// bubble. Created sets that state, so a test decides when a piece is let go. Bounces, idles and
// the hit burst are triggered separately, and effects are compared with a count taken just before
// the trigger.
constexpr std::int32_t Main = BoardLayer::Main;

// Unlike a hit through the attack system, the events raised here leave the generator on the board;
// it goes away only where a test removes it.
class BubbleGeneratorView : public ::testing::Test {
protected:
    BubbleGeneratorView() : b({"nnn", "ngn", "nnn"}, {{'n', {NormalPiece()}}, {'g', {{"lbd"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualBubbleGenerator1Hp>(1, 1, Main);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->bubbleTemplate, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<LayerHittableSpawnerState>();
        ASSERT_NE(state, nullptr);
        b.Frames(2);
    }
    std::string Playing() const {
        // The idle animation's name stays on track 0 while the skeleton is disabled, so the tests
        // read the enabled flag beside it.
        const auto entry = view->spine->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // The pieces a spawn made: each hideable, held busy until let go.
    std::vector<IPiece*> Created(const std::vector<Coord>& at) {
        // Picks up pieces already on the board and makes them look freshly spawned: a hider over
        // the first child, then a gravity busy state. The state must be set before the notice, as
        // clearing it is what the tests use to let a piece go.
        std::vector<IPiece*> created;
        for (Coord c : at) {
            IPiece* piece = b.PieceAt(c.x, c.y, Main);
            VisualPiece* shown = b.ViewOf(piece);
            if (shown->gameObject()->GetComponent<VisualPieceHider>() == nullptr)
                shown->gameObject()->AddComponent<VisualPieceHider>()->pivot =
                    shown->transform()->GetChild(0)->gameObject();
            piece->Busyness().Set(std::make_shared<GravityBusyState>());
            created.push_back(piece);
        }
        return created;
    }
    static bool Hidden(VisualPiece* shown) {
        return !shown->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    std::vector<FlyingObject*> Bubbles() const {
        // Searches from the board's root, not the generator's view, so bubbles are still found
        // after the generator has been removed. The name needs only to begin with the template's,
        // which lets a copy with a suffix count.
        std::vector<FlyingObject*> found;
        for (FlyingObject* flying : b.root->GetComponentsInChildren<FlyingObject>())
            if (flying->gameObject()->name().rfind(view->bubbleTemplate->name(), 0) == 0)
                found.push_back(flying);
        return found;
    }

    ElementViewsBoard b;
    VisualBubbleGenerator1Hp* view = nullptr;
    LayerHittableSpawnerState* state = nullptr;
};

TEST_F(BubbleGeneratorView, ItRestsPosedWithUpdatingOffAndIdlesWithItsEffectAfterItsInterval) {
    EXPECT_EQ(Playing(), view->idleAnimation);
    EXPECT_FALSE(view->spine->enabled());
    const std::size_t effects = Running(*b.root, view->idleEffect).size();
    int frames = 0;
    // The ten extra frames bound the wait if the idle does not start; the effect count below then
    // fails.
    while (!view->spine->enabled() && frames < static_cast<int>(view->maxIdleInterval / 0.02f) + 10) {
        b.Frames(1);
        ++frames;
    }
    // SetUp has already used two frames, 0.04 s, of the interval, so the count made here may fall
    // short of the minimum by that much.
    EXPECT_GE(frames * 0.02f, view->minIdleInterval - 0.05f);
    EXPECT_EQ(Running(*b.root, view->idleEffect).size(), effects + 1);
    // A single turn that ends by itself, not a loop.
    EXPECT_FALSE(view->spine->AnimationState().GetCurrent(0)->Loop());
}

TEST_F(BubbleGeneratorView, OnlyAnAttackOnItsOwnCellOrALandingBouncesItBackToItsStaticPose) {
    // The first attack lands on a neighbouring cell and must be ignored, the second on the
    // generator's own. A landing takes no cell, so its coordinate is left at the default.
    const struct {
        bool landing;
        Coord at;
        bool bounces;
    } cases[] = {{false, {0, 1}, false}, {false, {1, 1}, true}, {true, {}, true}};
    for (const auto& c : cases) {
        if (c.landing)
            view->GetVisualPiece()->Landed.Raise();
        else {
            CellAttackInfo attack;
            attack.hitType = HitType::Power;
            attack.at = c.at;
            b.board->Attacking()->CellAttacked().Raise(attack);
        }
        b.Frames(1);
        EXPECT_EQ(Playing(), c.bounces ? view->dropAnimation : view->idleAnimation) << c.at.x;
        EXPECT_EQ(view->spine->enabled(), c.bounces);
        // Thirty frames, 0.6 s, let a bounce finish and return to the disabled idle pose, so the
        // next case starts from the same state.
        b.Frames(30);
        EXPECT_EQ(Playing(), view->idleAnimation);
        EXPECT_FALSE(view->spine->enabled());
    }
}

TEST_F(BubbleGeneratorView, EachCreatedPieceHidesUntilLetGoAndGetsABubbleThatFadesAway) {
    const std::vector<IPiece*> created = Created({{0, 2}, {2, 1}, {1, 0}});
    const Engine::Vector3 from = view->transform()->position();
    state->NotifyCreatedPiecesChanged(created);
    for (IPiece* piece : created)
        EXPECT_TRUE(Hidden(b.ViewOf(piece)));
    EXPECT_TRUE(Bubbles().empty()) << "launched after the delay";
    // Cutting the quotient loses part of a frame and the 2 more than makes up for it: a delay of
    // 0.05 s gives 2 plus 2, or 4 frames.
    b.Frames(static_cast<int>(view->bubbleLaunchDelay / 0.02f) + 2);
    const auto bubbles = Bubbles();
    ASSERT_EQ(bubbles.size(), 3u);
    for (FlyingObject* bubble : bubbles) {
        EXPECT_TRUE(bubble->IsFlying());
        EXPECT_EQ(bubble->gameObject()->layer(), view->gameObject()->layer());
        // Within one unit rather than equal, since a bubble may already have moved in the frames
        // after its launch.
        EXPECT_LT((bubble->transform()->position() - from).magnitude(), 1.0f) << "leaves from the generator";
    }
    b.Frames(60);
    EXPECT_TRUE(Bubbles().empty()) << "faded and taken away";
    // Besides the bubbles, the routines that flew them must have ended, or they would pile up with
    // each spawn.
    EXPECT_EQ(view->BubbleRoutines(), 0u);

    for (IPiece* piece : created) {
        // The piece shows inside the clearing of the state, with no frame stepped between the two
        // lines.
        piece->Busyness().Clear<GravityBusyState>();
        EXPECT_FALSE(Hidden(b.ViewOf(piece)));
    }
}

TEST_F(BubbleGeneratorView, PiecesItMadeShowWhenLetGoEvenAfterTheGeneratorLeftTheBoard) {
    const std::vector<IPiece*> created = Created({{0, 2}, {2, 1}});
    state->NotifyCreatedPiecesChanged(created);
    // The generator goes while the launch is still waiting. Both the delayed launch and the wait
    // for the pieces' release have to outlive it, or the new pieces would stay hidden.
    b.board->Pieces().Remove(view->GetVisualPiece()->Piece());
    b.Frames(static_cast<int>(view->bubbleLaunchDelay / 0.02f) + 2);
    EXPECT_EQ(Bubbles().size(), 2u) << "the bubbles fly after the generator has gone";
    for (IPiece* piece : created) {
        ASSERT_TRUE(Hidden(b.ViewOf(piece)));
        piece->Busyness().Clear<GravityBusyState>();
        EXPECT_FALSE(Hidden(b.ViewOf(piece)));
    }
}

TEST_F(BubbleGeneratorView, NoPiecesNoBubbleAndAPieceWhoseViewWentGetsNone) {
    // An empty list is a valid notice and must pass without a bubble.
    state->NotifyCreatedPiecesChanged({});
    b.Frames(static_cast<int>(view->bubbleLaunchDelay / 0.02f) + 2);
    EXPECT_TRUE(Bubbles().empty());

    const std::vector<IPiece*> created = Created({{0, 0}, {2, 2}});
    state->NotifyCreatedPiecesChanged(created);
    // The first piece loses its view during the delay; its bubble is dropped and the other piece's
    // still flies.
    b.board->Pieces().Remove(created[0]);
    b.Frames(static_cast<int>(view->bubbleLaunchDelay / 0.02f) + 2);
    EXPECT_EQ(Bubbles().size(), 1u);
}

TEST_F(BubbleGeneratorView, AHitBurstsAtOnceAndEndsTheIdleLoopWhileBouncesStillPlay) {
    const std::size_t clears = Running(*b.root, view->clearEffect).size();
    view->GetVisualPiece()->Piece()->WasHit().Raise(HitInfo{});
    EXPECT_TRUE(view->WasHitted());
    EXPECT_EQ(Running(*b.root, view->clearEffect).size(), clears + 1);
    // Counted after the hit, then held against a wait of the longest interval plus 60 frames, in
    // which a live idle loop would have had its turn.
    const std::size_t idles = Running(*b.root, view->idleEffect).size();
    b.Frames(static_cast<int>(view->maxIdleInterval / 0.02f) + 60);
    EXPECT_EQ(Running(*b.root, view->idleEffect).size(), idles) << "no idle turn after the hit";
    view->GetVisualPiece()->Landed.Raise();
    b.Frames(1);
    EXPECT_EQ(Playing(), view->dropAnimation);
}

TEST_F(BubbleGeneratorView, ABoundAgainViewDropsTheFormerPiecesBubbles) {
    state->NotifyCreatedPiecesChanged(Created({{0, 0}, {2, 2}}));
    b.Frames(static_cast<int>(view->bubbleLaunchDelay / 0.02f) + 2);
    ASSERT_EQ(view->BubblesInFlight(), 2u);
    // Binding again with two bubbles in the air must end their routines as well as remove the
    // objects.
    view->Bind();
    b.Frames(2);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(view->BubbleRoutines(), 0u);
    state->NotifyCreatedPiecesChanged(Created({{0, 1}}));
    b.Frames(static_cast<int>(view->bubbleLaunchDelay / 0.02f) + 2);
    // One piece gives one bubble; a subscription left over from the first binding would launch a
    // second.
    EXPECT_EQ(Bubbles().size(), 1u) << "heard once after the binding";
}

} // namespace
} // namespace BubbleGeneratorViewTest
