/*
 * Checks the spline's curves and the animator that flies a transform along one. The spline tests
 * set Nodes, call MakeDirty and then evaluate, which is when the curves are rebuilt; one test
 * samples the curves into a polyline. The animator tests first inspect the nodes that
 * GenerateSpline lays out, then run a whole flight by stepping a fiber and the player's clock in
 * turn.
 */
#include "board/visuals/splines/Spline.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace SplineTest {
namespace {

using namespace BoardEngine;
using Engine::Vector2;
using Engine::Vector3;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Positions are distances along the straight lines between nodes, here 0 to 3, so 1.5 is halfway.
// Values outside are clamped: -1 gives the first node and 5 the last.
TEST(SplineTest, AnOpenSplineOfTwoNodesIsTheStraightLineAtConstantSpeed) {
    Spline spline;
    spline.Nodes = {{0, 0}, {3, 0}};
    spline.MakeDirty();
    const struct {
        float position;
        Vector2 point;
    } cases[] = {{1.5f, {1.5f, 0}}, {1.0f, {1.0f, 0}}, {-1.0f, {0, 0}}, {5.0f, {3, 0}}};
    for (const auto& c : cases)
        ExpectNear(spline.Evaluate(c.position), c.point, "evaluate");
    EXPECT_FLOAT_EQ(spline.FullLength(), 3.0f);
    EXPECT_NEAR(spline.RealLength(), 3.0f, 1e-3f);
    Vector2 here, ahead;
    spline.EvaluateTwoPositions(1.5f, here, ahead);
    EXPECT_GT(ahead.x, here.x) << "the second point shows the way";
}

TEST(SplineTest, ACyclicSquarePassesThroughEveryCornerAndClosesOnItself) {
    Spline spline;
    spline.Nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    spline.Cyclic = true;
    int dirtied = 0;
    // The callback writes to dirtied by reference, so the counter is declared first and outlives
    // the subscription.
    const auto subscription = spline.WasMadeDirty.Subscribe([&](Spline&) { ++dirtied; });
    spline.MakeDirty();
    EXPECT_EQ(dirtied, 1);
    // MakeDirty raises its event at once but leaves the curves alone; the Evaluate below builds
    // them.
    EXPECT_FLOAT_EQ(spline.FullLength(), 0.0f) << "rebuilt only when evaluated";
    ExpectNear(spline.Evaluate(4.0f), {0, 0}, "the end is the first node again");
    // Closing the loop adds a curve from the last node to the first, so four nodes give four
    // curves instead of three.
    EXPECT_EQ(spline.Curves().size(), 4u);
    // The sum of the four straight sides, not the longer way along the bulging curves.
    EXPECT_FLOAT_EQ(spline.FullLength(), 4.0f);
    for (int i = 0; i < 4; ++i)
        ExpectNear(spline.Evaluate(static_cast<float>(i)), spline.Nodes[static_cast<std::size_t>(i)],
                   "corner");
    // Each side is 1 long, so 2.5 is past two whole curves and halfway along the third, index 2.
    const auto info = spline.EvaluateWithInfo(2.5f);
    EXPECT_EQ(info.curveIndex, 2);
    EXPECT_FLOAT_EQ(info.alpha, 0.5f);
    // Bulging outwards between the corners.
    EXPECT_GT(spline.Evaluate(0.5f).y * -1.0f, 0.0f);

    // Nodes changed without MakeDirty keep the old curves.
    spline.Nodes[1] = {5, 0};
    ExpectNear(spline.Evaluate(1.0f), {1, 0}, "old curves");
}

// A single node makes no curve. Evaluate then yields zero rather than the node (2, 2), and the
// info's curve is null, so callers must check it.
TEST(SplineTest, WithoutCurvesEverythingIsZero) {
    Spline spline;
    spline.Nodes = {{2, 2}};
    spline.MakeDirty();
    ExpectNear(spline.Evaluate(0.5f), {0, 0}, "one node");
    EXPECT_EQ(spline.EvaluateWithInfo(0.5f).curve, nullptr);
    EXPECT_EQ(spline.GetIndex(-1), 0);
}

TEST(SplineTest, ThePolylineViewFollowsTheSampledPoints) {
    Spline spline;
    spline.Nodes = {{0, 0}, {4, 0}};
    spline.MakeDirty();
    spline.CalculateSpline();
    spline.CalculateSegments(4);
    EXPECT_NEAR(spline.SegmentsLength(), 4.0f, 1e-4f);
    ExpectNear(spline.GetLinearPosition(2.5f), {2.5f, 0}, "linear");
    float amount = 0.0f;
    // 9 lies past the polyline's length of 4, yet a segment still comes back, with the amount held
    // at 1.
    EXPECT_NE(spline.FindSegment(9.0f, amount), nullptr);
    EXPECT_FLOAT_EQ(amount, 1.0f);
}

// One node per unit of distance keeps the node counts below easy to work out. Equal minimum and
// maximum fix the size of the wobble.
std::shared_ptr<TransformOnSplineAnimatorSettings> Settings(Vector2 wobble) {
    auto settings = std::make_shared<TransformOnSplineAnimatorSettings>();
    settings->distancePerNode = 1.0f;
    settings->minMaxWobbleOffset = wobble;
    return settings;
}

TEST(TransformOnSplineAnimatorTest, GeneratedPathsRunThroughTheBasePathThenToTheTarget) {
    const TransformOnSplineAnimator still(nullptr, Settings({0, 0}));
    // From the end point itself: three nodes of the base path, then the target.
    auto same = still.GenerateSpline({2, 2, 5}, {2, 2, 0});
    EXPECT_EQ(same->Nodes, (std::vector<Vector2>{{2, 2}, {2, 2}, {2, 2}, {2, 2}}));

    auto settings = Settings({0, 0});
    settings->endOffset = {0, 1};
    const TransformOnSplineAnimator straight(nullptr, settings);
    // √10 is about 3.16, rounded up to four pieces of one unit or less, which makes five base
    // nodes. Node 2 is then (1.5, 0.5). The target is added without endOffset.
    auto path = straight.GenerateSpline({0, 0, 0}, {3, 0, 0});
    // E = (3, 1) at a distance of √10: four pieces on the base path, then the target itself.
    ASSERT_EQ(path->Nodes.size(), 6u);
    for (std::size_t i = 0; i <= 4; ++i)
        ExpectNear(path->Nodes[i], Vector2(3.0f, 1.0f) * (static_cast<float>(i) / 4.0f), "unmoved base path");
    ExpectNear(path->Nodes.back(), {3, 0}, "the target");

    // A wobble moves the inner nodes along (−d.y, −d.y) / |d| only.
    const TransformOnSplineAnimator wobbly(nullptr, Settings({0.5f, 0.5f}));
    auto wobbled = wobbly.GenerateSpline({0, 0, 0}, {0, 4, 0});
    // Nodes 0 and 4 are the ends of the base path and are left out. The wobble may go either way,
    // hence the absolute value.
    for (std::size_t i = 1; i < 4; ++i) {
        const Vector2 offset = wobbled->Nodes[i] - Vector2(0, static_cast<float>(i));
        EXPECT_NEAR(std::abs(offset.x), 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(offset.x, offset.y);
    }
    // |d| is 5, so both components are -4 / 5 = -0.8.
    ExpectNear(TransformOnSplineAnimator::GetMovementNormal({0, 0}, {3, 4}), {-0.8f, -0.8f}, "normal");
}

TEST(TransformOnSplineAnimatorTest, AFlightLastsItsMovementCurveAfterTheDelay) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Goal");
    object->transform()->SetLocalScale({2, 2, 1});
    auto settings = Settings({0, 0});
    settings->movementCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.8f, 1.0f);
    settings->scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    TransformOnSplineAnimator animator(object->transform(), settings);
    // In the Manual bucket the test itself steps the fiber, one step for each 0.02 s of player
    // time.
    Fibers::Fiber fiber(animator.Animate({0, 0, 3}, {4, 0, 3}, 1.0f, 0.5f, 0.2f),
                        Fibers::FiberBucket::Manual);
    int frames = 0;
    while (fiber.Step()) {
        player.Step(0.02);
        ++frames;
    }
    // The delay of 0.2 s plus the 0.8 s movement curve make 1 s, about 50 frames.
    EXPECT_NEAR(frames * 0.02f, 1.0f, 0.05f);
    // Position and scale both end with z at 0, though the end points were given z = 3 and the
    // object started with a z scale of 1.
    EXPECT_EQ(object->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(object->transform()->localScale(), Vector3(1, 1, 0));
}

} // namespace
} // namespace SplineTest
