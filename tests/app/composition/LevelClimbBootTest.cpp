// The booted game's level climb: what the rest of the game reads of it is the climb's own.

#include "app/composition/GameAdapters.h"
#include "core/di/DIContainer.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/level_climb/LevelClimbContracts.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "tests/app/composition/BootedGame.h"
#include "tests/app/composition/ComposedGame.h"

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

namespace LevelClimbRestartTest {

// A player past the climb's unlock level restarts the game: the climb's side of the game lets the
// first run go whole, so the second boots as the first did.
class LevelClimbRestartTest : public ComposedGameTest::ComposedGame {
protected:
    LevelClimbRestartTest() : ComposedGame("level-climb-restart-test") {}
};

TEST_F(LevelClimbRestartTest, APlayerPastTheUnlockLevelRestartsCleanly) {
    StartAtLevel(9);
    if (HasFatalFailure()) return;
    Step(30);
    // Nothing of the run may hold its feature manager once the run is over.
    Stop();
    EXPECT_EQ(KorvaneModules::FeatureManager::FeatureManager::Instance(), nullptr);
}

} // namespace LevelClimbRestartTest
