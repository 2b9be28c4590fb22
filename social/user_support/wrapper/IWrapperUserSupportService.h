#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/user_support/Attachments.h"
#include "social/user_support/model/SupportModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}
namespace KorvaneModules::UserSupport::ImageUploading {
class ImageUploadRequest;
}

namespace KorvaneModules::UserSupport {

// The support thread as the game sees it. Every member reads the thread the service holds.
class IWrapperConversation {
public:
    virtual ~IWrapperConversation() = default;
    virtual Engine::Signal<>& Updated() = 0;
    virtual std::vector<Model::Message> Messages() const = 0;
    // Replaces the thread and raises Updated.
    virtual void SetMessages(const std::vector<Model::Message>& messages) = 0;
    virtual std::vector<Model::Message> UnreadMessages() const = 0;
    virtual std::vector<Model::Message> GetMessagesFromUser() const = 0;
    virtual std::vector<Model::Attachment> GetUnclaimedAttachments() const = 0;
};

// The player as support knows them.
class IUser {
public:
    virtual ~IUser() = default;
    virtual std::string Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string StoredMessage() const = 0;
    virtual void SetStoredMessage(const std::string& message) = 0;
    virtual bool PrefersTranslation() const = 0;
    virtual void SetPrefersTranslation(bool prefersTranslation) = 0;
    virtual bool HasName() const = 0;
};

namespace Service {

using SuccessCallback = std::function<void()>;
using ErrorTextCallback = std::function<void(const std::string&)>;
using ClaimedCallback = std::function<void(std::vector<AttachmentItem>)>;
// Empty when the fetch failed.
using UnreadMessagesResult = Fibers::EnumeratorResult<std::optional<std::vector<Model::Message>>>;

// The support service everything outside the support core uses. Operations with callbacks return
// at once; their callbacks come later on the main thread, and an error's text is the core's own.
class IWrapperUserSupportService {
public:
    virtual ~IWrapperUserSupportService() = default;
    // Raised after an operation that changed the thread.
    virtual Engine::Signal<>& Loaded() = 0;
    virtual Engine::Signal<>& AttachmentsClaimed() = 0;
    virtual std::shared_ptr<IWrapperConversation> Conversation() const = 0;
    virtual std::shared_ptr<IUser> User() const = 0;
    virtual bool HasPendingBackup() const = 0;
    // A copy of the latest message with a pending backup: the thread may change under a caller.
    virtual std::optional<Model::Message> GetPendingBackup() const = 0;
    virtual void LoadMessages(SuccessCallback onSuccess, ErrorTextCallback onError) = 0;
    virtual void SubmitMessage(std::string message, SuccessCallback onSuccess, ErrorTextCallback onError,
                               std::optional<std::string> context = std::nullopt) = 0;
    virtual std::shared_ptr<ImageUploading::ImageUploadRequest>
    SubmitImage(std::shared_ptr<const Engine::Texture2D> image, SuccessCallback onSuccess,
                ErrorTextCallback onError) = 0;
    virtual void SetRead(SuccessCallback onSuccess, ErrorTextCallback onError) = 0;
    virtual void ClaimAttachment(const Model::Message& message, ClaimedCallback onSuccess,
                                 ErrorTextCallback onError) = 0;
    virtual void ClaimAttachments(const std::vector<Model::Message>& messages, ClaimedCallback onSuccess,
                                  ErrorTextCallback onError) = 0;
    virtual void ClaimAllAttachments(ClaimedCallback onSuccess, ErrorTextCallback onError) = 0;
    virtual void ApplyBackup(const Model::Message& message, SuccessCallback onSuccess,
                             ErrorTextCallback onError) = 0;
    virtual void DismissBackup(const Model::Message& message, SuccessCallback onSuccess,
                               ErrorTextCallback onError) = 0;
    // Fetches the unread messages; the box gets the ones the player is meant to see.
    virtual Fibers::Routine GetUnreadMessages(std::shared_ptr<UnreadMessagesResult> result) = 0;
};

} // namespace Service

} // namespace KorvaneModules::UserSupport
