/*
 * Declares the object that assembles user support and exposes the finished services as public
 * fields. All the wiring happens in the constructor, so a caller constructs it once and then reads
 * the fields. The registration function is separate and describes the same constructor and fields
 * to the reflection registry.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::Analytics {
// Forward declarations are enough here because the header only names these types inside
// shared_ptr. Code that calls their members has to include the full headers itself.
class IAnalytics;
class IInstallId;
} // namespace KorvaneModules::Analytics
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}
namespace KorvaneModules::KorvaneCloud::Synchronization {
class ICloudSynchronizer;
}
namespace KorvaneModules::KorvaneCloud::RequestManagement {
class IServerInformation;
}
namespace KorvaneModules::PushNotifications {
class IPushNotification;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::UserSupport {

class IAttachmentsListener;
class IClientMessageMetaDataProvider;
class IPushNotificationHandler;
class ISupportedAttachments;
class IUrlService;
class IUrlsTextParser;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;
class IUserSupportConfigurationProvider;
class IUserSupportDisplayers;
namespace BackupLogging {
class IBackupStatusLogger;
}
namespace ImageUploading {
class IImageSelector;
}
namespace Service {
class IConversations;
class IUnreadMessages;
class IWrapperUserSupportService;
class UserSupportService;
} // namespace Service

// Deprecated: use UserSupportSystem.
class UserSupportSystemFacade {};

// Builds the support conversation once for the whole run and hands out the services the game uses.
class UserSupportSystem final : public SystemComposition::ISystemComposer {
public:
    // Only serverInformation may be left out. Parameter order is repeated in
    // RegisterUserSupportTypes, so change both together.
    UserSupportSystem(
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
        std::shared_ptr<KorvaneCloud::RequestManagement::IServerInformation> serverInformation = nullptr);

    // The fields are filled by the constructor. Screens, callbacks and adapters hold their own
    // copies of the pointers, so assigning a new object to a field later does not redirect the
    // parts already built.
    std::shared_ptr<BackupLogging::IBackupStatusLogger> backupStatusLogger;
    std::shared_ptr<ImageUploading::IImageSelector> imageSelector;
    std::shared_ptr<IUrlService> urlService;
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler;
    std::shared_ptr<IUrlsTextParser> urlParser;
    std::shared_ptr<IUserSupportDisplayers> userSupportDisplayers;
    std::shared_ptr<UserSupportSystemFacade> userSupportSystemFacade;
    // Deprecated: use service.
    std::shared_ptr<Service::IConversations> conversations;
    // Deprecated: use service's conversation.
    std::shared_ptr<Service::IUnreadMessages> unreadMessages;
    // The wrapper that the screens, synchronizer and legacy adapters share.
    std::shared_ptr<Service::IWrapperUserSupportService> service;
    // The service beneath the wrapper. The console commands watch this object through a weak
    // pointer, so the field helps keep them working.
    std::shared_ptr<Service::UserSupportService> coreService;
};

// Takes the registry by reference and adds to it. Console commands are included only in
// development builds.
void RegisterUserSupportTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserSupport
