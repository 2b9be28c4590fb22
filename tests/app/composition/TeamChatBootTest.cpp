// The booted game composes the team chat once, over the teams core: a player without a team has
// an empty chat that a synchronization leaves alone; the inbox's requests to join and the lives
// requests have their entries, and the feature manager is still composed before all of it.

#include "core/di/DIContainer.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/reward_injection/RewardInjectionDecorators.h"
#include "social/team_chat/ChatHelp.h"
#include "social/team_chat/ChatJoinRequests.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatTab.h"
#include "social/teams/TeamsCoreSystemComposer.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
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

    // Every chat fetch reads the inbox's requests to join, through one extractor.
    auto core = resolver.Resolve<Teams::TeamsCoreSystemComposer>();
    ASSERT_NE(core, nullptr);
    const auto& extractors = core->requestChatMessageExtractorRepository->GetExtractors();
    EXPECT_EQ(std::count_if(extractors.begin(), extractors.end(),
                            [](const auto& e) {
                                return std::dynamic_pointer_cast<Teams::JoinRequestChatMessageExtractor>(e) !=
                                       nullptr;
                            }),
              1);
    auto providers = resolver.Resolve<Teams::IChatMessageProviderRegistry>();
    ASSERT_NE(providers, nullptr);
    for (const auto type : {Teams::ChatMessageType::JoinRequest, Teams::ChatMessageType::LifeRequest})
        EXPECT_TRUE(providers->HasProvider(type)) << static_cast<int>(type);
    auto requests = resolver.Resolve<Teams::IGeneralHelpRequestProviderRegistry>();
    ASSERT_NE(requests, nullptr);
    EXPECT_NE(requests->GetProvider(Teams::ChatMessageType::LifeRequest), nullptr);

    // The teams' composers ran without pulling the feature manager's decorator ahead of the manager.
    auto featureManager = resolver.Resolve<FeatureManager::IFeatureManager>();
    EXPECT_NE(
        std::dynamic_pointer_cast<RewardInjection::RewardInjectionFeatureManagerDecorator>(featureManager),
        nullptr);
    EXPECT_NE(FeatureManager::FeatureManager::Instance(), nullptr);
}

} // namespace TeamChatBootTest
