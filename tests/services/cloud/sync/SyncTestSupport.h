/*
 * Gives cloud synchronization tests a whole client that talks to a fake back end over loopback.
 * SyncWorld starts the back end, builds the request pipeline on its address, then composes the
 * synchronization, device and user systems on top, handing them the fakes defined above it for
 * accounts, clock, platform and player notification. A test changes the fakes or the back end,
 * drives the work with Run or Pass, and then reads counters, caches and recorded requests. The
 * fakes a test may change are shared pointers held by SyncWorld, so a change reaches the systems
 * without rebuilding them.
 */
#pragma once

#include "core/localization/LanguageDetection.h"
#include "services/analytics/ExternalAccountRepository.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/request/KorvaneQumoCoreSystem.h"
#include "services/cloud/sync/CloudSynchronizer.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud/sync/UserClearing.h"
#include "services/cloud/sync/UserRegistration.h"
#include "services/external_accounts/UserNotifications.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/net/FakeBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace SyncTests {

using namespace CloudTests;
using KorvaneModules::Analytics::ExternalUser;
using TestSupport::FakeBackend;

// A test external account type ("TestAccount") with a session the test turns on and off.
class TestExternalAccounts final : public KorvaneModules::Analytics::IExternalAccountRepository {
public:
    static constexpr const char* AccountTypeName = "TestAccount";
    // Depends on the user alone and not on sessionValid. A test can therefore end the session and
    // keep the user, a state that LogOut does not produce.
    bool HasValidUser() override { return user != nullptr; }
    bool IsSessionValid() override { return sessionValid; }
    bool IsAccountDetached() override { return detached; }
    std::shared_ptr<ExternalUser> GetUser() override { return user; }
    std::optional<std::string> GetLoggedInAccountType() override {
        return user ? std::optional<std::string>(user->AccountType) : std::nullopt;
    }
    std::vector<ExternalUser> GetFriendsUsers() override { return friends; }
    bool AreAllInitialized() override { return initialized; }
    bool IsAccountTypeSupported(const std::string& accountType) override {
        return supported && accountType == AccountTypeName;
    }
    // Follows the same flag as the query above, so setting supported to false turns the type off
    // in both.
    bool IsAccountTypeEnabled(const std::string& accountType) override {
        return IsAccountTypeSupported(accountType);
    }
    std::vector<std::shared_ptr<KorvaneModules::Analytics::IExternalAccount>>
    GetRegisteredAccountTypes() override {
        return {};
    }
    // Ignores the requested type and counts the attempt before deciding, so a refused login still
    // adds to logins. With loginSucceeds false, a user who is already present stays as they were.
    Fibers::Routine PerformLogin(std::string, KorvaneModules::Analytics::BoolBox result) override {
        ++logins;
        if (loginSucceeds) LogIn();
        result->value = loginSucceeds;
        co_return;
    }
    Fibers::Routine PerformLogout(KorvaneModules::ExternalAccountsSynchronization::LogoutOptions,
                                  KorvaneModules::Analytics::BoolBox result) override {
        ++logouts;
        LogOut();
        result->value = true;
        co_return;
    }
    // Hands back PerformLogout's own routine, so silent and ordinary logouts add to the same
    // counter and cannot be told apart by it.
    Fibers::Routine
    PerformSilentLogout(KorvaneModules::ExternalAccountsSynchronization::LogoutOptions options,
                        KorvaneModules::Analytics::BoolBox result) override {
        return PerformLogout(options, std::move(result));
    }
    Engine::Signal<const std::string&>& AccountLoggedOut() override { return loggedOut; }

