/*
 * Checks the motion helpers on plain values, without a board. A timed move is run as a fiber
 * stepped by hand against a player clock, so each position it writes can be compared with the time
 * that has passed. The curve and slice checks are pure arithmetic: a control point derived from
 * two ends and a weight, and rectangles cut from border sizes.
 */
#include "board/visuals/motion_utilities/MotionUtilities.h"

#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace MotionUtilitiesTest {
namespace {

using namespace BoardEngine;
using Engine::Vector3;

TEST(MotionUtilitiesTest, AMoveWritesEveryFrameBelowItsDurationAndNeverTheEnd) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    std::vector<float> xs;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(TransformMoveUtility::MoveFromToLocal(object->transform(), {0, 0, 0}, {10, 0, 0},
                                                      Engine::AnimationCurve::Linear(0, 0, 1, 1), 0.25f));
    // The fiber steps before the clock advances, so it sees times 0, 0.1 and 0.2 and writes 0, 4
    // and 8. At 0.3 the duration of 0.25 is over and it ends without writing, leaving the object
    // at 8. Six frames bound a move that never ends.
    for (int frame = 0; frame < 6 && !fiber.IsTerminated(); ++frame) {
        fiber.Step();
        xs.push_back(object->transform()->localPosition().x);
        player.Step(0.1);
    }
    EXPECT_TRUE(fiber.IsTerminated());
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 0.0f, 1e-4f);
    EXPECT_NEAR(xs[1], 4.0f, 1e-3f);
    EXPECT_NEAR(xs[2], 8.0f, 1e-3f);
    EXPECT_NE(object->transform()->localPosition().x, 10.0f);
}

TEST(MotionUtilitiesTest, TheControlPointStandsBesideTheChord) {
    // The control point is the chord's middle moved sideways by weight times length: for a chord
    // of 2 and weight 0.5 that is 1 below, and a negative weight goes above. Equal ends give that
    // same point.
    const struct {
        Vector3 start, end;
        float weight;
        Vector3 control;
    } cases[] = {{{0, 0, 0}, {2, 0, 0}, 0.5f, {1, -1, 0}},
                 {{0, 0, 0}, {2, 0, 0}, -0.5f, {1, 1, 0}},
                 {{3, 3, 1}, {3, 3, 1}, 0.5f, {3, 3, 1}}};
    for (const auto& c : cases) {
        QuadraticMidPointBezier path;
        path.startPoint = c.start;
        path.endPoint = c.end;
        path.SetIntermediateMidPoint(c.weight);
        EXPECT_EQ(path.intermediatePoint, c.control) << c.weight;
        EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(0.0f, path), c.start);
        EXPECT_EQ(TransformMoveUtility::QuadraticBezierInterpolation(1.0f, path), c.end);
    }
}

TEST(MotionUtilitiesTest, SlicesCutTheirRectangles) {
    const SliceInfo even(1.0f, 0.25f);
    const auto centre = even.GetRect(SliceInfo::Part::Center);
    EXPECT_EQ((std::array<float, 4>{centre.left, centre.right, centre.bottom, centre.top}),
              (std::array<float, 4>{0.25f, 0.75f, 0.25f, 0.75f}));
    const auto topLeft = even.GetRect(SliceInfo::Part::TopLeft);
    EXPECT_EQ((std::array<float, 4>{topLeft.left, topLeft.right, topLeft.bottom, topLeft.top}),
              (std::array<float, 4>{0.0f, 0.25f, 0.75f, 1.0f}));
    // Borders in pixels become fractions of the image, with the 5 added inward: 10/100, 15/100,
    // 85/100 and 90/100, rising on both axes.
    const SliceInfo image({10, 90, 90, 10}, 5, 100, 100);
    for (const auto& values : {image.XValues(), image.YValues()}) {
        const float expected[] = {0.1f, 0.15f, 0.85f, 0.9f};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-6f);
    }
}

} // namespace
} // namespace MotionUtilitiesTest
