// The rate-us prompt in the composed game: its configuration and its runnable after a level.

#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "social/rate_us/RateUs.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace RateUsBootTest {

using namespace KorvaneModules;

class RateUsBootTest : public BootedGameTesting::BootedGameTest {
protected:
    RateUsBootTest() : BootedGameTest("rate-us-boot-test") {}
};

TEST_F(RateUsBootTest, TheGameShipsThePromptFromLevelTwelveAfterALevel) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto config = resolver.Resolve<RateUs::IRateUsConfigurationGetter>()->Get();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsEnabled);
    EXPECT_EQ(config->LevelRequirement, 12);
    ASSERT_TRUE(config->MaxRatingRewards);
    EXPECT_FALSE(config->MaxRatingRewards->empty());

    // After a level the prompt's runnable is asked; a new player is below its level.
    auto runnables = resolver.Resolve<Placements::IPlacementRunnableRegistry>()->GetAllRunnables("PostLevel");
    auto runnable =
        std::find_if(runnables.begin(), runnables.end(), [](const auto& r) { return r->ID() == "RateUs"; });
    ASSERT_NE(runnable, runnables.end());
    EXPECT_FALSE((*runnable)->WillRun());
    EXPECT_FALSE(resolver.Resolve<RateUs::IRateUs>()->IsAvailable());
}

} // namespace RateUsBootTest
