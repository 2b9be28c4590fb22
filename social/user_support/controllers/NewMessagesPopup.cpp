/*
 * Announces unread support messages in a popup and runs that popup as a step of a placement flow.
 * The placement runnable shows PopupViewController, which opens an AvailableMessagesViewController
 * if some unread message is not silent; choosing the conversation there shows it over the popup.
 * Each level waits in a fiber for the level below to stop showing, so closing travels upwards one
 * step at a time. A Close must therefore clear isShowing_, or the waiting level never goes on.
 */
#include "social/user_support/controllers/NewMessagesPopup.h"

#include "base/reflection/TypeRegistry.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <algorithm>

namespace KorvaneModules::UserSupport::View {

void AvailableMessagesViewController::ShowView() {
    view_ = viewMediator_->ShowAvailableMessagesView();
    subscriptions_.push_back(view_->ConversationSelected().Subscribe([this] { ShowConversationSelected(); }));
    subscriptions_.push_back(view_->ViewClosed().Subscribe([this] { Close(); }));
    isShowing_ = true;
}

void AvailableMessagesViewController::ShowConversationSelected() {
    // Run as a fiber because the conversation stays open over many turns, while this signal
    // handler has to return at once.
    conversationFlowFiber_.Start(RunShowConversation());
}

Fibers::Routine AvailableMessagesViewController::RunShowConversation() {
    closableViewDisplayer_->Show();
    // If the conversation did not open, the loop is skipped and the popup closes straight away.
    while (closableViewDisplayer_->IsShowing())
        co_yield nullptr;
    // Ends the popup view, which closes this controller through its subscription.
    view_->Closed();
}

void AvailableMessagesViewController::Close() {
    // Cleared before the signal, so both a listener and the loop in ShowPopup find the popup
    // ended.
    isShowing_ = false;
    viewClosed_.Raise();
}

bool PopupViewController::CanShowPopup() const {
    const auto unread = service_->Conversation()->UnreadMessages();
    // Silent messages do not count: two silent unread messages give false, and one more that is
    // not silent gives true. An empty list gives false.
    return std::any_of(unread.begin(), unread.end(), [](const Model::Message& m) { return !m.IsSilent; });
}

void PopupViewController::ShowView() {
    isShowing_ = true;
    if (!CanShowPopup()) {
        // With nothing to announce, the controller still raises viewClosed_, so whoever waits for
        // its end is released.
        Close();
        return;
    }
    popupFiber_.Start(ShowPopup());
}

Fibers::Routine PopupViewController::ShowPopup() {
    // Held by the routine itself, which keeps the controller alive for as long as the loop below
    // waits on it.
    std::shared_ptr<IUIViewController> controller =
        availableMessagesViewControllerFactory_->CreateAvailableMessagesViewController();
    controller->ShowView();
    while (controller->IsShowing())
        co_yield nullptr;
    Close();
}

void PopupViewController::Close() {
    isShowing_ = false;
    viewClosed_.Raise();
}

} // namespace KorvaneModules::UserSupport::View

namespace KorvaneModules::UserSupport::Placements {

bool UserSupportNewMessagesPlacementRunnable::ShouldRun() const {
    // Counts silent messages too, unlike CanShowPopup. With only silent ones unread the runnable
    // goes ahead, and PopupViewController then closes itself inside ShowView.
    return !userSupportService_->Conversation()->UnreadMessages().empty();
}

Fibers::Routine
UserSupportNewMessagesPlacementRunnable::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    // Leaves breakFlow as the caller set it.
    if (!ShouldRun()) co_return;
    userSupportDisplayers_->ShowView<PopupViewController>();
    // Read before waiting: it records whether a popup really stayed open after ShowView. After the
    // loop the answer would always be false.
    breakFlow->value = userSupportDisplayers_->IsViewShowing<PopupViewController>();
    while (userSupportDisplayers_->IsViewShowing<PopupViewController>())
        co_yield nullptr;
}

} // namespace KorvaneModules::UserSupport::Placements

namespace KorvaneModules::UserSupport {

UserSupportForPlacementsSystem::UserSupportForPlacementsSystem(
    std::shared_ptr<IUserSupportDisplayers> userSupportDisplayers,
    std::shared_ptr<Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> registry) {
    // The system's whole work is this registration. It keeps nothing itself; the runnable takes
    // over both dependencies.
    registry->RegisterRunnable(std::make_shared<Placements::UserSupportNewMessagesPlacementRunnable>(
        std::move(userSupportDisplayers), std::move(userSupportService)));
}

// The parameter names are listed in the same order as the constructor's types, since name and type
// are matched by position.
void RegisterUserSupportForPlacementsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.usersupport.placements");
    package.Class<UserSupportForPlacementsSystem>("KorvaneModules.UserSupport.UserSupportForPlacementsSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IUserSupportDisplayers>,
                     std::shared_ptr<Service::IWrapperUserSupportService>,
                     std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry>>(
            {.Parameters = {"userSupportDisplayers", "userSupportService", "placementRunnableRegistry"}});
}

} // namespace KorvaneModules::UserSupport
