/*
 * Puts the game's side of support on top of the core service: it forwards operations, then raises
 * the signals that views and adapters listen to. Everything a late callback needs sits in a shared
 * State, which callbacks hold weakly, so a reply arriving after the service is gone finds no state
 * and stops. Operations that change the thread raise Loaded before the caller's success callback.
 * Claims take a longer path through RefreshAndNotify, which fetches the thread again and lets the
 * attachments listener finish first.
 */
#include "social/user_support/wrapper/WrapperUserSupportService.h"

#include "services/account/Account.h"

namespace KorvaneModules::UserSupport::Service {

namespace {

// Lets callers leave out the error callback. The error handlers use no State, so a failure is
// reported even after the service is gone.
void Fail(const ErrorTextCallback& onError, const std::string& error) {
    if (onError) onError(error);
}

} // namespace

// Takes over the thread's update handler, replacing the one set before. The thread must not be
// null, as it is used at once. The handler holds a bare this, which is why the destructor has to
// replace it.
WrapperConversation::WrapperConversation(std::shared_ptr<Model::Conversation> conversation)
    : conversation_(std::move(conversation)) {
    conversation_->OnConversationUpdated = [this] { OnConversationUpdated(); };
}

// Puts in a handler that does nothing rather than an empty one, so the core can still call it.
WrapperConversation::~WrapperConversation() {
    // The core thread may outlive this view of it.
    conversation_->OnConversationUpdated = [] {};
}

// The account's display name wins when it is set and not empty; otherwise the name stored with
// support is used. An empty display name and a stored "Ann" give "Ann".
std::string WrapperUser::Name() const {
    if (account_ != nullptr) {
        const std::optional<std::string> displayName = account_->GetDisplayName();
        if (displayName.has_value() && !displayName->empty()) return *displayName;
    }
    return user_->GetName();
}

WrapperUserSupportService::WrapperUserSupportService(
    std::shared_ptr<UserSupportService> infrastructureService,
    std::shared_ptr<IWrapperConversation> wrappedConversation, std::shared_ptr<IUser> wrappedUser,
    std::shared_ptr<IAttachmentsListener> attachmentsListener)
    : state_(std::make_shared<State>()) {
    state_->infrastructureService = std::move(infrastructureService);
    state_->wrappedConversation = std::move(wrappedConversation);
    state_->wrappedUser = std::move(wrappedUser);
    state_->attachmentsListener = std::move(attachmentsListener);
    // Built last and from the State's fields, because the constructor's parameters have been moved
    // from by now.
    state_->silentMessagesHandler = std::make_shared<SilentMessages::SilentMessagesHandler>(
        state_->infrastructureService, state_->attachmentsListener);
}

// Wraps a success callback so that Loaded is raised first and listeners have seen the change when
// the caller hears of it. With the State gone, neither happens. An empty callback is allowed.
SuccessCallback WrapperUserSupportService::LoadedThen(const std::weak_ptr<State>& weak,
                                                      SuccessCallback onSuccess) {
    return [weak, onSuccess = std::move(onSuccess)] {
        auto state = weak.lock();
        if (state == nullptr) return;
        state->loaded.Raise();
        if (onSuccess) onSuccess();
    };
}

bool WrapperUserSupportService::HasPendingBackup() const {
    return state_->infrastructureService->Conversation()->HasPendingBackup();
}

std::optional<Model::Message> WrapperUserSupportService::GetPendingBackup() const {
    const Model::Message* message = state_->infrastructureService->Conversation()->GetPendingBackup();
    if (message == nullptr) return std::nullopt;
    // Copies the message out, so the result doesn't depend on the core's pointer staying valid.
    return *message;
}

// Grants and claims the ads-off messages found in the thread, then filters them out of it. The
// search has to come before the filter, since both work on the same messages. Two such messages
// call the listener twice.
void WrapperUserSupportService::State::ProcessAdsOff() {
    auto& conversation = *infrastructureService->Conversation();
    for (const Model::Message& message :
         adsOffProcessor.FindMessagesWithUnclaimedAdsOff(conversation.GetMessages())) {
        // The grant does not wait for the server: a claim that fails is found again on the next load.
        if (attachmentsListener != nullptr) attachmentsListener->AdsOffClaimed();
        // Both callbacks are empty because nothing here waits for the outcome.
        infrastructureService->ClaimAttachment(
            message, [](std::vector<AttachmentItem>) {}, [](const std::string&) {});
    }
    adsOffProcessor.FilterAdsOff(conversation.Messages);
}

void WrapperUserSupportService::LoadMessages(SuccessCallback onSuccess, ErrorTextCallback onError) {
    std::weak_ptr<State> weak = state_;
    state_->infrastructureService->FetchConversation(
        [weak, onSuccess = std::move(onSuccess)](Model::Conversation&) {
            auto state = weak.lock();
            if (state == nullptr) return;
            // Runs before Loaded, so listeners that read the thread find it already filtered.
            state->ProcessAdsOff();
            state->loaded.Raise();
            if (onSuccess) onSuccess();
        },
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); });
}

