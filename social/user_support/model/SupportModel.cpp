/*
 * Holds the support thread and the rules for reading it: which messages are unread, which gifts
 * are unclaimed and which backup is on offer. JSON is decoded through the DescribeJson tables at
 * the end, after which a message's PostDeserialize settles what depends on more than one field. A
 * conversation's filtering queries walk its messages and return copies, while the pending backup
 * is a pointer into the list. The methods that change the list raise one update when the change is
 * complete.
 */
#include "social/user_support/model/SupportModel.h"

#include <algorithm>

namespace KorvaneModules::UserSupport::Model {

bool FileAttachment::IsSupportedFileAttachmentFormat(const std::vector<std::string>& types) const {
    if (!Type.has_value() || Type->empty() || types.empty()) return false;
    return std::find(types.begin(), types.end(), *Type) != types.end();
}

// Only MP4 and PDF have icons; any other type, images included, gives an empty path.
std::string FileAttachment::GetIconPathForMimeType(const std::string& mimeType) const {
    auto found = iconMap_.find(mimeType);
    return found == iconMap_.end() ? std::string() : found->second;
}

// An absent, empty or unreadable date becomes MinValue, so callers have a single value to test.
System::DateTime Backup::LastModified() const {
    if (!LastModifiedAsString.has_value() || LastModifiedAsString->empty()) return System::DateTime::MinValue;
    return System::DateTime::TryParse(*LastModifiedAsString).value_or(System::DateTime::MinValue);
}

// A date of 5 March 2024 gives "Tuesday, 05 March 2024" in English; MinValue gives an empty text.
std::string Backup::GetPrettyFormattedDate() const {
    const System::DateTime lastModified = LastModified();
    if (lastModified == System::DateTime::MinValue) return {};
    return lastModified.ToString("dddd, dd MMMM yyyy");
}

std::string Message::GetTranslatedMessageBodyOrDefault() const {
    if (HasTranslatedMessageBody()) return *BodyTranslated;
    return Body.value_or("");
}

bool Message::HasUnclaimedAttachment() const {
    if (!Attachments.has_value()) return false;
    return std::any_of(Attachments->begin(), Attachments->end(),
                       [](const Attachment& a) { return !a.Claimed; });
}

std::vector<Attachment> Message::GetUnclaimedAttachments() const {
    std::vector<Attachment> unclaimed;
    if (!Attachments.has_value()) return unclaimed;
    for (const Attachment& attachment : *Attachments)
        if (!attachment.Claimed) unclaimed.push_back(attachment);
    return unclaimed;
}

// The list holds pointers, so a null entry is passed over and does not count.
bool Message::HasImages() const {
    if (!FileAttachments.has_value()) return false;
    return std::any_of(FileAttachments->begin(), FileAttachments->end(),
                       [](const std::shared_ptr<FileAttachment>& f) { return f != nullptr && f->IsImage(); });
}

bool Message::HasFiles() const {
    if (!FileAttachments.has_value()) return false;
    return std::any_of(FileAttachments->begin(), FileAttachments->end(),
                       [](const std::shared_ptr<FileAttachment>& f) { return f != nullptr && f->IsFile(); });
}

bool Message::HasPendingBackup() const {
    // Inside Message, plain `Backup` is the field, so the type's constant needs the `Model::`
    // prefix.
    return Backup != nullptr && Backup->State.has_value() && *Backup->State == Model::Backup::PENDING;
}

// The decoder writes `isRead_` directly, past the rule in SetIsRead. A message with "read" false
// and sender "user" therefore becomes read only here.
void Message::PostDeserialize() {
    if (!FileAttachments.has_value()) FileAttachments.emplace();
    // "read" may come before "sender" in the text: the read rule is applied once both are in.
    SetIsRead(isRead_);
}

void Conversation::SetMessages(const std::vector<Message>& newMessages) {
    Messages = newMessages;
    RaiseUpdated();
}

// Only messages from "support" count: an unread one with no sender, or with another, is not
// returned.
std::vector<Message> Conversation::GetUnreadMessages() const {
    std::vector<Message> unread;
    for (const Message& message : Messages)
        if (!message.IsRead() && message.IsFromSender(MessageSender::SUPPORT)) unread.push_back(message);
    return unread;
}

std::vector<Message> Conversation::GetMessagesFromUser() const {
    std::vector<Message> fromUser;
    for (const Message& message : Messages)
        if (message.IsFromSender(MessageSender::USER)) fromUser.push_back(message);
    return fromUser;
}

std::vector<Attachment> Conversation::GetUnclaimedAttachments() const {
    std::vector<Attachment> unclaimed;
    for (const Message& message : Messages) {
        std::vector<Attachment> own = message.GetUnclaimedAttachments();
        unclaimed.insert(unclaimed.end(), own.begin(), own.end());
    }
    return unclaimed;
}

// The pointer is into `Messages`, so it is valid only until that vector is replaced or grows.
const Message* Conversation::GetPendingBackup() const {
    for (auto it = Messages.rbegin(); it != Messages.rend(); ++it)
        if (it->HasPendingBackup()) return &*it;
    return nullptr;
}

// With a thread of A, B and fetched B, C the result is A, the new B, C. The search runs on
// `merged`, so if one new id is fetched twice, the later message replaces the earlier.
void Conversation::SetUnreadMessages(const std::vector<Message>& unreadMessages) {
    std::vector<Message> merged = Messages;
    for (const Message& fetched : unreadMessages) {
        const int index = FindMessageIndexById(fetched.Id, merged);
        if (index >= 0) {
            merged[static_cast<std::size_t>(index)] = fetched;
        } else {
            merged.push_back(fetched);
        }
    }
    Messages = std::move(merged);
    RaiseUpdated();
}

// The update is raised once after the loop, even when nothing was unread.
void Conversation::MarkAllMessagesAsRead() {
    for (Message& message : Messages)
        message.SetIsRead(true);
    RaiseUpdated();
}

// Absent ids compare equal to each other, so a search for no id finds the first message without
// one. -1 means no match.
int Conversation::FindMessageIndexById(const std::optional<std::string>& id,
                                       const std::vector<Message>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Id == id) return static_cast<int>(i);
    return -1;
}

