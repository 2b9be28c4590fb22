// The booted game composes the teams core once: the player's team, the account over it, the
// synchronizer and the shipped "Teams" module with its help tiers.

#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "social/teams/TeamsCoreSystemComposer.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace TeamsCoreBootTest {

using namespace KorvaneModules;

// Boots the game and reads the team services from its container, checking them against each other
// as well as against fixed values. The first half compares the cache, the account and the null
// team by identity, then reads the tiers and boosters of the loaded module. The second half
// resolves the operations and the help details, and ties the details back to that same module. The
// boot checks come first because everything after them needs the resolver of a started game.
class TeamsCoreBootTest : public BootedGameTesting::BootedGameTest {
protected:
    TeamsCoreBootTest() : BootedGameTest("teams-core-boot-test") {}
};

TEST_F(TeamsCoreBootTest, APlayerWithoutATeamStartsWithTheEmptyTeamAndTheShippedModule) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto cache = resolver.Resolve<Teams::ITeamCache>();
    auto account = resolver.Resolve<Teams::ITeamUserAccount>();
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->MyTeam(), cache->GetCachedTeam()) << "one cache behind the account";
    // Raw pointers are compared, so the cache must hold the shared null team itself; another team
    // object with empty fields would fail here.
    EXPECT_EQ(cache->GetCachedTeam().get(), Teams::Team::Null().get());
    EXPECT_FALSE(account->IsTeamMember());
    EXPECT_NE(resolver.Resolve<Teams::ITeamSynchronizer>(), nullptr);
    EXPECT_EQ(resolver.Resolve<Teams::ITeamCache>(), cache) << "composed once";

    auto configuration = resolver.Resolve<Configuration::IConfigurationGetterFactory>();
    auto module = configuration->GetConfiguration<::TeamConfig>()->Get();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->Enabled);
    EXPECT_GT(module->HelpReward, 0);
    EXPECT_GT(module->RequestCooldownDuration, 0);
    // The presence and the size are asserted, not just expected, because the lines below
    // dereference the tiers and index 0 and 1; a failure ends the test before they run.
    ASSERT_TRUE(module->BoosterTiers);
    ASSERT_EQ(module->BoosterTiers->size(), 2u);
    EXPECT_EQ((*module->BoosterTiers)[0].Helps, 3);
    EXPECT_EQ((*module->BoosterTiers)[0].UnlimitedDuration, 15);
    EXPECT_EQ((*module->BoosterTiers)[1].Helps, 5);
    EXPECT_EQ((*module->BoosterTiers)[1].UnlimitedDuration, 30);
    ASSERT_TRUE(module->HelpBoosters);
    ASSERT_TRUE(module->HelpBoosters->Items);
    EXPECT_EQ(module->HelpBoosters->Items->size(), 3u);

    // The operations over the core: one facade, one dialog service, one hub of events, one clock.
    auto operations = resolver.Resolve<Teams::ITeamOperations>();
    ASSERT_NE(operations, nullptr);
    EXPECT_EQ(resolver.Resolve<Teams::ITeamOperations>(), operations) << "composed once";
    EXPECT_NE(resolver.Resolve<Teams::IDialogDisplayer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::ITeamEvents>(), nullptr);
    auto clock = resolver.Resolve<Teams::ITime>();
    ASSERT_NE(clock, nullptr);
    EXPECT_GT(clock->GetCurrentTime().Ticks(), 0);
    // The two settings differ only in the name, so the name decides: the five letters of "Larks"
    // pass and the two of "La" are refused.
    EXPECT_TRUE(operations->CanCreateTeam(Teams::TeamSettings{"Larks", "", "open", "banner_1", 0}));
    EXPECT_FALSE(operations->CanCreateTeam(Teams::TeamSettings{"La", "", "open", "banner_1", 0}));
    EXPECT_NE(resolver.Resolve<Teams::ITeamHelpStatsRetriever>(), nullptr);

    auto details = resolver.Resolve<Teams::ITeamDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetHelpDetails()->HelpBoosters().size(), 3u);
    ASSERT_EQ(details->GetHelpDetails()->GetHelpReward().GetItems().size(), 1u) << "one amount of coins";
    // Compared with the module's own value and not a literal, so another configured reward still
    // passes as long as the details carry it through.
    EXPECT_EQ(details->GetHelpDetails()->GetHelpReward().GetItems()[0].Amount, module->HelpReward);
}

} // namespace TeamsCoreBootTest