void WrapperUserSupportService::SubmitMessage(std::string message, SuccessCallback onSuccess,
                                              ErrorTextCallback onError, std::optional<std::string> context) {
    // The player's name is looked up at the moment of sending, so a changed display name goes out
    // with the next message. Without a user no name is passed.
    state_->infrastructureService->SubmitMessage(
        std::move(message), LoadedThen(state_, std::move(onSuccess)),
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); },
        std::move(context),
        state_->wrappedUser != nullptr ? std::optional<std::string>(state_->wrappedUser->Name())
                                       : std::nullopt);
}

std::shared_ptr<ImageUploading::ImageUploadRequest>
WrapperUserSupportService::SubmitImage(std::shared_ptr<const Engine::Texture2D> image,
                                       SuccessCallback onSuccess, ErrorTextCallback onError) {
    // Hands back the core's request object unchanged; Loaded follows once the upload has
    // succeeded.
    return state_->infrastructureService->SubmitImage(
        std::move(image), LoadedThen(state_, std::move(onSuccess)),
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); });
}

// The success callback goes straight to the core, so unlike the operations that use LoadedThen,
// this one raises no Loaded here.
void WrapperUserSupportService::SetRead(SuccessCallback onSuccess, ErrorTextCallback onError) {
    state_->infrastructureService->MarkMessagesAsRead(
        std::move(onSuccess),
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); });
}

// The common end of both claim paths. It fetches the thread again, raises Loaded and then
// AttachmentsClaimed, so listeners of either signal read the refreshed thread. The caller's error
// callback can therefore report a failed fetch as well as a failed claim.
void WrapperUserSupportService::State::RefreshAndNotify(const std::weak_ptr<State>& weak,
                                                        std::vector<AttachmentItem> claimed,
                                                        ClaimedCallback onSuccess,
                                                        ErrorTextCallback onError) {
    auto state = weak.lock();
    if (state == nullptr) return;
    state->infrastructureService->FetchConversation(
        [weak, claimed = std::move(claimed), onSuccess = std::move(onSuccess)](Model::Conversation&) {
            auto alive = weak.lock();
            if (alive == nullptr) return;
            alive->loaded.Raise();
            alive->attachmentsClaimed.Raise();
            // Holds its own copies of the items and the callback, because the listener may run it
            // long after this handler has returned.
            auto complete = [claimed, onSuccess] {
                if (onSuccess) onSuccess(claimed);
            };
            // The caller hears of success only once the game has granted and celebrated the gifts.
            if (alive->attachmentsListener == nullptr) {
                complete();
                return;
            }
            alive->attachmentsListener->AttachmentClaimed(claimed, std::move(complete));
        },
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); });
}

