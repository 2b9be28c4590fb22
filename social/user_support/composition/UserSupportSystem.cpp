/*
 * Builds the support feature out of its parts and describes the result to the reflection registry.
 * The constructor works from the inside out: the core service comes first, then a wrapper around
 * it, and that wrapper is what the cloud synchronizer, backup logging, screens and legacy adapters
 * receive. Many arguments are moved at their last use, so the order of statements matters as much
 * as their content. The permission prompt is the one piece left for later, passed to the screens
 * as a function because it needs a dialog factory that they create.
 */
#include "social/user_support/composition/UserSupportSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ComponentTypes.h"
#include "services/account/Account.h"
#include "services/analytics/InstallId.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/request/PersistedStateHandler.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/MessagesBadgeBehaviour.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/backup/BackupStatus.h"
#include "social/user_support/console/UserSupportServiceConsoleCommands.h"
#include "social/user_support/metadata/AccountMetaData.h"
#include "social/user_support/metadata/ClientMetaData.h"
#include "social/user_support/notification_authorization/NotificationAuthorization.h"
#include "social/user_support/sync/SupportPushes.h"
#include "social/user_support/views/MessageClock.h"
#include "social/user_support/views/SupportViewsComposition.h"
#include "social/user_support/wrapper/LegacyAdapters.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "ui/input_fields/CanvasInputField.h"

namespace KorvaneModules::UserSupport {

namespace {

// The permission prompt's rhythm over the dialogs' factory, which the screens make.
std::function<void()>
NotificationAuthorizationFlow(std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
                              std::shared_ptr<IUserSupportConfigurationProvider> configurationProvider,
                              std::shared_ptr<IUserSupportViewControllerFactory> viewControllerFactory) {
    // The repeat counter is saved as signed JSON in the user prefs domain under "narrc". Changing
    // either the domain or that name points the prompt at a different entry, so counts saved
    // earlier are no longer read.
    auto store = std::make_shared<
        KorvanePrefs::LocalStorageJSONObject<NotificationAuthorizationRequestRepeatCounterStorageData>>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(User::PLAYER_PREFS_DOMAIN, "narrc"));
    // One state object serves both the conditions and the flow below. Giving each its own would
    // let the check for showing the prompt and the flow that runs it work from different counts.
    auto state =
        std::make_shared<NotificationAuthorizationRequestRepeatCountState>(store, configurationProvider);
    auto settings = std::make_shared<NotificationAuthorizationRequestSettings>(configurationProvider);
    auto conditions = std::make_shared<NotificationAuthorizationViewConditions>(std::move(pushNotification),
                                                                                state, settings);
    auto flow = std::make_shared<NotificationAuthorizationRequestFlow>(
        std::move(conditions), std::move(viewControllerFactory), state);
    // The returned function owns the flow through its capture, so the flow lives as long as the
    // screens keep the function. Repeated calls run the same flow object and share its state.
    return [flow] { flow->Run(); };
}

} // namespace

