/*
 * Keeps one conversation per device inside a shared JSON document and answers the support
 * endpoints from it. Handle finds or makes the thread, moves due replies into it and adds the
 * backup offer once, and only then looks at the path, so these steps happen on whichever call
 * comes next. Thread and Messages hand out references into the document: a change made through
 * them needs no write-back, but adding an entry to a thread may move its lists, so such references
 * are taken late.
 */
#include "backend/service/SupportDesk.h"

#include "backend/service/BodyFields.h"
#include "core/json/JsonText.h"
#include "platform/system/DateTime.h"

#include <algorithm>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

constexpr const char* GetAll = "/game/v2/user-support-conversations/get-all";
constexpr const char* CheckUnread = "/game/v2/user-support-conversations/check-unread";
constexpr const char* Submit = "/game/v1/user-support-conversations/submit";
constexpr const char* SetRead = "/game/v1/user-support-conversations/set-conversation-read";
constexpr const char* Claim = "/game/v1/user-support-conversations/claim-attachments";
constexpr const char* ApplyBackup = "/game/v1/user-support-conversations/apply-backup";
constexpr const char* DismissBackup = "/game/v1/user-support-conversations/dismiss-backup";
constexpr const char* UploadForm = "/game/v1/user-support-conversations/generate-partial-upload-request";

std::string Iso(std::int64_t unixSeconds) {
    return System::DateTime::FromUnixTimeSeconds(unixSeconds).ToString("yyyy-MM-ddTHH:mm:ss");
}

Answer Fail(int code, std::string info) {
    Answer answer;
    answer.returnCode = code;
    answer.errorInfo = std::move(info);
    return answer;
}

// A missing key and a value that is not a boolean both read as false, so a thread or message
// without the flag counts as not yet marked.
bool Flag(const Hashtable& table, const char* key) {
    const Value* v = table.Find(key);
    return v != nullptr && v->As<bool>() != nullptr && *v->As<bool>();
}

} // namespace

const std::vector<std::string>& SupportPaths() {
    static const std::vector<std::string> paths = {GetAll, CheckUnread, Submit,        SetRead,
                                                   Claim,  ApplyBackup, DismissBackup, UploadForm};
    return paths;
}

// Both levels are made on demand, and a value that is not an object is replaced by an empty one. A
// first call on any path therefore leaves a thread with an empty message list behind.
Hashtable& SupportDesk::Thread(const std::string& deviceUid) {
    Value& threads = document_["threads"];
    if (threads.AsObject() == nullptr) threads = Value(Hashtable{});
    Value& thread = (*threads.AsObject())[deviceUid];
    if (thread.AsObject() == nullptr) thread = Value(Hashtable{{"messages", Value(ArrayList{})}});
    return *thread.AsObject();
}

ArrayList& SupportDesk::Messages(Hashtable& thread) {
    Value& messages = thread["messages"];
    if (messages.AsArray() == nullptr) messages = Value(ArrayList{});
    return *messages.AsArray();
}

// The user's own messages start as read and the desk's as unread, so check-unread reports only
// what the desk wrote. Both timestamps come from the one clock value the desk was built with.
Hashtable SupportDesk::NewMessage(const char* sender, std::string body) {
    const std::string at = Iso(now_);
    return Hashtable{{"_id", Value(nextId_("support-message"))},
                     {"createdAt", Value(at)},
                     {"updatedAt", Value(at)},
                     {"sender", Value(sender)},
                     {"senderName", Value(std::string(sender) == "support" ? "Support desk" : "")},
                     {"body", Value(std::move(body))},
                     {"read", Value(std::string(sender) == "user")},
                     {"attachments", Value(ArrayList{})},
                     {"fileAttachments", Value(ArrayList{})}};
}

// Moves each pending reply that has fallen due into the messages, in the order they were queued. A
// reply queued at 1000 carries dueAt 1030: a call at 1029 keeps it and a call at 1030 delivers it.
void SupportDesk::Deliver(Hashtable& thread) {
    Value* pending = thread.Find("pending");
    if (pending == nullptr || pending->AsArray() == nullptr) return;
    ArrayList kept;
    for (Value& reply : *pending->AsArray()) {
        const Hashtable* r = reply.AsObject();
        const Value* due = r ? r->Find("dueAt") : nullptr;
        // An entry that is not an object, or has no finite due time, fails this test and stays in
        // the pending list.
        if (r != nullptr && due != nullptr && due->AsFiniteNumber() && *due->AsFiniteNumber() <= now_) {
            Hashtable message = *r;
            // The due time belongs to the queue alone, so the client never receives it as part of
            // a message.
            message.Remove("dueAt");
            Messages(thread).push_back(Value(std::move(message)));
        } else {
            kept.push_back(std::move(reply));
        }
    }
    *pending = Value(std::move(kept));
}

