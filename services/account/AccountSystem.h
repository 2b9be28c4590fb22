/*
 * Holds the finished account together with its monitors and declares the builder that creates
 * them. The builder keeps the injected services from its constructor until Build passes them to
 * the commands, the account and the monitors. A different session handler can be set on the
 * builder in between. GetSystemType names the resulting type without building anything.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "services/account/Account.h"
#include "services/account/AccountMonitors.h"

#include <memory>
#include <vector>

namespace KorvaneModules::AccountModule {

namespace Commands {

// Tells the activity to let the return from an external login screen pass unannounced.
class AndroidSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreAppResume() override;
    void PopIgnoreAppResume() override;
};

} // namespace Commands

// The pointers are null until Build fills them. Copying the struct shares the monitors instead of
// duplicating them, so they live on until the last holder lets go.
struct AccountMonitors {
    std::shared_ptr<NativeLogoutMonitor> nativeLogout;
    std::shared_ptr<UserExpirationMonitor> userExpiration;
    std::shared_ptr<QumoAuthenticationFailedMonitor> authenticationFailed;
    std::shared_ptr<PartialDetachedAccountLoginMonitor> partialDetachedLogin;
    std::shared_ptr<DetachedAccountMonitor> detachedAccount;
};

class AccountSystem final : public Foundation::ISystem {
public:
    // Null in a freshly made system; Build sets it before returning. The monitors hold the account
    // too, so resetting this pointer alone does not destroy it.
    std::shared_ptr<IAccount> account;
    // Not a product: held so that the monitors live as long as the account.
    AccountMonitors monitors;
};

class AccountSystemBuilder final : public Foundation::ISystemBuilder {
public:
    AccountSystemBuilder(
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
        std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinnerViewController,
        std::shared_ptr<UserSynchronization::IUserRegistrator> userRegistrator,
        std::shared_ptr<UserSynchronization::IUserState> userState,
        std::shared_ptr<UserSynchronization::IUserCache> userCache,
        std::shared_ptr<UserSynchronization::IUserEvents> userEvents,
        std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache,
        std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState,
        std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator,
        std::shared_ptr<IAccountProfileAccess> profileAccess,
        std::shared_ptr<UserSynchronization::UserDeletion::IUserDeletion> userDeletion,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification,
        std::shared_ptr<KorvaneCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer);
    // Copies the stored pointers and does not move them out, so the builder still has its services
    // afterwards.
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Must name the class that Build really creates, because Build's return type shows only the
    // ISystem base.
    std::type_index GetSystemType() override { return typeid(AccountSystem); }

    // The session handler the commands use; the activity's unless set before Build.
    std::shared_ptr<Commands::ISessionHandler> sessionHandler;

private:
    // Goes to the commands, the account and three of the monitors (native logout, partial detached
    // login, detached account), which thus all work on one repository.
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinnerViewController_;
    std::shared_ptr<UserSynchronization::IUserRegistrator> userRegistrator_;
    std::shared_ptr<UserSynchronization::IUserState> userState_;
    std::shared_ptr<UserSynchronization::IUserCache> userCache_;
    std::shared_ptr<UserSynchronization::IUserEvents> userEvents_;
    std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache_;
    std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState_;
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator_;
    // Never null after construction if null was passed in: the constructor puts a
    // NoAccountProfileAccess here instead.
    std::shared_ptr<IAccountProfileAccess> profileAccess_;
    std::shared_ptr<UserSynchronization::UserDeletion::IUserDeletion> userDeletion_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<ProfileSynchronization::ILogoutNotification> logoutNotification_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
};

void RegisterAccountTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AccountModule
