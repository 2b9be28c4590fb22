// The bubble's view over a real board: the posed rest with its skeleton off, an idle cycle after
// the pause, the hit effect in front of the board, the depth offset, and a pooled view bound to a
// second bubble.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/bubbles/VisualBubble.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <gtest/gtest.h>

namespace BubbleViewTest {
namespace {

using namespace ElementViewsTesting;

// Watches one bubble lying over a normal piece, with a second normal piece beside it where a later
// bubble is created. The idle loop is observed through the skeleton's track, and a pop goes
// through the board's attack system, so the hit, the removal and the return to the pool run as
// they do in play. The fixture's pointer is to a view, not a piece, and so stays meaningful for
// the second bubble when the pool hands out the same view.
constexpr std::int32_t Top = BoardLayer::Top;

// Walks the whole tree below the given transform, which is itself not counted, and goes on into
// children that do not match. An effect must be active in the hierarchy, so one switched off no
// longer counts, and its name needs only to begin with the given one.
int ActiveEffects(const Engine::Transform& under, const std::string& name) {
    int found = 0;
    for (int i = 0; i < under.childCount(); ++i) {
        const Engine::Transform* child = under.GetChild(i);
        const Engine::GameObject* object = child->gameObject();
        if (object->activeInHierarchy() && object->name().rfind(name, 0) == 0 &&
            object->GetComponent<BoardEffect>() != nullptr)
            ++found;
        found += ActiveEffects(*child, name);
    }
    return found;
}

class BubbleView : public ::testing::Test {
protected:
    BubbleView() : b({"bn"}, {{'b', {NormalPiece(), {"Bubble"}}}, {'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        bubble = b.PartAt<VisualBubble>(0, 0, Top);
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(bubble->spine.get(), nullptr);
        b.Ticks(2);
        b.Frames(2);
    }
    // As the board pops a bubble: a direct hit on the bubble itself.
    void Pop(IPiece* piece) {
        // A real attack rather than a raised event: the piece takes the hit and leaves the board
        // some ticks later, which the pooling test depends on.
        b.board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHit(piece, piece->Cell()->coord(),
                                                                           HitType::None, nullptr);
    }
    std::string Playing() const {
        const auto entry = bubble->spine->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }

    ElementViewsBoard b;
    VisualBubble* bubble = nullptr;
};

TEST_F(BubbleView, ItRestsOnTheStaticPosesLastFrameWithItsSkeletonOff) {
    EXPECT_EQ(Playing(), bubble->staticAnimation);
    const auto entry = bubble->spine->AnimationState().GetCurrent(0);
    // The pose is the end of the static animation, and with the skeleton off the track time stays
    // there.
    EXPECT_FLOAT_EQ(entry->TrackTime(), entry->AnimationEnd());
    EXPECT_FALSE(entry->Loop());
    EXPECT_FALSE(bubble->spine->enabled());
    EXPECT_FALSE(bubble->IsAnimating());
    EXPECT_TRUE(bubble->IsIdling()) << "waiting for its first idle cycle";
}

TEST_F(BubbleView, AfterThePauseOneIdleCyclePlaysAtItsScaleThenItRestsAgain) {
    // New bounds affect the pauses drawn from now on, not the one already running. That one may
    // last 15 s, or 750 frames, hence the cap of 900 below.
    bubble->minIdleInterval = bubble->maxIdleInterval = 0.1f;
    bubble->idleAnimationScale = 2.0f;
    // The pause already running was drawn from the template's 3 to 15 seconds.
    int frames = 0;
    while (Playing() != bubble->idleAnimation && frames < 900) {
        b.Frames();
        ++frames;
    }
    ASSERT_EQ(Playing(), bubble->idleAnimation);
    EXPECT_TRUE(bubble->spine->enabled());
    EXPECT_FLOAT_EQ(bubble->spine->AnimationState().GetCurrent(0)->TimeScale(), 2.0f);
    const float duration = bubble->spine->AnimationState().GetCurrent(0)->Animation()->Duration();
    // At double scale the cycle takes half its duration: 0.9 s plays in 0.45 s, 22.5 frames, cut
    // to 22, plus 3 gives 25. The next pause is 0.1 s, five frames, so the check still falls
    // within the rest.
    b.Frames(static_cast<int>(duration / 2.0f / 0.02f) + 3);
    EXPECT_EQ(Playing(), bubble->staticAnimation);
    EXPECT_FALSE(bubble->spine->enabled());
}

TEST_F(BubbleView, TheViewSitsAFixedDepthInFrontOfWhereItsPositioningPlacesIt) {
    VisualPiece* view = bubble->GetVisualPiece();
    PositionDirect* positioning = view->PositioningStrategy();
    ASSERT_NE(bubble->DepthOffsetProvider(), nullptr);
    // The accessor returns a const pointer, while the positioning calls below are given a mutable
    // one.
    auto* provider = const_cast<VisualBubble::BubbleDepthOffsetProvider*>(bubble->DepthOffsetProvider());
    EXPECT_FLOAT_EQ(provider->GetOffset(), -0.04f);
    ASSERT_TRUE(positioning->HasRegisteredDepthOffsetProvider(provider));
    const float withOffset = view->transform()->localPosition().z;
    positioning->UnregisterDepthOffsetProvider(provider);
    // The position is worked out again on a tick, so without this step both readings of z would be
    // the same.
    b.Ticks(1);
    const float without = view->transform()->localPosition().z;
    EXPECT_NEAR(withOffset - without, -0.04f, 1e-5f);
    // Puts back the registration taken away above, so the view ends the test as it began.
    positioning->RegisterDepthOffsetProvider(provider);
}

TEST(BubbleHitEffect, ItIsPlacedAtTheViewAndAtLeastOneUnitInFront) {
    struct Case {
        float z;
        float expected;
    };
    // Smaller z is nearer the front. The result is the lower of z and 0, less 1: -2.5 gives -3.5,
    // while 0.5 and 3 both count as 0 and give -1.
    for (const Case& c : {Case{0.0f, -1.0f}, Case{-2.5f, -3.5f}, Case{0.5f, -1.0f}, Case{3.0f, -1.0f}}) {
        const Engine::Vector3 at = VisualBubble::HitEffectPosition({1.5f, -2.0f, c.z});
        EXPECT_FLOAT_EQ(at.x, 1.5f);
        EXPECT_FLOAT_EQ(at.y, -2.0f);
        EXPECT_FLOAT_EQ(at.z, c.expected) << "from " << c.z;
    }
}

TEST_F(BubbleView, AHitSpawnsTheEffectEndsTheIdleLoopAndAPooledViewStartsAfreshForTheNextBubble) {
    ASSERT_NE(bubble->hitEffect, nullptr);
    const std::string effect = bubble->hitEffect->name();
    const int before = ActiveEffects(*b.root->transform(), effect);
    VisualPiece* view = bubble->GetVisualPiece();
    Pop(view->Piece());
    EXPECT_TRUE(bubble->WasHit());
    EXPECT_EQ(ActiveEffects(*b.root->transform(), effect), before + 1);
    // Gives the popped piece time to leave the board, so that its view is free for reuse.
    b.Ticks(60);
    ASSERT_EQ(b.PieceAt(0, 0, Top), nullptr) << "the one hit point is gone";
    // The pool hands the same view to the next bubble, which is heard alone.
    IPiece* next = b.board->Pieces().CreatePieceAt("Bubble", Coord(1, 0));
    ASSERT_NE(next, nullptr);
    VisualPiece* again = b.ViewOf(next);
    // The remaining checks read through the old pointer, so they mean something only if the pool
    // returned this very view.
    ASSERT_EQ(again, view);
    EXPECT_FALSE(bubble->WasHit());
    EXPECT_TRUE(bubble->IsIdling());
    ASSERT_NE(bubble->DepthOffsetProvider(), nullptr);
    // The depth offset must be registered again on binding, or the reused view would lie at the
    // depth of an ordinary piece.
    EXPECT_TRUE(again->PositioningStrategy()->HasRegisteredDepthOffsetProvider(
        const_cast<VisualBubble::BubbleDepthOffsetProvider*>(bubble->DepthOffsetProvider())));
    b.Frames(3);
    EXPECT_EQ(Playing(), bubble->staticAnimation);
    // A fresh count, as the first effect may have ended in the meantime. The second pop must add
    // exactly one.
    const int beforeSecond = ActiveEffects(*b.root->transform(), effect);
    Pop(next);
    EXPECT_TRUE(bubble->WasHit());
    EXPECT_EQ(ActiveEffects(*b.root->transform(), effect), beforeSecond + 1);
}

} // namespace
} // namespace BubbleViewTest