Answer SupportDesk::Handle(const std::string& path, const Hashtable& body, const std::string& deviceUid) {
    // Checked before Thread is called, so that no thread is made under an empty uid.
    if (deviceUid.empty()) return Fail(-401, "No device");
    Hashtable& thread = Thread(deviceUid);
    Deliver(thread);
    if (backupOffer_ && !Flag(thread, "backupOffered")) {
        // The flag first: setting it may move the thread's entries, and the list with them.
        thread.Set("backupOffered", Value(true));
        // The offer is an ordinary unread message with an extra "backup" record. Its state starts
        // as "pending", which is what apply-backup and dismiss-backup look for.
        Hashtable offer =
            NewMessage("support", "We found a copy of your progress. You can restore it from here.");
        offer.Set("backup", Value(Hashtable{{"state", Value("pending")},
                                            {"data", Value(*backupOffer_)},
                                            {"lastModified", Value(Iso(now_))}}));
        Messages(thread).push_back(Value(std::move(offer)));
    }
    // Taken only now, after the steps above that may add entries to the thread and move this list.
    ArrayList& messages = Messages(thread);
    Answer answer;

    if (path == GetAll) {
        answer.result.Set("messages", Value(messages));
        return answer;
    }
    if (path == CheckUnread) {
        ArrayList unread;
        for (const Value& m : messages)
            if (const Hashtable* message = m.AsObject(); message && !Flag(*message, "read"))
                unread.push_back(m);
        answer.result.Set("unread", static_cast<std::int32_t>(unread.size()));
        answer.result.Set("messages", Value(std::move(unread)));
        return answer;
    }
    if (path == Submit) {
        const Hashtable* sent = Object(body, "message");
        if (sent == nullptr) return Fail(-400, "No message");
        std::string text = Text(*sent, "body");
        if (text.empty()) return Fail(-400, "An empty message");
        // A body that is too long is cut and kept, whereas oversized attachments, meta or threads
        // below are refused.
        if (text.size() > MaxBodyLength) text.resize(MaxBodyLength);
        Hashtable message = NewMessage("user", std::move(text));
        message.Set("context", Value(Text(*sent, "context")));
        message.Set("senderName", Value(Text(*sent, "senderName")));
        if (const Value* files = sent->Find("fileAttachments"); files && files->AsArray()) {
            if (JsonText::Write(*files).size() > MaxAttachmentsBytes)
                return Fail(-9, "The message's file attachments are over " +
                                    std::to_string(MaxAttachmentsBytes) + " bytes");
            message.Set("fileAttachments", *files);
        }
        if (const Hashtable* meta = Object(*sent, "meta")) {
            if (JsonText::Write(Value(*meta)).size() > MaxMetaBytes)
                return Fail(-9, "The message's meta is over " + std::to_string(MaxMetaBytes) + " bytes");
            message.Set("meta", Value(*meta));
        }
        // Measured as JSON text, with the new message, before anything is stored, so a refused
        // message leaves the thread as it was. Replies still pending count too, because they sit
        // in the same thread record.
        if (JsonText::Write(Value(thread)).size() + JsonText::Write(Value(message)).size() > MaxThreadBytes)
            return Fail(-9, "The support thread is over " + std::to_string(MaxThreadBytes) + " bytes");
        // Looks only for messages the user sent: the backup offer comes from "support" and does
        // not use up the greeting. It must run before the new message is added, or no message
        // would ever be the first.
        const bool first = std::none_of(messages.begin(), messages.end(), [](const Value& m) {
            return m.AsObject() && Text(*m.AsObject(), "sender") == "user";
        });
        // Read before the message is moved into the list; the answer needs it afterwards.
        const std::string id = Text(message, "_id");
        messages.push_back(Value(std::move(message)));

        Hashtable reply =
            NewMessage("support", first ? "Hello! Thanks for writing to us. How can we help?"
                                        : "Thanks, we have looked into it. Anything else we can do?");
        // The coins come with the reply to the first later message, normally the user's second.
        // The flag on the thread keeps them from being given again.
        if (!first && !Flag(thread, "gifted")) {
            reply.Set("body", Value("Sorry for the trouble: here are some coins to make up for it."));
            reply.Set("attachments", Value(ArrayList{Value(Hashtable{{"name", Value("Coin")},
                                                                     {"amount", Value(GiftCoins)},
                                                                     {"claimed", Value(false)}})}));
            thread.Set("gifted", Value(true));
        }
        if (first) {
            messages.push_back(Value(std::move(reply)));
        } else {
            // Only later replies wait. The greeting above goes straight into the messages, so the
            // client finds it on its next get-all.
            reply.Set("dueAt", Value(now_ + ReplyDelaySeconds));
            Value& pending = thread["pending"];
            if (pending.AsArray() == nullptr) pending = Value(ArrayList{});
            pending.AsArray()->push_back(Value(std::move(reply)));
        }
        answer.result.Set("_id", Value(id));
        answer.result.Set("conversationId", Value("conversation-" + deviceUid.substr(0, 64)));
        return answer;
    }
    // Marks the whole thread as read; the body is not consulted.
    if (path == SetRead) {
        for (Value& m : messages)
            if (Hashtable* message = m.AsObject()) message->Set("read", Value(true));
        return answer;
    }

    const std::string messageId = Text(body, "messageId");
    Hashtable* target = nullptr;
    for (Value& m : messages)
        if (Hashtable* message = m.AsObject(); message && Text(*message, "_id") == messageId)
            target = message;
    if (path == Claim) {
        if (target == nullptr) return Fail(-404, "No such message");
        std::vector<std::string> names;
        if (const Value* asked = body.Find("attachmentNames"); asked && asked->AsArray())
            for (const Value& name : *asked->AsArray())
                if (name.AsString()) names.push_back(*name.AsString());
        // Collects only attachments that are named in the request and not yet claimed. Repeating a
        // claim therefore succeeds with an empty list instead of handing the coins out twice.
        ArrayList claimed;
        if (Value* attachments = target->Find("attachments"); attachments && attachments->AsArray()) {
            for (Value& a : *attachments->AsArray()) {
                Hashtable* attachment = a.AsObject();
                if (attachment == nullptr || Flag(*attachment, "claimed")) continue;
                if (std::find(names.begin(), names.end(), Text(*attachment, "name")) == names.end()) continue;
                attachment->Set("claimed", Value(true));
                // Copied after the flag is set, so the answer shows the attachment as claimed.
                claimed.push_back(a);
            }
        }
        target->Set("updatedAt", Value(Iso(now_)));
        answer.result.Set("claimedAttachments", Value(std::move(claimed)));
        return answer;
    }
    // Records the player's choice on the message and nothing more. Only a "pending" backup can
    // change state, so a second choice, or one for a message without a backup, is answered with
    // -404.
    if (path == ApplyBackup || path == DismissBackup) {
        Value* held = target ? target->Find("backup") : nullptr;
        Hashtable* backup = held ? held->AsObject() : nullptr;
        if (backup == nullptr || Text(*backup, "state") != "pending") return Fail(-404, "No pending backup");
        backup->Set("state", Value(path == ApplyBackup ? "applied" : "dismissed"));
        return answer;
    }
    if (path == UploadForm) {
        // The upload key joins at most 64 characters of the device uid with a fresh id, so uploads
        // of one device share a prefix and do not overwrite each other.
        const std::string key = "support/" + deviceUid.substr(0, 64) + "/" + nextId_("upload");
        answer.result.Set("result", Value(Hashtable{{"postUrl", Value(objectStoreUrl_)},
                                                    {"partialRequest",
                                                     Value(Hashtable{{"AWSAccessKeyId", Value("local-desk")},
                                                                     {"policy", Value("local-policy")},
                                                                     {"signature", Value("local-signature")},
                                                                     {"acl", Value("public-read")},
                                                                     {"Cache-Control", Value("max-age=3600")},
                                                                     {"key", Value(key)}})}}));
        return answer;
    }
    return Fail(-1000, "Not a support path");
}

} // namespace Backend
