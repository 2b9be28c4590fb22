// The booted game's battle royale: the package is resolved over the game's feature glue, its switch
// comes from the shipped configuration and the two services it asks of the game are the game's.

#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "liveops/battle_royale/game/BattleRoyaleShared.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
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

// The activation used to be the framework's interface, which the league's composer serves too: as a
// product it made every boot fail ("Multiple providers of IFeatureActivation"). Its own type tells
// the two apart, and the client system composed over it registers the game side.
TEST_F(BattleRoyaleBootTest, TheClientSystemIsComposedOverTheBattleRoyalesOwnActivation) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto activation = resolver.Resolve<Feature::IBattleRoyaleActivation>();
    ASSERT_NE(dynamic_cast<Feature::BattleRoyaleActivation*>(activation.get()), nullptr);
    EXPECT_FALSE(activation->HasActiveFeature()) << "nothing is scheduled for this player";

    // The after-level placement, the consequence and the theme's display name are the battle royale's.
    auto runnables =
        resolver.Resolve<KorvaneModules::Placements::IPlacementRunnableRegistry>()->GetAllRunnables(
            "PostLevel");
    EXPECT_NE(std::find_if(runnables.begin(), runnables.end(),
                           [](const auto& r) { return r->ID() == BattleRoyaleAfterLevelPlacement::Id; }),
              runnables.end());
    const auto& consequences =
        resolver.Resolve<KorvaneModules::Consequences::IConsequenceRegistry>()->RegisteredConsequences();
    const auto consequence = std::find_if(consequences.begin(), consequences.end(), [](const auto& c) {
        return c->Identifier() == BattleRoyaleFeatureIdentification::FeatureId;
    });
    ASSERT_NE(consequence, consequences.end());
    EXPECT_FALSE((*consequence)->IsRelevant()) << "no run is in progress";
    auto themes = resolver.Resolve<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegistry>();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->Get(BattleRoyaleFeatureIdentification::FeatureType)->Get({}),
              BattleRoyaleFeatureIdentification::DisplayName);
}

} // namespace BattleRoyaleBootTest
