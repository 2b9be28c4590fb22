// The owl nest and owl views over a real board: stages by hit points, owls flown to the published
// targets, concealment in place, and a pooled view bound to a second nest.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/owl_nest/VisualOwlNest.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace OwlNestViewTest {
namespace {

using namespace ElementViewsTesting;

// An empty track, or an entry without an animation, reads as an empty string, which matches no
// animation name.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

class OwlNestViews : public ::testing::Test {
protected:
    // Two nests on the bottom row, normal pieces above; (3, 3) is left empty.
    OwlNestViews() : b({"nnn.", "nnnn", "nnnn", "oonn"}, {{'o', {{"on"}}}, {'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        // The last string is the row y = 0, so "oonn" puts the nests at (0, 0) and (1, 0). The
        // tests use the first and leave the second for the pooling test.
        nest = b.PartAt<VisualOwlNest>(0, 0, BoardLayer::Main);
        ASSERT_NE(nest, nullptr);
        effects = nest->owlNestEffects.get();
        dispenser = nest->owlNestFlyingObjectDispenser.get();
        ASSERT_NE(effects, nullptr);
        ASSERT_NE(dispenser, nullptr);
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    HealthState& Health() { return *nest->GetVisualPiece()->Piece()->GetState<HealthState>(); }
    // Binds the nest anew at `hitPoints`, with the effects recorded.
    void Start(std::int32_t hitPoints) {
        // The order matters. The count is set first so that Bind starts from it. The recorder goes
        // in after Bind, so a pool assigned during binding could not replace it. The names are
        // cleared last, because the view was still bound when the count changed and may have
        // played a sound. The spawn log is not cleared here, so a test that calls Start repeatedly
        // must do it.
        Health().SetHitPoints(hitPoints);
        nest->Bind();
        effects->visualBoardPool = &spawns;
        sounds->names.clear();
    }

    ElementViewsBoard b;
    VisualOwlNest* nest = nullptr;
    VisualOwlNestEffects* effects = nullptr;
    OwlNestFlyingObjectDispenser* dispenser = nullptr;
    SpawnLog spawns;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(OwlNestViews, TheTemplateReachesEveryStageOfTheMostHitPoints) {
    EXPECT_TRUE(nest->Validate(VisualOwlNest::FullHitPoints));
    EXPECT_FALSE(nest->Validate(VisualOwlNest::FullHitPoints + 1));
}

TEST_F(OwlNestViews, AFullNestPlaysItsFlourishOnceAndFreezes) {
    Start(VisualOwlNest::FullHitPoints);
    EXPECT_EQ(Playing(*nest->spine), nest->maxHpAnimation);
    EXPECT_TRUE(nest->spine->enabled());
    b.Frames(60);
    EXPECT_FALSE(nest->spine->enabled());
    EXPECT_FALSE(nest->IsRunning()) << "no idle loop until the first hit";
}

TEST_F(OwlNestViews, AtFourHitPointsTheNestRestsStillInItsHitPose) {
    Start(VisualOwlNest::StillHitPoints);
    // The arrays are indexed by the count minus one, so index 3 is the pose for four hit points.
    EXPECT_EQ(Playing(*nest->spine), nest->hitAnimations[3]);
    EXPECT_FALSE(nest->spine->enabled());
    EXPECT_FALSE(nest->IsRunning());
}

TEST_F(OwlNestViews, EachHitPlaysTheAnimationEffectAndSoundOfTheCountLeft) {
    struct Case {
        std::int32_t from, to;
    };
    // The step from 5 to 4 ends on the count at which a freshly bound nest rests still. Reached by
    // a hit, the same count does start the idle loop, as the IsRunning check below shows.
    for (const Case c : {Case{5, 4}, Case{3, 2}, Case{2, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Start(c.from);
        // From the second case on, the recorder is already in place when Start changes the count,
        // so whatever that change spawned has to be dropped before the hit under test.
        spawns.spawned.clear();
        Health().SetHitPoints(c.to);
        // For a hit that leaves 4, the animation and the effect are taken at index 3, while the
        // sound is OwlNest_Hit4. Mixing up the two ways of counting shifts one of them by a stage.
        const std::size_t stage = static_cast<std::size_t>(c.to - 1);
        EXPECT_EQ(Playing(*nest->spine), nest->hitAnimations[stage]);
        ASSERT_EQ(spawns.spawned.size(), 1u);
        EXPECT_EQ(spawns.spawned[0].effect, effects->hitEffects[stage]);
        EXPECT_EQ(spawns.spawned[0].layer, effects->gameObject()->layer());
        EXPECT_EQ(sounds->names, std::vector<std::string>{"OwlNest_Hit" + std::to_string(c.to)})
            << "sounds are indexed by the count itself";
        // Rest, pause, idle of the same count: the loop goes on.
        b.Frames(500);
        EXPECT_TRUE(nest->IsRunning());
        // After this many frames the loop may be in its rest or in its idle, so either name is
        // accepted, but it must belong to this count.
        const std::string now = Playing(*nest->spine);
        EXPECT_TRUE(now == nest->hitAnimations[stage] || now == nest->idleAnimations[stage]) << now;
    }
}

TEST_F(OwlNestViews, AnIdleLoopReachesItsIdleAnimation) {
    Start(2);
    bool idled = false;
    // The search ends at the first frame that shows the idle, so the test does not depend on the
    // length of the pause; 600 frames is the limit. The component must also be enabled, because
    // the name alone would match a frozen pose.
    for (int frame = 0; frame < 600 && !idled; ++frame) {
        b.Frames();
        idled = Playing(*nest->spine) == nest->idleAnimations[1] && nest->spine->enabled();
    }
    EXPECT_TRUE(idled);
}

TEST_F(OwlNestViews, TheLastHitSpawnsTheDestroyEffectAndStartsNoAnimation) {
    Start(1);
    const std::string before = Playing(*nest->spine);
    Health().SetHitPoints(0);
    EXPECT_EQ(Playing(*nest->spine), before);
    ASSERT_EQ(spawns.spawned.size(), 1u);
    // Count 0 has no place in arrays indexed by the count minus one, so its effect comes from a
    // field of its own.
    EXPECT_EQ(spawns.spawned[0].effect, effects->destroyEffect);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"OwlNest_Hit0"});
}

TEST_F(OwlNestViews, CountsPastTheArraysPlayNothing) {
    Start(1);
    // The arrays are cut after Start, so binding still sees them whole. A count of 7 then asks for
    // index 6 of arrays that hold one entry, which must be skipped without a read past the end.
    nest->hitAnimations.resize(1);
    effects->hitEffects.resize(1);
    Health().SetHitPoints(7);
    EXPECT_TRUE(spawns.spawned.empty());
    EXPECT_TRUE(sounds->names.empty());
    b.Frames(400);
    EXPECT_FALSE(nest->IsRunning()) << "no idle for the count ends the loop";
}

TEST_F(OwlNestViews, OwlsLeaveInOneFrameForEveryTargetAtDepthsByDiagonal) {
    Start(3);
    auto* spawner = nest->GetVisualPiece()->Piece()->GetState<HittableSpawnerState>();
    ASSERT_NE(spawner, nullptr);
    auto targets = std::make_shared<HittableSpawnerTargets>();
    // (2, 3) and (3, 2) are on one diagonal; (3, 3) has no piece.
    for (const Coord at : {Coord(2, 3), Coord(3, 2), Coord(0, 1), Coord(1, 1), Coord(3, 3)}) {
        ICell* cell = b.board->Cells().Get(at);
        ASSERT_NE(cell, nullptr);
        // For (3, 3) this is null, and the target is still added: a target without a piece must
        // get its owl too.
        IPiece* piece = b.PieceAt(at.X(), at.Y(), BoardLayer::Main);
        targets->push_back(std::make_shared<HittableSpawnerTarget>(cell, piece));
    }
    spawner->SetTargets(targets);
    // Read before any frame has passed, while the owls are still out. The checks below rely on the
    // active list being in the order of the targets.
    const auto& out = dispenser->Pool()->Active();
    ASSERT_EQ(out.size(), 5u);
    const float baseZ = dispenser->flyingObjectsPositionZ;
    // The depth is the base minus 0.2 for each step of x + y. Both (2, 3) and (3, 2) sum to 5 and
    // give 1.0, (0, 1) gives 0.2, (1, 1) gives 0.4 and (3, 3) gives 1.2. The values are listed in
    // the order the targets were added.
    const float expected[] = {baseZ - 1.0f, baseZ - 1.0f, baseZ - 0.2f, baseZ - 0.4f, baseZ - 1.2f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i]->transform()->position().z, expected[i], 1e-4f) << i;
        // An owl in flight hangs under the board root, and goes back under the dispenser when it
        // returns to the pool, as the last loop checks.
        EXPECT_EQ(out[i]->transform()->parent(), b.root->transform());
        EXPECT_EQ(Playing(*out[i]->spine), out[i]->collectAnimation);
    }
    b.Frames(200);
    EXPECT_TRUE(dispenser->Pool()->Active().empty()) << "every owl home at the end of its flight";
    EXPECT_EQ(dispenser->Pool()->Inactive().size(), 5u);
    for (const OwlNestFlyingObject* owl : dispenser->Pool()->Inactive())
        EXPECT_EQ(owl->transform()->parent(), dispenser->transform());
}

TEST_F(OwlNestViews, AnOwlForAnEmptyCellFliesToTheCell) {
    Start(3);
    auto* spawner = nest->GetVisualPiece()->Piece()->GetState<HittableSpawnerState>();
    auto targets = std::make_shared<HittableSpawnerTargets>();
    // Built from the cell alone, with no piece given, so the flight has just the cell to aim at.
    targets->push_back(std::make_shared<HittableSpawnerTarget>(b.board->Cells().Get(Coord(3, 3))));
    spawner->SetTargets(targets);
    const Engine::Vector2 cell = b.visualBoard->BoardPosToWorldPos({3.0f, 3.0f});
    ASSERT_EQ(dispenser->Pool()->Active().size(), 1u);
    OwlNestFlyingObject* owl = dispenser->Pool()->Active()[0];
    Engine::Vector3 last = owl->transform()->position();
    // The position is taken before each frame, so the last value is from the frame before the owl
    // was switched off and not from its place in the pool. That is also why the comparison below
    // allows 0.1.
    for (int frame = 0; frame < 200 && owl->gameObject()->activeSelf(); ++frame) {
        last = owl->transform()->position();
        b.Frames();
    }
    // Shows that the loop ended because the owl landed and not because it ran out of frames.
    EXPECT_FALSE(owl->gameObject()->activeSelf());
    EXPECT_NEAR(last.x, cell.x, 0.1f);
    EXPECT_NEAR(last.y, cell.y, 0.1f);
}

TEST_F(OwlNestViews, AHiddenNestKeepsItsIdleLoopAtScaleZero) {
    Start(2);
    nest->Hide();
    EXPECT_EQ(nest->transform()->localScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    // Hiding works through the scale and leaves the object active, which is what lets the idle
    // loop go on while nothing can be seen.
    EXPECT_TRUE(nest->gameObject()->activeSelf());
    b.Frames(100);
    EXPECT_TRUE(nest->IsRunning());
    nest->Show();
    EXPECT_EQ(nest->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(OwlNestViews, APooledViewBoundToASecondNestHearsOnlyThatNest) {
    IPiece* second = b.PieceAt(1, 0, BoardLayer::Main);
    IPiece* first = nest->GetVisualPiece()->Piece();
    VisualPiece* view = nest->GetVisualPiece();
    // Only the reused view listens to the second nest.
    b.ViewOf(second)->Unbind();
    view->Unbind();
    // Set while no view listens to the second nest, so the view is created at 3 and the later step
    // to 2 is the first change it hears.
    second->GetState<HealthState>()->SetHitPoints(3);
    view->Created(second, b.visualBoard);
    effects->visualBoardPool = &spawns;
    sounds->names.clear();
    // A handler left on the first nest would react to this change and put an effect in the log.
    first->GetState<HealthState>()->SetHitPoints(1);
    EXPECT_TRUE(spawns.spawned.empty());
    second->GetState<HealthState>()->SetHitPoints(2);
    EXPECT_EQ(Playing(*nest->spine), nest->hitAnimations[1]);
    EXPECT_EQ(spawns.spawned.size(), 1u);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"OwlNest_Hit2"});
}

class OwlViews : public ::testing::Test {
protected:
    OwlViews() : b({"o."}, {{'o', {{"o"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        owl = b.PartAt<VisualOwl>(0, 0, BoardLayer::Main);
        ASSERT_NE(owl, nullptr);
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    ElementViewsBoard b;
    VisualOwl* owl = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(OwlViews, AnOwlStartsInItsFirstPoseThenIdlesAndLands) {
    // Binding again puts the owl back at the start of its pause. No frame runs before Landed is
    // raised, so the landing has to interrupt the pause and switch the spine on again.
    owl->Bind();
    EXPECT_EQ(Playing(*owl->spine), owl->initialAnimation);
    EXPECT_FALSE(owl->spine->enabled()) << "switched off for the pause";
    owl->GetVisualPiece()->Landed.Raise();
    EXPECT_EQ(Playing(*owl->spine), owl->landAnimation);
    EXPECT_TRUE(owl->spine->enabled());
    bool idled = false;
    for (int frame = 0; frame < 600 && !idled; ++frame) {
        b.Frames();
        idled = Playing(*owl->spine) == owl->idleAnimation && owl->spine->enabled();
    }
    EXPECT_TRUE(idled);
}

TEST_F(OwlViews, ARemovedOwlPlaysItsCollectionSound) {
    // The event is raised by hand and the piece itself is not removed, so the sound must come from
    // the view's own handler.
    owl->GetVisualPiece()->Piece()->Removed().Raise();
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Owl_Collect"});
}

} // namespace
} // namespace OwlNestViewTest
