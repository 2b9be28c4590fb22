// The support service in the composed game: one service behind every product, and a backup outcome
// kept until the desk has it (the game runs offline here).

#include "core/di/DIContainer.h"
#include "social/user_support/backup/BackupStatus.h"
#include "social/user_support/composition/UserSupportSystem.h"
#include "social/user_support/controllers/SupportDisplayers.h"
#include "social/user_support/sync/SupportPushes.h"
#include "social/user_support/wrapper/LegacyAdapters.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace SupportBootTest {

using namespace KorvaneModules;
using namespace KorvaneModules::UserSupport;

class SupportBootTest : public BootedGameTesting::BootedGameTest {
protected:
    SupportBootTest() : BootedGameTest("support-boot-test") {}
};

TEST_F(SupportBootTest, OneServiceStandsBehindEveryProductAndAnUnreportedBackupWaitsForTheDesk) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();
    auto system = resolver.Resolve<UserSupportSystem>();
    ASSERT_NE(system, nullptr);
    auto service = resolver.Resolve<Service::IWrapperUserSupportService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, system->service);
    EXPECT_NE(system->coreService, nullptr);
    EXPECT_EQ(service->Conversation()->Messages().size(), 0u);
    EXPECT_NE(resolver.Resolve<IPushNotificationHandler>(), nullptr);
    EXPECT_NE(resolver.Resolve<Service::IConversations>(), nullptr);
    EXPECT_NE(resolver.Resolve<Service::IUnreadMessages>(), nullptr);
    EXPECT_NE(system->userSupportSystemFacade, nullptr);
    // The screens' displayers, not a stand-in: the conversation is known and not showing yet.
    ASSERT_NE(std::dynamic_pointer_cast<UserSupportDisplayers>(system->userSupportDisplayers), nullptr);
    EXPECT_FALSE(system->userSupportDisplayers->IsViewShowing<ConversationViewController>());
    EXPECT_NE(system->imageSelector, nullptr);
    EXPECT_NE(system->urlParser, nullptr);
    EXPECT_NE(system->urlService, nullptr);

    // A restore's outcome, reported offline: the report fails and the record stays for the next start.
    Model::Message carried;
    carried.Id = "m1";
    carried.Backup = std::make_shared<Model::Backup>();
    auto logger = resolver.Resolve<BackupLogging::IBackupStatusLogger>();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger, system->backupStatusLogger);
    logger->StoreStatus(true, carried);
    logger->SubmitStatus();
    Frames(30);
    const auto kept = logger->GetStoredStatus();
    EXPECT_EQ(kept.Status, BackupLogging::BackupRestoreStatus::StatusFlag::Success);
    ASSERT_NE(kept.Message, nullptr);
    EXPECT_EQ(kept.Message->Id, "m1");
}

} // namespace SupportBootTest
