#pragma once

#include "social/user_support/controllers/ConversationViewController.h"
#include "social/user_support/controllers/SupportDialogControllers.h"
#include "social/user_support/controllers/SupportDisplayers.h"

#include <functional>
#include <memory>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::UserSupport {

// What the support screens are built from.
struct SupportViewsDependencies {
    std::shared_ptr<Service::IWrapperUserSupportService> service;
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer;
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider;
    View::BackupReporting backupReporting;
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification;
    // Builds the notification-authorization flow over the dialog factory; none: no prompt.
    std::function<View::ConversationViewController::NotificationAuthorizationRequest(
        std::shared_ptr<IUserSupportViewControllerFactory>)>
        notificationAuthorizationRequestFlow;
    // Quitting after a restored backup; by default the application's.
    std::function<void()> quit;
    // What the messages' ages are read against; none: the device's clock.
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> messageClock;
};

// The support screens' objects, built once at start-up in their order: the picture selector, the
// link parser and opener, the view mediator, the dialog factory, the URL cache of the
// conversation's pictures, the conversation's factory, and the two displayers registered under the
// conversation's and the new-messages popup's controller types.
struct SupportViews {
    std::shared_ptr<ImageUploading::IImageSelector> imageSelector;
    std::shared_ptr<IUrlsTextParser> urlParser;
    std::shared_ptr<IUrlService> urlService;
    std::shared_ptr<View::IConversationsViewMediator> viewMediator;
    std::shared_ptr<IUserSupportViewControllerFactory> viewControllerFactory;
    std::shared_ptr<UserSupportDisplayers> userSupportDisplayers;
};

SupportViews ComposeSupportViews(SupportViewsDependencies dependencies);

} // namespace KorvaneModules::UserSupport
