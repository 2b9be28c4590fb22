#include "core/di/DIContainer.h"
#include "social/profile_views/ProfileViewsSystemComposer.h"
#include "social/team_views/TeamProfileAdapters.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace ProfileViewsBootTest {

using namespace KorvaneModules;

class ProfileViewsBootTest : public BootedGameTesting::BootedGameTest {
protected:
    ProfileViewsBootTest() : BootedGameTest("profile-views-boot-test") {}
};

TEST_F(ProfileViewsBootTest, TheProfileViewsAndTheTeamsBridgeAreComposedOnce) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();
    auto shower = resolver.Resolve<Client::ProfileViews::IProfileViewShower>();
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(resolver.Resolve<Client::ProfileViews::IProfileViewShower>(), shower) << "composed once";
    EXPECT_NE(resolver.Resolve<Client::ProfileViews::IProfileViewControllersFactory>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::ProfileViews::ProfileViewsEvents>(), nullptr);
    // The creator and the edit flow it opens; the composer also binds every profile button.
    EXPECT_NE(resolver.Resolve<Client::ProfileViews::IProfileCreator>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::ProfileViews::IProfileViews>(), nullptr);
    auto factory = resolver.Resolve<Client::ProfileViews::IProfileViewControllersFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(factory->CreateProfileEditViewController(), nullptr) << "the Edit button has its controller";
    auto binder = resolver.Resolve<Client::Profiles::IProfileTeamInformationBinder>();
    ASSERT_NE(binder, nullptr);
    // The bridge bound the teams' provider: the player, without a team, is answered as no team.
    auto* holder = dynamic_cast<Client::Profiles::ProviderForTeamInformationInProfileHolder*>(binder.get());
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->Current(), Client::Profiles::NullProviderForTeamInformationInProfile::Instance().get());
    EXPECT_FALSE(holder->TryGetTeamInfoLocally("someone").has_value());
}

} // namespace ProfileViewsBootTest
