// The board-wide wobble of pieces tapped in vain.

#include "board/visuals/invalid_tap/VisualPieceWobblerSystem.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace VisualPieceWobblerSystemTest {
namespace {

using namespace VisualBoardTesting;

// The count lives outside the effect instances because the test never holds the spawned clone. It
// is shared by all the tests of the process, so the fixture's constructor sets it back to zero.
int& Clicks() {
    static int clicks = 0;
    return clicks;
}

class ClickEffect final : public BoardEffect {
public:
    ClickEffect() = default;
    // Hands only the base part on. The class has no fields of its own to copy, since its count is
    // kept in Clicks().
    ClickEffect(const ClickEffect& other) : BoardEffect(other) {}

protected:
    void Started(const EffectParameters&) override { ++Clicks(); }
    // Yields once and then ends, so the effect has no animation that would affect the wobble under
    // test.
    Fibers::Routine AnimationLogic(const EffectParameters&) override { co_yield nullptr; }
};

// Brings an angle above 180 into the negative half, so a small tilt to either side reads close to
// zero: 350 becomes -10, while 10 and 180 stay as they are.
float ZAngle(const Engine::Transform& t) {
    const float z = t.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class VisualPieceWobblerSystemTest : public ::testing::Test {
protected:
    VisualPieceWobblerSystemTest() : s(world, "play_6x6", true) {
        Clicks() = 0;
        Engine::ComponentTypes::Register<ClickEffect>("WobbleClickEffect");
        // The registry of templates outlasts a fixture, and each test builds a new one, so the
        // template is registered just the first time.
        if (!Engine::ObjectTemplates::Contains("Effects/WobbleClick"))
            Engine::ObjectTemplates::Register(
                "Effects/WobbleClick", [](Engine::GameObject& root) { root.AddComponent<ClickEffect>(); });
    }
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        wobbler = s.root->GetComponent<VisualPieceWobblerSystem>();
        ASSERT_NE(wobbler, nullptr);
        wobbler->clickEffect = Engine::ObjectTemplates::Load("Effects/WobbleClick");
        wobbler->maxAngle = 10.0f;
        // The curve climbs from 0 to 1 in 0.2 s and is scaled by maxAngle, which makes 10 degrees
        // in 0.2 s, or one degree for each frame of 0.02 s.
        wobbler->wobbleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
        // Keeps the pieces of one definition only. Two are required because the click test wobbles
        // two different pieces.
        for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
            if (view->Piece()->Definition().Id() == "n") views.push_back(view);
        ASSERT_GE(views.size(), 2u);
    }
    Coord At(VisualPiece* view) const { return view->Piece()->Cell()->coord(); }
    void RenderFrame() { world.player.Step(0.02); }

    // Must stay declared before the session, which is constructed from it and has to be destroyed
    // first.
    VisualBoardWorld world;
    VisualSession s;
    VisualPieceWobblerSystem* wobbler = nullptr;
    std::vector<VisualPiece*> views;
};

TEST_F(VisualPieceWobblerSystemTest, ATapInVainWobblesThePieceAndATapOnAWobblingPieceDoesNotRestartIt) {
    VisualPiece* view = views[0];
    // Goes through the input event, which shows that the system listens to it. The later taps call
    // WobblePieceAt directly.
    s.input->Events().CannotMatch().Raise(At(view));
    EXPECT_TRUE(wobbler->IsReacting(view->Piece()));
    std::vector<float> angles;
    for (int frame = 0; frame < 4; ++frame) {
        RenderFrame();
        angles.push_back(ZAngle(*view->transform()));
        // Comes after the angle of 1 degree has been stored. A restart would make the next frame
        // read 0 instead of 2.
        if (frame == 1) wobbler->WobblePieceAt(At(view));
    }
    // The curve's share of 10 degrees at 0, 0.02, 0.04 and 0.06 s: the second tap did not start over.
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_NEAR(angles[frame], static_cast<float>(frame), 1e-3f) << frame;
    EXPECT_EQ(Clicks(), 1);
    while (wobbler->IsReacting(view->Piece()))
        RenderFrame();
    EXPECT_NEAR(ZAngle(*view->transform()), 0.0f, 1e-4f) << "the rotation is given back";
}

TEST_F(VisualPieceWobblerSystemTest, OneClickEffectPerSixTenthsOfASecond) {
    wobbler->WobblePieceAt(At(views[0]));
    RenderFrame();
    wobbler->WobblePieceAt(At(views[1]));
    RenderFrame();
    EXPECT_TRUE(wobbler->IsReacting(views[0]->Piece()));
    EXPECT_TRUE(wobbler->IsReacting(views[1]->Piece()));
    EXPECT_EQ(Clicks(), 1) << "both wobble, one click";
    // With the two frames already rendered this makes 33 frames, or 0.66 s since the first tap,
    // just past the 0.6 s in which no second click is played.
    for (int frame = 0; frame < 31; ++frame)
        RenderFrame();
    EXPECT_FALSE(wobbler->IsPlayingClickEffect());
    wobbler->WobblePieceAt(At(views[0]));
    RenderFrame();
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(VisualPieceWobblerSystemTest, ATapOutsideTheBoardWobblesNothing) {
    wobbler->WobblePieceAt(Coord(40, 40));
    // A frame is rendered before the checks, so a click that started only with the next frame
    // would be counted too.
    RenderFrame();
    EXPECT_EQ(Clicks(), 0);
    for (VisualPiece* view : views)
        EXPECT_FALSE(wobbler->IsReacting(view->Piece()));
}

} // namespace
} // namespace VisualPieceWobblerSystemTest
