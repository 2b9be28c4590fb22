/*
 * Builds the support screens' objects and wires them together in one pass. The order follows the
 * dependencies: the dialog factory needs the mediator, picture selector and link opener, the
 * conversation factory needs the dialog factory, and the popup needs the conversation's displayer.
 * What callers use comes back in SupportViews; the remaining factories are passed to the objects
 * built from them.
 */
#include "social/user_support/views/SupportViewsComposition.h"

#include "platform/engine/loop/Application.h"
#include "services/files/UrlCaching.h"
#include "social/user_support/controllers/NewMessagesPopup.h"
#include "social/user_support/views/ImageSelectors.h"
#include "social/user_support/views/SupportAssetModel.h"

namespace KorvaneModules::UserSupport {

SupportViews ComposeSupportViews(SupportViewsDependencies d) {
    SupportViews views;
    views.imageSelector = ImageUploading::ImageSelectorFactory().Create();
    views.urlParser = std::make_shared<RegexUrlsTextParser>();
    views.urlService = std::make_shared<EngineUrlService>();
    views.viewMediator = std::make_shared<View::ConversationsViewMediator>(
        d.viewPresenter, std::make_shared<Assets::AssetModelFactory>());
    // An empty function would throw std::bad_function_call when called, so a missing quit is
    // replaced by the application's own before the factory gets it.
    std::function<void()> quit = d.quit ? d.quit : [] { Engine::Application::Quit(); };
    views.viewControllerFactory = std::make_shared<UserSupportViewControllerFactory>(
        d.service, views.viewMediator, d.backupRestorer, d.userSettingsDetailsProvider, d.backupReporting,
        views.imageSelector, views.urlService, d.pushNotification, quit);
    auto urlCacherFactory =
        std::make_shared<UrlCaching::UrlCacherFactory>(d.analytics, "UserSupportUrlCaching");
    // Stays empty when no builder is given. A builder takes the finished dialog factory, so this
    // step has to come after that factory and before the conversation factory, which takes the
    // flow.
    View::ConversationViewController::NotificationAuthorizationRequest flow;
    if (d.notificationAuthorizationRequestFlow)
        flow = d.notificationAuthorizationRequestFlow(views.viewControllerFactory);
    auto conversations = std::make_shared<ConversationViewControllerFactory>(
        d.service, d.pushNotificationHandler, views.viewMediator, urlCacherFactory, views.urlParser,
        views.viewControllerFactory, flow, d.messageClock);
    // One displayer serves both routes: the popup's factory receives it to open the conversation,
    // and it is registered below for opening the conversation directly.
    auto conversationDisplayer = std::make_shared<ClosableViewDisplayer>(conversations);
    auto availableMessages =
        std::make_shared<AvailableMessagesViewControllerFactory>(views.viewMediator, conversationDisplayer);
    auto popupDisplayer = std::make_shared<ClosableViewDisplayer>(
        std::make_shared<PopupViewControllerFactory>(d.service, availableMessages));
    views.userSupportDisplayers = std::make_shared<UserSupportDisplayers>();
    // The controller type is the key, so whoever asks for a displayer has to name the same type as
    // here.
    views.userSupportDisplayers->Register<View::ConversationViewController>(conversationDisplayer);
    views.userSupportDisplayers->Register<View::PopupViewController>(popupDisplayer);
    return views;
}

} // namespace KorvaneModules::UserSupport