    // Puts a new ExternalUser in place instead of editing the old one, so a pointer taken earlier
    // through GetUser keeps its earlier data. Calling this directly leaves logins unchanged; only
    // PerformLogin counts.
    void LogIn(std::string id = "ext-1", std::string name = "Ann Marie Smith") {
        user = std::make_shared<ExternalUser>();
        user->Id = std::move(id);
        user->DisplayName = std::move(name);
        user->AccessToken = "token-1";
        user->AccountType = AccountTypeName;
        sessionValid = true;
    }
    // Drops the user and the session together but does not raise loggedOut, so a test that needs
    // the signal has to raise it itself.
    void LogOut() {
        user = nullptr;
        sessionValid = false;
    }

    std::shared_ptr<ExternalUser> user;
    std::vector<ExternalUser> friends;
    // The defaults describe a ready, supported account type with nobody logged in, so a test sets
    // only the flag it is about.
    bool sessionValid = false, detached = false, initialized = true, supported = true, loginSucceeds = true;
    int logins = 0, logouts = 0;
    Engine::Signal<const std::string&> loggedOut;
};

class CountingNotification final : public KorvaneModules::ExternalAccountsSynchronization::IUserNotification {
public:
    Fibers::Routine NotifyUserLogoutFromUnsupportedAccountType() override {
        ++notified;
        co_return;
    }
    int notified = 0;
};

class ReachableApplication final : public KorvaneModules::RuntimeTools::IEngineApplication {
public:
    void Quit() override {}
    std::string GetEngineVersion() override { return "test"; }
    // The answer is fixed, so a test that wants requests to fail arranges it on the fake back end
    // and not here.
    KorvaneModules::RuntimeTools::NetworkReachability GetInternetReachability() override {
        return KorvaneModules::RuntimeTools::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

class EnglishApplication final : public KorvaneModules::Localization::IApplicationQuery {
public:
    bool isPlaying() override { return true; }
    bool isEditor() override { return false; }
    KorvaneModules::Localization::SystemLanguage systemLanguage() override {
        return KorvaneModules::Localization::SystemLanguage::English;
    }
};

// Time stands still until a test writes now, which keeps time-dependent results independent of the
// machine's clock.
class SettableDateTime final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return now; }
    System::DateTime now = System::DateTime::FromUnixTimeSeconds(1'700'000'000);
};

// The request pipeline over the loopback fake back end, with the synchronizer, device and user
// registration composed by their builders as the game composes them.
struct SyncWorld {
    // The device answers `deviceId` for its id.
    explicit SyncWorld(const std::string& deviceId = FakeSystemInfo().deviceId) {
        // The same id goes to both secret parts here and to the pipeline's system info below. All
        // three have to agree, or the two ends would work with different device ids.
        backend.SetSecretPart(FakeBackend::DeviceRegistration, deviceId);
        backend.SetSecretPart(FakeBackend::Device, deviceId);
        // Comes before the pipeline is made, because the pipeline takes the running back end's
        // address in its constructor.
        backend.Start();
        pipeline = std::make_unique<Pipeline>(backend.BaseUrl(),
                                              std::make_shared<RequestWrapper::CloudWebRequestFactory>());
        pipeline->systemInfo->deviceId = deviceId;
        factory = std::make_shared<KorvaneModules::KorvaneCloud::Api::RequestFactory>(pipeline->interceptor);
        KorvaneModules::KorvaneCloud::Synchronization::CloudSynchronizableSystemBuilder sync(
            pipeline->providers, analytics, std::make_shared<ReachableApplication>());
        sync.stateStorage = std::make_shared<MemoryString>();
        // The cast reaches the concrete system's members, such as cloudSynchronizer, which the
        // code below and the tests use. It is not checked at run time, so the target must be the
        // type that Build really creates; the device and user casts rely on the same rule.
        synchronization = std::static_pointer_cast<
            KorvaneModules::KorvaneCloud::Synchronization::CloudSynchronizableSystem>(sync.Build());
        KorvaneModules::DeviceSynchronization::DeviceSynchronizationSystemBuilder device(
            factory, nullptr, pipeline->providers, synchronization->cloudSynchronizer, targeting,
            pipeline->systemInfo,
            std::make_shared<
                KorvaneModules::KorvaneCloud::GameWebServiceRequest::DeviceRegistratorPropertyInjector>(
                pipeline->interceptor),
            pipeline->installId);
        // Store and clock are members of this struct, so a test can inspect what was saved or move
        // the time after the system is built.
        device.storage = deviceStore;
        device.dateTime = clock;
        device.application = std::make_shared<EnglishApplication>();
        devices =
            std::static_pointer_cast<KorvaneModules::DeviceSynchronization::DeviceSynchronizationSystem>(
                device.Build());
        BuildUsers();
    }
    // Needs synchronization and pipeline to be set, hence its place at the end of the constructor.
    // Calling it again replaces users with a new system that receives the same userStore and
    // protector, so the new one starts from whatever the old one stored.
    void BuildUsers() {
        KorvaneModules::UserSynchronization::UserSynchronizationSystemBuilder user(
            factory, synchronization->cloudSynchronizer, pipeline->providers, pipeline->context,
            externalAccounts, notification, analytics, pipeline->systemInfo);
        user.storage = userStore;
        user.protector = protector;
        users = std::static_pointer_cast<KorvaneModules::UserSynchronization::UserSynchronizationSystem>(
            user.Build());
    }

