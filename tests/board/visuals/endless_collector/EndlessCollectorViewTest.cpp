// The endless collector's view over a real board: the intro up to the loop start, hits that come
// back to the intro, and the turn-off once no goal needs the collector.

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/endless_collector/VisualEndlessCollector.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <gtest/gtest.h>

namespace EndlessCollectorViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;
// Seconds that one step of b.Frames() is taken to last, used to turn frame counts into time: 40
// frames make 0.8 s.
constexpr float Frame = 0.02f;

// Walks the subtree depth first, listing a match before the matches below it. Names are compared
// by their beginning, so an instance may have a suffix. An object that does not match is still
// searched, because effects can sit deeper.
std::vector<const Engine::GameObject*> ActiveEffects(const Engine::Transform& under,
                                                     const std::string& name) {
    std::vector<const Engine::GameObject*> found;
    for (int i = 0; i < under.childCount(); ++i) {
        const Engine::Transform* child = under.GetChild(i);
        const Engine::GameObject* object = child->gameObject();
        if (object->activeInHierarchy() && object->name().rfind(name, 0) == 0 &&
            object->GetComponent<BoardEffect>() != nullptr)
            found.push_back(object);
        for (const Engine::GameObject* deeper : ActiveEffects(*child, name))
            found.push_back(deeper);
    }
    return found;
}

// The board is a single row with the collector at (0, 0) and a normal piece at (1, 0), the second
// serving as the piece of another kind. A fatal failure in SetUp keeps the test body from running,
// so tests may use the view without checking it.
class EndlessCollectorView : public ::testing::Test {
protected:
    EndlessCollectorView() : b({"bn"}, {{'b', {{"Bell"}}}, {'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualEndlessCollector>(0, 0, Main);
        ASSERT_NE(view, nullptr);
    }
    std::string Playing() const {
        const auto entry = view->spine->AnimationState().GetCurrent(0);
        // With nothing on track 0 this gives an empty name, so a comparison fails with a readable
        // message instead of a null dereference.
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // Frames until the view is at rest: intro and hit done, skeleton off.
    int FramesUntilRest(int limit = 200) {
        int frames = 0;
        // The skeleton's enabled flag is checked too, because a collection-off animation is
        // neither intro nor hit and yet keeps the skeleton running. The limit of 200 frames, 4 s,
        // ends the wait if the view never comes to rest.
        while ((view->IsPlayingIntro() || view->IsPlayingHit() || view->spine->enabled()) && frames < limit) {
            b.Frames();
            ++frames;
        }
        return frames;
    }
    // Raises the tracker's event by hand with the view's own piece, so no goal has to be played
    // through. The same event with a different piece must leave the collector on.
    void CollectOwnPiece() {
        b.board->GetSystem<IGoalsTracker>()->Events().PieceCollected().Raise(nullptr,
                                                                             view->GetVisualPiece()->Piece());
    }

    ElementViewsBoard b;
    VisualEndlessCollector* view = nullptr;
};

TEST_F(EndlessCollectorView, TheIntroRunsToTheLoopStartAndFreezesThere) {
    EXPECT_FLOAT_EQ(view->IdleLoopStartTime(), 0.8f);
    EXPECT_TRUE(view->IsPlayingIntro());
    const int frames = FramesUntilRest();
    // The expected 0.8 s is 40 frames, and the tolerance accepts roughly 35 to 45.
    EXPECT_NEAR(frames * Frame, 0.8f, 0.1f);
    EXPECT_EQ(Playing(), view->idleAnim);
    EXPECT_NEAR(view->spine->AnimationState().GetCurrent(0)->TrackTime(), 0.8f, 0.1f)
        << "frozen at loop start";
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_TRUE(view->IsCollectionEnabled());
}

TEST_F(EndlessCollectorView, AHitPlaysItsAnimationSpawnsItsEffectAtItsDepthAndReturnsToTheIntro) {
    FramesUntilRest();
    const std::string effect = view->hitEffect->name();
    // Counted before the hit, so instances that are already active do not upset the check for
    // exactly one more.
    const std::size_t before = ActiveEffects(*b.root->transform(), effect).size();
    b.Hit(0, 0);
    const auto effects = ActiveEffects(*b.root->transform(), effect);
    ASSERT_EQ(effects.size(), before + 1);
    EXPECT_FLOAT_EQ(effects.back()->transform()->localPosition().z, VisualEndlessCollector::EFFECT_DEPTH);
    b.Frames(2);
    EXPECT_TRUE(view->IsPlayingHit());
    EXPECT_EQ(Playing(), view->hitAnim);
    while (view->IsPlayingHit())
        b.Frames();
    // A few more frames leave room for the intro to start again once the hit has ended.
    b.Frames(3);
    EXPECT_TRUE(view->IsPlayingIntro()) << "back to the intro after the hit";
    EXPECT_FALSE(view->IsCollectedOff());
}

TEST_F(EndlessCollectorView, OnceNoGoalNeedsItTheCollectorTurnsOffOnceAndStaysOffAfterHits) {
    // Raised while the intro is still running: the collection flag falls at once, but the turn-off
    // animation may only start when the intro is done.
    CollectOwnPiece();
    EXPECT_FALSE(view->IsCollectionEnabled());
    b.Frames(2);
    EXPECT_NE(Playing(), view->collectionOffAnim) << "waits for the intro";
    FramesUntilRest();
    b.Frames(3);
    EXPECT_TRUE(view->IsCollectedOff());
    EXPECT_EQ(Playing(), view->collectionOffAnim);
    // Sixty frames are 1.2 s, time for the turn-off animation to end and the skeleton to be
    // switched off.
    b.Frames(60);
    EXPECT_FALSE(view->spine->enabled());
    // After the turn-off a hit has no intro to return to. Its animation stays current on the track
    // and the skeleton goes off again.
    b.Hit(0, 0);
    b.Frames(2);
    EXPECT_EQ(Playing(), view->hitAnim) << "later hits still play";
    b.Frames(60);
    EXPECT_EQ(Playing(), view->hitAnim) << "and stay on their last frame";
    EXPECT_FALSE(view->IsPlayingIntro());
    EXPECT_FALSE(view->spine->enabled());
}

TEST_F(EndlessCollectorView, CollectionEndingDuringAHitTurnsOffWithoutTheCollectionOffPlay) {
    FramesUntilRest();
    b.Hit(0, 0);
    b.Frames(2);
    ASSERT_TRUE(view->IsPlayingHit());
    // The event arrives in the middle of the hit. The view must end up collected off while the hit
    // animation is still the last one on the track, which shows that the turn-off animation was
    // not played over it.
    CollectOwnPiece();
    b.Frames(60);
    EXPECT_TRUE(view->IsCollectedOff());
    EXPECT_EQ(Playing(), view->hitAnim);
}

TEST_F(EndlessCollectorView, AnotherKindOfPieceCollectedLeavesItOn) {
    FramesUntilRest();
    IPiece* other = b.PieceAt(1, 0, Main);
    ASSERT_NE(other, nullptr);
    b.board->GetSystem<IGoalsTracker>()->Events().PieceCollected().Raise(nullptr, other);
    b.Frames(3);
    EXPECT_TRUE(view->IsCollectionEnabled());
    EXPECT_FALSE(view->IsCollectedOff());
}

} // namespace
} // namespace EndlessCollectorViewTest
