/*
 * Checks the reported processor count and its override.
 */
#include "platform/engine/loop/SystemInfo.h"

#include <gtest/gtest.h>

namespace SystemInfoTest {

TEST(SystemInfoTest, TheProcessorCountIsPositiveAndCanBePinned) {
    const int reported = Engine::SystemInfo::processorCount();
    EXPECT_GE(reported, 1);
    Engine::SystemInfo::SetProcessorCountOverride(3);
    EXPECT_EQ(Engine::SystemInfo::processorCount(), 3);
    // Zero lifts the override, which would otherwise stay set for tests that run later in this
    // process.
    Engine::SystemInfo::SetProcessorCountOverride(0);
    EXPECT_EQ(Engine::SystemInfo::processorCount(), reported);
}

} // namespace SystemInfoTest
