// The parts that animate views while their pieces merge, clear, drop in and land.

#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/delayed_death/DelayedDeath.h"
#include "board/rules/power/Magic.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PieceMotionTest {
namespace {

using namespace VisualBoardTesting;

// Gives each test a settled board, one idle "n" piece and the view bound to it. A test sets busy
// states on the piece, changes their progress through its own pointer and reads the result off the
// view's transforms. SetUp stops the test if no such piece is found, so the bodies use view and
// piece unchecked.
class PieceMotionTest : public ::testing::Test {
protected:
    PieceMotionTest() : s(world, "play_6x6", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        for (VisualPiece* v : s.visualBoard->IterateVisualPieces()) {
            // A piece that is already busy is passed over, since a state left by the board could
            // drive the same transforms the tests measure.
            if (v->Piece()->Definition().Id() == "n" && !v->Piece()->IsBusy()) {
                view = v;
                break;
            }
        }
        ASSERT_NE(view, nullptr);
        piece = view->Piece();
    }
    // One rendered frame without a board tick.
    void RenderFrame() { world.player.Step(0.02); }
    // Looked up by path on each call, because the landing part puts the graphics under its pivot;
    // a null result means that move has not happened.
    Engine::Transform* Graphics() const { return view->transform()->Find("landAnimPivot/graphics"); }

    // Must stay declared before the session: members are built in this order and the session's
    // constructor takes the world.
    VisualBoardWorld world;
    VisualSession s;
    VisualPiece* view = nullptr;
    IPiece* piece = nullptr;
};

TEST(MergePositionTest, TheViewSlidesAlongTheCurveAndTheLastStepLandsOnTheMergeCell) {
    // The curve ends at time 2, so progress has to be scaled by its length. Progress 0.5 is read
    // at time 1, where the value is 0.5: y = 1 + 4 * 0.5 - 0.5 = 2.5. Taken directly as time it
    // would give 0.25 and y = 1.5.
    const auto linear = Engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f); // time axis 0..2
    const Engine::Vector3 offset(0.25f, -0.5f, 0.1f);
    // The cells are 4 apart, which adds 0.04 to the offset's z of 0.1 in every row. The step
    // decides when the view snaps: 0.97 + 0.02 stays below 1 and follows the curve to 1 + 3.88 -
    // 0.5 = 4.38, while 0.98 + 0.02 reaches 1 and gives 5 - 0.5 = 4.5. Progress beyond 1 stays on
    // the cell too.
    const struct {
        float progress;
        float step;
        Engine::Vector3 expected;
    } cases[] = {
        {0.0f, 0.02f, {1.25f, 0.5f, 0.14f}},   // at its own cell; z grows with the distance 4
        {0.5f, 0.02f, {1.25f, 2.5f, 0.14f}},   // halfway by the curve over its whole length
        {0.97f, 0.02f, {1.25f, 4.38f, 0.14f}}, // still short of the end
        {0.98f, 0.02f, {1.25f, 4.5f, 0.14f}},  // within one board step of 1: exactly on the cell
        {1.5f, 0.0f, {1.25f, 4.5f, 0.14f}},
    };
    for (const auto& c : cases) {
        const Engine::Vector3 p =
            VisualMerge::MergePosition(linear, Coord(1, 1), Coord(1, 5), c.progress, c.step, offset);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.progress;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.progress;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.progress;
    }
}

TEST_F(PieceMotionTest, AMergeClearedEarlyEndsOnTheMergeCellAtTheNextFrame) {
    const Coord from = piece->Cell()->coord();
    // Two cells along x, so x alone tells how far the view has slid and a halfway position lies
    // strictly between both ends.
    const Coord to(from.x + 2, from.y);
    auto merge = std::make_shared<MergeBusyState>(from, to);
    merge->progress = 0.0f;
    piece->Busyness().Set(merge);
    auto* part = view->gameObject()->GetComponent<VisualMerge>();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsVisualizing());
    EXPECT_NEAR(view->transform()->localPosition().x, static_cast<float>(from.x), 1e-5f) << "placed at once";
    // The part reads the shared state again at the next frame, so changing progress here is enough
    // to move the view.
    merge->progress = 0.5f;
    RenderFrame();
    const float halfway = view->transform()->localPosition().x;
    EXPECT_GT(halfway, static_cast<float>(from.x));
    EXPECT_LT(halfway, static_cast<float>(to.x));
    // The state goes at progress 0.5, without a step that reaches 1. The view must still finish on
    // the merge cell instead of stopping halfway.
    piece->Busyness().Clear<MergeBusyState>();
    // The test drops its own reference too, so the last frame cannot rely on the test to keep the
    // state alive.
    merge.reset();
    RenderFrame();
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, static_cast<float>(to.x));
    EXPECT_FALSE(part->IsVisualizing());
}

