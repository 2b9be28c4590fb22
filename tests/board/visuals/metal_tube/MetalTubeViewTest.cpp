// The metal tube view over real retractable chains: the start point draws a body of the chain
// less two and an end piece, shrinks the body with sparks, valve and a wiggle that widens as the
// tube shortens, and shrinks the end piece with the destroy effect when the chain clears.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/metal_tube/VisualMetalTube.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace MetalTubeViewTest {
namespace {

using namespace ElementViewsTesting;
using Dir = RetractableBlockerDirection;
namespace Tweening = KorvaneModules::Tweening;

// The state is passed as JSON text, with `sp` set only on the link that starts the chain and `d`
// holding the direction as its number.
Placed Link(Dir direction, bool start = false) {
    return {"MetalTube", R"([{"_type_":"RbState","sp":)" + std::string(start ? "true" : "false") +
                             R"(,"d":)" + std::to_string(static_cast<int>(direction)) + R"(,"g":0}])"};
}

// A chain of `length` from the middle of a 9x9 board, its links each stepping `direction`.
std::unique_ptr<ElementViewsBoard> Chain(Dir direction, int length) {
    // Rows are listed top first while y grows upward, hence the 8 minus y. From the middle cell
    // (4, 4) a chain of five just reaches the edge: going up, its last link has y = 8 and lands in
    // row 0. A longer one would index outside the rows.
    std::vector<std::string> rows(9, ".........");
    const Coord step = DirectionStep(direction);
    for (int i = 0; i < length; ++i)
        rows[static_cast<std::size_t>(8 - (4 + step.y * i))][static_cast<std::size_t>(4 + step.x * i)] =
            i == 0 ? 'S' : (i + 1 == length ? 'E' : 'L');
    // Every link but the last carries the chain's direction. The last one carries `Dir::End`
    // whatever way the chain runs.
    return std::make_unique<ElementViewsBoard>(
        rows, std::map<char, std::vector<Placed>>{
                  {'S', {Link(direction, true)}}, {'L', {Link(direction)}}, {'E', {Link(Dir::End)}}});
}

// The tube stretches along one axis only, so a horizontal chain is measured by width and a
// vertical one by height.
float Along(Dir direction, Engine::Vector2 size) {
    return direction == Dir::Left || direction == Dir::Right ? size.x : size.y;
}

// Holds one board with a chain starting at (4, 4) and reads the start point's view. `Build` must
// run first in a test, since the helpers dereference the board and tube it sets, and it may run
// again to replace both.
class MetalTubeChain : public ::testing::Test {
protected:
    void Build(Dir direction, int length) {
        direction_ = direction;
        // The old board is destroyed before the next one is created, so two never exist at once.
        // From here until `tube` is set again, that pointer is stale.
        b.reset();
        b = Chain(direction, length);
        ASSERT_TRUE(b->Ready());
        tube = b->PartAt<VisualMetalTube>(4, 4, BoardLayer::Main);
        ASSERT_NE(tube, nullptr);
        ASSERT_NE(tube->ActiveDirection(), nullptr);
        // The recorder replaces the board's sounds only once the board exists, so nothing played
        // while it was being set up is counted.
        b->root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        b->Frames(2);
    }
    RetractableBlockerState& State() const {
        return *b->PieceAt(4, 4, BoardLayer::Main)->GetState<RetractableBlockerState>();
    }
    VisualMetalTubeDirection& View() const { return *tube->ActiveDirection(); }
    float BodyLength() const { return Along(direction_, View().baseTextureQuad->Size()); }
    float EndLength() const { return Along(direction_, View().endTextureQuad->Size()); }
    // Reads the angle the wiggle is set to swing to, not the tube's rotation at this moment, so
    // the result does not depend on which frame it is read in.
    float WiggleDegrees() const {
        return View().wiggleTweener->GetTrack<Tweening::TransformEulerRotationTweenerTrack>()->end.z;
    }
    std::size_t Count(const char* sound) const {
        return static_cast<std::size_t>(std::count(sounds->names.begin(), sounds->names.end(), sound));
    }