std::string SubmitMessageData::ToString() const {
    return "[SubmitMessageData] Name: " + Name.value_or("") + ", Email: " + Email.value_or("") +
           ", Message: " + Message.value_or("");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Attachment>& r) {
    r.Name("KorvaneModules.UserSupport.Model.Attachment")
        .Field("name", &Attachment::Name)
        .Field("amount", &Attachment::Amount)
        .Field("claimed", &Attachment::Claimed);
}

// Only these two fields are decoded; the type lists and icons keep their built-in values.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FileAttachment>& r) {
    r.Name("KorvaneModules.UserSupport.Model.FileAttachment")
        .Field("url", &FileAttachment::Url)
        .Field("fileType", &FileAttachment::Type);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UploadedFile>& r) {
    r.Name("KorvaneModules.UserSupport.Model.UploadedFile")
        .Field("url", &UploadedFile::Url)
        .Field("fileType", &UploadedFile::FileType)
        .Field("fileName", &UploadedFile::FileName);
}

// The date stays text here and is parsed on each LastModified call.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Backup>& r) {
    r.Name("KorvaneModules.UserSupport.Model.Backup")
        .Field("state", &Backup::State)
        .Field("data", &Backup::Data)
        .Field("lastModified", &Backup::LastModifiedAsString);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Message>& r) {
    r.Name("KorvaneModules.UserSupport.Model.Message")
        .Field("_id", &Message::Id)
        .Field("ticketId", &Message::TicketId)
        .Field("createdAt", &Message::CreatedAt)
        .Field("updatedAt", &Message::UpdatedAt)
        .Field("subject", &Message::Subject)
        .Field("bodyTranslated", &Message::BodyTranslated)
        .Field("context", &Message::Context)
        .Field("deliverSilently", &Message::IsSilent)
        .Field("read", &Message::isRead_)
        .Field("body", &Message::Body)
        .Field("sender", &Message::Sender)
        .Field("senderEmail", &Message::SenderEmail)
        .Field("senderName", &Message::SenderName)
        .Field("attachments", &Message::Attachments)
        .Field("fileAttachments", &Message::FileAttachments)
        .Field("backup", &Message::Backup);
}

// Decoding fills `Messages` directly, so OnConversationUpdated is not called.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Conversation>& r) {
    r.Name("KorvaneModules.UserSupport.Model.Conversation").Field("messages", &Conversation::Messages);
}

} // namespace KorvaneModules::UserSupport::Model