// Runs once, top to bottom, and leaves every public field assigned. Arguments needed by several
// parts are copied until their last consumer, which takes them by move. Before moving a statement
// up or down, check whether it reads an argument that another line has already moved from, since
// that pointer would then be empty.
UserSupportSystem::UserSupportSystem(
    std::shared_ptr<IAttachmentsListener> attachmentsListener,
    std::shared_ptr<IClientMessageMetaDataProvider> messageMessageMetaDataProvider,
    std::shared_ptr<ISupportedAttachments> clientSupportedAttachments,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> korvaneCloudRequestFactory,
    std::shared_ptr<AccountModule::IAccount> account,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
    std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
    std::shared_ptr<IUserSupportConfigurationProvider> userSupportConfigurationProvider,
    std::shared_ptr<KorvaneCloud::RequestManagement::IServerInformation> serverInformation) {
    coreService = std::make_shared<Service::UserSupportService>(std::move(korvaneCloudRequestFactory),
                                                                std::move(installId));
    // The account is copied here because WrapperUser takes it by move further down. Swapping the
    // two steps would hand this metadata provider an empty pointer.
    coreService->RegisterMessageMetaData(std::make_shared<DataProviders::AccountMessageMetaData>(account));
    coreService->RegisterMessageMetaData(
        std::make_shared<DataProviders::ClientMessageMetaData>(std::move(messageMessageMetaDataProvider)));
    // The built-in attachment set is registered ahead of the one supplied by the game, so the core
    // service receives both, in this order.
    coreService->RegisterSupportedAttachments(std::make_shared<DefaultSupportedAttachments>());
    coreService->RegisterSupportedAttachments(std::move(clientSupportedAttachments));
    // The console side stores only a weak pointer, so this assignment does not extend the core
    // service's life. Once its owners are gone, the commands report that the service is not set
    // up.
    UserSupportServiceConsoleCommands::service = coreService;

    auto wrappedUser = std::make_shared<Service::WrapperUser>(coreService->User(), std::move(account));
    auto wrappedConversation = std::make_shared<Service::WrapperConversation>(coreService->Conversation());
    // From here on the constructor hands out this wrapper and not the core. It must exist before
    // the synchronizer, backup requests, screens and legacy adapters, which all copy the pointer
    // as it stands at that moment.
    service = std::make_shared<Service::WrapperUserSupportService>(
        coreService, std::move(wrappedConversation), std::move(wrappedUser), std::move(attachmentsListener));

    // One handler is shared by the synchronizer, the screens and the public field, so they all
    // deal with the same object. The push interface itself is copied, as the screens and the
    // permission prompt need it too.
    pushNotificationHandler = std::make_shared<PushNoficationsHandler>(pushNotification);
    // Held by the cloud synchronizer it registers with, and reached through the push handler's event.
    std::make_shared<Cloud::UserSupportSynchronizer>(service, pushNotificationHandler,
                                                     std::move(cloudSynchronizer))
        ->Register();

    // The local variable keeps the concrete type for the StoreStatus callback below, while the
    // public field exposes the same object as IBackupStatusLogger. Analytics is copied because the
    // screens use it later.
    auto logger = std::make_shared<BackupLogging::BackupStatusLogger>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<BackupLogging::BackupRestoreStatus>>(
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(User::PLAYER_PREFS_DOMAIN,
                                                                    "BackupRestoreStatus")),
        std::make_shared<BackupLogging::BackupRequests>(service), analytics,
        std::move(applicationLifeCycleEvents));
    backupStatusLogger = logger;

    // The support screens, in their order.
    SupportViewsDependencies screens;
    // The bundle has to be complete before ComposeSupportViews takes it by move. Anything assigned
    // to it after that call would not reach the screens.
    screens.service = service;
    screens.pushNotificationHandler = pushNotificationHandler;
    screens.viewPresenter = std::move(viewPresenter);
    screens.analytics = analytics;
    screens.backupRestorer = std::move(backupRestorer);
    screens.userSettingsDetailsProvider = std::move(userSettingsDetailsProvider);
    // The callback holds its own analytics pointer and captures no reference to this system, so it
    // stays valid however long the screens keep it. With null analytics, the event is dropped
    // without a message.
    screens.backupReporting.LogBackupApplied = [analytics](const Model::Message& message) {
        if (analytics)
            analytics->LogEvent(std::make_shared<UserSupport::Analytics::BackupAppliedEvent>(message));
    };
    // Capturing the logger by value keeps it alive for the screens, even if the public field is
    // reset.
    screens.backupReporting.StoreStatus = [logger](bool success, const Model::Message& message) {
        logger->StoreStatus(success, message);
    };
    screens.pushNotification = pushNotification;
    // The header defaults serverInformation to null, so the clock can be built around an empty
    // pointer when a caller leaves that argument out.
    screens.messageClock = std::make_shared<View::MessageClock>(std::move(serverInformation));
    // Nothing is built until the screens call this with their dialog factory. The captured
    // pointers are copied on each call, not moved, so the function can be called again. Each call
    // makes a fresh flow and state over the same saved counter entry.
    screens.notificationAuthorizationRequestFlow =
        [pushNotification, configurationProvider = std::move(userSupportConfigurationProvider)](
            std::shared_ptr<IUserSupportViewControllerFactory> dialogs) {
            return NotificationAuthorizationFlow(pushNotification, configurationProvider, std::move(dialogs));
        };
    SupportViews views = ComposeSupportViews(std::move(screens));
    // The returned struct is a local, so these four pointers are copied into the fields to keep
    // their objects available to the game after the constructor ends.
    imageSelector = views.imageSelector;
    urlParser = views.urlParser;
    urlService = views.urlService;
    userSupportDisplayers = views.userSupportDisplayers;

    // Both deprecated adapters sit on the same wrapper, so older callers and users of service work
    // against one support service.
    conversations = std::make_shared<Service::LegacyConversations>(service);
    unreadMessages = std::make_shared<Service::LegacyUnreadMessages>(service);
    userSupportSystemFacade = std::make_shared<UserSupportSystemFacade>();
}