    Dir direction_ = Dir::Up;
    std::unique_ptr<ElementViewsBoard> b;
    // Not owned: it points into the board held by `b` and dies with it.
    VisualMetalTube* tube = nullptr;
    // Outlives a rebuild, so sound counts add up over all the boards a test builds.
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(MetalTubeChain, AChainOfFiveFollowsItsRetractionsToTwoWithWiderWigglesAsItShortens) {
    Build(Dir::Up, 5);
    // Five links less the start point and the end piece leave a body of 3.
    EXPECT_FLOAT_EQ(BodyLength(), 3.0f);
    EXPECT_FLOAT_EQ(EndLength(), 1.0f);
    ASSERT_NE(tube->DepthOffset(), nullptr);
    EXPECT_EQ(tube->DepthOffset()->depthOffset, 0.0f) << "an upward chain keeps its depth";
    const auto* sparks = View().sparksEffect;
    ASSERT_NE(sparks, nullptr);
    struct Step {
        float body, wiggle;
    };
    // Each hit takes one link: the chain goes from 5 to 4, 3 and 2, and the body from 3 to 2, 1
    // and 0. The wiggle is 1.5 degrees for a body of 2 and stays at 3 degrees from a body of 1
    // down.
    for (const Step s : {Step{2.0f, 1.5f}, Step{1.0f, 3.0f}, Step{0.0f, 3.0f}}) {
        // Counted again before each hit, so that the check below asks for one new effect rather
        // than a fixed total.
        const std::size_t sparked = Running(*b->root, sparks).size();
        b->Hit(4, 4);
        // Two ticks catch the retraction under way, with the valve turning and the wiggle looping.
        // The 60 ticks further down let it finish, after which the wiggle no longer loops.
        b->Ticks(2);
        EXPECT_TRUE(View().IsRetracting());
        EXPECT_TRUE(View().valveTweener->IsPlaying());
        EXPECT_EQ(View().wiggleTweener->GetPlayType(), Tweening::PlayType::Loop);
        EXPECT_FLOAT_EQ(WiggleDegrees(), s.wiggle);
        EXPECT_EQ(Running(*b->root, sparks).size(), sparked + 1);
        b->Ticks(60);
        EXPECT_FLOAT_EQ(BodyLength(), s.body);
        EXPECT_EQ(View().wiggleTweener->GetPlayType(), Tweening::PlayType::Single);
    }
    EXPECT_EQ(Count("MetalTube_Retract"), 3u);
    // A chain of two is the last followed: another retraction changes nothing.
    State().InvokeChainRetracted();
    b->Frames(2);
    EXPECT_FALSE(View().IsRetracting());
    EXPECT_EQ(Count("MetalTube_Retract"), 3u);
}

// A stretched body (the placeholder art's) keeps its texture where it is: offset, it was sampled
// off the texture and not drawn at all.
TEST_F(MetalTubeChain, DuringARetractionARepeatingTextureFollowsTheShrinkingSideForUpAndRightOnly) {
    // `offsetX` and `offsetY` say on which axis the texture is expected to be shifted while the
    // body shrinks. At most one is set, the axis the chain runs along.
    struct Case {
        Dir direction;
        bool tiled, offsetY, offsetX;
    };
    for (const Case c : {Case{Dir::Up, true, true, false}, Case{Dir::Right, true, false, true},
                         Case{Dir::Down, true, false, false}, Case{Dir::Left, true, false, false},
                         Case{Dir::Up, false, false, false}, Case{Dir::Right, false, false, false}}) {
        // Packs the direction and the tiling into one number for failure messages: the direction
        // times ten, plus 1 when tiled.
        SCOPED_TRACE(static_cast<int>(c.direction) * 10 + (c.tiled ? 1 : 0));
        Build(c.direction, 4);
        // Set after `Build`, because each case gets a new board and with it a new quad.
        if (c.tiled) View().baseTextureQuad->SetTiling(TextureQuad::TileMode::Tile);
        EXPECT_EQ(View().baseTextureQuad->repeatOffset(), Engine::Vector2(0.0f, 0.0f)) << "shown at rest";
        b->Hit(4, 4);
        b->Ticks(4);
        ASSERT_TRUE(View().IsRetracting());
        const Engine::Vector2 size = View().baseTextureQuad->Size();
        const Engine::Vector2 offset = View().baseTextureQuad->repeatOffset();
        // The offset is the current length negated: a body that has shrunk to 1.4 is shifted by
        // -1.4 along its axis, and the other axis stays at 0.
        EXPECT_FLOAT_EQ(offset.x, c.offsetX ? -size.x : 0.0f);
        EXPECT_FLOAT_EQ(offset.y, c.offsetY ? -size.y : 0.0f);
        EXPECT_GT(Along(c.direction, size), 1.0f) << "part-way from 2 to 1";
        EXPECT_LT(Along(c.direction, size), 2.0f);
    }
}

// Along the chain, from the start point's centre: the end piece lies on the first link's cell and
// the body on the links after it, however many hits the chain took.
TEST_F(MetalTubeChain, EveryRetractionLeavesTheBodyOnTheLinksThatAreLeft) {
    for (const Dir direction : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
        SCOPED_TRACE(static_cast<int>(direction));
        Build(direction, 5);
        const Coord step = DirectionStep(direction);
        // Gives a quad's near and far edge as distances along the chain, so one set of numbers
        // serves all four directions. For a downward chain, a quad with its top at y = -0.5 and a
        // height of 1 covers -1.5 to -0.5, which is flipped and negated to 0.5 to 1.5.
        const auto span = [&](const TextureQuad& quad) {
            // A texture quad stands on its top left corner.
            const Engine::Vector3 at = quad.transform()->localPosition();
            const Engine::Vector2 size = quad.Size();
            const float from = step.x != 0 ? at.x : at.y - size.y;
            const float to = step.x != 0 ? at.x + size.x : at.y;
            return step.x + step.y > 0 ? std::pair{from, to} : std::pair{-to, -from};
        };
        // `links` counts the links after the start point, which begin half a cell from its centre.
        // With 4 left the body covers 1.5 to 4.5, with 2 left 1.5 to 2.5, while the end piece
        // stays at 0.5 to 1.5.
        for (int links = 4; links >= 2; --links) {
            SCOPED_TRACE(links);
            const auto [endFrom, endTo] = span(*View().endTextureQuad);
            EXPECT_NEAR(endFrom, 0.5f, 1e-4f);
            EXPECT_NEAR(endTo, 1.5f, 1e-4f);
            const auto [bodyFrom, bodyTo] = span(*View().baseTextureQuad);
            EXPECT_NEAR(bodyFrom, 1.5f, 1e-4f);
            EXPECT_NEAR(bodyTo, 0.5f + static_cast<float>(links), 1e-4f);
            float tilt = View().endTextureQuad->transform()->parent()->localEulerAngles().z;
            // Brings the angle into the range from -180 to 180, so a tiny backward tilt reported
            // as 359.9 becomes -0.1 instead of failing as a near full turn.
            tilt = std::fmod(tilt + 540.0f, 360.0f) - 180.0f;
            EXPECT_NEAR(tilt, 0.0f, 1e-3f) << "the tube is left askew";
            // The hit a player gives it: next to its far end.
            b->Hit(4 + step.x * links, 4 + step.y * links);
            b->Ticks(60);
        }
    }
}

TEST_F(MetalTubeChain, ADownOrRightChainIsDrawnAtItsFarEndsDepth) {
    for (const Dir direction : {Dir::Down, Dir::Right}) {
        SCOPED_TRACE(static_cast<int>(direction));
        Build(direction, 3);
        b->Ticks(1);
        ASSERT_NE(tube->DepthOffset(), nullptr);
        EXPECT_NE(tube->DepthOffset()->depthOffset, 0.0f);
        const Coord step = DirectionStep(direction);
        // The third link stands two cells from the start: (4, 2) for down, (6, 4) for right.
        auto* farEnd = b->ViewOf(b->PieceAt(4 + 2 * step.x, 4 + 2 * step.y, BoardLayer::Main));
        EXPECT_NEAR(tube->GetVisualPiece()->transform()->localPosition().z,
                    farEnd->transform()->localPosition().z, 1e-5f);
    }
}

// The body is already 0 here, so a retraction has nothing to shorten and is ignored. Clearing
// still animates, this time on the end piece.
TEST_F(MetalTubeChain, AChainOfTwoFollowsNoRetractionAndClearingShrinksTheEndPieceWithTheDestroyEffect) {
    Build(Dir::Left, 2);
    EXPECT_FLOAT_EQ(BodyLength(), 0.0f);
    EXPECT_FLOAT_EQ(EndLength(), 1.0f);
    // The notification is raised on the state itself, without a hit, so the view's answer to it is
    // tested on its own.
    State().InvokeChainRetracted();
    b->Frames(2);
    EXPECT_FALSE(View().IsRetracting());
    EXPECT_EQ(Count("MetalTube_Retract"), 0u);
    const auto before = Running(*b->root, tube->destroyBoardEffect).size();
    State().InvokeChainCleared();
    b->Frames(2);
    EXPECT_TRUE(View().IsRetracting());
    EXPECT_FLOAT_EQ(WiggleDegrees(), 3.0f);
    EXPECT_EQ(Running(*b->root, tube->destroyBoardEffect).size(), before + 1);
    EXPECT_EQ(Count("MetalTube_Destroy"), 1u);
    b->Frames(40);
    EXPECT_FLOAT_EQ(EndLength(), 0.0f);
    EXPECT_FLOAT_EQ(BodyLength(), 0.0f);
}

TEST_F(MetalTubeChain, AFoldCurveDippingBelowZeroNeverGivesAQuadANegativeSize) {
    Build(Dir::Right, 3);
    // A constant 3 overshoots the usual end value of 1, so the body, going from 1 to 0, would come
    // out at -2 without the lower bound.
    tube->animationSettings.foldAnimationCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    b->Hit(4, 4);
    b->Ticks(3);
    ASSERT_TRUE(View().IsRetracting());
    EXPECT_FLOAT_EQ(View().baseTextureQuad->Size().x, 0.0f) << "1 + (0 - 1) x 3 is held at 0";
    EXPECT_FLOAT_EQ(View().baseTextureQuad->repeatOffset().x, 0.0f);
}

TEST(MetalTubeView, AStartPointWithoutADirectionViewLogsAndDrawsNothingAndAPlainLinkDrawsNothing) {
    TestSupport::LogCapture log;
    // No view is configured for `UpRight`, so the start point finds none to activate. The rows run
    // top first, which puts S at (0, 0) and E at (1, 1).
    ElementViewsBoard b({"...", ".E.", "S.."}, {{'S', {Link(Dir::UpRight, true)}}, {'E', {Link(Dir::End)}}});
    ASSERT_TRUE(b.Ready());
    auto* start = b.PartAt<VisualMetalTube>(0, 0, BoardLayer::Main);
    auto* link = b.PartAt<VisualMetalTube>(1, 1, BoardLayer::Main);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(start->ActiveDirection(), nullptr);
    EXPECT_FALSE(link->container->activeSelf());
    for (VisualMetalTube* view : {start, link})
        for (const auto& direction : view->directions)
            EXPECT_FALSE(direction->gameObject()->activeSelf());
    // Clearing must also be harmless when there is no active direction to animate.
    b.PieceAt(0, 0, BoardLayer::Main)->GetState<RetractableBlockerState>()->InvokeChainCleared();
    b.Frames(5);
    const auto errors = log.Errors();
    // The error must name the direction and appear exactly once, even though the chain was also
    // cleared.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("Metal tube") != std::string::npos &&
                                       e.find("no visual configured for UpRight.") != std::string::npos;
                            }),
              1);
}

} // namespace
} // namespace MetalTubeViewTest

