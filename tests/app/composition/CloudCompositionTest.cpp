#include "app/composition/CloudComposition.h"

#include "core/di/DIContainer.h"
#include "core/fibers/Fiber.h"
#include "levels/abstractions/LevelSession.h"
#include "services/account/Account.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "social/profiles/ProfilePublicData.h"
#include "tests/app/composition/GameContainer.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace CloudCompositionTest {

namespace {

using namespace KorvaneModules;
namespace Api = KorvaneCloud::Api;

class CloudCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    CloudCompositionTest() : GameContainerTest("cloud-composition-secret") {}
    // The game's own table and bindings, with no base URL configured.
    DI::DIContainer& ComposeOffline() {
        return Compose(KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData{
            "", "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d", 30, 10});
    }
};

// The game's own table and bindings compose the web service; with no base URL configured every
// request fails at once with the offline error and no connection is opened.
TEST_F(CloudCompositionTest, TheComposedGameRunsOffline) {
    DI::DIContainer& container = ComposeOffline();

    auto factory = container.Resolver().Resolve<Api::IRequestFactory>();
    ASSERT_NE(factory, nullptr);
    auto request =
        factory->CreateEmailSubscriptionsSubscribeRequest({}, KorvaneRequest::RequestPriority::Default);
    Fibers::Fiber fiber;
    // No device provider is registered yet in this game, so the request is refused before sending.
    EXPECT_THROW(fiber.Start(request->Execute()), System::InvalidOperationException);
    fiber.Terminate();

    auto providers =
        container.Resolver().Resolve<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>();
    ASSERT_NE(providers, nullptr);
    class Always final : public KorvaneCloud::RequestManagement::IAuthenticationProvider {
    public:
        KorvaneCloud::RequestManagement::AuthenticationMode GetAuthorizationMode() override {
            return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
        }
        bool IsAvailable() override { return true; }
        std::string GetSecretPart() override { return "part"; }
    };
    providers->Register(std::make_shared<Always>());
    auto offline =
        factory->CreateEmailSubscriptionsSubscribeRequest({}, KorvaneRequest::RequestPriority::Default);
    Fibers::Fiber second;
    second.Start(offline->Execute());
    // The transfer is refused at once; only the decoding of the made-up answer runs on a worker.
    for (int i = 0; i < 5000 && !second.IsTerminated(); ++i) {
        Fibers::FiberCtrl::ForceUpdate();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_NE(offline->GetResponse(), nullptr);
    EXPECT_EQ(offline->GetResponse()->GetReturnCode(),
              KorvaneCloud::RequestManagement::ReturnCode::ClientConnectionError);
    EXPECT_THAT(offline->GetResponse()->GetErrorInfo(), ::testing::HasSubstr("offline"));
}

// The synchronization controller hears only the end of a level session, while it subscribes.
TEST(CloudAdaptersTest, TheControllerHearsOnlyTheEndOfALevelSession) {
    auto events = std::make_shared<LevelAbstractions::LevelSessionEvents>();
    Code::BootStrapping::LevelSessionEndedEventsFromLevelSessions ended(events);
    int heard = 0;
    {
        Engine::Subscription subscription = ended.AddSessionEnded([&] { ++heard; });
        events->InvokeSessionStarted(nullptr);
        events->InvokeFinalResult(nullptr);
        EXPECT_EQ(heard, 0);
        events->InvokeSessionEnded(nullptr);
        EXPECT_EQ(heard, 1);
    }
    events->InvokeSessionEnded(nullptr);
    EXPECT_EQ(heard, 1) << "a dropped subscription hears nothing";
}

// The game's table and bindings compose the cloud stack: the synchronization controller with its
// boot pass, device registration and the account.
TEST_F(CloudCompositionTest, TheComposedGameOffersTheSynchronizationStack) {
    DI::DIContainer& container = ComposeOffline();
    EXPECT_NE(container.Resolver().Resolve<KorvaneCloud::Synchronization::ICloudSynchronizationController>(),
              nullptr);
    EXPECT_NE(container.Resolver().Resolve<DeviceSynchronization::IDeviceState>(), nullptr);
    EXPECT_NE(container.Resolver().Resolve<AccountModule::IAccount>(), nullptr);
}

// The account reaches the profile package's access, and the game's profile composer gives the
// public data its progression and stats.
TEST_F(CloudCompositionTest, TheComposedGameOffersTheProfileWithTheGamesPublicData) {
    DI::DIContainer& container = ComposeOffline();
    auto& resolver = container.Resolver();
    EXPECT_NE(std::dynamic_pointer_cast<Code::BootStrapping::AccountProfileAccessFromProfiles>(
                  resolver.Resolve<AccountModule::IAccountProfileAccess>()),
              nullptr);
    ASSERT_NE(resolver.Resolve<ProfileSynchronization::IProfileAccess>(), nullptr);
    ASSERT_NE(resolver.Resolve<Client::Profiles::ProfileClientSystemComposer>(), nullptr);
    auto publicData = resolver.Resolve<ProfileSynchronization::IPublicDataProvider>();
    ASSERT_NE(publicData, nullptr);
    publicData->RecreateData();
    EXPECT_NE(publicData->GetCachedData().Find("userStats"), nullptr);
    EXPECT_NE(publicData->GetCachedData().Find("userProgression"), nullptr);
}

} // namespace

} // namespace CloudCompositionTest
