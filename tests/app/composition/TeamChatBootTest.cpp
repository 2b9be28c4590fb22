// The booted game composes the team chat once, over the teams core: a player without a team has
// an empty chat that a synchronization leaves alone.

#include "core/di/DIContainer.h"
#include "social/team_chat/ChatModel.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace TeamChatBootTest {

using namespace KorvaneModules;

class TeamChatBootTest : public BootedGameTesting::BootedGameTest {
protected:
    TeamChatBootTest() : BootedGameTest("team-chat-boot-test") {}
};

TEST_F(TeamChatBootTest, TheChatIsComposedOnceAndEmptyForAPlayerWithoutATeam) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto chat = resolver.Resolve<Teams::IChat>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(resolver.Resolve<Teams::IChat>(), chat) << "composed once";
    EXPECT_NE(resolver.Resolve<Teams::IChatFilterRegistry>(), nullptr);
    int started = 0;
    auto subscription = chat->SynchronizationStarted().Subscribe([&] { ++started; });
    chat->Synchronize();
    EXPECT_EQ(started, 0) << "no team, no fetch";
    EXPECT_FALSE(chat->HasMessages());
    EXPECT_EQ(chat->GetLatestMessage()->Id(), "");
}

} // namespace TeamChatBootTest
