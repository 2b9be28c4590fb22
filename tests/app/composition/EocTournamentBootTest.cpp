// The booted game holds the end-of-content tournament: its handler with the feature manager, its
// activator among the framework's, and the package composed over the same activation.

#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/tournaments/TournamentConfigRecords.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace EocTournamentBootTest {

using namespace KorvaneModules;

// Boots the whole game and reads what it composed, without playing a level. The first test goes
// through the container: the lists of feature handlers and activators, then the tournament's
// activation and model. The second goes through the configuration factory and checks values the
// tournament depends on. Both stop right after Boot if the fixture has marked the boot as failed,
// because everything later is reached through the pointer it returned.
class EocTournamentBootTest : public BootedGameTesting::BootedGameTest {
protected:
    EocTournamentBootTest() : BootedGameTest("eoc-tournament-boot-test") {}
};

TEST_F(EocTournamentBootTest, TheHandlerAndActivatorAreRegisteredAndThePackageSharesTheActivation) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    // The type names are gathered first so that they can be counted: exactly one match fails on a
    // missing handler and on one registered twice.
    std::vector<std::string> types;
    for (const auto& handler : resolver.Resolve<FeatureManager::IFeatureManager>()->GetAllFeatureHandlers())
        types.push_back(handler->FeatureType());
    EXPECT_EQ(std::count(types.begin(), types.end(), "eoc-tournament"), 1);

    std::vector<std::string> activators;
    for (const auto& activator :
         resolver.Resolve<FeatureActivation::IFeatureActivatorRegistry>()->Activators())
        activators.push_back(activator->Name());
    EXPECT_EQ(std::count(activators.begin(), activators.end(), "EocTournamentActivator"), 1);

    // Offline and with every level ahead, nothing is active and the model has joined nothing.
    auto activation = resolver.Resolve<Client::EocTournament::IEocTournamentActivation>();
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_NE(activation, nullptr);
    EXPECT_FALSE(activation->HasActiveFeature());
    auto model = resolver.Resolve<EocTournament::IEocTournamentModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->JoinedTournament());
}

TEST_F(EocTournamentBootTest, TheShippedConfigurationSwitchesTheTournamentOnWithItsTiersAndCaching) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    auto factory = boot->DIContainer()->Resolver().Resolve<Configuration::IConfigurationGetterFactory>();
    auto eoc = factory->GetConfiguration<EocTournament::EocTournamentConfig>()->Get();
    ASSERT_NE(eoc, nullptr);
    EXPECT_TRUE(eoc->Enabled);
    EXPECT_EQ(eoc->TimesToShowInfoView, 1);
    // The order of the checks matters: the optional must hold a list before its size is read, and
    // the size must be known before back() is called, which is undefined on an empty list. With
    // four tiers, back() is the fourth, ending at rank 50.
    ASSERT_TRUE(eoc->RankingTiers.has_value());
    ASSERT_EQ(eoc->RankingTiers->size(), 4u);
    EXPECT_EQ(eoc->RankingTiers->back().MaximumRank, 50);
    auto tiered = factory->GetConfiguration<TieredTournament::TieredTournamentConfig>()->Get();
    ASSERT_NE(tiered, nullptr);
    // The caching settings are a nested object of their own, so they can be absent even when the
    // tiered configuration is there.
    ASSERT_NE(tiered->TournamentRequestCachingSettings, nullptr);
    EXPECT_TRUE(tiered->TournamentRequestCachingSettings->CachingEnabled);
    EXPECT_EQ(tiered->TournamentRequestCachingSettings->CacheDuration, 30);
}

} // namespace EocTournamentBootTest
