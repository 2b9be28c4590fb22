// The bird perch's view: the stage's hit with and without the bird, the bursts and their shadows
// sharing a seed, the show and hide of the bird, the bird drawn on the perch that holds it, and the
// poses it rests on.

#include "board/engine/board/AttackTypes.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/visuals/adjacent_switch_collectable/VisualAdjacentSwitchCollectable.h"
#include "board/visuals/adjacent_switch_collectable/VisualPerchedBird.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace AdjacentSwitchCollectableViewTest {
namespace {

using namespace ElementViewsTesting;
using View = VisualAdjacentSwitchCollectable;

constexpr std::int32_t Main = BoardLayer::Main;

Placed Perch(int hitPoints, bool bird) {
    return {"Bird", R"([{"_type_":"AdjacentSwitchCollectableState","hp":)" + std::to_string(hitPoints) +
                        ",\"hc\":" + (bird ? "true" : "false") + "}]"};
}

// Searches the whole tree depth first, a parent before its children. Names are compared by their
// beginning, so an instance whose name adds something to the template's is still found. The tests
// take the last one found as the newest burst.
std::vector<Engine::GameObject*> ActiveEffects(const Engine::Transform& under, const std::string& name) {
    std::vector<Engine::GameObject*> found;
    for (int i = 0; i < under.childCount(); ++i) {
        Engine::Transform* child = under.GetChild(i);
        Engine::GameObject* object = child->gameObject();
        if (object->activeInHierarchy() && object->name().rfind(name, 0) == 0 &&
            object->GetComponent<BoardEffect>() != nullptr)
            found.push_back(object);
        for (Engine::GameObject* deeper : ActiveEffects(*child, name))
            found.push_back(deeper);
    }
    return found;
}

class AdjacentSwitchCollectableView : public ::testing::Test {
protected:
    // The perch with the bird stands at x 0 with three hit points, the one without at x 1 with
    // two.
    AdjacentSwitchCollectableView() : b({"bp"}, {{'b', {Perch(3, true)}}, {'p', {Perch(2, false)}}}) {}
    // The assertions sit in SetUp because a fatal failure here keeps the test's body from running,
    // and the bodies use both views without checking them.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        withBird = b.PartAt<View>(0, 0, Main);
        without = b.PartAt<View>(1, 0, Main);
        ASSERT_NE(withBird, nullptr);
        ASSERT_NE(without, nullptr);
        b.Frames(2);
    }
    static AdjacentSwitchCollectableState& State(View* view) {
        return *view->GetVisualPiece()->Piece()->GetState<AdjacentSwitchCollectableState>();
    }
    // Null when nothing plays on track 0; the tests that read its time or scale directly rely on
    // an animation having been set.
    static std::shared_ptr<Engine::Skeletal::TrackEntry> Track(View* view) {
        return view->spine->AnimationState().GetCurrent(0);
    }
    static std::string Playing(View* view) {
        const auto entry = Track(view);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // The hit as the board reports it: the hit points already lowered.
    static void HitTo(View* view, int hitPoints) {
        // Lowering the points by hand and raising the event, instead of attacking the cell, lets a
        // test choose the stage exactly.
        State(view).SetHitPoints(hitPoints);
        view->GetVisualPiece()->Piece()->WasHit().Raise(HitInfo{});
    }
    // The lists are indexed by hit points less one: a hit taken at three points bursts with the
    // effect at index 2.
    std::vector<Engine::GameObject*> Effects(View* view, std::size_t index, bool shadow) const {
        const auto& list = shadow ? view->hitShadowEffects : view->hitEffects;
        return ActiveEffects(*b.root->transform(), list[index]->name());
    }

    ElementViewsBoard b;
    View* withBird = nullptr;
    View* without = nullptr;
};

TEST_F(AdjacentSwitchCollectableView, TheBirdIsDrawnOnThePerchThatHoldsItAndHopsWithIt) {
    // A perch without the component, without a bird object or with an inactive one all count as
    // showing no bird.
    const auto birdOn = [](View* view) {
        auto* perched = view->GetComponent<VisualPerchedBird>();
        return perched != nullptr && perched->bird.get() != nullptr &&
               perched->bird.get()->activeInHierarchy();
    };
    EXPECT_TRUE(birdOn(withBird));
    EXPECT_FALSE(birdOn(without)) << "every perch looked as if it held the bird";
    // SetCollectable is enough for the drawn bird to follow; the tests further down set the field
    // and raise the change event themselves.
    State(withBird).SetCollectable(false);
    State(without).SetCollectable(true);
    b.Frames(2);
    EXPECT_FALSE(birdOn(withBird));
    EXPECT_TRUE(birdOn(without));
}

TEST_F(AdjacentSwitchCollectableView, APerchWithoutTheBirdRestsOnTheFirstFrameOfItsStagesShow) {
    // At rest without the bird the perch already has its stage's show animation on the track, held
    // at time 0 by a time scale of 0. It is thus posed for a bird to arrive.
    EXPECT_EQ(Playing(without), without->GetAnimationInfoForHitPoints(2)->showAnimation);
    EXPECT_FLOAT_EQ(Track(without)->TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Track(without)->TrackTime(), 0.0f);
    EXPECT_EQ(Playing(withBird), withBird->GetAnimationInfoForHitPoints(3)->idleWithCollectableAnimation);
}

TEST_F(AdjacentSwitchCollectableView, AHitWithTheBirdPlaysItsStagesHitAndBurstsWithAMatchingShadowThenIdles) {
    // Counted beforehand, so that the hit is judged by the one burst it adds and not by what was
    // there already.
    const std::size_t effectsBefore = Effects(withBird, 2, false).size();
    const std::size_t shadowsBefore = Effects(withBird, 2, true).size();
    HitTo(withBird, 2);
    EXPECT_TRUE(withBird->WasHit());
    const auto effects = Effects(withBird, 2, false);
    const auto shadows = Effects(withBird, 2, true);
    ASSERT_EQ(effects.size(), effectsBefore + 1);
    ASSERT_EQ(shadows.size(), shadowsBefore + 1);
    const Engine::Vector3 p = withBird->transform()->localPosition();
    // The offset is that of stage 3, the one that took the hit, although the state already says 2.
    const Engine::Vector2 offset = withBird->GetAnimationInfoForHitPoints(3)->hitEffectPositionOffset;
    for (const Engine::GameObject* effect : {effects.back(), shadows.back()}) {
        const Engine::Vector3 at = effect->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, p.x + offset.x);
        EXPECT_FLOAT_EQ(at.y, p.y + offset.y);
        EXPECT_FLOAT_EQ(at.z, p.z - 1.0f);
    }
    b.Frames(1);
    // Particle systems given the same seed draw the same random numbers, which is what keeps the
    // shadow in the shape of its burst.
    const auto* effect = effects.back()->GetComponent<BoardParticleEffect>();
    const auto* shadow = shadows.back()->GetComponent<BoardParticleEffect>();
    if (effect != nullptr && shadow != nullptr && effect->Particles() != nullptr &&
        shadow->Particles() != nullptr)
        EXPECT_EQ(effect->Particles()->randomSeed(), shadow->Particles()->randomSeed());
    b.Frames(1);
    EXPECT_EQ(Playing(withBird), withBird->GetAnimationInfoForHitPoints(3)->hitWithCollectableAnimation);
    int frames = 0;
    // The loop gives up after 100 frames, so a hit that never ends shows up in the check below and
    // doesn't hang the run.
    while (withBird->WasHit() && frames++ < 100)
        b.Frames();
    b.Frames(2);
    EXPECT_EQ(Playing(withBird), withBird->GetAnimationInfoForHitPoints(2)->idleWithCollectableAnimation)
        << "the next stage's idle follows the hit";
}

