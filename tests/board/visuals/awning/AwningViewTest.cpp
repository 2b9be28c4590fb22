// The awning view over real retractable chains: the start point draws the whole chain per
// direction, folds it as links go, breaks it when the chain clears, and takes the depth of the
// chain's far end when it runs down or right.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/awning/AwningPlaceholderTemplate.h"
#include "board/visuals/awning/VisualAwning.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace AwningViewTest {
namespace {

using namespace ElementViewsTesting;
using Dir = RetractableBlockerDirection;
namespace Anim = AwningPlaceholderTemplate::AwningAnimations;

// The start flag defaults to false because a chain has one start point; its other links leave it
// out.
Placed Link(Dir direction, bool start = false) {
    return {"Awning", R"([{"_type_":"RbState","sp":)" + std::string(start ? "true" : "false") + R"(,"d":)" +
                          std::to_string(static_cast<int>(direction)) + R"(,"g":0}])"};
}

std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// A chain of `length` from the middle of a 7x7 board, its links each stepping `direction`.
std::unique_ptr<ElementViewsBoard> Chain(Dir direction, int length, Dir drawn) {
    // The middle is (3,3), and coordinates run from 0 to 6, so a chain can be at most four links
    // long before it leaves the board.
    std::vector<std::string> rows(7, ".......");
    // The layout follows `drawn` while the links are given `direction`. That lets a chain of
    // direction End, which names no way to go, be laid out as if it ran up.
    const Coord step = DirectionStep(drawn);
    for (int i = 0; i < length; ++i) {
        const int x = 3 + step.x * i;
        const int y = 3 + step.y * i;
        // Rows are listed top first, so y 4 goes into row 6 - 4 = 2. The last link is an 'E',
        // except in a chain of one, where the start point itself gets the End direction.
        rows[static_cast<std::size_t>(6 - y)][static_cast<std::size_t>(x)] =
            i == 0 ? 'S' : (i + 1 == length ? 'E' : 'L');
    }
    return std::make_unique<ElementViewsBoard>(
        rows, std::map<char, std::vector<Placed>>{{'S', {Link(length == 1 ? Dir::End : direction, true)}},
                                                  {'L', {Link(direction)}},
                                                  {'E', {Link(Dir::End)}}});
}

// The edge of the body on the start point's side, in the direction view's space.
float StartSideEdge(Dir direction, const TextureQuad& body) {
    // A right chain of three has a body 2 long from x 0.5 to 2.5, so its start side is the
    // position itself. The left one lies from -2.5 to -0.5, so the size has to be added.
    const Engine::Vector3 at = body.transform()->localPosition();
    switch (direction) {
    case Dir::Up:
        return at.y; // turned half a circle: it rises from its origin
    case Dir::Down:
        return at.y + body.Size().y; // turned half a circle
    case Dir::Left:
        return at.x + body.Size().x;
    default:
        return at.x;
    }
}

// Any direction other than left and right is measured in height, which also suits End, as it is
// drawn with the up view.
float BodyLength(Dir direction, const TextureQuad& body) {
    return direction == Dir::Left || direction == Dir::Right ? body.Size().x : body.Size().y;
}

class AwningChain : public ::testing::Test {
protected:
    void Build(Dir direction, int length) {
        // The old board goes before the new one is made, so a test that builds several in a loop
        // never has two standing.
        b.reset();
        b = Chain(direction, length, direction == Dir::End ? Dir::Up : direction);
        ASSERT_TRUE(b->Ready());
        start = b->PartAt<VisualAwning>(3, 3, BoardLayer::Main);
        ASSERT_NE(start, nullptr);
        // One recorder serves all the boards of a test, so sounds add up from one Build to the
        // next.
        b->root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        b->Frames(2);
    }
    // Looked up anew at every call and dereferenced at once, so the start piece must still be on
    // the board.
    RetractableBlockerState& State() const {
        return *b->PieceAt(3, 3, BoardLayer::Main)->GetState<RetractableBlockerState>();
    }
    // Needs an active direction view; a start point whose direction has none would give null here.
    TextureQuad& Body() const { return *start->ActiveDirection()->bodyQuad; }
    void Frames(int count) { b->Frames(count); }

