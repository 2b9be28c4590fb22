/*
 * Declares five monitors that react when the account, its login or its detached state no longer
 * fits the cloud side. Each gets its services and the shared IAccount through the constructor, has
 * a separate Register call and keeps one Engine::Subscription. AccountSystemBuilder::Build creates
 * them in turn and calls Register on each right after creating it. The first two hold a fiber next
 * to their private routines, while the other three offer their check or refresh as a public
 * method. All of them share ownership of the account, so it lives at least as long as any of them.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Signal.h"
#include "services/account/Account.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <memory>
#include <vector>

namespace KorvaneModules::KorvaneCloud::RequestManagement {
// An incomplete type is enough, because this header only stores and passes shared_ptrs to it. Code
// that calls its methods must include the full header.
class ICloudRequestRunner;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::ProfileSynchronization {
class ILogoutNotification;
}

namespace KorvaneModules::AccountModule {

// The external account logged out by itself: the cloud user goes too.
class NativeLogoutMonitor {
public:
    NativeLogoutMonitor(
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
        std::shared_ptr<UserSynchronization::IUserState> userState,
        std::shared_ptr<IAccountProfileAccess> profileAccess,
        std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification,
        std::shared_ptr<IAccount> account);
    ~NativeLogoutMonitor();
    void Register();

private:
    // The string is taken by value because a coroutine copies such parameters into its frame. The
    // text then stays valid after the caller's string is gone, whereas a reference could dangle
    // after a suspension.
    Fibers::Routine OnAccountLoggedOut(std::string accountType);

    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
    std::shared_ptr<UserSynchronization::IUserState> userState_;
    std::shared_ptr<IAccountProfileAccess> profileAccess_;
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification_;
    std::shared_ptr<IAccount> account_;
    Fibers::Fiber fiber_;
    // Declared last, so it is destroyed first, before fiber_ and the services above it. Keep that
    // order when adding members.
    Engine::Subscription subscription_;
};

// The back end refused the external access token: log out silently, not everywhere.
class UserExpirationMonitor {
public:
    UserExpirationMonitor(std::shared_ptr<UserSynchronization::IUserEvents> userEvents,
                          std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification,
                          std::shared_ptr<IAccount> account);
    ~UserExpirationMonitor();
    void Register();

private:
    // Passing the shared_ptr by value lets a coroutine frame keep the user alive across
    // suspensions, even if the other owners let go of it meanwhile.
    Fibers::Routine HandleUserExpired(std::shared_ptr<UserSynchronization::CloudUser> cloudUser);

    std::shared_ptr<UserSynchronization::IUserEvents> userEvents_;
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification_;
    std::shared_ptr<IAccount> account_;
    Fibers::Fiber fiber_;
    Engine::Subscription subscription_;
};

// A request's authentication was refused while a cloud user is stored: a forced silent logout.
class QumoAuthenticationFailedMonitor {
public:
    QumoAuthenticationFailedMonitor(
        std::shared_ptr<KorvaneCloud::RequestManagement::ICloudRequestRunner> runner,
        std::shared_ptr<IAccount> account,
        std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification);
    void Register();
    // Hands back a routine, and this class has no fiber of its own to run it on, unlike the two
    // monitors above.
    Fibers::Routine CheckReturnCode(KorvaneCloud::RequestManagement::ReturnCode returnCode);

private:
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudRequestRunner> runner_;
    std::shared_ptr<IAccount> account_;
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification_;
    Engine::Subscription subscription_;
};

// At start-up, a detached external login without a logged-in user is reported and ended.
class PartialDetachedAccountLoginMonitor {
public:
    PartialDetachedAccountLoginMonitor(
        std::shared_ptr<IAccount> account,
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);
    void Register();
    void CheckForInvalidLogin();

private:
    std::shared_ptr<IAccount> account_;
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    Engine::Subscription subscription_;
};

// User-authenticated synchronizers run only while the account is not detached.
class DetachedAccountMonitor {
public:
    DetachedAccountMonitor(
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<IAccount> account);
    void Register();
    void RefreshCloudSynchronizationState();

private:
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<IAccount> account_;
    Engine::Subscription subscription_;
};

} // namespace KorvaneModules::AccountModule
