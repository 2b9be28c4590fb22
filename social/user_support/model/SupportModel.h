#pragma once

#include "core/json/Record.h"
#include "platform/system/DateTime.h"
#include "social/user_support/Attachments.h"
#include "social/user_support/UserSupportGameHooks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport::Model {

struct MessageSender {
    static constexpr const char* USER = "user";
    static constexpr const char* SUPPORT = "support";
};

// One reward item attached by the staff.
struct Attachment {
    std::optional<std::string> Name;
    std::int32_t Amount = 0;
    bool Claimed = false;

    AttachmentItem ToAttachmentItem() const { return AttachmentItem{Name.value_or(""), Amount}; }
};

// An image or file attached to a message.
class FileAttachment {
public:
    struct MimeTypes {
        static constexpr const char* JPG = "image/jpeg";
        static constexpr const char* JPEG = "image/jpg";
        static constexpr const char* PNG = "image/png";
        static constexpr const char* PDF = "application/pdf";
        static constexpr const char* MP4 = "video/mp4";
    };

    std::optional<std::string> Url;
    std::optional<std::string> Type;

    // Exact comparison: a type that differs in letter case is not supported.
    bool IsSupportedFileAttachmentFormat(const std::vector<std::string>& types) const;
    bool IsImage() const { return IsSupportedFileAttachmentFormat(supportedImageTypes_); }
    bool IsFile() const { return IsSupportedFileAttachmentFormat(supportedFileTypes_); }
    std::string GetIconPathForMimeType(const std::string& mimeType) const;

private:
    std::vector<std::string> supportedImageTypes_{MimeTypes::JPG, MimeTypes::JPEG, MimeTypes::PNG};
    std::vector<std::string> supportedFileTypes_{MimeTypes::PDF, MimeTypes::MP4};
    std::map<std::string, std::string> iconMap_{{MimeTypes::MP4, "UserSupportFileIcons/mp4"},
                                                {MimeTypes::PDF, "UserSupportFileIcons/pdf"}};
};

// A file the client has uploaded already and lists in the message it submits.
struct UploadedFile {
    std::optional<std::string> Url;
    std::optional<std::string> FileType;
    std::optional<std::string> FileName;
};

// A copy of the player's saved progress that the staff offer to restore.
struct Backup {
    static constexpr const char* PENDING = "pending";
    static constexpr const char* DISMISSED = "dismissed";
    static constexpr const char* APPLIED = "applied";

    std::optional<std::string> State;
    std::optional<std::string> Data;
    std::optional<std::string> LastModifiedAsString;

    // Read with the invariant rules, whatever the device's language: a text that does not read as
    // a date gives the earliest date, which shows as no date at all.
    System::DateTime LastModified() const;
    std::string GetPrettyFormattedDate() const;
};

using KorvaneModules::UserSupport::BackupSummary;

// One message of the conversation.
class Message final : public KorvaneModules::JSON::IJsonSerializationCallback {
public:
    std::optional<std::string> Id;
    std::optional<std::string> TicketId;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
    std::optional<std::string> Subject;
    std::optional<std::string> BodyTranslated;
    std::optional<std::string> Context;
    bool IsSilent = false;
    std::optional<std::string> Body;
    std::optional<std::string> Sender;
    std::optional<std::string> SenderEmail;
    std::optional<std::string> SenderName;
    // Absent when the back end sent none; it counts as empty everywhere.
    std::optional<std::vector<Attachment>> Attachments = std::vector<Attachment>();
    // Never absent after decoding.
    std::optional<std::vector<std::shared_ptr<FileAttachment>>> FileAttachments =
        std::vector<std::shared_ptr<FileAttachment>>();
    std::shared_ptr<Model::Backup> Backup;

    // The player's own messages are always read, whatever is set.
    bool IsRead() const { return isRead_; }
    void SetIsRead(bool read) { isRead_ = IsFromSender(MessageSender::USER) ? true : read; }

    bool IsFromSender(const char* sender) const { return Sender.has_value() && *Sender == sender; }
    bool HasTranslatedMessageBody() const { return BodyTranslated.has_value() && !BodyTranslated->empty(); }
    std::string GetTranslatedMessageBodyOrDefault() const;
    bool HasUnclaimedAttachment() const;
    std::vector<Attachment> GetUnclaimedAttachments() const;
    bool HasImages() const;
    bool HasFiles() const;
    bool HasPendingBackup() const;

    // Identity is the id and the time of the last change; the body plays no part.
    bool operator==(const Message& other) const { return Id == other.Id && UpdatedAt == other.UpdatedAt; }

    void PreSerialize() override {}
    void PostDeserialize() override;

private:
    bool isRead_ = true;

    friend void DescribeJson(KorvaneModules::JSON::RecordBuilder<Message>& r);
};

// The player's thread, in the order the back end sent it: the client never sorts.
class Conversation {
public:
    std::function<void()> OnConversationUpdated = [] {};

    const std::vector<Message>& GetMessages() const { return Messages; }
    void SetMessages(const std::vector<Message>& newMessages);
    std::vector<Message> GetUnreadMessages() const;
    std::vector<Message> GetMessagesFromUser() const;
    std::vector<Attachment> GetUnclaimedAttachments() const;
    bool HasPendingBackup() const { return GetPendingBackup() != nullptr; }
    // The latest message with a pending backup; earlier ones are passed over.
    const Message* GetPendingBackup() const;
    // Fetched messages replace those with the same id in place; new ones join at the end.
    void SetUnreadMessages(const std::vector<Message>& unreadMessages);
    void MarkAllMessagesAsRead();
    static int FindMessageIndexById(const std::optional<std::string>& id, const std::vector<Message>& list);

    // Assigning raises nothing.
    std::vector<Message> Messages;

private:
    void RaiseUpdated() const {
        if (OnConversationUpdated) OnConversationUpdated();
    }
};

// What the player submits.
struct SubmitMessageData {
    std::optional<std::string> Name;
    std::optional<std::string> Email;
    std::optional<std::string> Message;
    std::optional<std::string> Context;
    std::vector<UploadedFile> Files;

    std::string ToString() const;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Attachment>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FileAttachment>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UploadedFile>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Backup>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Message>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Conversation>& r);

} // namespace KorvaneModules::UserSupport::Model
