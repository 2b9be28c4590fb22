// The diamond view over a real board: cover or gem by the hit points left, particles and sounds
// per hit, overlapping wobbles and the shimmer.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/visuals/diamond/DiamondVisual.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace DiamondViewTest {
namespace {

using namespace ElementViewsTesting;

// Builds the piece with its saved state as JSON; DiamondPiece(2) carries
// [{"_type_":"HealthState","hp":2}].
Placed DiamondPiece(int hitPoints) {
    return {"Diamond", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// Works on a board of one row: a diamond with two hit points at (0, 0), which the tests act on,
// and one with a single hit point at (1, 0) for comparison.
class DiamondViews : public ::testing::Test {
protected:
    DiamondViews() : b({"d1"}, {{'d', {DiamondPiece(2)}}, {'1', {DiamondPiece(1)}}}) {}
    // The setup checks live here because a fatal assertion needs a function returning void; when
    // one fails, the test body is not run with null pointers.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<DiamondVisual>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        piece = view->GetVisualPiece()->Piece();
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    // A real hit: the logic lowers the hit points, then raises the hit.
    void HitTo(std::int32_t hitPoints) {
        b.Hit(0, 0);
        // A fatal failure here leaves only this helper, and the calling test carries on with its
        // own checks.
        ASSERT_EQ(piece->GetState<HealthState>()->HitPoints(), hitPoints);
    }
    const DiamondVisualParticlesEffects& Particles() const { return *view->diamondVisualParticlesEffects; }

    ElementViewsBoard b;
    DiamondVisual* view = nullptr;
    IPiece* piece = nullptr;
    // Shared with the sound system, which reports names into it. Tests compare the whole list, so
    // an extra or repeated sound fails as well as a missing one.
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(DiamondViews, TheCoverShowsUntilOneHitPointIsLeft) {
    ASSERT_EQ(piece->GetState<HealthState>()->HitPoints(), 2);
    EXPECT_TRUE(view->hardCover->activeSelf());
    EXPECT_FALSE(view->diamond->activeSelf());
    auto* placedAtOne = b.PartAt<DiamondVisual>(1, 0, BoardLayer::Main);
    ASSERT_NE(placedAtOne, nullptr);
    EXPECT_FALSE(placedAtOne->hardCover->activeSelf());
    EXPECT_TRUE(placedAtOne->diamond->activeSelf());
}

TEST_F(DiamondViews, TheHitThatLeavesOneUncoversTheGemWithTheDestroyParticlesAndTheLockedSound) {
    // Counted before the hit, so that effects already running under the root do not disturb the
    // comparison.
    const auto before = Running(*b.root, Particles().destroyParticleEffect).size();
    HitTo(1);
    EXPECT_FALSE(view->hardCover->activeSelf());
    EXPECT_TRUE(view->diamond->activeSelf());
    const auto spawned = Running(*b.root, Particles().destroyParticleEffect);
    ASSERT_EQ(spawned.size(), before + 1);
    // Lower z is nearer the viewer, so the particles must sit at least one unit in front of their
    // parent's origin.
    EXPECT_LE(spawned.back()->transform()->localPosition().z, -1.0f);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Diamond_Uncover"});
}

// The case is chosen by "exactly one left", not by "one or fewer": 0 takes the same branch as 2,
// cover included. Particle and sound names run crosswise. At one hit point destroyParticleEffect
// goes with Diamond_Uncover, and at any other count uncoverParticleEffect goes with
// Diamond_Destroy, so they must not be paired by name.
TEST_F(DiamondViews, AnyOtherCountTakesTheUncoverParticlesAndTheDestroySound) {
    // The handlers alone: the piece stays on the board to be looked at.
    piece->GetState<HealthState>()->SetHitPoints(0);
    const HitInfo hit{piece, 1, {}};
    const auto before = Running(*b.root, Particles().uncoverParticleEffect).size();
    view->UpdateLook();
    view->diamondVisualParticlesEffects->OnPieceWasHit(hit);
    view->diamondSoundReactions->OnDiamondWasHit(hit);
    EXPECT_TRUE(view->hardCover->activeSelf());
    EXPECT_EQ(Running(*b.root, Particles().uncoverParticleEffect).size(), before + 1);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Diamond_Destroy"});
}

TEST_F(DiamondViews, OverlappingHitsWobbleSideBySideAndTheViewEndsUpright) {
    DiamondVisualWobbleAnimator& wobble = *view->diamondVisualWobbleAnimator;
    // The handler alone: a second real hit would end the diamond and release its view.
    wobble.OnPieceWasHit(HitInfo{piece, 1, {}});
    // The gap puts the second wobble out of step with the first, so the two really overlap at
    // different phases.
    b.Frames(2);
    wobble.OnPieceWasHit(HitInfo{piece, 1, {}});
    EXPECT_EQ(wobble.RunningWobbles(), 2u);
    bool turned = false;
    for (int i = 0; i < 60 && wobble.RunningWobbles() > 0; ++i) {
        b.Frames();
        // The z part of the quaternion is the sine of half the angle, so 1e-3 stands for a turn of
        // about 0.11 degrees. It is sampled every frame because the view is upright again at the
        // end.
        turned = turned || std::abs(view->transform()->localRotation().z) > 1e-3f;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(wobble.RunningWobbles(), 0u);
    // w is the cosine of half the angle, and 1 means no rotation is left over from either wobble.
    EXPECT_NEAR(view->transform()->localRotation().w, 1.0f, 1e-5f);
}

TEST_F(DiamondViews, TheShimmerSetsItsIntervalOnlyWhileIdleAnimationsAreOn) {
    DiamondVisualShimmerFrequency& shimmer = *view->diamondVisualShimmerFrequency;
    Engine::MaterialPropertyBlock block;
    shimmer.shimmerRenderer->GetPropertyBlock(block);
    const float interval = block.GetFloat(DiamondVisualShimmerFrequency::IntervalProperty);
    EXPECT_GE(interval, shimmer.minInterval);
    EXPECT_LE(interval, shimmer.maxInterval);
    // Both values are disturbed first: the material index must return to 0, while the emptied
    // property block must stay without an interval.
    shimmer.diamondSprite->SetMaterialIndex(1);
    shimmer.shimmerRenderer->SetPropertyBlock(Engine::MaterialPropertyBlock());
    shimmer.Initialize(false, view->GetVisualBoard()->ViewRandom());
    EXPECT_EQ(shimmer.diamondSprite->MaterialIndex(), 0);
    shimmer.shimmerRenderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(DiamondVisualShimmerFrequency::IntervalProperty), 0.0f)
        << "left unchanged";
}

} // namespace
} // namespace DiamondViewTest
