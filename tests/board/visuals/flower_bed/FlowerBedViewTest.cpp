// The flower bed's view over a real board: the skin of its colour, the hit animation and resting
// stage of each count of hits left, the idle cursor shared by the stages, and a spinning flower
// to each target with a sparkle where the target stood. The spawner's events are raised by hand.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/flower_bed/VisualFlowerBed.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/quads/TextureQuad.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace FlowerBedViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// The colour is written as the enum's integer value, in the state's "hp" field.
Placed Bed(MatchColors colors) {
    return {"fbd", R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colors)) + "}]"};
}

// The first string is the upper row, so the beds stand at y = 1 with red at x = 0 and blue at x =
// 2, and the plain pieces at y = 0 serve as targets. The tests drive the red bed through its
// piece's state and watch its view.
class FlowerBedView : public ::testing::Test {
protected:
    FlowerBedView()
        : b({"rnb", "nnn"},
            {{'r', {Bed(MatchColors::Red)}}, {'b', {Bed(MatchColors::Blue)}}, {'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        red = b.PartAt<VisualFlowerBed>(0, 1, Main);
        blue = b.PartAt<VisualFlowerBed>(2, 1, Main);
        ASSERT_NE(red, nullptr);
        ASSERT_NE(blue, nullptr);
        // This state belongs to the piece first bound to the red view. It stays with that piece
        // when a test binds the view to another.
        state = red->GetVisualPiece()->Piece()->GetState<HittableSpawnerState>();
        ASSERT_NE(state, nullptr);
    }
    // Names the entry current on track 0, whether or not it still advances, so a resting bed
    // reports the idle it is posed in. Nothing on the track gives an empty name.
    static std::string Playing(const VisualFlowerBed* bed) {
        const auto entry = bed->skeleton->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // Frames until the bed rests, at most two seconds.
    void Settle(const VisualFlowerBed* bed) {
        // Rest is recognised by the skeleton switching itself off. Reaching the cap is no failure
        // here; the checks after the call must catch a bed that never rests.
        for (int i = 0; i < 100 && bed->skeleton->enabled(); ++i)
            b.Frames(1);
    }
    std::vector<FlowerBedFlowerBoardEffect*> Flowers() const {
        std::vector<FlowerBedFlowerBoardEffect*> found;
        // Landed flowers stay under the root in their pool, so only the running ones count.
        for (auto* flower : b.root->GetComponentsInChildren<FlowerBedFlowerBoardEffect>())
            if (flower->IsRunning()) found.push_back(flower);
        return found;
    }

    ElementViewsBoard b;
    VisualFlowerBed* red = nullptr;
    VisualFlowerBed* blue = nullptr;
    HittableSpawnerState* state = nullptr;
};

TEST_F(FlowerBedView, EachCountOfHitsLeftPlaysItsHitAnimationThenRestsOnItsStagesNextIdle) {
    EXPECT_EQ(red->skeleton->Skeleton().GetSkin()->Name, "BedRed");
    EXPECT_EQ(blue->skeleton->Skeleton().GetSkin()->Name, "BedBlue");
    b.Frames(2);
    // Binding alone starts the animation for the three hits left; no hit has been made yet.
    EXPECT_EQ(Playing(red), "Hit3");
    Settle(red);
    EXPECT_EQ(Playing(red), "Idle3a") << "posed at its end";
    EXPECT_FALSE(red->skeleton->enabled());

    // The cursor runs on across stages: the next stage takes its second idle.
    const struct {
        std::int32_t hits;
        const char* hit;
        const char* rest;
    } steps[] = {{1, "Hit2", "Idle2b"}, {1, "Hit1", "Idle1a"}};
    // The steps build on one another. With three hits left the bed rested on an "a" idle, with two
    // it takes a "b", and with one an "a" again, so reordering them changes the expected names.
    for (const auto& s : steps) {
        state->Hit(s.hits);
        b.Frames(2);
        EXPECT_EQ(Playing(red), s.hit);
        Settle(red);
        EXPECT_EQ(Playing(red), s.rest);
    }
}

TEST_F(FlowerBedView, ACountOutsideTheArraysPlaysNothingAndLeavesTheSkeletonOff) {
    Settle(red);
    // Recorded once the bed rests, so an unchanged name later means that nothing new was played.
    const std::string before = Playing(red);
    // The first hit uses up all three hits left; the negative one pushes the count the other way,
    // past the upper end of the arrays.
    for (std::int32_t hits : {3, -5}) {
        state->Hit(hits);
        b.Frames(3);
        EXPECT_FALSE(red->skeleton->enabled()) << state->HitsLeftToSpawn();
        EXPECT_EQ(Playing(red), before) << state->HitsLeftToSpawn();
        EXPECT_FALSE(red->IsAnimating());
    }
    const struct {
        std::size_t hits, stages;
        bool valid;
    } cases[] = {{3, 3, true}, {2, 3, false}, {3, 2, false}};
    for (const auto& c : cases) {
        // A copy is resized, so the view on the board keeps its full arrays. Each invalid case
        // shortens just one of the two.
        VisualFlowerBed probe(*red);
        probe.hitAnimations.resize(c.hits);
        probe.idleAnimationsByStage.resize(c.stages);
        EXPECT_EQ(probe.Validate(3), c.valid) << c.hits << " " << c.stages;
    }
}

TEST_F(FlowerBedView, EachTargetGetsAFlowerOfTheBedsColourThatSpinsThereAndSparkles) {
    auto targets = std::make_shared<HittableSpawnerTargets>();
    for (std::int32_t x : {0, 2})
        targets->push_back(std::make_shared<HittableSpawnerTarget>(b.PieceAt(x, 0, Main)));
    // Counted before the launch, because particles may already be running; the later check looks
    // at the growth, at least one for each of the two targets.
    const std::size_t sparkles =
        Running(*b.root, Engine::ObjectTemplates::Load("BoardEffects/Particles")).size();
    state->SetTargets(targets);
    // The flowers exist as soon as the targets are set, with no frame in between. The list is kept
    // because the pooled objects are used again after landing.
    const auto flowers = Flowers();
    ASSERT_EQ(flowers.size(), 2u);
    for (FlowerBedFlowerBoardEffect* flower : flowers) {
        EXPECT_EQ(flower->image->texture, flower->GetTexture(MatchColors::Red));
        EXPECT_NE(flower->image->texture, nullptr);
    }
    b.Frames(5);
    EXPECT_NE(flowers.front()->image->transform()->localEulerAngles().z, 0.0f) << "spins on the way";
    // Ends as soon as no flower is running, or after 150 frames if one never lands.
    for (int i = 0; i < 150 && !Flowers().empty(); ++i)
        b.Frames(1);
    EXPECT_TRUE(Flowers().empty()) << "landed and back in the pool";
    EXPECT_GE(Running(*b.root, Engine::ObjectTemplates::Load("BoardEffects/Particles")).size(), sparkles + 2);
    // Reuses a landed flower directly, with a colour that has no picture and without the other
    // arguments, after it carried the red one.
    flowers.front()->Initialize(MatchColors::None, nullptr, nullptr);
    EXPECT_EQ(flowers.front()->image->texture, nullptr) << "a reused flower keeps no former picture";
}

TEST_F(FlowerBedView, AViewBoundToAnotherBedTakesItsColourAndHearsOnlyIt) {
    VisualPiece* view = red->GetVisualPiece();
    // The view now follows the blue bed's piece, while state still belongs to the red one; that is
    // what lets the test address the former piece.
    IPiece* other = blue->GetVisualPiece()->Piece();
    view->Unbind();
    view->Created(other, b.visualBoard);
    EXPECT_EQ(red->skeleton->Skeleton().GetSkin()->Name, "BedBlue");
    // The new binding starts a hit animation of its own, which must end before the resting name is
    // recorded.
    Settle(red);
    const std::string resting = Playing(red);
    // Both events of the former piece are raised, as the view could drop one subscription and keep
    // the other.
    state->Hit(1);
    state->SetTargets(std::make_shared<HittableSpawnerTargets>(
        HittableSpawnerTargets{std::make_shared<HittableSpawnerTarget>(b.PieceAt(1, 0, Main))}));
    b.Frames(3);
    EXPECT_EQ(Playing(red), resting);
    EXPECT_FALSE(red->skeleton->enabled());
    EXPECT_TRUE(Flowers().empty());
}

} // namespace
} // namespace FlowerBedViewTest