    // Runs a routine to its end over the loopback.
    bool Run(Fibers::Routine routine) {
        // The fiber belongs to frames and is only borrowed here. The result is false when Until
        // gives up before the routine ends.
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        return frames.Until([&] { return fiber.IsTerminated(); });
    }
    // Runs one synchronization and then delivers the distributed data, even if the synchronization
    // failed or did not end. True needs both an ended routine and a true result, so asserting on
    // it covers a stuck pass as well as a failed one.
    bool Pass(bool isNewSession = true) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        const bool ended = Run(synchronization->cloudSynchronizer->Synchronize(result, isNewSession));
        synchronization->cloudSynchronizableDataDistributor->Deliver();
        return ended && result->value;
    }
    // Keeps the order of the recorded requests and any repeats, so callers can count how often a
    // path was asked for.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : backend.Requests())
            paths.push_back(request.path);
        return paths;
    }

    TestSupport::TempFolder folder;
    // Built with the pipeline's own shared secret so that both ends hold the same one.
    FakeBackend backend{Pipeline::SharedSecret};
    // A pointer because the pipeline can only be made in the constructor body, after the back end
    // has started.
    std::unique_ptr<Pipeline> pipeline;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::RequestFactory> factory;
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TargetingParametersHandler> targeting = std::make_shared<TargetingParametersHandler>();
    std::shared_ptr<MemoryString> deviceStore = std::make_shared<MemoryString>();
    std::shared_ptr<MemoryString> userStore = std::make_shared<MemoryString>();
    // Its initializer uses folder, so folder must stay declared above it: members are initialized
    // in declaration order.
    std::shared_ptr<KorvaneModules::UserSynchronization::Persistance::AesGcmSecretProtector> protector =
        std::make_shared<KorvaneModules::UserSynchronization::Persistance::AesGcmSecretProtector>(
            (folder / "cloud_user.key").string());
    std::shared_ptr<SettableDateTime> clock = std::make_shared<SettableDateTime>();
    std::shared_ptr<TestExternalAccounts> externalAccounts = std::make_shared<TestExternalAccounts>();
    std::shared_ptr<CountingNotification> notification = std::make_shared<CountingNotification>();
    std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::CloudSynchronizableSystem> synchronization;
    std::shared_ptr<KorvaneModules::DeviceSynchronization::DeviceSynchronizationSystem> devices;
    std::shared_ptr<KorvaneModules::UserSynchronization::UserSynchronizationSystem> users;
    // Declared last and therefore destroyed first, so fibers that are still held go away while the
    // systems they refer to exist.
    FiberFrames frames;
};

} // namespace SyncTests