TEST_F(AdjacentSwitchCollectableView, AHitWithoutTheBirdPlaysThePlainHitAndRestsSwitchedOff) {
    HitTo(without, 1);
    b.Frames(2);
    EXPECT_EQ(Playing(without), without->GetAnimationInfoForHitPoints(2)->hitAnimation);
    // By then the hit has played out and the skeleton is switched off, which leaves the perch
    // still in its last pose.
    b.Frames(40);
    EXPECT_FALSE(without->spine->enabled());
    EXPECT_FALSE(without->WasHit());
}

TEST_F(AdjacentSwitchCollectableView, ADestroyedClusterBurstsOncePerStageStillStanding) {
    // The effect name at index 0 serves to count both stages, since the names are compared by
    // their beginning; the rise of two expected below holds only if the burst of index 1 begins
    // with that name too.
    const std::size_t bursts = Effects(without, 0, false).size();
    const std::size_t shadows = Effects(without, 0, true).size();
    State(without).ClusterDestroyed().Raise(&State(without));
    // Two stages stand: indices 0 and 1, each a burst and its shadow.
    EXPECT_EQ(Effects(without, 0, false).size(), bursts + 2);
    EXPECT_EQ(Effects(without, 0, true).size(), shadows + 2);
}

TEST_F(AdjacentSwitchCollectableView, TheBirdArrivesAfterTheShowDelayAndLeavesAtOnce) {
    AdjacentSwitchCollectableState& arriving = State(without);
    // The field is written before the event is raised, so whoever hears the event finds the new
    // value in the state.
    arriving.HasCollectable = true;
    arriving.CollectableStateChanged().Raise(&arriving);
    // The view counts as switching from the moment of the event, although nothing moves until the
    // delay is over.
    EXPECT_TRUE(without->IsSwitchingCollectable());
    b.Frames(3);
    EXPECT_FLOAT_EQ(Track(without)->TimeScale(), 0.0f) << "still held on the first frame during the delay";
    // Turns the delay into frames of 0.02 seconds, with two to spare for the cut-off fraction: a
    // delay of 0.5 would give 25 + 2 = 27.
    b.Frames(static_cast<int>(without->showCollectableDelay / 0.02f) + 2);
    EXPECT_EQ(Playing(without), without->GetAnimationInfoForHitPoints(2)->showAnimation);
    EXPECT_TRUE(without->spine->enabled());
    // The same track entry that was held at 0 must now run at the speed set for the stage.
    EXPECT_FLOAT_EQ(Track(without)->TimeScale(),
                    without->GetAnimationInfoForHitPoints(2)->showAnimationSpeed);

    AdjacentSwitchCollectableState& leaving = State(withBird);
    leaving.HasCollectable = false;
    leaving.CollectableStateChanged().Raise(&leaving);
    // Two frames are enough here because leaving has no delay, unlike arriving.
    b.Frames(2);
    EXPECT_EQ(Playing(withBird), withBird->GetAnimationInfoForHitPoints(3)->hideAnimation);
    b.Frames(40);
    EXPECT_FALSE(withBird->IsSwitchingCollectable());
    EXPECT_TRUE(Track(withBird)->IsComplete()) << "rests on the hide's last frame";
    EXPECT_FALSE(withBird->spine->enabled());
}

