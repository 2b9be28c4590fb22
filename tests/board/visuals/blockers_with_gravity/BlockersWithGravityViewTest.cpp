// The four looks of blockers with gravity and their sounds over a real board: the picture and
// effect of each hit-point count, the wobble at the last point, the stage animations indexed by
// hit points, and a pooled view that hears only its current piece.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/visuals/blockers_with_gravity/BlockersWithGravityPlaceholderTemplate.h"
#include "board/visuals/blockers_with_gravity/VisualBlockersWithGravity.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace BlockersWithGravityViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// Places a piece with its starting hit points written as state JSON: Block("gb2", 2) carries
// [{"_type_":"HealthState","hp":2}].
Placed Block(const std::string& id, int hitPoints) {
    return {id, R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// Holds one column for each kind of blocker and two identical rows. The tests work mainly on row
// 1, and row 0 supplies the second pieces to which the pooled views are bound.
class BlockersWithGravity : public ::testing::Test {
protected:
    BlockersWithGravity()
        : b({"h234", "h234"}, {{'h', {Block("hgb", 3)}},
                               {'2', {Block("gb2", 2)}},
                               {'3', {Block("gb3", 3)}},
                               {'4', {Block("gb4", 4)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        sounds = std::make_shared<SoundNames>();
        // Swaps in a recorder, which the fixture also keeps, so that tests can read the names of
        // requested sounds and clear them between steps.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        b.Frames(2);
    }
    // Dereferences without a check, so the cell must hold a main-layer piece with a HealthState.
    HealthState& Health(std::int32_t x, std::int32_t y = 1) const {
        return *b.PieceAt(x, y, Main)->GetState<HealthState>();
    }
    // Counts the running copies of one effect. Earlier copies may still be running, so tests
    // compare the count before and after a step, not with a fixed number.
    std::size_t Effects(const Engine::GameObject* effect) const { return Running(*b.root, effect).size(); }
    // An empty track, or an entry without an animation, gives an empty name instead of a null
    // dereference.
    static std::string Playing(const VisualBlockerWithGravity3Hp* view) {
        const auto entry = view->spine->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // Lists the pips in their stored order, so {true, false} means the first is lit and the second
    // is out.
    static std::vector<bool> Pips(const HealthPivotsHelper& pivots) {
        std::vector<bool> shown;
        for (const auto& pip : pivots.pivots)
            shown.push_back(pip->activeSelf());
        return shown;
    }

    ElementViewsBoard b;
    std::shared_ptr<SoundNames> sounds;
};

TEST_F(BlockersWithGravity, TheHardBlockerShowsTheSpriteOfEachCountAndTheEffectOfEachStep) {
    auto* hard = b.PartAt<VisualHardBlockerWithGravity>(0, 1, Main);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->sprite->SpriteName(), "HardGravity3");
    const Engine::GameObject* instant = hard->instantDestroyEffect;
    // A loss of one point plays the effect belonging to the new count, while 3 to 0 in one go
    // plays the instant effect. Each row sets its own starting count, so rows don't depend on the
    // one before.
    const struct {
        std::int32_t from, to;
        const char* sprite;
        const Engine::GameObject* effect;
    } steps[] = {{3, 2, "HardGravity2", hard->GetHPVisual(2)->Effect()},
                 {2, 1, "HardGravity1", hard->GetHPVisual(1)->Effect()},
                 {1, 0, "HardGravity0", hard->GetHPVisual(0)->Effect()},
                 {3, 0, "HardGravity0", instant}};
    for (const auto& s : steps) {
        hard->GetVisualPiece()->Piece()->GetState<HealthState>()->SetHitPoints(s.from);
        // Counted after the starting value is set, so that whatever that change plays isn't
        // credited to the step under test.
        const std::size_t before = Effects(s.effect), instantBefore = Effects(instant);
        Health(0).SetHitPoints(s.to);
        EXPECT_EQ(hard->sprite->SpriteName(), s.sprite) << s.from << "->" << s.to;
        EXPECT_EQ(Effects(s.effect), before + 1) << s.from << "->" << s.to;
        // In the last row both counters watch the same effect, which has just been expected to
        // rise by one.
        if (s.effect != instant)
            EXPECT_EQ(Effects(instant), instantBefore) << "only at two points or more in one go";
    }
    // A count without its entry keeps the picture and plays nothing.
    const std::size_t all = b.root->GetComponentsInChildren<BoardEffect>().size();
    Health(0).SetHitPoints(7);
    EXPECT_EQ(hard->sprite->SpriteName(), "HardGravity0");
    EXPECT_EQ(b.root->GetComponentsInChildren<BoardEffect>().size(), all);
}

TEST_F(BlockersWithGravity, TheHardBlockersSoundIsChosenByTheHitPointsBeforeTheChange) {
    // The count before the change picks the sound, so 3 to 2 and 3 to 0 sound alike and a direct
    // fall to 0 adds nothing for the points it passes. Starting from 4 is silent.
    const struct {
        std::int32_t from, to;
        std::vector<std::string> heard;
    } cases[] = {{3, 2, {"HardGravity_From3"}},
                 {3, 0, {"HardGravity_From3"}},
                 {2, 1, {"HardGravity_From2"}},
                 {1, 0, {"HardGravity_From1"}},
                 {4, 3, {}}};
    for (const auto& c : cases) {
        Health(0).SetHitPoints(c.from);
        // Drops any sound made by setting the starting count, leaving the tested change alone in
        // the list.
        sounds->names.clear();
        Health(0).SetHitPoints(c.to);
        EXPECT_EQ(sounds->names, c.heard) << c.from << "->" << c.to;
    }
}

TEST_F(BlockersWithGravity, TheTwoPointBlockerWobblesAtItsLastPointAndItsClearLeavesTheWobbleRunning) {
    auto* two = b.PartAt<VisualBlockerWithGravity2Hp>(1, 1, Main);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Pips(two->healthPivots), (std::vector<bool>{true, true}));
    const std::size_t hits = Effects(two->hitEffect);
    b.Hit(1, 1);
    EXPECT_EQ(Pips(two->healthPivots), (std::vector<bool>{true, false}));
    EXPECT_EQ(Effects(two->hitEffect), hits + 1);
    EXPECT_TRUE(two->IsWobbling());
    // Lets the wobble move the pivot, so the check sees a real rotation and not just the flag.
    b.Frames(5);
    EXPECT_FALSE(two->hitWobblePivot->localRotation() == Engine::Quaternion::identity);
    const std::size_t clears = Effects(two->clearEffect);
    b.Hit(1, 1);
    EXPECT_EQ(Effects(two->clearEffect), clears + 1);
    EXPECT_TRUE(two->IsWobbling()) << "the clear does not cut the wobble";
    // Converts the duration to frames of 0.02 seconds and adds two, because the cast rounds down.
    // A wobble of 0.5 seconds would take 25 frames and be given 27.
    b.Frames(static_cast<int>(two->hitWobbleDuration / 0.02f) + 2);
    EXPECT_FALSE(two->IsWobbling());
    EXPECT_TRUE(two->hitWobblePivot->localRotation() == Engine::Quaternion::identity);
}

TEST_F(BlockersWithGravity, TheThreePointBlockerPlaysTheStageOfItsHitPointsOnceAndKeepsItsLastPose) {
    auto* three = b.PartAt<VisualBlockerWithGravity3Hp>(2, 1, Main);
    ASSERT_NE(three, nullptr);
    b.Frames(1);
    EXPECT_EQ(Playing(three), "Stage3");
    EXPECT_FLOAT_EQ(three->spine->AnimationState().GetCurrent(0)->TimeScale(), three->animationScale);
    EXPECT_FALSE(three->spine->AnimationState().GetCurrent(0)->Loop());
    // Forty frames of 0.02 seconds are 0.8 seconds, enough for the first stage to play out.
    b.Frames(40);
    EXPECT_FALSE(three->IsAnimating());
    EXPECT_FALSE(three->spine->enabled()) << "the last pose stays, updating off";

    b.Hit(2, 1);
    // Short enough that the second stage is still playing when the next hit arrives, which is the
    // interruption being tested.
    b.Frames(3);
    EXPECT_EQ(Playing(three), "Stage2");
    b.Hit(2, 1);
    b.Frames(1);
    EXPECT_EQ(Playing(three), "Stage1") << "a hit during a stage restarts with the new one";
    const std::size_t deaths = Effects(three->deathEffect);
    b.Hit(2, 1);
    EXPECT_EQ(Effects(three->deathEffect), deaths + 1);
    b.Frames(1);
    EXPECT_EQ(Playing(three), "Stage1") << "no stage for the last hit";
}

TEST_F(BlockersWithGravity, StageArraysAreCheckedAtBuildAndACountOutsideThemPlaysNothing) {
    auto* three = b.PartAt<VisualBlockerWithGravity3Hp>(2, 1, Main);
    // Three stages and a death effect are the least that passes for a blocker of three points. A
    // fourth stage is accepted, but two stages, or a missing death effect, are refused.
    const struct {
        std::size_t stages;
        bool death, valid;
    } cases[] = {{3, true, true}, {2, true, false}, {3, false, false}, {4, true, true}};
    for (const auto& c : cases) {
        // Works on a copy, so shortening the array or removing the effect doesn't touch the view
        // on the board, which is used again below.
        VisualBlockerWithGravity3Hp probe(*three);
        probe.healthStageAnimations.resize(c.stages, "Stage1");
        if (!c.death) probe.deathEffect = nullptr;
        EXPECT_EQ(probe.Validate(BlockersWithGravityPlaceholderTemplate::GravityBlock3MaxHitPoints), c.valid)
            << c.stages;
    }

    // Waits for the opening stage to end; otherwise the later check that nothing animates could
    // fail because of it.
    b.Frames(40);
    Health(2).SetHitPoints(5);
    // Raises the hit signal directly, as b.Hit would also take a point and the count has to stay
    // at 5, beyond the stages.
    b.PieceAt(2, 1, Main)->WasHit().Raise(HitInfo{});
    b.Frames(1);
    EXPECT_FALSE(three->IsAnimating());
    EXPECT_EQ(Playing(three), "Stage3") << "the former pose stays";
}

TEST_F(BlockersWithGravity, TheFourPointBlockersPipsFollowItsHitPointsAndItsLastHitHasNoEffect) {
    auto* four = b.PartAt<VisualBlockerWithGravity4Hp>(3, 1, Main);
    ASSERT_NE(four, nullptr);
    // Each row describes the state after one more hit, starting from four points, so the order
    // matters. The pips go out from the last to the first.
    const struct {
        std::vector<bool> pips;
        bool effect;
    } hits[] = {{{true, true, true, false}, true},
                {{true, true, false, false}, true},
                {{true, false, false, false}, true},
                {{false, false, false, false}, false}};
    for (const auto& h : hits) {
        const std::size_t before = Effects(four->hitEffect);
        b.Hit(3, 1);
        EXPECT_EQ(Pips(four->healthPivots), h.pips);
        EXPECT_EQ(Effects(four->hitEffect), before + (h.effect ? 1 : 0));
    }
}

TEST_F(BlockersWithGravity, APooledViewBoundToASecondPieceHearsOnlyThatPiece) {
    auto* two = b.PartAt<VisualBlockerWithGravity2Hp>(1, 1, Main);
    auto* hard = b.PartAt<VisualHardBlockerWithGravity>(0, 1, Main);
    IPiece* firstTwo = two->GetVisualPiece()->Piece();
    IPiece* firstHard = hard->GetVisualPiece()->Piece();
    // Brings both second pieces to one point before any view is bound to them, so the views must
    // read the current state at binding and not wait for a change.
    b.Hit(1, 0);
    Health(0, 0).SetHitPoints(1);
    for (VisualPiece* view : {two->GetVisualPiece(), hard->GetVisualPiece()}) {
        IPiece* second = b.PieceAt(view == two->GetVisualPiece() ? 1 : 0, 0, Main);
        // The old binding is released before the view is given its new piece; the column picked
        // above keeps each view with a piece of its own kind.
        view->Unbind();
        view->Created(second, b.visualBoard);
    }
    EXPECT_EQ(Pips(two->healthPivots), (std::vector<bool>{true, false}));
    EXPECT_FALSE(two->IsWobbling()) << "the former piece's wobble ends with its binding";
    EXPECT_EQ(hard->sprite->SpriteName(), "HardGravity1");
    sounds->names.clear();
    // Changes the former pieces after the views have moved on. A view still listening would start
    // to wobble, show HardGravity2 or ask for the sound of a fall from 3.
    firstTwo->GetState<HealthState>()->SetHitPoints(1);
    firstTwo->WasHit().Raise(HitInfo{});
    firstHard->GetState<HealthState>()->SetHitPoints(2);
    EXPECT_EQ(Pips(two->healthPivots), (std::vector<bool>{true, false}));
    EXPECT_FALSE(two->IsWobbling());
    EXPECT_EQ(hard->sprite->SpriteName(), "HardGravity1");
    EXPECT_TRUE(sounds->names.empty());
}

} // namespace
} // namespace BlockersWithGravityViewTest
