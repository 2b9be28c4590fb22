#include "app/composition/GameAdapters.h"
#include "core/di/DIContainer.h"
#include "core/fibers/Fiber.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/profile_views/ProfileViewsSystemComposer.h"
#include "social/team_views/TeamProfileAdapters.h"
#include "social/user_support/model/SupportUser.h"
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

// One name per player: a profile made later for a player who gave support a name (the league's
// Enter makes one) takes that name, not a generated one.
TEST_F(ProfileViewsBootTest, ADefaultProfileIsNamedAsThePlayerToldSupport) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto given = boot->DIContainer()->Resolver().Resolve<ProfileSynchronization::IGivenProfileName>();
    auto* defaults = dynamic_cast<ProfileSynchronization::GivenNameFirstProfileFactory*>(given.get());
    ASSERT_NE(defaults, nullptr);
    const std::string generated = defaults->GetDefaultProfileName();
    EXPECT_FALSE(generated.empty());
    UserSupport::User(std::make_shared<UserSupport::UserStorageFactory>(), 50).SetName("Wren \u9ce5");
    EXPECT_EQ(defaults->GetDefaultProfileName(), "Wren \u9ce5");
}

// The level climb and the end-of-content league (which share one contract) and the battle royale
// ask the creator the profile button asks: the one that opens the edit view on a new profile.
TEST_F(ProfileViewsBootTest, EveryFeatureThatNeedsAProfileAsksTheProfileViewsCreator) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();
    auto creator = resolver.Resolve<Client::ProfileViews::IProfileCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_NE(dynamic_cast<Client::ProfileViews::ProfileCreator*>(creator.get()), nullptr);
    const auto asked = [](auto feature) -> Client::ProfileViews::IProfileCreator* {
        auto* adapter = dynamic_cast<Code::BootStrapping::FeatureProfileCreator*>(feature.get());
        return adapter != nullptr ? adapter->Creator().get() : nullptr;
    };
    EXPECT_EQ(asked(resolver.Resolve<Client::LevelClimbClient::IProfileCreator>()), creator.get());
    EXPECT_EQ(asked(resolver.Resolve<Client::BattleRoyale::IProfileCreator>()), creator.get());
}

// What the profile views' creator answers is what the feature is told, and with none composed the
// feature goes on without a profile.
TEST(FeatureProfileCreatorTest, TheFeatureGetsTheProfileViewsAnswerAndNoCreatorIsNoProfile) {
    struct Scripted final : Client::ProfileViews::IProfileCreator {
        bool HasValidAccount() override { return answer; }
        Fibers::Routine
        TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) override {
            ++asked;
            co_yield nullptr; // as the edit view takes frames
            hasProfile->value = answer;
        }
        bool answer = false;
        int asked = 0;
    };
    auto scripted = std::make_shared<Scripted>();
    const auto run = [](Code::BootStrapping::FeatureProfileCreator& creator) {
        auto has = std::make_shared<Fibers::EnumeratorResult<bool>>();
        has->value = true;
        Fibers::Fiber fiber(creator.TryCreateProfile(has), Fibers::FiberBucket::Manual);
        while (fiber.Step()) {
        }
        return has->value;
    };
    Code::BootStrapping::FeatureProfileCreator creator(scripted);
    for (const bool answer : {true, false}) {
        scripted->answer = answer;
        EXPECT_EQ(run(creator), answer);
    }
    EXPECT_EQ(scripted->asked, 2);
    Code::BootStrapping::FeatureProfileCreator none(nullptr);
    EXPECT_FALSE(run(none));
}

} // namespace ProfileViewsBootTest
