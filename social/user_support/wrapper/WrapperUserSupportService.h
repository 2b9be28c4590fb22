#pragma once

#include "social/user_support/service/AdsOffProcessor.h"
#include "social/user_support/service/SupportCoreService.h"
#include "social/user_support/silent/SilentMessages.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::AccountModule {
class IAccount;
}

namespace KorvaneModules::UserSupport::Service {

// The core thread seen through the game's contract; the core's update callback raises Updated.
class WrapperConversation final : public IWrapperConversation {
public:
    explicit WrapperConversation(std::shared_ptr<Model::Conversation> conversation);
    ~WrapperConversation() override;
    WrapperConversation(const WrapperConversation&) = delete;
    WrapperConversation& operator=(const WrapperConversation&) = delete;

    Engine::Signal<>& Updated() override { return updated_; }
    std::vector<Model::Message> Messages() const override { return conversation_->GetMessages(); }
    void SetMessages(const std::vector<Model::Message>& messages) override {
        conversation_->SetMessages(messages);
    }
    std::vector<Model::Message> UnreadMessages() const override { return conversation_->GetUnreadMessages(); }
    std::vector<Model::Message> GetMessagesFromUser() const override {
        return conversation_->GetMessagesFromUser();
    }
    std::vector<Model::Attachment> GetUnclaimedAttachments() const override {
        return conversation_->GetUnclaimedAttachments();
    }

private:
    void OnConversationUpdated() { updated_.Raise(); }

    std::shared_ptr<Model::Conversation> conversation_;
    Engine::Signal<> updated_;
};

// The account's display name wins over the name typed in support; the typed one is kept for when
// the account has none.
class WrapperUser final : public IUser {
public:
    WrapperUser(std::shared_ptr<UserSupport::User> user, std::shared_ptr<AccountModule::IAccount> account)
        : user_(std::move(user)), account_(std::move(account)) {}

    std::string Name() const override;
    void SetName(const std::string& name) override { user_->SetName(name); }
    // Held in memory only: a message typed before the player gave a name.
    std::string StoredMessage() const override { return storedMessage_; }
    void SetStoredMessage(const std::string& message) override { storedMessage_ = message; }
    bool PrefersTranslation() const override { return user_->GetPrefersTranslation(); }
    void SetPrefersTranslation(bool prefersTranslation) override {
        user_->SetPrefersTranslation(prefersTranslation);
    }
    bool HasName() const override { return !Name().empty(); }

private:
    std::shared_ptr<UserSupport::User> user_;
    std::shared_ptr<AccountModule::IAccount> account_;
    std::string storedMessage_;
};

// Forwards to the core service and adds what the game needs on top: change events, the ads-off
// grant, silent messages kept from the caller, the account's name on messages, and claimed gifts
// granted and celebrated before the caller hears of success.
class WrapperUserSupportService final : public IWrapperUserSupportService {
public:
    WrapperUserSupportService(std::shared_ptr<UserSupportService> infrastructureService,
                              std::shared_ptr<IWrapperConversation> wrappedConversation,
                              std::shared_ptr<IUser> wrappedUser,
                              std::shared_ptr<IAttachmentsListener> attachmentsListener);

    Engine::Signal<>& Loaded() override { return state_->loaded; }
    Engine::Signal<>& AttachmentsClaimed() override { return state_->attachmentsClaimed; }
    std::shared_ptr<IWrapperConversation> Conversation() const override {
        return state_->wrappedConversation;
    }
    std::shared_ptr<IUser> User() const override { return state_->wrappedUser; }
    bool HasPendingBackup() const override;
    std::optional<Model::Message> GetPendingBackup() const override;
    void LoadMessages(SuccessCallback onSuccess, ErrorTextCallback onError) override;
    void SubmitMessage(std::string message, SuccessCallback onSuccess, ErrorTextCallback onError,
                       std::optional<std::string> context = std::nullopt) override;
    std::shared_ptr<ImageUploading::ImageUploadRequest>
    SubmitImage(std::shared_ptr<const Engine::Texture2D> image, SuccessCallback onSuccess,
                ErrorTextCallback onError) override;
    void SetRead(SuccessCallback onSuccess, ErrorTextCallback onError) override;
    void ClaimAttachment(const Model::Message& message, ClaimedCallback onSuccess,
                         ErrorTextCallback onError) override;
    void ClaimAttachments(const std::vector<Model::Message>& messages, ClaimedCallback onSuccess,
                          ErrorTextCallback onError) override;
    void ClaimAllAttachments(ClaimedCallback onSuccess, ErrorTextCallback onError) override;
    void ApplyBackup(const Model::Message& message, SuccessCallback onSuccess,
                     ErrorTextCallback onError) override;
    void DismissBackup(const Model::Message& message, SuccessCallback onSuccess,
                       ErrorTextCallback onError) override;
    Fibers::Routine GetUnreadMessages(std::shared_ptr<UnreadMessagesResult> result) override;

private:
    // What a late callback reaches: it holds the state weakly, so a service that is gone is never
    // called back and a pending request never keeps it alive.
    struct State {
        Engine::Signal<> loaded;
        Engine::Signal<> attachmentsClaimed;
        std::shared_ptr<UserSupportService> infrastructureService;
        std::shared_ptr<IWrapperConversation> wrappedConversation;
        std::shared_ptr<IUser> wrappedUser;
        std::shared_ptr<IAttachmentsListener> attachmentsListener;
        std::shared_ptr<SilentMessages::ISilentMessagesHandler> silentMessagesHandler;
        Attachments::AdsOffProcessor adsOffProcessor;

        void ProcessAdsOff();
        static void RefreshAndNotify(const std::weak_ptr<State>& weak, std::vector<AttachmentItem> claimed,
                                     ClaimedCallback onSuccess, ErrorTextCallback onError);
    };

    // Raises Loaded, then calls onSuccess, if the service still exists.
    static SuccessCallback LoadedThen(const std::weak_ptr<State>& weak, SuccessCallback onSuccess);

    std::shared_ptr<State> state_;
};

} // namespace KorvaneModules::UserSupport::Service
