/*
 * Checks how WaitableResult's mark governs both HasValue and the routine that waits for a value;
 * the routine runs in a Manual fiber, so the test decides when each step happens.
 */
#include "game/view_pattern/WaitableResult.h"

#include "core/fibers/Fiber.h"

#include <gtest/gtest.h>

namespace WaitableResultTest {

using Client::LevelFlow::WaitableResult;

TEST(WaitableResultTest, ResetDropsTheMarkButKeepsTheValue) {
    WaitableResult<int> result;
    EXPECT_FALSE(result.HasValue());
    result.Set(7);
    EXPECT_TRUE(result.HasValue());
    result.Reset();
    EXPECT_FALSE(result.HasValue());
    EXPECT_EQ(result.Value(), 7);
    EXPECT_EQ(static_cast<const int&>(result), 7);
}

TEST(WaitableResultTest, WaitingEndsAtOnceWithAValueAndOtherwiseOnTheFrameAfterASet) {
    WaitableResult<int> result;
    result.Set(1);
    Fibers::Fiber ready(result.WaitForValue(), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(ready.Step()) << "no frame is spent";

    result.Reset();
    Fibers::Fiber waiting(result.WaitForValue(), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(waiting.Step());
    EXPECT_TRUE(waiting.Step()) << "a reset value is waited for again";
    // The wait notices the mark only when it is stepped, so the first Step after this Set ends it.
    result.Set(2);
    EXPECT_FALSE(waiting.Step());
}

} // namespace WaitableResultTest
