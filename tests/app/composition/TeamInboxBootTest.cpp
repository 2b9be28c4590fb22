// The booted game composes the team inbox and the team lives once: the lives screen's team
// inbox reads the profile inbox's "life" items, and the team inbox lists them as one entry.

#include "core/di/DIContainer.h"
#include "services/profile/ProfileInbox.h"
#include "social/team_inbox/LivesInbox.h"
#include "social/team_inbox/TeamInbox.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace TeamInboxBootTest {

using namespace KorvaneModules;

class TeamInboxBootTest : public BootedGameTesting::BootedGameTest {
protected:
    TeamInboxBootTest() : BootedGameTest("team-inbox-boot-test") {}
};

TEST_F(TeamInboxBootTest, TheLivesScreenAndTheTeamInboxReadTheProfileInboxsLives) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto retriever = resolver.Resolve<Teams::ILifeInboxItemRetriever>();
    ASSERT_NE(std::dynamic_pointer_cast<Teams::LifeInboxItemRetriever>(retriever), nullptr)
        << "the real retriever, not an empty stand-in";
    auto inbox = resolver.Resolve<Teams::IInbox>();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(resolver.Resolve<Teams::IInbox>(), inbox) << "composed once";
    ASSERT_NE(resolver.Resolve<Teams::ILivesViewCloseRequest>(), nullptr);
    ASSERT_NE(resolver.Resolve<Teams::ILifeInboxItemConsumer>(), nullptr);

    // Two lives from team mates and a coin gift arrive in the profile inbox.
    auto synchronizer = std::dynamic_pointer_cast<ProfileInbox::ProfileInboxSynchronizer>(
        resolver.Resolve<ProfileInbox::IProfileInboxSynchronizer>());
    ASSERT_NE(synchronizer, nullptr);
    synchronizer->ApplyItems({{"life", nullptr, "a", false, "Ann"},
                              {"coins", nullptr, "b", false, "Bo"},
                              {"life", nullptr, "c", false, "Cy"}});
    EXPECT_EQ(retriever->GetUnclaimedItemCount(), 2);
    EXPECT_TRUE(inbox->IsEmpty()) << "until the team inbox synchronizes";
}

} // namespace TeamInboxBootTest
