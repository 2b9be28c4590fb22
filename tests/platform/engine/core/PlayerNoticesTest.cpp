#include "platform/engine/core/PlayerNotices.h"

#include "tests/support/EngineRestart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PlayerNoticesTest {

namespace {

using Engine::PlayerNotices;

// A line waits once for the notice line, and only for the run that posted it: a restarted game
// does not show what the old one had left waiting.
TEST(PlayerNoticesTest, ALineWaitsOnceAndOnlyForItsOwnRun) {
    PlayerNotices::Post("A shipped file was refused");
    PlayerNotices::Post("A shipped file was refused");
    PlayerNotices::Post("Your save was kept aside");
    EXPECT_EQ(PlayerNotices::Take(),
              (std::vector<std::string>{"A shipped file was refused", "Your save was kept aside"}));
    EXPECT_TRUE(PlayerNotices::Take().empty());

    PlayerNotices::Post("Left by the old run");
    TestSupport::RestartEngine();
    EXPECT_TRUE(PlayerNotices::Take().empty());
}

// A line that reads on from another ("... also ...") comes after the lines raised with it, even when
// its system spoke first; it too waits once.
TEST(PlayerNoticesTest, AFollowUpComesAfterTheLinesRaisedWithIt) {
    PlayerNotices::PostFollowUp("It also ended your streak");
    PlayerNotices::PostFollowUp("It also ended your streak");
    PlayerNotices::Post("It cost a life");
    EXPECT_EQ(PlayerNotices::Take(),
              (std::vector<std::string>{"It cost a life", "It also ended your streak"}));
    EXPECT_TRUE(PlayerNotices::Take().empty());
}

} // namespace

} // namespace PlayerNoticesTest