// The scale is 1 minus the progress: 0.5 shows as 0.5 and 0.2 as 0.8. No frame is rendered between
// clearing the first state and setting the second, so the part is still on the first when the
// second arrives.
TEST_F(PieceMotionTest, ANewStateCutsOffTheRunningVisualisationInTheSameTick) {
    auto* shrink = view->gameObject()->GetComponent<VisualSimpleMatchAnim>();
    ASSERT_NE(shrink, nullptr);
    auto first = std::make_shared<SimpleMatchBusyState>();
    first->progress = 0.5f;
    piece->Busyness().Set(first);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.5f);
    piece->Busyness().Clear<SimpleMatchBusyState>();
    auto second = std::make_shared<SimpleMatchBusyState>();
    second->progress = 0.2f;
    piece->Busyness().Set(second);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.8f) << "the second starts from its first step";
    // Reaching 1 ends the visualisation without writing a scale of 0, which is why 0.8 from the
    // step before remains.
    second->progress = 1.0f;
    RenderFrame();
    EXPECT_FALSE(shrink->IsVisualizing());
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.8f) << "the last scale stays";
    piece->Busyness().Clear<SimpleMatchBusyState>();
    // The part does not restore the scale itself, so it is put back by hand.
    view->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

TEST_F(PieceMotionTest, ASpawnDropGivesBackScaleAndPlaceHoweverItEnds) {
    auto* drop = view->gameObject()->GetComponent<VisualSpawnDrop>();
    ASSERT_NE(drop, nullptr);
    Engine::Transform* graphics = drop->animationTransform.get();
    ASSERT_NE(graphics, nullptr);
    // Taken once before both rounds, so an offset left behind by the first ending would also show
    // in the second.
    const Engine::Vector3 place = graphics->localPosition();
    for (const bool removed : {false, true}) {
        auto state = std::make_shared<SpawnDropAnimationBusyState>();
        state->Progress = 0.5f;
        piece->Busyness().Set(state);
        // The scale follows the progress, while the z offset is still applied in full at 0.5.
        EXPECT_FLOAT_EQ(graphics->localScale().x, 0.5f);
        EXPECT_FLOAT_EQ(graphics->localPosition().z, place.z + drop->spawnAnimationOffsetZ);
        if (removed) {
            // Raises the event alone: progress stays at 0.5 and no frame follows, so scale and
            // place have to be restored while the event is handled.
            piece->Removed().Raise(); // stopped where it stands
        } else {
            state->Progress = 1.0f;
            RenderFrame();
        }
        EXPECT_FALSE(drop->IsVisualizing());
        EXPECT_EQ(graphics->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f)) << removed;
        EXPECT_EQ(graphics->localPosition(), place) << removed;
        piece->Busyness().Clear<SpawnDropAnimationBusyState>();
    }
}

TEST_F(PieceMotionTest, AMagicViewBoundToASuperMagicPieceShowsNoDropAndTheNextBindingDoes) {
    // Both drops would otherwise write to the same graphics transform, and the values below could
    // not be put down to the magic one.
    view->gameObject()->GetComponent<VisualSpawnDrop>()->animationTransform =
        nullptr; // the plain drop stays out
    auto* drop = view->gameObject()->AddComponent<VisualSpawnDropForMagic>();
    Engine::Transform* graphics = view->transform()->Find("landAnimPivot/graphics");
    ASSERT_NE(graphics, nullptr);
    drop->newBehaviourAnimationTransform = graphics;
    const float rest = graphics->localPosition().z;
    const struct {
        bool superMagic;
        float scale;
        float offset;
    } bindings[] = {{true, 1.0f, 0.0f}, {false, 0.5f, 0.1f}};
    // A part added after the view was bound is found by this call but not yet bound; the call
    // inside the loop binds it.
    view->Created(piece, s.visualBoard); // finds the new part
    for (const auto& b : bindings) {
        if (b.superMagic) piece->States().AddState(std::make_shared<SuperMagicState>());
        view->Created(piece, s.visualBoard);
        // The state is gone again before the drop starts. The answer checked next must therefore
        // have been taken at binding time, not read from the piece now.
        if (b.superMagic) piece->States().RemoveState(typeid(SuperMagicState));
        EXPECT_EQ(drop->IsPieceSuperMagic(), b.superMagic);
        auto state = std::make_shared<SpawnDropAnimationBusyState>();
        state->Progress = 0.5f;
        piece->Busyness().Set(state);
        // With super magic the graphics keep scale 1 and their resting z although progress is 0.5.
        // The second binding, without the state, shows scale 0.5 and z raised by 0.1, so nothing
        // of the first binding may stick to the view.
        EXPECT_FLOAT_EQ(graphics->localScale().x, b.scale) << b.superMagic;
        EXPECT_NEAR(graphics->localPosition().z, rest + b.offset, 1e-5f) << b.superMagic;
        // Cleared at half progress; the frame after it must bring the scale back to 1 before the
        // next binding is measured.
        piece->Busyness().Clear<SpawnDropAnimationBusyState>();
        RenderFrame();
        EXPECT_FLOAT_EQ(graphics->localScale().x, 1.0f);
    }
}

