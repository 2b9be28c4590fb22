/*
 * Builds the account system: the commands, the account and five monitors are wired together from
 * the services given to AccountSystemBuilder, and the public types are registered for reflection.
 * The constructor only stores its arguments, filling in a do-nothing profile access when it gets
 * none. Build works from the inside out: the analytics reporter and session handler go into the
 * command factory, that goes into the account, and the account goes into each monitor. The
 * returned system owns the account and the monitors, so the caller has to keep it.
 */
#include "services/account/AccountSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "platform/android/ActivityManager.h"
#include "services/analytics/ExternalAccountRepository.h"
#include "services/cloud/request/ICloudRequestRunner.h"
#include "services/profile_synchronization/ILogoutNotification.h"

namespace KorvaneModules::AccountModule {

// Both calls go to static functions of ActivityManager, so the handler keeps no state of its own
// and separate handlers act on the same manager.
void Commands::AndroidSessionHandler::PushIgnoreAppResume() {
    Android::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
}

void Commands::AndroidSessionHandler::PopIgnoreAppResume() {
    Android::ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
}

// A null profileAccess is replaced by NoAccountProfileAccess, so its users need no null check:
// synchronizing then yields the null profile, and setting profile information ends in
// UnexpectedError. The null test runs before the move, so it still sees the argument. The other
// services are stored as given, null included.
AccountSystemBuilder::AccountSystemBuilder(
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
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer)
    : externalAccountRepository_(std::move(externalAccountRepository)),
      spinnerViewController_(std::move(spinnerViewController)), userRegistrator_(std::move(userRegistrator)),
      userState_(std::move(userState)), userCache_(std::move(userCache)), userEvents_(std::move(userEvents)),
      deviceCache_(std::move(deviceCache)), deviceState_(std::move(deviceState)),
      deviceRegistrator_(std::move(deviceRegistrator)),
      profileAccess_(profileAccess ? std::move(profileAccess) : std::make_shared<NoAccountProfileAccess>()),
      userDeletion_(std::move(userDeletion)), analytics_(std::move(analytics)),
      logoutNotification_(std::move(logoutNotification)), cloudRequestRunner_(std::move(cloudRequestRunner)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
      cloudSynchronizer_(std::move(cloudSynchronizer)) {}

// Each call makes a new reporter, command factory, account and set of monitors from the same
// injected services. Building twice therefore gives two accounts, each with its own monitors on
// the shared services.
std::shared_ptr<Foundation::ISystem> AccountSystemBuilder::Build() {
    auto reporter = std::make_shared<Analytics::AccountsAnalyticsReporter>(analytics_);
    // Read at this moment, so a handler set after Build does not reach this system. With none set,
    // each Build creates its own AndroidSessionHandler.
    auto session = sessionHandler ? sessionHandler : std::make_shared<Commands::AndroidSessionHandler>();
    // CommandServices is filled by position, so these nine values have to stay in the order its
    // definition expects.
    auto commands = std::make_shared<Commands::CommandFactory>(
        Commands::CommandServices{deviceRegistrator_, userRegistrator_, profileAccess_, userState_,
                                  externalAccountRepository_, userDeletion_, userCache_, reporter, session});
    // Has to exist before the monitors, since each takes it as a constructor argument. It gets the
    // same profileAccess_ object as the commands and the native logout monitor, so all three work
    // on one profile state.
    auto account = std::make_shared<Account>(
        userCache_, userState_, userEvents_, deviceCache_, deviceState_, profileAccess_, commands,
        externalAccountRepository_, spinnerViewController_, std::make_shared<StaticLocalizationService>());
    auto system = std::make_shared<AccountSystem>();
    system->account = account;
    // A reference, so the assignments fill the struct inside the returned system. A copy would
    // release its pointers at the end of Build.
    AccountMonitors& monitors = system->monitors;
    monitors.nativeLogout = std::make_shared<NativeLogoutMonitor>(
        externalAccountRepository_, userState_, profileAccess_, logoutNotification_, account);
    monitors.nativeLogout->Register();
    monitors.userExpiration =
        std::make_shared<UserExpirationMonitor>(userEvents_, logoutNotification_, account);
    monitors.userExpiration->Register();
    monitors.authenticationFailed =
        std::make_shared<QumoAuthenticationFailedMonitor>(cloudRequestRunner_, account, logoutNotification_);
    monitors.authenticationFailed->Register();
    monitors.partialDetachedLogin = std::make_shared<PartialDetachedAccountLoginMonitor>(
        account, externalAccountRepository_, applicationLifeCycleEvents_, analytics_);
    monitors.partialDetachedLogin->Register();
    monitors.detachedAccount =
        std::make_shared<DetachedAccountMonitor>(externalAccountRepository_, cloudSynchronizer_, account);
    monitors.detachedAccount->Register();
    return system;
}

// The strings are the names the types are registered under. They are written out by hand, so
// renaming or moving a C++ type does not change them.
void RegisterAccountTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.account");
    assembly.Interface<IAccount>("KorvaneModules.AccountModule.IAccount");
    assembly.Interface<IAccountProfileAccess>("KorvaneModules.AccountModule.IAccountProfileAccess");
    // Only account is registered as a field; monitors is left out, so this entry exposes the
    // account alone.
    assembly.Class<AccountSystem>("KorvaneModules.AccountModule.AccountSystem")
        .Implements<Foundation::ISystem>()
        .Field("account", &AccountSystem::account);
    // Constructor types and parameter names are two lists paired by position, 16 entries each: the
    // tenth type, IAccountProfileAccess, goes with the tenth name, "profileAccess". A new
    // constructor parameter needs an entry at the same place in both.
    assembly.Class<AccountSystemBuilder>("KorvaneModules.AccountModule.AccountSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository>,
                     std::shared_ptr<SharedViewControllers::ISpinnerViewController>,
                     std::shared_ptr<UserSynchronization::IUserRegistrator>,
                     std::shared_ptr<UserSynchronization::IUserState>,
                     std::shared_ptr<UserSynchronization::IUserCache>,
                     std::shared_ptr<UserSynchronization::IUserEvents>,
                     std::shared_ptr<DeviceSynchronization::IDeviceCache>,
                     std::shared_ptr<DeviceSynchronization::IDeviceState>,
                     std::shared_ptr<DeviceSynchronization::IDeviceRegistrator>,
                     std::shared_ptr<IAccountProfileAccess>,
                     std::shared_ptr<UserSynchronization::UserDeletion::IUserDeletion>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<ProfileSynchronization::ILogoutNotification>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ICloudRequestRunner>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>,
                     std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>>(
            {.Parameters = {"externalAccountRepository", "spinnerViewController", "userRegistrator",
                            "userState", "userCache", "userEvents", "deviceCache", "deviceState",
                            "deviceRegistrator", "profileAccess", "userDeletion", "analytics",
                            "logoutNotification", "cloudRequestRunner", "applicationLifeCycleEvents",
                            "cloudSynchronizer"}});
}

} // namespace KorvaneModules::AccountModule