namespace MetalTubeViewTest {
namespace {

TEST(MetalTubeView, APooledViewIsSetUpAgainForItsNextPieceWithTheBoardsPool) {
    ElementViewsBoard b({"...", "E..", "S.."}, {{'S', {Link(Dir::Up, true)}}, {'E', {Link(Dir::End)}}});
    ASSERT_TRUE(b.Ready());
    auto* tube = b.PartAt<VisualMetalTube>(0, 0, BoardLayer::Main);
    ASSERT_NE(tube, nullptr);
    VisualPiece* view = tube->GetVisualPiece();
    // Hits until the start point is gone, at most twice, so a piece that never clears fails the
    // assertion below instead of looping forever. The 80 ticks after each hit give the animations
    // time to run.
    for (int hit = 0; hit < 2 && b.PieceAt(0, 0, BoardLayer::Main) != nullptr; ++hit) {
        b.Hit(0, 0);
        b.Ticks(80);
    }
    ASSERT_EQ(b.PieceAt(0, 0, BoardLayer::Main), nullptr);
    IPiece* next = b.board->Pieces().CreatePieceAt("MetalTube", Coord(2, 2));
    ASSERT_NE(next, nullptr);
    // The test only means something if the same view is reused. It also keeps `tube`, fetched
    // before the clearing, valid for the new piece.
    ASSERT_EQ(b.ViewOf(next), view);
    b.Frames(2);
    ASSERT_NE(tube->ActiveDirection(), nullptr);
    EXPECT_FALSE(tube->ActiveDirection()->IsRetracting()) << "the earlier clearing is not carried over";
    // Clearing shrinks the end piece to nothing, so a full cell here shows that its size was
    // restored.
    EXPECT_FLOAT_EQ(tube->ActiveDirection()->endTextureQuad->Size().y, 1.0f)
        << "the end piece is whole again";
    ASSERT_NE(tube->DepthOffset(), nullptr);
    // The lookup takes a non-const pointer and `DepthOffset` returns a const one. The cast bridges
    // that and changes nothing.
    EXPECT_TRUE(view->PositioningStrategy()->HasRegisteredDepthOffsetProvider(
        const_cast<VisualMetalTube::DepthOffsetProvider*>(tube->DepthOffset())));
    const auto* sparks = tube->ActiveDirection()->sparksEffect;
    const auto before = Running(*b.root, sparks).size();
    next->GetState<RetractableBlockerState>()->InvokeChainCleared();
    b.Frames(2);
    EXPECT_EQ(Running(*b.root, sparks).size(), before + 1) << "sparks spawned through the board's pool";
}

} // namespace
} // namespace MetalTubeViewTest