// The scale is 1 minus the progress, so 0.25 shows as 0.75 at once and 0.5 as 0.5 after a frame.
TEST_F(PieceMotionTest, ADelayedDeathShrinksTheViewAndHidesItAtTheEnd) {
    view->gameObject()->AddComponent<VisualDelayedDeathScaleDown>();
    view->Created(piece, s.visualBoard); // finds the new part after binding the others
    view->Created(piece, s.visualBoard); // binds it
    auto waiting = std::make_shared<DelayedDeath::BusyState>();
    waiting->Progress = 0.25f;
    piece->Busyness().Set(waiting);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.75f);
    waiting->Progress = 0.5f;
    RenderFrame();
    EXPECT_FLOAT_EQ(view->transform()->localScale().y, 0.5f);
    piece->Busyness().Clear<DelayedDeath::BusyState>();
    // A fresh state first seen at progress 1 hides the view straight away. The scale of 0.5 left
    // by the previous state shows that no step to 0 was written.
    auto done = std::make_shared<DelayedDeath::BusyState>();
    done->Progress = 1.0f;
    piece->Busyness().Set(done);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0.5f) << "hidden without a last scale";
    piece->Busyness().Clear<DelayedDeath::BusyState>();
    // Neither the hiding nor the scale is undone by clearing the state, so both are reset here.
    view->gameObject()->SetActive(true);
    view->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Three children make a loop that skips or reverses them while reparenting visible in the list of
// names.
TEST_F(PieceMotionTest, TheLandingPivotTakesTheGraphicsInTheirOrder) {
    Engine::GameObject* root = Engine::GameObject::Create("view");
    for (const char* name : {"shadow", "body", "glint"})
        Engine::GameObject::Create(name, root->transform());
    auto* other = root->AddComponent<VisualPiece>();
    root->AddComponent<VisualLandingUsingTransform>();
    other->Created(piece, s.visualBoard);
    ASSERT_EQ(root->transform()->childCount(), 1);
    Engine::Transform* pivot = root->transform()->GetChild(0);
    EXPECT_EQ(pivot->name(), "landAnimPivot");
    std::vector<std::string> names;
    for (int i = 0; i < pivot->childCount(); ++i)
        names.push_back(pivot->GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"shadow", "body", "glint"}));
    // The piece belongs to the fixture's board and outlives this second view, so the view is
    // unbound before its object is destroyed.
    other->Unbind();
    Engine::Object::DestroyImmediate(root);
}

TEST_F(PieceMotionTest, AReboundViewKeepsOneLandingPartAndBouncesWithTheBoardTicks) {
    view->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    view->Created(piece, s.visualBoard); // bound again, as a pooled view is
    EXPECT_EQ(view->gameObject()->GetComponents<VisualLandingUsingTransform>().size(), 1u);
    auto* landing = view->gameObject()->GetComponent<VisualLandingUsingTransform>();
    Engine::Transform* pivot = landing->bouncePivot.get();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->name(), "landAnimPivot");
    // A single child means the second binding reused the pivot instead of wrapping it in another
    // one.
    EXPECT_EQ(view->transform()->childCount(), 1);
    ASSERT_NE(Graphics(), nullptr) << "the view's graphics moved under the pivot";
    EXPECT_EQ(landing->squashPivot.get(), pivot);

    const auto* settings = s.root->GetComponent<VisualMovementSettings>();
    const float step = s.board->Clock()->DeltaTime();
    view->Landed.Raise();
    std::vector<float> heights;
    // Each UpdateVisuals call advances the landing by one board step, and the height is noted
    // after each. The first call shows the curve at time 0, so heights[3] belongs to 3 * step.
    for (int tick = 0; tick < 5; ++tick) {
        view->UpdateVisuals();
        heights.push_back(pivot->localPosition().y);
    }
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_NEAR(heights[tick], settings->landingBounceCurve.Evaluate(step * static_cast<float>(tick)),
                    1e-5f);
    EXPECT_GT(pivot->localScale().x, 1.0f) << "squashed wide";
    // Five steps are already played. After the second landing the next update must read the curve
    // at 0 again, not at 5 * step.
    view->Landed.Raise(); // lands again mid-way: starts over
    view->UpdateVisuals();
    EXPECT_NEAR(pivot->localPosition().y, settings->landingBounceCurve.Evaluate(0.0f), 1e-5f);
    // Runs the landing out, after which the pivot must be exactly at its rest pose with no
    // remainder of bounce or squash.
    while (landing->IsLanding())
        view->UpdateVisuals();
    EXPECT_EQ(pivot->localPosition(), Engine::Vector3());
    EXPECT_EQ(pivot->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

} // namespace
} // namespace PieceMotionTest
