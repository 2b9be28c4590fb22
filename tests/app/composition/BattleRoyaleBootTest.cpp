// The booted game's battle royale: the package is resolved over the game's feature glue, its switch
// comes from the shipped configuration and the two services it asks of the game are the game's.

#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/battle_royale/BattleRoyale.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "liveops/battle_royale/game/BattleRoyaleShared.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace BattleRoyaleBootTest {

namespace BR = KorvaneModules::BattleRoyale;
using namespace Client::BattleRoyale;

class BattleRoyaleBootTest : public BootedGameTesting::BootedGameTest {
protected:
    BattleRoyaleBootTest() : BootedGameTest("battle-royale-boot-test") {}
};

TEST_F(BattleRoyaleBootTest, ThePackageIsResolvedOverTheGamesServicesAndTheShippedSwitch) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto configuration = resolver.Resolve<KorvaneModules::Configuration::IConfigurationGetterFactory>();
    ASSERT_NE(configuration, nullptr);
    EXPECT_TRUE(Feature::BattleRoyaleFeatureEnabled(configuration.get()));

    auto progression = resolver.Resolve<BR::IBattleRoyaleProgression>();
    auto sprint = resolver.Resolve<BR::IBattleRoyaleSprintAggregate>();
    auto rewards = resolver.Resolve<BR::IBattleRoyaleRewards>();
    ASSERT_NE(progression, nullptr);
    EXPECT_NE(sprint, nullptr);
    EXPECT_NE(rewards, nullptr);
    // No battle royale is scheduled for this player: nothing runs.
    EXPECT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::Ready);

    auto giver = resolver.Resolve<BR::IBattleRoyaleRewardGiver>();
    EXPECT_NE(dynamic_cast<BattleRoyaleRewardGiver*>(giver.get()), nullptr);
    auto levels = resolver.Resolve<BR::IBattleRoyaleUpcomingLevelsRepository>();
    ASSERT_NE(dynamic_cast<BattleRoyaleUpcomingLevelsRepository*>(levels.get()), nullptr);
    // The elimination always gets as many levels as it asks for, from the game's level database.
    EXPECT_EQ(levels->GetUpcomingLevels(5).size(), 5u);

    // The package and the glue are one: the handler the package reads is the composed one.
    auto handler = resolver.Resolve<Feature::IBattleRoyaleFeatureHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->FeatureType(), BattleRoyaleFeatureIdentification::FeatureType);
}

} // namespace BattleRoyaleBootTest
