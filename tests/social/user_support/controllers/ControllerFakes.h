/*
 * Plays the support backend for controller tests out of plain in-memory state. A screen's request
 * is appended to one list together with its callbacks, and nothing is answered until the test
 * picks an entry by index. The conversation and the user are shared objects created with the
 * service, so the screens and the test look at the same state. Tests may also write the public
 * fields directly; that raises no signal, so a test that wants the screens to notice raises the
 * signal itself afterwards.
 */
#pragma once

// A support service that records what the screens ask of it and answers when a test says so.

#include "platform/engine/render/Texture2D.h"
#include "social/user_support/uploading/ImageUploader.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ControllerFakes {

// The unread, own and unclaimed lists are worked out from `messages` on each call, so a test that
// assigns the field has nothing else to keep in step. The results are copies and do not follow
// later changes.
class Conversation final : public KorvaneModules::UserSupport::IWrapperConversation {
public:
    Engine::Signal<>& Updated() override { return updated; }
    std::vector<KorvaneModules::UserSupport::Model::Message> Messages() const override { return messages; }
    // The list is replaced before the signal goes out, so a handler that calls Messages() already
    // sees the new one.
    void SetMessages(const std::vector<KorvaneModules::UserSupport::Model::Message>& list) override {
        messages = list;
        updated.Raise();
    }
    // Unread messages written by the user are left out. Silent ones are kept, which the
    // new-messages placement test depends on.
    std::vector<KorvaneModules::UserSupport::Model::Message> UnreadMessages() const override {
        std::vector<KorvaneModules::UserSupport::Model::Message> unread;
        for (const KorvaneModules::UserSupport::Model::Message& m : messages)
            if (!m.IsRead() && m.IsFromSender(KorvaneModules::UserSupport::Model::MessageSender::SUPPORT))
                unread.push_back(m);
        return unread;
    }
    std::vector<KorvaneModules::UserSupport::Model::Message> GetMessagesFromUser() const override {
        std::vector<KorvaneModules::UserSupport::Model::Message> own;
        for (const KorvaneModules::UserSupport::Model::Message& m : messages)
            if (m.IsFromSender(KorvaneModules::UserSupport::Model::MessageSender::USER)) own.push_back(m);
        return own;
    }
    // A message without attachments counts as an empty list. The inner loop walks a temporary copy
    // that the range-for keeps alive, and the matches are copied out of it.
    std::vector<KorvaneModules::UserSupport::Model::Attachment> GetUnclaimedAttachments() const override {
        std::vector<KorvaneModules::UserSupport::Model::Attachment> open;
        for (const KorvaneModules::UserSupport::Model::Message& m : messages)
            for (const KorvaneModules::UserSupport::Model::Attachment& a :
                 m.Attachments.value_or(std::vector<KorvaneModules::UserSupport::Model::Attachment>()))
                if (!a.Claimed) open.push_back(a);
        return open;
    }
    Engine::Signal<> updated;
    std::vector<KorvaneModules::UserSupport::Model::Message> messages;
};

// HasName follows the text itself, so clearing `name` turns the user back into one who must be
// asked.
class User final : public KorvaneModules::UserSupport::IUser {
public:
    std::string Name() const override { return name; }
    void SetName(const std::string& value) override { name = value; }
    std::string StoredMessage() const override { return stored; }
    void SetStoredMessage(const std::string& value) override { stored = value; }
    bool PrefersTranslation() const override { return translation; }
    void SetPrefersTranslation(bool value) override { translation = value; }
    bool HasName() const override { return !name.empty(); }
    std::string name, stored;
    bool translation = true;
};

// Each request is kept with its callbacks; `Succeed`/`Fail` answer the oldest open one.
class Service final : public KorvaneModules::UserSupport::Service::IWrapperUserSupportService {
public:
    // `what` is the request's kind, followed for sends and dismissals by a colon and the text or
    // message id, as in "submit:again". Tests compare these strings literally.
    struct Call {
        std::string what;
        std::function<void()> ok;
        std::function<void(const std::string&)> fail;
    };

    Engine::Signal<>& Loaded() override { return loaded; }
    Engine::Signal<>& AttachmentsClaimed() override { return claimed; }
    std::shared_ptr<KorvaneModules::UserSupport::IWrapperConversation> Conversation() const override {
        return conversation;
    }
    std::shared_ptr<KorvaneModules::UserSupport::IUser> User() const override { return user; }
    bool HasPendingBackup() const override { return GetPendingBackup().has_value(); }
    // Searches from the end, so with two pending backups the one later in the list wins.
    // HasPendingBackup asks this same search, so the two cannot disagree.
    std::optional<KorvaneModules::UserSupport::Model::Message> GetPendingBackup() const override {
        for (auto it = conversation->messages.rbegin(); it != conversation->messages.rend(); ++it)
            if (it->HasPendingBackup()) return *it;
        return std::nullopt;
    }
    // Recording is all that happens: no messages change and `loaded` is not raised, not even when
    // the call is later answered. A test plays those effects by hand.
    void LoadMessages(KorvaneModules::UserSupport::Service::SuccessCallback ok,
                      KorvaneModules::UserSupport::Service::ErrorTextCallback fail) override {
        calls.push_back({"load", std::move(ok), std::move(fail)});
    }
    // The text is kept exactly as received, which lets a test tell a trimmed message from an
    // untouched one.
    void SubmitMessage(std::string message, KorvaneModules::UserSupport::Service::SuccessCallback ok,
                       KorvaneModules::UserSupport::Service::ErrorTextCallback fail,
                       std::optional<std::string>) override {
        calls.push_back({"submit:" + message, std::move(ok), std::move(fail)});
    }
    // The picture itself is not recorded. The caller gets a real request object rather than null,
    // and `upload` keeps the latest one.
    std::shared_ptr<KorvaneModules::UserSupport::ImageUploading::ImageUploadRequest>
    SubmitImage(std::shared_ptr<const Engine::Texture2D>,
                KorvaneModules::UserSupport::Service::SuccessCallback ok,
                KorvaneModules::UserSupport::Service::ErrorTextCallback fail) override {
        calls.push_back({"image", std::move(ok), std::move(fail)});
        upload = std::make_shared<KorvaneModules::UserSupport::ImageUploading::ImageUploadRequest>(nullptr);
        return upload;
    }
    void SetRead(KorvaneModules::UserSupport::Service::SuccessCallback ok,
                 KorvaneModules::UserSupport::Service::ErrorTextCallback fail) override {
        calls.push_back({"read", std::move(ok), std::move(fail)});
    }
    // Neither recorded nor answered, so Asked() gives no sign of this call; the same goes for
    // ClaimAttachments and ApplyBackup.
    void ClaimAttachment(const KorvaneModules::UserSupport::Model::Message&,
                         KorvaneModules::UserSupport::Service::ClaimedCallback,
                         KorvaneModules::UserSupport::Service::ErrorTextCallback) override {}
    void ClaimAttachments(const std::vector<KorvaneModules::UserSupport::Model::Message>&,
                          KorvaneModules::UserSupport::Service::ClaimedCallback,
                          KorvaneModules::UserSupport::Service::ErrorTextCallback) override {}
    // The claimed callback takes an argument while `Call::ok` takes none, so a small lambda
    // bridges the two by passing an empty value.
    void ClaimAllAttachments(KorvaneModules::UserSupport::Service::ClaimedCallback ok,
                             KorvaneModules::UserSupport::Service::ErrorTextCallback fail) override {
        calls.push_back({"claim", [ok] { ok({}); }, std::move(fail)});
    }
    void ApplyBackup(const KorvaneModules::UserSupport::Model::Message&,
                     KorvaneModules::UserSupport::Service::SuccessCallback,
                     KorvaneModules::UserSupport::Service::ErrorTextCallback) override {}
    // A message without an id is recorded as plain "dismiss:".
    void DismissBackup(const KorvaneModules::UserSupport::Model::Message& message,
                       KorvaneModules::UserSupport::Service::SuccessCallback ok,
                       KorvaneModules::UserSupport::Service::ErrorTextCallback fail) override {
        calls.push_back({"dismiss:" + message.Id.value_or(""), std::move(ok), std::move(fail)});
    }
    Fibers::Routine
    GetUnreadMessages(std::shared_ptr<KorvaneModules::UserSupport::Service::UnreadMessagesResult>) override {
        // Makes the function a coroutine that ends on its first run and leaves the result object
        // untouched.
        co_return;
    }

    // Gives the whole history in order, answered requests included, because nothing is taken out
    // of `calls`.
    std::vector<std::string> Asked() const {
        std::vector<std::string> asked;
        for (const Call& c : calls)
            asked.push_back(c.what);
        return asked;
    }
    // The index is the position in `calls`, counted from 0 over the whole test: after an opening
    // asked "load" and "read", a second opening's pair sits at 2 and 3. An index not reached yet
    // makes at() throw.
    void Succeed(std::size_t index) { calls.at(index).ok(); }
    void Fail(std::size_t index, const std::string& error = "Request failed: LoadRequest") {
        calls.at(index).fail(error);
    }

    Engine::Signal<> loaded, claimed;
    std::shared_ptr<ControllerFakes::Conversation> conversation =
        std::make_shared<ControllerFakes::Conversation>();
    std::shared_ptr<ControllerFakes::User> user = std::make_shared<ControllerFakes::User>();
    std::vector<Call> calls;
    std::shared_ptr<KorvaneModules::UserSupport::ImageUploading::ImageUploadRequest> upload;
};

// A message is read unless the test passes false. The creation time is the same for all of them,
// so only their place in the list tells them apart in order.
inline KorvaneModules::UserSupport::Model::Message Message(const char* id, const char* sender,
                                                           const std::string& body, bool read = true) {
    KorvaneModules::UserSupport::Model::Message message;
    message.Id = id;
    message.Sender = sender;
    message.Body = body;
    message.CreatedAt = "2026-12-29T10:00:00.000Z";
    message.SetIsRead(read);
    return message;
}

} // namespace ControllerFakes