// Makes the feature's types known by name, so the strings matter as much as the types: renaming a
// C++ class does not rename its entry. The two UI components go through the engine's static
// ComponentTypes table, while the rest goes into the registry passed in.
void RegisterUserSupportTypes(ReflectionUtilities::TypeRegistry& registry) {
    Engine::ComponentTypes::Register<CanvasInputField>("CanvasInputField");
    Engine::ComponentTypes::Register<MessagesBadgeBehaviour>("MessagesBadgeBehaviour");
    auto assembly = registry.Assembly("com.zarozudidado.usersupport");
    assembly.Interface<IAttachmentsListener>("KorvaneModules.UserSupport.IAttachmentsListener");
    assembly.Interface<ISupportedAttachments>("KorvaneModules.UserSupport.ISupportedAttachments");
    assembly.Interface<Service::IWrapperUserSupportService>(
        "KorvaneModules.UserSupport.Service.IWrapperUserSupportService");
    assembly.Interface<Service::IConversations>("KorvaneModules.UserSupport.Service.IConversations");
    assembly.Interface<Service::IUnreadMessages>("KorvaneModules.UserSupport.Service.IUnreadMessages");
    assembly.Class<Service::UserSupportService>("KorvaneModules.UserSupport.Service.UserSupportService");
    assembly.Interface<BackupLogging::IBackupStatusLogger>(
        "KorvaneModules.UserSupport.BackupLogging.IBackupStatusLogger");
    assembly.Interface<IPushNotificationHandler>("KorvaneModules.UserSupport.IPushNotificationHandler");
    assembly.Interface<IUserSupportDisplayers>("KorvaneModules.UserSupport.IUserSupportDisplayers");
    assembly.Interface<ImageUploading::IImageSelector>(
        "KorvaneModules.UserSupport.ImageUploading.IImageSelector");
    assembly.Interface<IUrlService>("KorvaneModules.UserSupport.IUrlService");
    assembly.Interface<IUrlsTextParser>("KorvaneModules.UserSupport.IUrlsTextParser");
    assembly.Interface<IUserSupportBackupRestorer>("KorvaneModules.UserSupport.IUserSupportBackupRestorer");
    assembly.Interface<IUserSupportBackupDetailsProvider>(
        "KorvaneModules.UserSupport.IUserSupportBackupDetailsProvider");
    assembly.Interface<IClientMessageMetaDataProvider>(
        "KorvaneModules.UserSupport.IClientMessageMetaDataProvider");
    assembly.Interface<IUserSupportConfigurationProvider>(
        "KorvaneModules.UserSupport.IUserSupportConfigurationProvider");
    assembly.Class<UserSupportSystemFacade>("KorvaneModules.UserSupport.UserSupportSystemFacade")
        .Constructor<>();
    // The constructor types and the Parameters names are matched by position, fifteen of each, and
    // both must follow the declaration in the header. For example, "account" is sixth, as IAccount
    // is. The default for serverInformation does not shorten the list. A public field added to the
    // class also needs its own Field line here to appear in the registry.
    assembly.Class<UserSupportSystem>("KorvaneModules.UserSupport.UserSupportSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<IAttachmentsListener>, std::shared_ptr<IClientMessageMetaDataProvider>,
            std::shared_ptr<ISupportedAttachments>, std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
            std::shared_ptr<KorvaneCloud::Api::IRequestFactory>, std::shared_ptr<AccountModule::IAccount>,
            std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
            std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
            std::shared_ptr<PushNotifications::IPushNotification>,
            std::shared_ptr<KorvaneModules::Analytics::IInstallId>,
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<IUserSupportBackupRestorer>, std::shared_ptr<IUserSupportBackupDetailsProvider>,
            std::shared_ptr<IUserSupportConfigurationProvider>,
            std::shared_ptr<KorvaneCloud::RequestManagement::IServerInformation>>(
            {.Parameters = {"attachmentsListener", "messageMessageMetaDataProvider",
                            "clientSupportedAttachments", "analytics", "korvaneCloudRequestFactory",
                            "account", "applicationLifeCycleEvents", "cloudSynchronizer", "pushNotification",
                            "installId", "viewPresenter", "backupRestorer", "userSettingsDetailsProvider",
                            "userSupportConfigurationProvider", "serverInformation"}})
        .Field("backupStatusLogger", &UserSupportSystem::backupStatusLogger)
        .Field("imageSelector", &UserSupportSystem::imageSelector)
        .Field("urlService", &UserSupportSystem::urlService)
        .Field("pushNotificationHandler", &UserSupportSystem::pushNotificationHandler)
        .Field("urlParser", &UserSupportSystem::urlParser)
        .Field("userSupportDisplayers", &UserSupportSystem::userSupportDisplayers)
        .Field("userSupportSystemFacade", &UserSupportSystem::userSupportSystemFacade)
        .Field("conversations", &UserSupportSystem::conversations)
        .Field("unreadMessages", &UserSupportSystem::unreadMessages)
        .Field("service", &UserSupportSystem::service)
        .Field("coreService", &UserSupportSystem::coreService);
    // The build check is passed as a flag, and the callee registers nothing when it is false. The
    // constructor still sets the console's service pointer in either case.
    RegisterUserSupportConsoleCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

} // namespace KorvaneModules::UserSupport
