// The crate and the big block over a real board: the crate's two skeletons posed by count, the
// hit animations of the new count and its hit spot a tenth of a second later, the clear effect;
// the big block's stages, lid break, hit sounds and destroy effect.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/mega_blocker/VisualMegaBlocker.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace MegaBlockerViewsTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// Gives an empty name when track 0 has no entry or no animation, so callers can compare without
// checking for null.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Sets a crate with three items in the bottom left of a 2x2 board; the last string is the bottom
// row, so the crate is at (0, 0). Tests hit it through the board, let frames of 0.02 s pass, and
// check the base skeleton, the count skeleton and the effects against the count that is left.
class MegaBlockerView : public ::testing::Test {
protected:
    MegaBlockerView()
        : b({"..", "c."}, {{'c', {{"Crate", R"([{"_type_":"GoalItemsContainerState","hp":3}])"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualMegaBlocker>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<GoalItemsContainerState>();
        ASSERT_NE(state, nullptr);
        b.Frames(3);
    }
    // A power hit on the crate: its logic takes one item before the view hears it.
    void TakeItem() {
        const std::int32_t before = state->HitPoints();
        b.Hit(0, 0);
        // A fatal assertion leaves this helper but not the test that called it, so the failure is
        // recorded and the test goes on.
        ASSERT_EQ(state->HitPoints(), before - 1);
    }

    ElementViewsBoard b;
    VisualMegaBlocker* view = nullptr;
    GoalItemsContainerState* state = nullptr;
};

TEST_F(MegaBlockerView, RestsPosedAtTheIdleOfItsCountWithTheBaseSwitchedOff) {
    EXPECT_EQ(Playing(*view->spine), view->baseIdleAnimation);
    // The lists per count start at one item, so a count of n uses index n - 1 and three items use
    // index 2.
    EXPECT_EQ(Playing(*view->healthPointsSpine), view->healthPointsIdleAnimations[2]);
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_TRUE(view->healthPointsSpine->enabled()) << "the count skeleton stays on";
}

TEST_F(MegaBlockerView, EachHitPlaysTheAnimationsOfTheCountItLeaves) {
    // Stops at 1 because the hit that leaves 0 plays no health animation and has no entry in these
    // lists.
    for (std::int32_t left = 2; left >= 1; --left) {
        SCOPED_TRACE(left);
        TakeItem();
        EXPECT_TRUE(view->WasHit());
        b.Frames(2);
        EXPECT_EQ(Playing(*view->spine), view->baseHitAnimation);
        EXPECT_EQ(Playing(*view->healthPointsSpine), view->healthPointsHitAnimations[left - 1]);
        // 40 frames are 0.8 s, enough for the hit to end. The count skeleton then goes to the idle
        // of the new count, while the base is switched off again.
        b.Frames(40);
        EXPECT_FALSE(view->WasHit());
        EXPECT_EQ(Playing(*view->healthPointsSpine), view->healthPointsIdleAnimations[left - 1]);
        EXPECT_FALSE(view->spine->enabled());
    }
}

TEST_F(MegaBlockerView, TheHitSpotOfTheCountPlaysATenthOfASecondAfterTheHit) {
    const std::size_t before = Running(*b.root, view->hitEffect).size();
    TakeItem();
    b.Frames(4); // 0.08 s
    EXPECT_EQ(Running(*b.root, view->hitEffect).size(), before);
    b.Frames(2); // 0.12 s
    const auto spawned = Running(*b.root, view->hitEffect);
    ASSERT_EQ(spawned.size(), before + 1);
    // Two items are left after the hit, so the spot is the one at index 1.
    const Engine::Transform* spot = view->hitLocations[1].get();
    // The effect's local position is measured in the space of the view's parent, so the spot's
    // world position is converted into that space before comparing.
    const Engine::Vector3 expected = view->transform()->parent()->InverseTransformPoint(spot->position());
    const Engine::Vector3 at = spawned.back()->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.y, expected.y);
    // One unit in front of the crate, and never further back than -1: a crate at z = 0.5 gives -1,
    // one at -3 gives -4.
    EXPECT_FLOAT_EQ(at.z, std::min(view->transform()->localPosition().z - 1.0f, -1.0f));
    EXPECT_TRUE(Running(*b.root, view->clearEffect).empty());
}

TEST_F(MegaBlockerView, TheDestroyingHitOnlyClears) {
    // Sets the count straight to 1, so the next hit is the destroying one without playing through
    // the earlier hits.
    state->SetHitPoints(1);
    const std::size_t hits = Running(*b.root, view->hitEffect).size();
    TakeItem();
    EXPECT_EQ(Running(*b.root, view->clearEffect).size(), 1u);
    // 0.2 s is past the tenth of a second after which a hit effect would appear, so an unchanged
    // count means none was scheduled.
    b.Frames(10);
    EXPECT_EQ(Running(*b.root, view->hitEffect).size(), hits);
    EXPECT_NE(Playing(*view->spine), view->baseHitAnimation) << "no health animation at 0";
}

TEST_F(MegaBlockerView, AReboundViewHearsOnlyItsCurrentPiece) {
    // The board has bound the view already, and these calls bind it twice more. Handlers left from
    // an earlier binding would each schedule a hit effect of their own.
    view->Bind();
    view->Bind();
    TakeItem();
    b.Frames(2);
    EXPECT_EQ(Playing(*view->healthPointsSpine), view->healthPointsHitAnimations[1]);
    EXPECT_EQ(Running(*b.root, view->clearEffect).size(), 0u);
    // Together with the two frames above this makes 0.16 s, so the delayed effect has had time to
    // spawn.
    b.Frames(6);
    EXPECT_EQ(Running(*b.root, view->hitEffect).size(), 1u) << "one handler, one delayed effect";
}

// Sets a big block with three hit points in the bottom left of a 3x3 board and records the sound
// names. The block is hit through the board, so its own logic lowers the health before the view
// picks a stage, a sound and effects.
class MegaHardBlockerView : public ::testing::Test {
protected:
    MegaHardBlockerView()
        : b({"...", "...", "b.."}, {{'b', {{"BigBlock", R"([{"_type_":"HealthState","hp":3}])"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualMegaHardBlocker>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        health = view->GetVisualPiece()->Piece()->GetState<HealthState>();
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        b.Frames(3);
    }
    // A power hit that leaves `left` hit points.
    void HitTo(std::int32_t left) {
        // Starts one above the wanted count, since the hit takes one. Tests can therefore go to a
        // count directly, whatever the health was before.
        health->SetHitPoints(left + 1);
        b.Hit(0, 0);
        ASSERT_EQ(health->HitPoints(), left);
    }

    ElementViewsBoard b;
    VisualMegaHardBlocker* view = nullptr;
    HealthState* health = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(MegaHardBlockerView, EachCountHasItsStageSoundAndTheLidBreaksAtTwo) {
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(Playing(*view->spine), view->healthStageAnimations[2]);
    EXPECT_FALSE(view->spine->enabled());
    // Starting from 3, each hit has its own sound, but the lid breaks off just once, on the way to
    // 2.
    const struct {
        std::int32_t left;
        const char* sound;
        bool lid;
    } cases[] = {{2, "BigBlock_Hit2", true}, {1, "BigBlock_Hit1", false}, {0, "BigBlock_Hit0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // Counted again in every pass, because effects from the pass before may have ended or may
        // still be running.
        const std::size_t lids = Running(*b.root, view->lidBreakEffect).size();
        const std::size_t hits = Running(*b.root, view->hitEffect).size();
        sounds->names.clear();
        HitTo(c.left);
        EXPECT_EQ(sounds->names, std::vector<std::string>{c.sound});
        EXPECT_EQ(Running(*b.root, view->lidBreakEffect).size(), lids + (c.lid ? 1u : 0u));
        EXPECT_EQ(Running(*b.root, view->hitEffect).size(), hits + 1);
        b.Frames(2);
        // At 0 there is no stage to show, and an index of left - 1 would fall before the start of
        // the list.
        if (c.left > 0) {
            EXPECT_EQ(Playing(*view->spine), view->healthStageAnimations[c.left - 1]);
            EXPECT_TRUE(view->spine->enabled());
        }
        // After 0.6 s more the stage animation is over and the skeleton must be switched off
        // again, so a resting block is not updated.
        b.Frames(30);
        EXPECT_FALSE(view->spine->enabled());
    }
}

TEST_F(MegaHardBlockerView, TheLidBreaksOffsetInWorldSpace) {
    HitTo(2);
    const auto lids = Running(*b.root, view->lidBreakEffect);
    ASSERT_FALSE(lids.empty());
    const Engine::Vector3 at = lids.back()->transform()->position();
    // The offset is added to the view's world position, so both sides are compared in world space
    // and not relative to a parent.
    const Engine::Vector3 expected = view->transform()->position() + VisualMegaHardBlocker::LidBreakOffset;
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
}

TEST_F(MegaHardBlockerView, RemovalSpawnsTheDestroyEffectOnceAndSilencesLaterHits) {
    // Raising the signal by hand leaves the piece on the board, so it can still be hit below. The
    // second raise must not add another effect.
    view->GetVisualPiece()->Piece()->Removed().Raise();
    view->GetVisualPiece()->Piece()->Removed().Raise();
    const auto destroyed = Running(*b.root, view->destroyEffect);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_NEAR(destroyed.back()->transform()->position().z, VisualMegaHardBlocker::DestroyEffectDepth,
                1e-3f);
    // The block still loses health, but the view has stopped listening, so no sound name is
    // recorded.
    HitTo(2);
    EXPECT_TRUE(sounds->names.empty());
}

} // namespace
} // namespace MegaBlockerViewsTest
