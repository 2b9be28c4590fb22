// The overlay piece over a real board: its checkerboard look, the transition, effects and sound of
// each hit-point value, the death's shared seed, and the pass-through of a piece entering its cell.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/overlay_piece/VisualOverlayPiece.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>
#include <set>

namespace OverlayPieceViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Layer = BoardLayer::Attachments;

// The raw string stops just before the number and the closing brackets are appended after it, so
// Overlay(3) carries the state text [{"_type_":"HealthState","hp":3}].
Placed Overlay(int hitPoints) {
    return {"ovl", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// Reads track 0 and gives an empty string when the track has no entry or the entry has no
// animation, so a comparison with a real name fails as a normal expectation and does not
// dereference null.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

float BodyScale(Engine::Skeletal::SkeletonAnimation& spine) {
    return spine.Skeleton().FindBone("body")->ScaleX;
}

// Overlays on (3, 4) and (3, 5) of a four by six board.
class OverlayPieceView : public ::testing::Test {
protected:
    // Rows are written top first: the first string is y = 5 and the last is y = 0. The 'o' at
    // index 3 of the first two strings therefore gives the cells (3, 5) and (3, 4).
    OverlayPieceView() : b({"...o", "...o", "....", "....", "....", "...."}, {{'o', {Overlay(3)}}}) {}
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both view
        // pointers without checking them again.
        ASSERT_TRUE(b.Ready());
        odd = b.PartAt<VisualOverlayPiece>(3, 4, Layer);
        even = b.PartAt<VisualOverlayPiece>(3, 5, Layer);
        ASSERT_NE(odd, nullptr);
        ASSERT_NE(even, nullptr);
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        b.Frames(2);
    }
    // Walks from the view through its visual piece to the piece's own state and returns a
    // reference, so a change made here is the change the view hears. Nothing is checked on the
    // way; the view must be bound to a piece that has a HealthState.
    HealthState& Health(VisualOverlayPiece* view) {
        return *view->GetVisualPiece()->Piece()->GetState<HealthState>();
    }

    ElementViewsBoard b;
    // Named after the parity of x + y: 3 + 4 = 7 is odd and 3 + 5 = 8 is even. The fixture does
    // not own either view.
    VisualOverlayPiece* odd = nullptr;
    VisualOverlayPiece* even = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(OverlayPieceView, NeighbouringCellsAlternateLooksAndRestPosedAtTheirIdlesEnd) {
    EXPECT_EQ(odd->ActiveSkeletonAnimation(), odd->skeletonAnimation2.get());
    EXPECT_FALSE(odd->skeletonAnimation1->gameObject()->activeSelf());
    EXPECT_EQ(even->ActiveSkeletonAnimation(), even->skeletonAnimation1.get());
    EXPECT_FALSE(even->skeletonAnimation2->gameObject()->activeSelf());
    EXPECT_EQ(Playing(*odd->ActiveSkeletonAnimation()), odd->GetIdleAnimationName(3));
    // The resting pose is held with the skeleton component switched off, while IsAnimating stays
    // true for the loop that is still waiting.
    EXPECT_FALSE(odd->ActiveSkeletonAnimation()->enabled());
    EXPECT_TRUE(odd->IsAnimating()) << "the idle loop waits for its first turn";
}

TEST_F(OverlayPieceView, LookupsTakeTheEntryOfExactlyThatValue) {
    const struct {
        std::int32_t hp;
        bool idle, transition, passThrough, sound;
    } cases[] = {{0, false, false, false, true},
                 {1, true, true, true, true},
                 {2, true, true, true, true},
                 {3, true, false, true, false},
                 {4, false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        EXPECT_EQ(!odd->GetIdleAnimationName(c.hp).empty(), c.idle);
        EXPECT_EQ(!odd->GetTransitionAnimationName(c.hp).empty(), c.transition);
        EXPECT_EQ(!odd->GetPassThroughAnimationName(c.hp).empty(), c.passThrough);
        EXPECT_EQ(odd->GetSoundEffectAsset(c.hp) != nullptr, c.sound);
    }
    // Each stage's resting pose has a size of its own.
    std::set<float> sizes;
    Engine::Skeletal::SkeletonAnimation& spine = *odd->ActiveSkeletonAnimation();
    for (std::int32_t hp = 1; hp <= 3; ++hp) {
        // The tracks are cleared first so that the pose measured next comes from this idle alone
        // and not from one left over from the previous value.
        spine.AnimationState().ClearTracks();
        SpineExtensions::SetToAnimationEndTimeInstantly(spine, 0, odd->GetIdleAnimationName(hp));
        sizes.insert(BodyScale(spine));
    }
    // Equal sizes would collapse into one entry of the set, so three entries mean that the three
    // poses differ pairwise.
    EXPECT_EQ(sizes.size(), 3u);
}

TEST_F(OverlayPieceView, ALostHitPointSpawnsItsEffectsPlaysItsTransitionAndSoundThenIdles) {
    // Counted before the hit, because the check is that exactly one instance is added; the newest
    // one is then taken from the back of the list.
    const std::size_t before = Running(*b.root, odd->hitEffects.front()).size();
    Health(odd).SetHitPoints(2);
    const auto spawned = Running(*b.root, odd->hitEffects.front());
    ASSERT_EQ(spawned.size(), before + 1);
    EXPECT_FLOAT_EQ(spawned.back()->transform()->localPosition().z, VisualOverlayPiece::EFFECT_DEPTH);
    EXPECT_FLOAT_EQ(spawned.back()->transform()->localPosition().x, odd->transform()->localPosition().x);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Overlay_Hit2"});
    EXPECT_TRUE(odd->IsPlayingOneShotAnimation());
    b.Frames(2);
    EXPECT_EQ(Playing(*odd->ActiveSkeletonAnimation()), odd->GetTransitionAnimationName(2));
    EXPECT_TRUE(odd->ActiveSkeletonAnimation()->enabled());
    // Thirty frames outlast the transition. The idle is already pending at that point, but its
    // name is compared only after the longer run below, once the loop has had time to reach it.
    b.Frames(30);
    EXPECT_FALSE(odd->IsPlayingOneShotAnimation());
    EXPECT_TRUE(odd->IsAnimating()) << "the idle loop of the new value follows";
    b.Frames(260);
    EXPECT_EQ(Playing(*odd->ActiveSkeletonAnimation()), odd->GetIdleAnimationName(2));
}

TEST_F(OverlayPieceView, TheDeathSpawnsEveryDeathEffectWithOneSeedAndHidesBothLooks) {
    // Goes from 3 straight to 0. The single expected sound, Overlay_Hit0, shows that the new value
    // picks the sound and that the skipped values 2 and 1 are not played on the way.
    Health(odd).SetHitPoints(0);
    b.Frames(1);
    std::set<std::uint32_t> seeds;
    for (const Engine::GameObject* effect : odd->deathEffects) {
        const auto spawned = Running(*b.root, effect);
        ASSERT_FALSE(spawned.empty());
        const auto* particles = dynamic_cast<const BoardParticleEffect*>(spawned.back());
        ASSERT_NE(particles, nullptr) << effect->name() << " is no particle effect";
        ASSERT_NE(particles->Particles(), nullptr);
        EXPECT_FALSE(particles->Particles()->useAutoRandomSeed()) << "seeded by the view";
        seeds.insert(particles->Particles()->randomSeed());
        EXPECT_FLOAT_EQ(spawned.back()->transform()->localPosition().z, VisualOverlayPiece::EFFECT_DEPTH);
    }
    // One distinct seed means that the effects share it. The check also fails for an empty
    // deathEffects list, since the loop would then leave the set empty.
    EXPECT_EQ(seeds.size(), 1u);
    EXPECT_FALSE(odd->skeletonAnimation1->gameObject()->activeSelf());
    EXPECT_FALSE(odd->skeletonAnimation2->gameObject()->activeSelf());
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Overlay_Hit0"});
    EXPECT_FALSE(odd->IsPlayingOneShotAnimation()) << "no transition follows a death";
}

TEST_F(OverlayPieceView, AnUnchangedValueDoesNothing) {
    // Raised by hand with 3 for both values, so the handler itself is put to the test whatever
    // SetHitPoints does with an equal value.
    Health(odd).HitPointsChanged().Raise(3, 3);
    EXPECT_TRUE(sounds->names.empty());
    EXPECT_FALSE(odd->IsPlayingOneShotAnimation());
}

TEST_F(OverlayPieceView, APieceEnteringTheCellPassesThroughUnlessATransitionPlays) {
    ICell* cell = odd->GetVisualPiece()->Piece()->Cell();
    // Raised by hand with a null piece: the reaction must not depend on which piece entered the
    // cell.
    cell->PieceAttachedToCell().Raise(nullptr);
    EXPECT_TRUE(odd->IsPlayingOneShotAnimation());
    b.Frames(2);
    EXPECT_EQ(Playing(*odd->ActiveSkeletonAnimation()), odd->GetPassThroughAnimationName(3));
    // Lets the pass-through finish first, so the hit below starts its transition from rest. The
    // second entry is then raised two frames into that transition, while it is still playing.
    b.Frames(30);
    Health(odd).SetHitPoints(1);
    b.Frames(2);
    cell->PieceAttachedToCell().Raise(nullptr);
    b.Frames(1);
    EXPECT_EQ(Playing(*odd->ActiveSkeletonAnimation()), odd->GetTransitionAnimationName(1))
        << "not interrupted";
}

TEST_F(OverlayPieceView, AReboundViewHearsOnlyItsCurrentPiece) {
    // The view was already bound when the board was built, so these calls make repeated bindings
    // of the same piece. A handler left behind by an earlier one would add a second Overlay_Hit2
    // to the list.
    odd->Bind();
    odd->Bind();
    Health(odd).SetHitPoints(2);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Overlay_Hit2"}) << "one handler per binding";
    EXPECT_EQ(odd->ActiveSkeletonAnimation(), odd->skeletonAnimation2.get());
}

} // namespace
} // namespace OverlayPieceViewTest
