// The booted game's level climb: what the rest of the game reads of it is the climb's own.

#include "app/composition/GameAdapters.h"
#include "core/di/DIContainer.h"
#include "liveops/level_climb/LevelClimbContracts.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace LevelClimbBootTest {

namespace LC = KorvaneModules::LevelClimb;

class LevelClimbBootTest : public BootedGameTesting::BootedGameTest {
protected:
    LevelClimbBootTest() : BootedGameTest("level-climb-boot-test") {}
};

TEST_F(LevelClimbBootTest, TheNotificationsReadTheClimbsSwitchFromItsConfiguration) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto enabled = resolver.Resolve<Client::LocalNotificationsForFeatures::ILevelClimbFeatureEnabled>();
    ASSERT_NE(enabled, nullptr);
    EXPECT_NE(dynamic_cast<Code::BootStrapping::LevelClimbFeatureEnabledFromConfig*>(enabled.get()), nullptr);
    // The embedded "LevelClimb" entry is switched on, and the switch is the provider's.
    auto provider = resolver.Resolve<LC::ILevelClimbConfigProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->FeatureEnabled());
    EXPECT_EQ(enabled->FeatureEnabled(), provider->FeatureEnabled());
}

} // namespace LevelClimbBootTest