    std::unique_ptr<ElementViewsBoard> b;
    VisualAwning* start = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(AwningChain, TheStartPointDrawsTheChainInItsDirectionAndTheDownAndRightChainsTakeTheFarEndsDepth) {
    struct Case {
        Dir direction, drawnWith;
        bool farEndDepth;
    };
    // Only the down and right chains are expected to borrow the depth of their last link; up and
    // left keep an offset of 0.
    for (const Case c : {Case{Dir::Up, Dir::Up, false}, Case{Dir::Down, Dir::Down, true},
                         Case{Dir::Left, Dir::Left, false}, Case{Dir::Right, Dir::Right, true}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Build(c.direction, 3);
        ASSERT_NE(start->ActiveDirection(), nullptr);
        EXPECT_EQ(start->ActiveDirection()->Direction(), c.drawnWith);
        EXPECT_TRUE(start->container->activeSelf());
        for (const auto& view : start->directions)
            EXPECT_EQ(view->gameObject()->activeSelf(), view.get() == start->ActiveDirection());
        EXPECT_FLOAT_EQ(BodyLength(c.direction, Body()), 2.0f) << "the chain less its start point";
        // The body begins half a cell from the centre of the start cell: at 0.5 for up and right,
        // at -0.5 for down and left.
        EXPECT_NEAR(StartSideEdge(c.direction, Body()),
                    c.direction == Dir::Up || c.direction == Dir::Right ? 0.5f : -0.5f, 1e-5f);
        EXPECT_TRUE(start->ActiveDirection()->startObject->activeSelf());
        auto& spine = *start->ActiveDirection()->skeletonAnimation;
        EXPECT_EQ(Playing(spine), Anim::Fold) << "posed at the end of the fold";
        EXPECT_FALSE(spine.enabled()) << "and left still after one frame";
        // The other links draw nothing of the awning.
        const Coord step = DirectionStep(c.direction);
        // The second link has an awning view of its own, which must stay dark and offer no depth
        // offset, or the chain would be drawn twice.
        auto* link = b->PartAt<VisualAwning>(3 + step.x, 3 + step.y, BoardLayer::Main);
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->container->activeSelf());
        EXPECT_EQ(link->DepthOffset(), nullptr);
        for (const auto& view : link->directions)
            EXPECT_FALSE(view->gameObject()->activeSelf());
        ASSERT_NE(start->DepthOffset(), nullptr);
        b->Ticks(1);
        // The third link, two steps from the start, is the far end of a chain of three.
        auto* farEnd = b->ViewOf(b->PieceAt(3 + 2 * step.x, 3 + 2 * step.y, BoardLayer::Main));
        const float z = start->GetVisualPiece()->transform()->localPosition().z;
        if (c.farEndDepth) {
            EXPECT_NE(start->DepthOffset()->depthOffset, 0.0f);
            EXPECT_NEAR(z, farEnd->transform()->localPosition().z, 1e-5f);
        } else {
            EXPECT_EQ(start->DepthOffset()->depthOffset, 0.0f);
        }
    }
}

TEST_F(AwningChain, AnEndDirectionIsDrawnWithTheUpView) {
    Build(Dir::End, 1);
    ASSERT_NE(start->ActiveDirection(), nullptr);
    EXPECT_EQ(start->ActiveDirection()->Direction(), Dir::Up);
    EXPECT_FLOAT_EQ(Body().Size().y, 0.0f) << "a chain of one has no body";
}

TEST_F(AwningChain, EachRetractionFoldsTheBodyAroundItsStartSideUntilTheLastLinkThenTheChainBreaks) {
    for (const Dir direction : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
        SCOPED_TRACE(static_cast<int>(direction));
        Build(direction, 3);
        // Taken at full length, so that the folded body can be compared with it: the far side must
        // come in while this edge stays put.
        const float edge = StartSideEdge(direction, Body());
        auto& spine = *start->ActiveDirection()->skeletonAnimation;
        // The list still holds the folds of the directions tried before, so only the increase is
        // checked.
        const auto heard = std::count(sounds->names.begin(), sounds->names.end(), "Awning_Fold");
        // Three links leave a body of 2; each hit takes one link, so it goes to 1 and then to 0,
        // with the start point still standing.
        for (const float expected : {1.0f, 0.0f}) {
            b->Hit(3, 3);
            b->Ticks(60);
            EXPECT_NEAR(BodyLength(direction, Body()), expected, 1e-5f);
            EXPECT_NEAR(StartSideEdge(direction, Body()), edge, 1e-5f) << "the default pivot holds";
        }
        EXPECT_EQ(Playing(spine), Anim::Fold);
        EXPECT_EQ(std::count(sounds->names.begin(), sounds->names.end(), "Awning_Fold") - heard, 2);
        // The last link's retraction is no longer followed.
        State().InvokeChainRetracted();
        Frames(30);
        EXPECT_FALSE(start->ActiveDirection()->IsFolding());
        EXPECT_NEAR(BodyLength(direction, Body()), 0.0f, 1e-5f);

        const auto* effect = start->ActiveDirection()->breakEffect;
        ASSERT_NE(effect, nullptr);
        const auto before = Running(*b->root, effect).size();
        // Raised by hand while the start piece is still on the board, so the view can be watched
        // through the whole break.
        State().InvokeChainCleared();
        Frames(2);
        EXPECT_EQ(Playing(spine), Anim::Break);
        EXPECT_TRUE(start->ActiveDirection()->startObject->activeSelf()) << "until the break effect";
        // The start object stays for the beginning of the break animation and is hidden by the
        // time the effect has appeared, so the effect covers its going.
        Frames(30);
        const auto after = Running(*b->root, effect);
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_FALSE(start->ActiveDirection()->startObject->activeSelf());
    }
}

TEST_F(AwningChain, AFoldCurveOvershootingTheTargetNeverGivesANegativeSize) {
    Build(Dir::Up, 2);
    // With the curve fixed at 3, the size from 1 to 0 would be -2 from the first frame on, so the
    // limit is needed throughout the fold.
    start->animationSettings.foldAnimationCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    start->animationSettings.foldAnimationDuration = 0.2f;
    b->Hit(3, 3);
    b->Ticks(2);
    // The fold must still be running here; once it is over the size is 0 anyway and would prove
    // nothing about the limit.
    ASSERT_TRUE(start->ActiveDirection()->IsFolding());
    EXPECT_FLOAT_EQ(Body().Size().y, 0.0f) << "1 + (0 - 1) x 3 is held at 0";
    Frames(20);
    EXPECT_FLOAT_EQ(Body().Size().y, 0.0f);
    EXPECT_GE(Body().Size().x, 0.0f);
}

TEST_F(AwningChain, ADownChainFollowsTheFarEndsDepthAfterEachRetraction) {
    Build(Dir::Down, 3);
    const float full = start->DepthOffset()->depthOffset;
    b->Hit(3, 3);
    b->Ticks(60);
    const float shorter = start->DepthOffset()->depthOffset;
    EXPECT_NE(shorter, full);
    // The chain ran from (3,3) down to (3,1); with one link gone its far end is (3,2), and the
    // start must now share that piece's depth.
    auto* farEnd = b->ViewOf(b->PieceAt(3, 2, BoardLayer::Main));
    EXPECT_NEAR(start->GetVisualPiece()->transform()->localPosition().z,
                farEnd->transform()->localPosition().z, 1e-5f);
}

TEST(AwningView, AStartPointWithoutADirectionViewLogsOnceAndDrawsNothing) {
    TestSupport::LogCapture log;
    // Two diagonal chains, drawn by the same pooled template, which has no diagonal views.
    ElementViewsBoard b({".....", "..E.E", ".S.S."},
                        {{'S', {Link(Dir::UpRight, true)}}, {'E', {Link(Dir::End)}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(3);
    // The bottom row holds both start points, and each chain ends one cell up and to the right, at
    // (2,1) and (4,1).
    for (const int x : {1, 3}) {
        auto* view = b.PartAt<VisualAwning>(x, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ActiveDirection(), nullptr);
        for (const auto& direction : view->directions)
            EXPECT_FALSE(direction->gameObject()->activeSelf());
        // Clearing must also pass without harm when the view found no direction and so has nothing
        // to break.
        b.PieceAt(x, 0, BoardLayer::Main)->GetState<RetractableBlockerState>()->InvokeChainCleared();
    }
    b.Frames(30);
    const auto errors = log.Errors();
    const auto count = std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("has no visual configured for UpRight.") != std::string::npos;
    });
    // The upper limit is what matters: with two views, more than two messages would mean that a
    // view repeats itself from frame to frame.
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 2) << "once per view";
}

TEST(AwningView, APooledViewIsSetUpAgainForItsNextPieceAndHearsOnlyIt) {
    ElementViewsBoard b({"...", "E..", "S.."}, {{'S', {Link(Dir::Up, true)}}, {'E', {Link(Dir::End)}}});
    ASSERT_TRUE(b.Ready());
    auto* awning = b.PartAt<VisualAwning>(0, 0, BoardLayer::Main);
    ASSERT_NE(awning, nullptr);
    VisualPiece* view = awning->GetVisualPiece();
    // The chain has two links, so the second hit at the latest removes the start piece; the loop
    // stops early if it is already gone.
    for (int hit = 0; hit < 2 && b.PieceAt(0, 0, BoardLayer::Main) != nullptr; ++hit) {
        b.Hit(0, 0);
        b.Ticks(80);
    }
    ASSERT_EQ(b.PieceAt(0, 0, BoardLayer::Main), nullptr);
    // The view can still be read after its piece is gone because it went back to the pool and
    // wasn't destroyed.
    EXPECT_FALSE(awning->GetDirection(Dir::Up)->startObject->activeSelf()) << "broken before it was released";
    IPiece* next = b.board->Pieces().CreatePieceAt("Awning", Coord(2, 2));
    ASSERT_NE(next, nullptr);
    // Everything below depends on the new piece getting this very view; with another one the test
    // would say nothing about reuse.
    ASSERT_EQ(b.ViewOf(next), view);
    b.Frames(2);
    // A lone new piece is a chain of one: its own start point, drawn afresh.
    const auto* state = next->GetState<RetractableBlockerState>();
    ASSERT_TRUE(state->IsStartPoint());
    EXPECT_TRUE(awning->container->activeSelf());
    ASSERT_NE(awning->ActiveDirection(), nullptr);
    EXPECT_EQ(awning->ActiveDirection()->Direction(), Dir::Up);
    EXPECT_NEAR(awning->ActiveDirection()->bodyQuad->Size().y, 0.0f, 1e-5f);
    EXPECT_TRUE(awning->ActiveDirection()->startObject->activeSelf()) << "the break had hidden it";
    ASSERT_NE(awning->DepthOffset(), nullptr);
    // The cast is needed because DepthOffset() hands out a const pointer and the query takes a
    // plain one. The check shows that the view signed up again for its new piece.
    EXPECT_TRUE(view->PositioningStrategy()->HasRegisteredDepthOffsetProvider(
        const_cast<VisualAwning::DepthOffsetProvider*>(awning->DepthOffset())));
}

TEST(AwningView, TheAuthoringOperationsLayOutATemplateAndReportWhatIsMissing) {
    TestSupport::LogCapture log;
    ElementViewsBoard b({"."}, {}); // registers the catalogue's templates
    ASSERT_TRUE(b.Ready());
    // Created straight from the template with no piece behind it, so the authoring operations have
    // to work without any board state.
    Engine::GameObject* root =
        Engine::Object::Instantiate(std::string(VisualPieceCollection::PATH) + "Awning");
    ASSERT_NE(root, nullptr);
    auto* awning = root->GetComponent<VisualAwning>();
    ASSERT_NE(awning, nullptr);
    // A preview of four links has a body of 3, by the same rule as on the board: the start point
    // isn't part of it.
    ASSERT_TRUE(awning->SetUpPreview(Dir::Left, 4));
    VisualAwningDirection* left = awning->GetDirection(Dir::Left);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(left->bodyQuad->Size().x, 3.0f);
    EXPECT_FALSE(awning->GetDirection(Dir::Up)->gameObject()->activeSelf());
    // The two operations are asked for different diagonals, so the log can show that each reported
    // its own refusal.
    EXPECT_FALSE(awning->SetUpPreview(Dir::DownLeft, 2));
    EXPECT_FALSE(awning->PullDirectionPlacement(Dir::DownRight));
    ASSERT_TRUE(awning->PullDirectionPlacement(Dir::Left));
    // For the left view the offset is one cell length along x for each unit of length, and nothing
    // along y.
    EXPECT_EQ(left->awningOffsetPerLength, Engine::Vector2(left->cellLength, 0.0f));
    // Taking away the start object brings on the third message, for a direction view that exists
    // but is incomplete.
    left->startObject = nullptr;
    EXPECT_FALSE(left->PullPlacement());
    awning->ClearPreview();
    EXPECT_FALSE(left->gameObject()->activeSelf());
    const auto errors = log.Errors();
    for (const char* message :
         {"has no visual configured for DownLeft.", "has no visual configured for DownRight.",
          "is missing a TextureQuad body or start object."})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(message) != std::string::npos;
        })) << message;
    // The board knows nothing of this object, so the test has to remove it itself.
    Engine::Object::DestroyImmediate(root);
}

} // namespace
} // namespace AwningViewTest
