#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "social/user_support/MessagesBadgeBehaviour.h"

#include <map>
#include <memory>

namespace KorvaneModules::UserSupport {
class CanvasInputField;
class IUserSupportDisplayers;
namespace Service {
class IWrapperUserSupportService;
}
} // namespace KorvaneModules::UserSupport
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgressor;
}

namespace Client::UserSupport {

class IAttachmentClaimerRegistry;

// The in-game support button with its unread-messages badge.
class UserSupportButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    UserSupportButton() = default;
    UserSupportButton(const UserSupportButton& other)
        : ComponentLifecycleBroadcaster(other), badge(other.badge) {}

    Engine::Ref<KorvaneModules::UserSupport::MessagesBadgeBehaviour> badge;

    Engine::Signal<>& Clicked() { return clicked_; }
    void Click() { clicked_.Raise(); }
    void Refresh(const KorvaneModules::UserSupport::MessagesBadgeViewData& viewData);

private:
    Engine::Signal<> clicked_;
};

class IMessagesBadgeViewDataGatherer {
public:
    virtual ~IMessagesBadgeViewDataGatherer() = default;
    virtual KorvaneModules::UserSupport::MessagesBadgeViewData Get() = 0;
};

// Counts the unread messages the player was told about (silent ones never count).
class MessagesBadgeViewDataGatherer final : public IMessagesBadgeViewDataGatherer {
public:
    explicit MessagesBadgeViewDataGatherer(
        std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService)
        : userSupportService_(std::move(userSupportService)) {}
    KorvaneModules::UserSupport::MessagesBadgeViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService_;
};

class IUserSupportButtonController {
public:
    virtual ~IUserSupportButtonController() = default;
    virtual void Initialize() = 0;
    virtual void TearDown() = 0;
};

// Keeps one button's badge current and opens the conversation on a click. It owns its
// subscriptions, so a tear-down removes exactly the ones it made.
class UserSupportButtonController final : public IUserSupportButtonController {
public:
    UserSupportButtonController(
        UserSupportButton* button,
        std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> displayers,
        std::shared_ptr<IMessagesBadgeViewDataGatherer> gatherer);

    void Initialize() override;
    void TearDown() override;

private:
    void SubscribeConversation();
    void Refresh();
    void OnClicked();

    Engine::Ref<UserSupportButton> button_;
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService_;
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> displayers_;
    std::shared_ptr<IMessagesBadgeViewDataGatherer> gatherer_;
    Engine::Subscription clicked_;
    Engine::Subscription loaded_;
    Engine::Subscription conversationUpdated_;
};

class IUserSupportButtonControllerFactory {
public:
    virtual ~IUserSupportButtonControllerFactory() = default;
    virtual std::shared_ptr<IUserSupportButtonController> Create(UserSupportButton* button) = 0;
};

// All its controllers share one gatherer.
class UserSupportButtonControllerFactory final : public IUserSupportButtonControllerFactory {
public:
    UserSupportButtonControllerFactory(
        std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> displayers);
    std::shared_ptr<IUserSupportButtonController> Create(UserSupportButton* button) override;

private:
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService_;
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> displayers_;
    std::shared_ptr<IMessagesBadgeViewDataGatherer> gatherer_;
};

// A fresh controller for every enabled button, torn down when the button is disabled.
class UserSupportButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<UserSupportButton> {
public:
    explicit UserSupportButtonLifecycleHandler(std::shared_ptr<IUserSupportButtonControllerFactory> factory)
        : ComponentLifecycleHandler(InitializationTiming::EnableDisable), factory_(std::move(factory)) {}

    void InitializeComponent(UserSupportButton* button) override;
    void TeardownComponent(UserSupportButton* button) override;
    std::size_t ControllerCount() const { return controllers_.size(); }

private:
    std::shared_ptr<IUserSupportButtonControllerFactory> factory_;
    std::map<UserSupportButton*, std::shared_ptr<IUserSupportButtonController>> controllers_;
};

// Empties a support form's field and selects it, as if the player had tapped it.
class CanvasInputFieldClearButton final : public Engine::ScriptBehaviour {
public:
    CanvasInputFieldClearButton() = default;
    CanvasInputFieldClearButton(const CanvasInputFieldClearButton&) = default;

    Engine::Ref<KorvaneModules::UserSupport::CanvasInputField> inputField;

    void Clear();
};

// Support calls the player by the profile's name: a player with a profile is not asked for one.
// The name is handed over whenever the profile or the support thread is loaded and differs.
class SupportNameFromProfile final {
public:
    SupportNameFromProfile(
        std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess);
    void Apply();

private:
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    Engine::Subscription profileUpdated_, profileSynchronized_, supportLoaded_;
};

// The claimers, the support button and its badge.
class UserSupportClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserSupportClientSystem(
        std::shared_ptr<IAttachmentClaimerRegistry> attachmentClaimerRegistry,
        std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> userSupportDisplayers,
        std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> mainLevelsProgressor,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess);

private:
    std::shared_ptr<UserSupportButtonLifecycleHandler> buttonLifecycleHandler_;
    std::unique_ptr<SupportNameFromProfile> nameFromProfile_;
};

} // namespace Client::UserSupport