// The perch's template carries the element's sound reactions: a bird arriving is heard, one leaving
// is not.
TEST_F(AdjacentSwitchCollectableView, ThePerchSoundsTheBirdArriving) {
    auto sounds = std::make_shared<SoundNames>();
    // The recorder is put in after the board was built, so sounds made during the set-up aren't in
    // its list.
    b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    AdjacentSwitchCollectableState& leaving = State(withBird);
    leaving.HasCollectable = false;
    leaving.CollectableStateChanged().Raise(&leaving);
    // Leaving is tried first, while the list is still empty; after an arrival a stray sound would
    // be harder to tell apart.
    EXPECT_TRUE(sounds->names.empty());
    AdjacentSwitchCollectableState& arriving = State(without);
    arriving.HasCollectable = true;
    arriving.CollectableStateChanged().Raise(&arriving);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Bird_Switched"});
}

TEST_F(AdjacentSwitchCollectableView, TheBirdLeavingAsItsPerchIsHitCutsTheHitToItsEndPoseAndHides) {
    HitTo(withBird, 2);
    // The hit is still running when the bird leaves, which is the case under test.
    b.Frames(2);
    AdjacentSwitchCollectableState& state = State(withBird);
    state.HasCollectable = false;
    state.CollectableStateChanged().Raise(&state);
    // For one frame the perch stands in the end pose of stage 3's hit. The hide that follows is
    // stage 2's, because the hit points were lowered before the bird left.
    b.Frames(1);
    EXPECT_EQ(Playing(withBird), withBird->GetAnimationInfoForHitPoints(3)->hitWithCollectableAnimation);
    EXPECT_TRUE(Track(withBird)->IsComplete()) << "posed at the cut hit's end";
    b.Frames(2);
    EXPECT_EQ(Playing(withBird), withBird->GetAnimationInfoForHitPoints(2)->hideAnimation);
}

} // namespace
} // namespace AdjacentSwitchCollectableViewTest
