#include "social/user_support/integration/UserSupportButton.h"

#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "social/user_support/gifts/AttachmentKinds.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"
#include "ui/input_fields/CanvasInputField.h"

namespace Client::UserSupport {

using KorvaneModules::UserSupport::ConversationViewController;
using KorvaneModules::UserSupport::MessagesBadgeViewData;

void UserSupportButton::Refresh(const MessagesBadgeViewData& viewData) {
    if (auto* shown = badge.get()) shown->Refresh(viewData);
}

MessagesBadgeViewData MessagesBadgeViewDataGatherer::Get() {
    MessagesBadgeViewData data;
    auto conversation = userSupportService_ ? userSupportService_->Conversation() : nullptr;
    if (conversation == nullptr) return data;
    for (const auto& message : conversation->UnreadMessages()) {
        if (!message.IsSilent) ++data.NumberOfUnreadMessages;
    }
    return data;
}

UserSupportButtonController::UserSupportButtonController(
    UserSupportButton* button,
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> displayers,
    std::shared_ptr<IMessagesBadgeViewDataGatherer> gatherer)
    : button_(button), userSupportService_(std::move(userSupportService)), displayers_(std::move(displayers)),
      gatherer_(std::move(gatherer)) {}

void UserSupportButtonController::Initialize() {
    if (auto* button = button_.get()) clicked_ = button->Clicked().Subscribe([this] { OnClicked(); });
    loaded_ = userSupportService_->Loaded().Subscribe([this] {
        // A load may bring another conversation: follow it.
        SubscribeConversation();
        Refresh();
    });
    SubscribeConversation();
    Refresh();
}

void UserSupportButtonController::TearDown() {
    clicked_ = {};
    loaded_ = {};
    conversationUpdated_ = {};
}

void UserSupportButtonController::SubscribeConversation() {
    conversationUpdated_ = {};
    if (auto conversation = userSupportService_->Conversation())
        conversationUpdated_ = conversation->Updated().Subscribe([this] { Refresh(); });
}

void UserSupportButtonController::Refresh() {
    if (auto* button = button_.get()) button->Refresh(gatherer_->Get());
}

void UserSupportButtonController::OnClicked() {
    if (!displayers_->IsViewShowing<ConversationViewController>())
        displayers_->ShowView<ConversationViewController>();
}

UserSupportButtonControllerFactory::UserSupportButtonControllerFactory(
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> displayers)
    : userSupportService_(std::move(userSupportService)), displayers_(std::move(displayers)),
      gatherer_(std::make_shared<MessagesBadgeViewDataGatherer>(userSupportService_)) {}

std::shared_ptr<IUserSupportButtonController>
UserSupportButtonControllerFactory::Create(UserSupportButton* button) {
    return std::make_shared<UserSupportButtonController>(button, userSupportService_, displayers_, gatherer_);
}

void UserSupportButtonLifecycleHandler::InitializeComponent(UserSupportButton* button) {
    auto controller = factory_->Create(button);
    controller->Initialize();
    // A button enabled twice without a disable in between keeps only its newest controller.
    if (auto old = controllers_.find(button); old != controllers_.end()) old->second->TearDown();
    controllers_[button] = std::move(controller);
}

void UserSupportButtonLifecycleHandler::TeardownComponent(UserSupportButton* button) {
    auto found = controllers_.find(button);
    if (found == controllers_.end()) return;
    found->second->TearDown();
    controllers_.erase(found);
}

void CanvasInputFieldClearButton::Clear() {
    auto* field = inputField.get();
    if (field == nullptr) return;
    field->SetText("");
    field->OnSelected();
}

SupportNameFromProfile::SupportNameFromProfile(
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess)
    : userSupportService_(std::move(userSupportService)), profileAccess_(std::move(profileAccess)) {
    if (!userSupportService_ || !profileAccess_) return;
    profileUpdated_ = profileAccess_->ProfileUpdated().Subscribe([this] { Apply(); });
    profileSynchronized_ = profileAccess_->ProfileSynchronized().Subscribe([this] { Apply(); });
    supportLoaded_ = userSupportService_->Loaded().Subscribe([this] { Apply(); });
    Apply();
}

void SupportNameFromProfile::Apply() {
    if (!userSupportService_ || !profileAccess_ || !profileAccess_->HasValidLocalProfile()) return;
    const auto user = userSupportService_->User();
    const auto profile = profileAccess_->GetLocalProfile();
    // The profile's name as it is now: a rename reaches support too, which greeted the first
    // generated name for good.
    if (!user || !profile || profile->Name().empty() || user->Name() == profile->Name()) return;
    user->SetName(profile->Name());
}

UserSupportClientSystem::UserSupportClientSystem(
    std::shared_ptr<IAttachmentClaimerRegistry> attachmentClaimerRegistry,
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportDisplayers> userSupportDisplayers,
    std::shared_ptr<KorvaneModules::UserSupport::Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> mainLevelsProgressor,
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess) {
    nameFromProfile_ = std::make_unique<SupportNameFromProfile>(userSupportService, std::move(profileAccess));
    auto rewardFlow = std::make_shared<AttachmentRewardFlow>(std::move(rewardFlowFactory));
    auto rewardGiver = std::make_shared<AttachmentRewardGiver>(std::move(items), std::move(rewardFlow));
    auto inventoryClaimer = std::make_shared<InventoryItemClaimer>(
        std::move(rewardGiver), std::make_shared<InventoryItemAttachments>());
    inventoryClaimer->Initialize();
    attachmentClaimerRegistry->Register(std::move(inventoryClaimer));
    attachmentClaimerRegistry->Register(
        std::make_shared<MainLevelsProgressionAttachmentClaimer>(std::move(mainLevelsProgressor)));
    buttonLifecycleHandler_ = std::make_shared<UserSupportButtonLifecycleHandler>(
        std::make_shared<UserSupportButtonControllerFactory>(std::move(userSupportService),
                                                             std::move(userSupportDisplayers)));
}

} // namespace Client::UserSupport
