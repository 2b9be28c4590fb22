/*
 * Puts up the new-messages popup at a placement and wires together the objects behind it. A
 * placement runnable decides whether to run from what is unread, and shows the popup through the
 * displayers. PopupViewControllerFactory makes the popup's outer controller, which holds a second
 * factory and gets the inner controller from it; the inner one works with the view and the way
 * into the conversation. Each controller keeps its own showing flag and ViewClosed signal, while
 * the service, mediator and displayers are shared by pointer across all of them.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "social/user_support/controllers/ConversationsViewMediator.h"
#include "social/user_support/controllers/SupportDisplayers.h"

#include <memory>

namespace KorvaneModules::UserSupport::Service {
class IWrapperUserSupportService;
}

namespace KorvaneModules::UserSupport {

// PopupViewController gets its inner controller through this interface, so it needs neither the
// mediator nor the closable-view displayer that the inner controller is built from.
class IAvailableMessagesViewControllerFactory {
public:
    virtual ~IAvailableMessagesViewControllerFactory() = default;
    // The caller receives shared ownership and has to keep the pointer for as long as it needs the
    // controller or its ViewClosed signal.
    virtual std::shared_ptr<View::IUIViewController> CreateAvailableMessagesViewController() = 0;
};

void RegisterUserSupportForPlacementsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserSupport

namespace KorvaneModules::UserSupport::View {

// The popup view's own controller: it can open the conversation and ends with it.
class AvailableMessagesViewController final : public IUIViewController {
public:
    // Both dependencies are taken by value and moved in, so the controller shares their ownership
    // and can outlive the factory that made it.
    AvailableMessagesViewController(std::shared_ptr<IClosableViewDisplayer> closableViewDisplayer,
                                    std::shared_ptr<IConversationsViewMediator> viewMediator)
        : closableViewDisplayer_(std::move(closableViewDisplayer)), viewMediator_(std::move(viewMediator)) {}

    // Hands out a reference to a member, so it is valid only while the controller lives.
    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;

private:
    void ShowConversationSelected();
    Fibers::Routine RunShowConversation();

    Engine::Signal<> viewClosed_;
    std::shared_ptr<IClosableViewDisplayer> closableViewDisplayer_;
    std::shared_ptr<IConversationsViewMediator> viewMediator_;
    std::shared_ptr<IAvailableMessagesPopupView> view_;
    Fibers::Fiber conversationFlowFiber_{Fibers::FiberBucket::Update};
    // False until the controller is shown: a freshly made controller reports IsShowing() as false.
    bool isShowing_ = false;
    // Declared last, so destroyed first: the subscriptions go before the fiber, the view and the
    // signal above them.
    std::vector<Engine::Subscription> subscriptions_;
};

// Behind the new-messages popup: shows it only while a message the player is meant to see is
// unread, and closes when the popup's controller does.
class PopupViewController final : public IUIViewController {
public:
    // Takes the factory and not a finished inner controller, so the inner one need not exist until
    // the popup is wanted.
    PopupViewController(
        std::shared_ptr<Service::IWrapperUserSupportService> service,
        std::shared_ptr<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory)
        : service_(std::move(service)),
          availableMessagesViewControllerFactory_(std::move(availableMessagesViewControllerFactory)) {}

    Engine::Signal<>& ViewClosed() override { return viewClosed_; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing_; }
    void Close() override;
    // An unread message that is not silent.
    bool CanShowPopup() const;

private:
    Fibers::Routine ShowPopup();

    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory_;
    Fibers::Fiber popupFiber_{Fibers::FiberBucket::Update};
    Engine::Signal<> viewClosed_;
    bool isShowing_ = false;
};

} // namespace KorvaneModules::UserSupport::View

namespace KorvaneModules::UserSupport {

// Keeps the two dependencies and passes copies of the pointers to the controllers it makes, which
// therefore do not depend on the factory staying alive.
class AvailableMessagesViewControllerFactory final : public IAvailableMessagesViewControllerFactory {
public:
    // The parameters come in the opposite order to those of AvailableMessagesViewController:
    // mediator first here, displayer first there.
    AvailableMessagesViewControllerFactory(
        std::shared_ptr<View::IConversationsViewMediator> conversationsViewMediator,
        std::shared_ptr<IClosableViewDisplayer> closableViewDisplayer)
        : conversationsViewMediator_(std::move(conversationsViewMediator)),
          closableViewDisplayer_(std::move(closableViewDisplayer)) {}
    // Nothing is cached: two calls give two controllers, each with its own view, fiber, signal and
    // showing flag.
    std::shared_ptr<View::IUIViewController> CreateAvailableMessagesViewController() override {
        return std::make_shared<View::AvailableMessagesViewController>(closableViewDisplayer_,
                                                                       conversationsViewMediator_);
    }

private:
    std::shared_ptr<View::IConversationsViewMediator> conversationsViewMediator_;
    std::shared_ptr<IClosableViewDisplayer> closableViewDisplayer_;
};

// The outer counterpart of the factory above. It passes that factory on unused, so making a popup
// controller does not yet make an inner one.
class PopupViewControllerFactory final : public IViewControllerFactory {
public:
    PopupViewControllerFactory(std::shared_ptr<Service::IWrapperUserSupportService> service,
                               std::shared_ptr<IAvailableMessagesViewControllerFactory> availableMessages)
        : service_(std::move(service)), availableMessages_(std::move(availableMessages)) {}
    // A new controller on each call, so state left from an earlier popup, such as its showing
    // flag, cannot carry over.
    std::shared_ptr<View::IUIViewController> CreateViewController() override {
        return std::make_shared<View::PopupViewController>(service_, availableMessages_);
    }

private:
    std::shared_ptr<Service::IWrapperUserSupportService> service_;
    std::shared_ptr<IAvailableMessagesViewControllerFactory> availableMessages_;
};

void RegisterUserSupportForPlacementsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserSupport

namespace KorvaneModules::UserSupport::Placements {

// At "UserSupportNewMessages": runs while anything is unread (silent messages too), and breaks
// the placement while the popup shows.
class UserSupportNewMessagesPlacementRunnable final
    : public KorvaneModules::Placements::IPlacementRunnableCanBreak {
public:
    // The id the placement is known by; ID() returns a copy of it, so this is the one place to
    // change it.
    static constexpr const char* Id = "UserSupportNewMessages";

    UserSupportNewMessagesPlacementRunnable(
        std::shared_ptr<IUserSupportDisplayers> userSupportDisplayers,
        std::shared_ptr<Service::IWrapperUserSupportService> userSupportService)
        : userSupportDisplayers_(std::move(userSupportDisplayers)),
          userSupportService_(std::move(userSupportService)) {}

    std::string ID() const override { return Id; }
    // Asks again on each call and stores nothing, so the answer can change between two calls when
    // messages arrive or are read.
    bool WillRun() override { return ShouldRun(); }
    // The result reaches the caller through breakFlow. It is passed as a shared pointer by value,
    // so this side holds its own share of the result object.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;

private:
    bool ShouldRun() const;

    std::shared_ptr<IUserSupportDisplayers> userSupportDisplayers_;
    std::shared_ptr<Service::IWrapperUserSupportService> userSupportService_;
};

} // namespace KorvaneModules::UserSupport::Placements

namespace KorvaneModules::UserSupport {

// Registers "UserSupportNewMessages" with the placements; composed after the support system, whose
// displayers it shows the popup through.
class UserSupportForPlacementsSystem final : public SystemComposition::ISystemComposer {
public:
    // The class has no fields, so the three dependencies are used in the constructor alone.
    // Whatever has to live on after it must be held by something else, such as the registry.
    UserSupportForPlacementsSystem(
        std::shared_ptr<IUserSupportDisplayers> userSupportDisplayers,
        std::shared_ptr<Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> registry);
};

void RegisterUserSupportForPlacementsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserSupport
