/*
 * Stands in for the server, the image host, the user storage and the game's reward screen, so
 * support code can run without a network or a disk. The fakes invoke callbacks before the call
 * returns, except a celebration the listener is told to hold. Tests steer them through public
 * fields: they fill `thread` and `unread`, name operations in `failing` or set an upload error,
 * then read the recorded calls. Claiming changes the scripted thread itself, so a later load shows
 * the gifts as claimed.
 */
#pragma once

// A scripted support back end and the small stores and listeners the support tests share.
#include "social/user_support/Attachments.h"
#include "social/user_support/cloud/CloudUserSupportAPI.h"
#include "social/user_support/model/SupportModel.h"
#include "social/user_support/model/SupportUser.h"
#include "social/user_support/uploading/ImageUploader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SupportFakes {

using namespace KorvaneModules::UserSupport;

inline Model::Message Staff(const char* id, bool read) {
    Model::Message m;
    m.Id = id;
    m.Sender = Model::MessageSender::SUPPORT;
    m.SetIsRead(read);
    return m;
}

inline Model::Message WithGifts(Model::Message m, std::vector<Model::Attachment> gifts) {
    m.Attachments = std::move(gifts);
    return m;
}

// Answers at once from `thread` and `unread`, or fails the named operations with
// "Request failed: <name>". A claim marks the thread's gifts claimed, as the back end does.
class ScriptedApi final : public API::IUserSupportAPI {
public:
    void GetMessages(std::function<void(std::vector<Model::Message>)> ok, API::ErrorCallback error) override {
        // Counted before the failure check, so a failed load is a load too.
        ++loads;
        if (Fails("GetMessages", error)) return;
        ok(thread);
    }
    void SubmitMessage(Model::SubmitMessageData data, KorvaneModules::JSON::Hashtable meta,
                       std::function<void()> ok, API::ErrorCallback error) override {
        // Recorded even when the request then fails, so a test can see what was sent. The success
        // callback is called without a null check and must be set.
        submitted.push_back(data);
        metas.push_back(meta);
        if (Fails("SubmitMessage", error)) return;
        ok();
    }
    void MarkAsRead(std::function<void()> ok, API::ErrorCallback error) override {
        if (Fails("MarkAsRead", error)) return;
        ok();
    }
    void ClaimMessageAttachments(const Model::Message& m, std::function<void(std::vector<AttachmentItem>)> ok,
                                 API::ErrorCallback error) override {
        claims.push_back(m.Id.value_or(""));
        if (Fails("ClaimMessageAttachments", error)) return;
        if (ok) ok(Claim(m));
    }
    void ClaimMessagesAttachments(const std::vector<Model::Message>& messages,
                                  std::function<void(std::vector<AttachmentItem>)> each,
                                  std::function<void()> ok, API::ErrorCallback error) override {
        // The ids are noted before the failure check, and a failure returns before any gift is
        // marked, so a batch is claimed whole or not at all. On success `each` runs once per
        // message, with an empty list if nothing was left to claim, and `ok` follows last.
        for (const Model::Message& m : messages)
            claims.push_back(m.Id.value_or(""));
        if (Fails("ClaimMessagesAttachments", error)) return;
        for (const Model::Message& m : messages)
            if (each) each(Claim(m));
        if (ok) ok();
    }
    void BackupApplied(const Model::Message& m, std::function<void()> ok, API::ErrorCallback error) override {
        // Noted before the outcome is decided, so refused attempts add entries too and retries can
        // be counted.
        backups.push_back("applied " + m.Id.value_or(""));
        if (Fails("BackupApplied", error)) return;
        ok();
    }
    void DismissBackup(const Model::Message& m, std::function<void()> ok, API::ErrorCallback error) override {
        backups.push_back("dismissed " + m.Id.value_or(""));
        if (Fails("DismissBackup", error)) return;
        ok();
    }
    void FetchUnreadMessages(std::function<void(std::vector<Model::Message>)> ok,
                             API::ErrorCallback error) override {
        if (Fails("FetchUnreadMessages", error)) return;
        ok(unread);
    }

    // Reports the failure itself and returns true, upon which the caller must return without
    // calling its success callback. Names must match exactly, and `failing` is read on each call,
    // so a test can change it midway.
    bool Fails(const std::string& name, const API::ErrorCallback& error) {
        if (std::find(failing.begin(), failing.end(), name) == failing.end()) return false;
        if (error) error("Request failed: " + name);
        return true;
    }

    // Works on the copy held in `thread`, not on the message passed in, which may be stale. A
    // message with two gifts, one already claimed, yields one item; claiming it again yields none.
    // An id not in the thread also gives an empty list.
    std::vector<AttachmentItem> Claim(const Model::Message& m) {
        std::vector<AttachmentItem> items;
        for (Model::Message& held : thread) {
            if (held.Id != m.Id || !held.Attachments) continue;
            for (Model::Attachment& a : *held.Attachments) {
                if (a.Claimed) continue;
                a.Claimed = true;
                items.push_back(a.ToAttachmentItem());
            }
        }
        return items;
    }

    std::vector<Model::Message> thread;
    std::vector<Model::Message> unread;
    std::vector<std::string> failing;
    std::vector<Model::SubmitMessageData> submitted;
    std::vector<KorvaneModules::JSON::Hashtable> metas;
    std::vector<std::string> backups;
    std::vector<std::string> claims;
    int loads = 0;
};

class ScriptedUploader final : public ImageUploading::IImageUploader {
public:
    // The callback runs before the request object is returned, so a caller cannot count on holding
    // the request when the result arrives.
    std::shared_ptr<ImageUploading::ImageUploadRequest>
    Upload(std::shared_ptr<const Engine::Texture2D>, std::function<void(const std::string&)> ok,
           std::function<void(const std::string&)> failed) override {
        if (error.empty()) {
            ok("https://store.example/support/uid_1.png");
        } else {
            failed(error);
        }
        return std::make_shared<ImageUploading::ImageUploadRequest>(nullptr);
    }
    // Empty means the upload succeeds; other text is passed to the failure callback as it stands.
    std::string error;
};

class MemoryUser final : public KorvaneModules::KorvanePrefs::ILocalStorageObject<UserDetails> {
public:
    void Save(const UserDetails& data) override { details = data; }
    bool Exists() override { return details.has_value(); }
    // Loading with nothing saved gives default details, so Exists() is the way to tell that case
    // from a saved record.
    UserDetails Load() override { return details.value_or(UserDetails()); }
    void Delete() override { details.reset(); }
    std::optional<UserDetails> details;
};

class MemoryUsers final : public IUserStorageFactory {
public:
    std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageObject<UserDetails>>
    GetStorage(const std::string&, const std::string&) override {
        // Both arguments are ignored: whichever names are asked for, the caller gets the same
        // store, which the test can also fill or read directly.
        return store;
    }
    std::shared_ptr<MemoryUser> store = std::make_shared<MemoryUser>();
};

// Records what the game is asked to grant; completes at once unless told to hold the celebration.
class RecordingListener final : public IAttachmentsListener {
public:
    void AttachmentClaimed(std::vector<AttachmentItem> attachments, std::function<void()> done) override {
        shown.push_back(std::move(attachments));
        if (holdCelebration) {
            // The test must run `pending` itself to finish the claim. A second held claim
            // overwrites the first callback, so run one before starting the next.
            pending = std::move(done);
        } else {
            done();
        }
    }
    // Completes at once even while `holdCelebration` is set, since there is nothing on screen to
    // wait for.
    void AttachmentClaimedSilently(std::vector<AttachmentItem> attachments,
                                   std::function<void()> done) override {
        silent.push_back(std::move(attachments));
        done();
    }
    void AdsOffClaimed() override { ++adsOff; }

    std::vector<std::vector<AttachmentItem>> shown, silent;
    int adsOff = 0;
    bool holdCelebration = false;
    std::function<void()> pending;
};

} // namespace SupportFakes