void WrapperUserSupportService::ClaimAttachment(const Model::Message& message, ClaimedCallback onSuccess,
                                                ErrorTextCallback onError) {
    std::weak_ptr<State> weak = state_;
    // The callbacks are copied into the handlers rather than moved, as the error callback is
    // needed in both: for a failed claim and for a failed refresh.
    state_->infrastructureService->ClaimAttachment(
        message,
        [weak, onSuccess, onError](std::vector<AttachmentItem> claimed) {
            State::RefreshAndNotify(weak, std::move(claimed), onSuccess, onError);
        },
        [onError](const std::string& error) { Fail(onError, error); });
}

void WrapperUserSupportService::ClaimAttachments(const std::vector<Model::Message>& messages,
                                                 ClaimedCallback onSuccess, ErrorTextCallback onError) {
    // Nothing to claim counts as success: the callback gets an empty list before this method
    // returns, with no request and no signal.
    if (messages.empty()) {
        if (onSuccess) onSuccess({});
        return;
    }
    // Shared by the handler that gathers items and the one that runs at the end. Batches of two
    // items and one item reach the caller as a single list of three.
    auto collected = std::make_shared<std::vector<AttachmentItem>>();
    std::weak_ptr<State> weak = state_;
    state_->infrastructureService->ClaimAttachments(
        messages,
        [collected](std::vector<AttachmentItem> items) {
            collected->insert(collected->end(), items.begin(), items.end());
        },
        [weak, collected, onSuccess, onError] {
            State::RefreshAndNotify(weak, *collected, onSuccess, onError);
        },
        [onError](const std::string& error) { Fail(onError, error); });
}

// Picks the messages with an unclaimed attachment from the thread as it is now, without fetching
// first. If there are none, ClaimAttachments succeeds at once with an empty list.
void WrapperUserSupportService::ClaimAllAttachments(ClaimedCallback onSuccess, ErrorTextCallback onError) {
    std::vector<Model::Message> unclaimed;
    for (const Model::Message& message : state_->infrastructureService->Conversation()->GetMessages()) {
        if (message.HasUnclaimedAttachment()) unclaimed.push_back(message);
    }
    ClaimAttachments(unclaimed, std::move(onSuccess), std::move(onError));
}

void WrapperUserSupportService::ApplyBackup(const Model::Message& message, SuccessCallback onSuccess,
                                            ErrorTextCallback onError) {
    state_->infrastructureService->ApplyBackup(
        message, LoadedThen(state_, std::move(onSuccess)),
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); });
}

void WrapperUserSupportService::DismissBackup(const Model::Message& message, SuccessCallback onSuccess,
                                              ErrorTextCallback onError) {
    state_->infrastructureService->DismissBackup(
        message, LoadedThen(state_, std::move(onSuccess)),
        [onError = std::move(onError)](const std::string& error) { Fail(onError, error); });
}

// Starts the fetch, then yields until a callback has set the flag. The flag is shared rather than
// local, so a callback can still write to it if the routine has been dropped. The callbacks set it
// before anything else, so their early returns end the wait too.
Fibers::Routine WrapperUserSupportService::GetUnreadMessages(std::shared_ptr<UnreadMessagesResult> result) {
    auto done = std::make_shared<bool>(false);
    std::weak_ptr<State> weak = state_;
    state_->infrastructureService->FetchUnreadMessages(
        [weak, result, done](std::vector<Model::Message> messages) {
            *done = true;
            if (result == nullptr) return;
            // A successful fetch without messages gives an empty list, which differs from the
            // empty optional of a failure.
            if (messages.empty()) {
                result->value = std::move(messages);
                return;
            }
            auto state = weak.lock();
            if (state == nullptr) return;
            // Silent messages are claimed here and kept out of the result. With three fetched and
            // one silent, one is claimed and two are returned.
            state->silentMessagesHandler->ClaimSilentMessages(
                state->silentMessagesHandler->GetSilentMessages(messages));
            result->value = state->silentMessagesHandler->GetNonSilentMessages(messages);
        },
        [result, done](const std::string&) {
            *done = true;
            if (result != nullptr) result->value = std::nullopt;
        });
    while (!*done)
        co_yield nullptr;
}

} // namespace KorvaneModules::UserSupport::Service
