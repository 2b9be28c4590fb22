#pragma once

#include "social/user_support/controllers/ConversationsViewMediator.h"
#include "social/user_support/controllers/SupportAssets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UrlCaching {
class IUrlCacherFactory;
}

namespace KorvaneModules::UserSupport {
class IPushNotificationHandler;
struct PushNotificationPayload;
class IWrapperConversation;
namespace Service {
class IWrapperUserSupportService;
}
} // namespace KorvaneModules::UserSupport

namespace KorvaneModules::UserSupport::View {

// Runs the conversation screen: fills its view from the service's thread and turns the view's
// events into requests or dialogs. Every request shows the one busy indicator; any completion
// hides it, and any failure shows the one failure alert.
class ConversationViewController : public IUIViewController {
public:
    static constexpr const char* RequestFailedText =
        "It was not possible to complete the request at this time, please check your internet connection or "
        "try again later.";
    // A message that did not go is kept for the next reply, on this screen and the next opening.
    static constexpr const char* MessageNotSentText =
        "Your message could not be sent. What you typed is kept: tap \"Write a message\" to send it again.";

    // Runs the notification-authorization flow once per opening.
    using NotificationAuthorizationRequest = std::function<void()>;

    // Starts the first load: no view exists yet, so no indicator shows.
    ConversationViewController(std::shared_ptr<Service::IWrapperUserSupportService> service,
                               std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
                               std::shared_ptr<IConversationsViewMediator> viewMediator,
                               std::shared_ptr<IUserSupportViewControllerFactory> controllerFactory,
                               std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
                               std::shared_ptr<IUrlsTextParser> urlsTextParser,
                               NotificationAuthorizationRequest notificationAuthorizationRequestFlow,
                               std::shared_ptr<const RuntimeTools::IKorvaneDateTime> messageClock = nullptr);
    ~ConversationViewController() override;

    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

    const std::shared_ptr<IConversationView>& CurrentView() const { return view_; }

protected:
    virtual void SetRead();

private:
    void LoadMessages();
    void SubmitMessage(const std::string& message);
    void ClaimAllAttachments();
    void CheckAttachments();
    void RenderView();
    void OnConversationUpdated();
    void RegisterViewEvents();
    void ViewOnSubmitMessage(const std::string& input);
    void ShowUserInformationInputView();
    void SubmitStoredMessage();
    void ViewMessageClicked(IConversationEntry* entry);
    void UserSupportOnNotificationReceived();
    void OnRequestFailed(const std::string& error);
    void ShowErrorView(const char* text = RequestFailedText);
    void ShowIndicator();
    void HideIndicator();
    // The callbacks may come after the controller is gone: they hold it weakly.
    std::function<void()> Done();
    std::function<void(const std::string&)> Failed();
    // The opening's requests: the load made with the controller and the read of ShowView. The
    // notifications prompt waits for both; a failure of either ends the opening with its alert.
    // `answered` is a flag of this controller: the callback touches it only while the controller lives.
    std::function<void()> OpeningAnswered(bool& answered);
    std::function<void(const std::string&)> OpeningFailed();
    void AskForNotificationsOnceOpened();
    void EndAfterFailedOpening();

    Engine::Signal<> viewClosed_;
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler_;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<IUserSupportViewControllerFactory> controllerFactory_;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory_;
    std::shared_ptr<IUrlsTextParser> urlsTextParser_;
    NotificationAuthorizationRequest notificationAuthorizationRequestFlow_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> messageClock_;
    std::shared_ptr<IUIViewController> uploadView_;
    std::shared_ptr<IUIViewController> urlsView_;
    std::vector<std::shared_ptr<IUIViewController>> dialogs_;
    std::shared_ptr<IConversationView> view_;
    bool viewEnded_ = false;
    std::shared_ptr<IWrapperConversation> conversation_;
    bool isShowing_ = false;
    bool isShowingAlert_ = false;
    bool openingLoaded_ = false, openingRead_ = false, openingFailed_ = false;
    bool askedForNotifications_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Engine::Subscription pushReceived_, loaded_;
    std::vector<Engine::Subscription> viewEvents_;
    Engine::Subscription alertClosed_, promptClosed_;
};

} // namespace KorvaneModules::UserSupport::View

namespace KorvaneModules::UserSupport {

// Every call issues a conversation request: a new controller starts by loading.
class ConversationViewControllerFactory final : public IViewControllerFactory {
public:
    ConversationViewControllerFactory(
        std::shared_ptr<Service::IWrapperUserSupportService> service,
        std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
        std::shared_ptr<View::IConversationsViewMediator> viewMediator,
        std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
        std::shared_ptr<IUrlsTextParser> urlsTextParser,
        std::shared_ptr<IUserSupportViewControllerFactory> controllerFactory,
        View::ConversationViewController::NotificationAuthorizationRequest flow,
        std::shared_ptr<const RuntimeTools::IKorvaneDateTime> messageClock = nullptr)
        : service_(std::move(service)), pushNotificationHandler_(std::move(pushNotificationHandler)),
          viewMediator_(std::move(viewMediator)), urlCacherFactory_(std::move(urlCacherFactory)),
          urlsTextParser_(std::move(urlsTextParser)), controllerFactory_(std::move(controllerFactory)),
          flow_(std::move(flow)), messageClock_(std::move(messageClock)) {}

    std::shared_ptr<View::IUIViewController> CreateViewController() override {
        return std::make_shared<View::ConversationViewController>(
            service_, pushNotificationHandler_, viewMediator_, controllerFactory_, urlCacherFactory_,
            urlsTextParser_, flow_, messageClock_);
    }

private:
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler_;
    std::shared_ptr<View::IConversationsViewMediator> viewMediator_;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory_;
    std::shared_ptr<IUrlsTextParser> urlsTextParser_;
    std::shared_ptr<IUserSupportViewControllerFactory> controllerFactory_;
    View::ConversationViewController::NotificationAuthorizationRequest flow_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> messageClock_;
};

} // namespace KorvaneModules::UserSupport
