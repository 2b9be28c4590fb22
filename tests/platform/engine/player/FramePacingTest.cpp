#include "platform/engine/player/FramePacing.h"

#include <gtest/gtest.h>

namespace FramePacingTest {

namespace {

using Engine::FramePacing;

TEST(FramePacingTest, RestsAfterHalfASecondOfStillFramesAndWakesOnAChangeOrInput) {
    FramePacing pacing;
    constexpr double frame = 1.0 / 60;
    for (int i = 0; i < FramePacing::kStillFramesBeforeRest - 1; ++i)
        pacing.FrameDone(false);
    EXPECT_FALSE(pacing.resting());
    EXPECT_DOUBLE_EQ(pacing.Interval(frame), frame);
    // A frame that moves something starts the count again.
    pacing.FrameDone(true);
    for (int i = 0; i < FramePacing::kStillFramesBeforeRest - 1; ++i)
        pacing.FrameDone(false);
    EXPECT_FALSE(pacing.resting());
    pacing.FrameDone(false);
    EXPECT_TRUE(pacing.resting());
    EXPECT_DOUBLE_EQ(pacing.Interval(frame), FramePacing::kRestFrameSeconds);
    // Ambient motion on screen keeps a resting loop at its own rate, slower than the full one.
    EXPECT_DOUBLE_EQ(pacing.Interval(frame, true), FramePacing::kAmbientFrameSeconds);
    EXPECT_LT(FramePacing::kAmbientFrameSeconds, FramePacing::kRestFrameSeconds);
    // A rate slower than the rest's keeps its own frames.
    EXPECT_DOUBLE_EQ(pacing.Interval(0.5), 0.5);
    EXPECT_DOUBLE_EQ(pacing.Interval(0.5, true), 0.5);

    pacing.FrameDone(false);
    EXPECT_TRUE(pacing.resting());
    pacing.FrameDone(true);
    EXPECT_FALSE(pacing.resting());
    EXPECT_DOUBLE_EQ(pacing.Interval(frame, true), frame) << "not resting: the full rate";
    for (int i = 0; i < FramePacing::kStillFramesBeforeRest; ++i)
        pacing.FrameDone(false);
    pacing.Wake();
    EXPECT_FALSE(pacing.resting());
}

// A countdown's tick on a still screen: the frames after it run at the full rate, and the loop
// rests again after a few still ones, unless the next frame moves too (an animation that time
// started), which keeps the full rate as any change does.
TEST(FramePacingTest, AChangeAtRestThatStopsAtOnceRestsAgainAfterAFewFrames) {
    FramePacing pacing;
    for (int i = 0; i < FramePacing::kStillFramesBeforeRest; ++i)
        pacing.FrameDone(false);
    ASSERT_TRUE(pacing.resting());
    pacing.FrameDone(true);
    EXPECT_FALSE(pacing.resting());
    for (int i = 0; i < FramePacing::kStillFramesAfterChangeAtRest; ++i)
        pacing.FrameDone(false);
    EXPECT_TRUE(pacing.resting());

    pacing.FrameDone(true);
    pacing.FrameDone(true);
    for (int i = 0; i < FramePacing::kStillFramesBeforeRest - 1; ++i)
        pacing.FrameDone(false);
    EXPECT_FALSE(pacing.resting());
    pacing.FrameDone(false);
    EXPECT_TRUE(pacing.resting());
}

} // namespace

} // namespace FramePacingTest
