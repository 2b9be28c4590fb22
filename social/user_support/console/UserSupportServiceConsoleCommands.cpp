/*
 * Implements the developer console commands that drive the support service by hand and write each
 * outcome to the log. A command first locks the shared weak pointer to the service and stops with
 * an error line if it is gone. Requests then report through success and error callbacks, so a
 * command can return before its result is logged. Commands that take a message ID go through one
 * helper that loads the conversation again and looks the message up before acting.
 */
#include "social/user_support/console/UserSupportServiceConsoleCommands.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Format.h"
#include "social/user_support/service/SupportCoreService.h"

#include <algorithm>

namespace KorvaneModules::UserSupport {

using Model::Message;

// Empty until a UserSupportSystem is constructed, and a system built later replaces the earlier
// value. Being weak, it never keeps the service alive by itself.
std::weak_ptr<Service::UserSupportService> UserSupportServiceConsoleCommands::service;

namespace {

// The category is created on first use, which avoids depending on the initialization order of
// statics in other source files.
const KorvaneLogging::NamedLogCategory& Category() {
    static const KorvaneLogging::NamedLogCategory category("UserSupport");
    return category;
}

// The lambda refers to the local text and moves it out. It is therefore good for one call, made
// before this function returns; a second call would find the text already moved from.
void Info(std::string text) {
    KorvaneLogging::Log::Info(Category(), [&text] { return std::move(text); });
}

void Error(std::string text) {
    KorvaneLogging::Log::Error(Category(), [&text] { return std::move(text); });
}

// The commands assume the support system has set the service; a console run before that gets a
// line instead of a crash.
std::shared_ptr<Service::UserSupportService> LiveService() {
    // Locking gives the caller a strong pointer, so the service cannot be destroyed halfway
    // through the command. Callers need to keep the result in a local and test it before use.
    auto live = UserSupportServiceConsoleCommands::service.lock();
    if (!live) Error("[USS] The support service is not set up.");
    return live;
}

// Gives one line per item, so an item with ID "gold" and amount 5 becomes "Attachment ID: gold,
// Amount: 5". An empty list yields a fixed sentence, so the log entry is never left with a bare
// heading.
std::string ClaimedBlock(const std::vector<AttachmentItem>& items) {
    std::ostringstream block;
    if (items.empty()) block << "No attachments was claimed!\n";
    for (const AttachmentItem& item : items)
        block << System::Format("Attachment ID: {0}, Amount: {1}", item.ItemId, item.Amount) << "\n";
    return block.str();
}

// Loads the conversation afresh, then acts on the message of that exact ID.
template <class Act> void WithFetchedMessage(const std::string& messageId, Act act) {
    // The action runs at most once, and only when the fetch succeeds and the ID is found. It is
    // called through a const copy held by the callback, so an action passed in cannot be a mutable
    // lambda.
    const auto live = LiveService();
    if (!live) return;
    // The callback holds the service weakly and the ID by value, because the reply may come after
    // the command has returned. A strong capture would let a pending request prolong the service's
    // life.
    live->FetchConversation(
        [weak = std::weak_ptr(live), messageId, act](Model::Conversation& conversation) {
            // If the service has gone by the time the reply arrives, the command ends here without
            // a log line.
            const auto again = weak.lock();
            if (!again) return;
            const auto& messages = conversation.GetMessages();
            // The second test matters for messages that have no ID. With an empty messageId,
            // value_or("") would equal it and the first such message would match; requiring m.Id
            // to hold a value rules that out.
            const auto found = std::find_if(messages.begin(), messages.end(), [&](const Message& m) {
                return m.Id.value_or("") == messageId && m.Id;
            });
            if (found == messages.end()) {
                Error("[USS] Message with ID " + messageId + " not found.");
                return;
            }
            // The message is a reference into the fetched conversation, so an action must copy
            // whatever its own later callbacks need. The commands below capture only the ID
            // string.
            act(*again, *found);
        },
        [](const std::string& error) { Error("[USS] Failed to fetch conversation: " + error); });
}

// A 256 x 256 pattern: white where x AND y is not 0, mid grey where it is.
std::shared_ptr<Engine::Texture2D> TestPicture() {
    // Pixels are stored row by row, 65,536 in total, with the pixel at x, y at index y * 256 + x.
    // For instance, x = 3, y = 1 gives 3 & 1 = 1 and is white, while x = 1, y = 2 gives 0 and is
    // grey. The whole first row and first column are grey.
    constexpr int Size = 256;
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    std::vector<Engine::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(Size * Size));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            pixels.push_back((x & y) != 0 ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                          : Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

} // namespace

// The old name is read before the new one is set so that the log can show both. When no name was
// set before, the change is made without a log line.
void UserSupportServiceConsoleCommands::SetDisplayName(std::string name) {
    const auto live = LiveService();
    if (!live) return;
    const std::string old = live->User()->GetName();
    if (!old.empty()) Info("[USS] Replacing user name: " + old + " with new name. " + name);
    live->User()->SetName(name);
}

void UserSupportServiceConsoleCommands::LogDisplayName() {
    const auto live = LiveService();
    if (!live) return;
    const std::string name = live->User()->GetName();
    Info(name.empty() ? std::string("[USS] User name is not set.") : "[USS] Current user name: " + name);
}

// The two totals cover the whole conversation, but details are printed for the last three messages
// only. LogMessagesDetails writes the finished buffer to the log, so nothing is logged after it
// here.
void UserSupportServiceConsoleCommands::FetchMessages() {
    const auto live = LiveService();
    if (!live) return;
    live->FetchConversation(
        [](Model::Conversation& conversation) {
            Info("[USS] User support messages loaded successfully.");
            std::ostringstream sb;
            sb << "[USS] Conversation Fetched:\n\n";
            sb << "Total Messages: " << conversation.GetMessages().size() << "\n";
            sb << "Unread Messages: " << conversation.GetUnreadMessages().size() << "\n";
            LogMessagesDetails(conversation.GetMessages(), sb, 3);
        },
        [](const std::string& error) { Error("[USS] Failed to load user support messages: " + error); });
}

// The user name is logged before sending, which shows the name the service holds at that moment.
// The text is moved into the request and is not available afterwards.
void UserSupportServiceConsoleCommands::SubmitMessage(std::string message) {
    const auto live = LiveService();
    if (!live) return;
    Info("[USS] Submitting message with username : " + live->User()->GetName());
    live->SubmitMessage(
        std::move(message), [] { Info("[USS] Message submitted successfully."); },
        [](const std::string& error) { Error("[USS] Failed to submit message: " + error); });
}

// Passing 0 as the limit turns off the cut, so every unread message received is listed.
void UserSupportServiceConsoleCommands::GetUnreadMessages() {
    const auto live = LiveService();
    if (!live) return;
    live->FetchUnreadMessages(
        [](std::vector<Message> unread) {
            Info("[USS] Unread Messages Count: " + std::to_string(unread.size()));
            std::ostringstream sb;
            sb << "Unread Messages: " << unread.size() << "\n";
            LogMessagesDetails(unread, sb, 0);
        },
        [](const std::string& error) { Error("[USS] Failed to get unread messages: " + error); });
}

void UserSupportServiceConsoleCommands::MarkAsReadAllMessages() {
    const auto live = LiveService();
    if (!live) return;
    live->MarkMessagesAsRead(
        [] { Info("[USS] All messages marked as read successfully."); },
        [](const std::string& error) { Error("[USS] Failed to mark messages as read: " + error); });
}

// The message is fetched first, so the claim works on its current state and not on an older local
// copy. Both outcome callbacks carry their own copy of the ID to name the message in the log.
void UserSupportServiceConsoleCommands::ClaimAllAttachmentsInMessage(std::string messageId) {
    WithFetchedMessage(messageId, [messageId](Service::UserSupportService& live, const Message& message) {
        live.ClaimAttachment(
            message,
            [messageId](std::vector<AttachmentItem> items) {
                Info("[USS] Attachments claimed successfully for message ID " + messageId +
                     ". Count: " + std::to_string(items.size()));
                Info("[USS] Claimed Attachments for message ID " + messageId + ":\n" + ClaimedBlock(items));
            },
            [messageId](const std::string& error) {
                Error("[USS] Failed to claim attachments for message ID " + messageId + ": " + error);
            });
    });
}

// Unlike the single-message command, this one reads the conversation the service already holds and
// does not fetch. Messages that have not been loaded yet are not considered.
void UserSupportServiceConsoleCommands::ClaimAllAttachmentsInMessages() {
    const auto live = LiveService();
    if (!live) return;
    // Holds copies of the messages, so the list does not depend on the conversation's own storage
    // staying unchanged.
    std::vector<Message> unclaimed;
    for (const Message& message : live->Conversation()->GetMessages())
        if (message.HasUnclaimedAttachment()) unclaimed.push_back(message);
    if (unclaimed.empty()) {
        Info("[USS] No unclaimed attachments found.");
        return;
    }
    // Collects items across calls: the items callback may run several times, and the completion
    // callback reports the sum. Batches of 2 and 3 items end as "Count: 5". It is shared because
    // both callbacks can outlive this function. On an error, items gathered so far are not
    // printed.
    auto claimed = std::make_shared<std::vector<AttachmentItem>>();
    live->ClaimAttachments(
        unclaimed,
        [claimed](std::vector<AttachmentItem> items) {
            claimed->insert(claimed->end(), items.begin(), items.end());
        },
        [claimed] {
            Info("[USS] Attachments claimed successfully. Count: " + std::to_string(claimed->size()));
            Info("[USS] Claimed Attachments:\n" + ClaimedBlock(*claimed));
        },
        [](const std::string& error) { Error("[USS] Failed to claim attachments: " + error); });
}

// Sends a generated picture, so the upload can be tried without choosing a file.
void UserSupportServiceConsoleCommands::SubmitImage() {
    const auto live = LiveService();
    if (!live) return;
    live->SubmitImage(
        TestPicture(), [] { Info("[USS] Image submitted successfully."); },
        [](const std::string& error) { Error("[USS] Failed to submit image: " + error); });
}

// The fetch and the apply step can fail separately and log different texts, so the error line
// tells which of the two went wrong.
void UserSupportServiceConsoleCommands::ApplyBackup(std::string messageId) {
    WithFetchedMessage(messageId, [messageId](Service::UserSupportService& live, const Message& message) {
        live.ApplyBackup(
            message,
            [messageId] { Info("[USS] Backup applied successfully for message ID " + messageId + "."); },
            [messageId](const std::string& error) {
                Error("[USS] Failed to apply backup for message ID " + messageId + ": " + error);
            });
    });
}

// Follows the same path as ApplyBackup, with the lookup done first and the dismissal only on a
// match.
void UserSupportServiceConsoleCommands::DismissBackup(std::string messageId) {
    WithFetchedMessage(messageId, [messageId](Service::UserSupportService& live, const Message& message) {
        live.DismissBackup(
            message,
            [messageId] { Info("[USS] Backup dismissed successfully for message ID " + messageId + "."); },
            [messageId](const std::string& error) {
                Error("[USS] Failed to dismiss backup for message ID " + messageId + ": " + error);
            });
    });
}

// Appends to whatever the caller has already put in the buffer, then logs the lot as one entry.
// Callers add their headings first and do not log the buffer themselves. Missing text fields are
// printed as empty.
void UserSupportServiceConsoleCommands::LogMessagesDetails(const std::vector<Message>& messages,
                                                           std::ostringstream& sb, int lastNMessages) {
    const std::size_t count = messages.size();
    // Finds the index of the first message to print. With 10 messages and a limit of 3 it is 7, so
    // 7, 8 and 9 are shown; with 2 messages and a limit of 3 it is 0. The limit is tested for
    // being positive before the cast, since a negative value would turn into a huge unsigned one.
    // Zero or less prints everything.
    const std::size_t first = lastNMessages > 0 && static_cast<std::size_t>(lastNMessages) < count
                                  ? count - static_cast<std::size_t>(lastNMessages)
                                  : 0;
    sb << "--------------------\n";
    for (std::size_t i = first; i < count; ++i) {
        const Message& message = messages[i];
        sb << "Message ID: " << message.Id.value_or("") << "\n";
        sb << "Sender: " << message.Sender.value_or("") << "\n";
        sb << "Content: " << message.Body.value_or("") << "\n";
        sb << System::Format("IsSilent: {0}", message.IsSilent) << "\n";
        // Read state, attachments, files and backup are printed only for messages sent by support;
        // others end after the silent flag.
        if (message.IsFromSender(Model::MessageSender::SUPPORT)) {
            sb << System::Format("Read: {0}", message.IsRead()) << "\n";
            // A missing list is treated as an empty one, so the output reads "Attachments: 0"
            // instead of leaving the line out.
            const auto attachments = message.Attachments.value_or(std::vector<Model::Attachment>());
            sb << System::Format("Attachments: {0}", attachments.size()) << "\n";
            for (const Model::Attachment& attachment : attachments)
                sb << System::Format("    Attachment ID: {0}, Amount: {1}, Claimed: {2}",
                                     attachment.Name.value_or(""), attachment.Amount, attachment.Claimed)
                   << "\n";
            const auto files =
                message.FileAttachments.value_or(std::vector<std::shared_ptr<Model::FileAttachment>>());
            sb << System::Format("File Attachments: {0}", files.size()) << "\n";
            // Null entries are skipped here but are included in the count above, so fewer lines
            // than that number can appear.
            for (const auto& file : files)
                if (file)
                    sb << "    File Attachment ID: " << file->Type.value_or("")
                       << ", URL: " << file->Url.value_or("") << "\n";
            sb << System::Format("Has Backup: {0}", message.Backup != nullptr) << "\n";
            if (message.Backup) sb << "\tState: " << message.Backup->State.value_or("") << "\n";
        }
        sb << "--------------------\n";
    }
    Info(sb.str());
}

// Outside development builds it returns before touching the registry, so neither the class nor its
// commands are registered.
void RegisterUserSupportConsoleCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool development) {
    if (!development) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    using C = UserSupportServiceConsoleCommands;
    // Puts each command in the "USS" group. The name is written twice per entry, once for the
    // method and once for the command, so a rename has to change both. LogMessagesDetails is left
    // out, being a helper that needs a buffer from its caller.
    auto command = [](const char* name) { return Attr(ConsoleCommand("USS", name, "", None)); };
    registry.Assembly("com.zarozudidado.usersupport")
        .Class<C>("KorvaneModules.UserSupport.UserSupportServiceConsoleCommands")
        .Static()
        .StaticMethod("SetDisplayName", &C::SetDisplayName,
                      {.Parameters = {"name"}, .Attributes = {command("SetDisplayName")}})
        .StaticMethod("FetchMessages", &C::FetchMessages, {.Attributes = {command("FetchMessages")}})
        .StaticMethod("SubmitMessage", &C::SubmitMessage,
                      {.Parameters = {"message"}, .Attributes = {command("SubmitMessage")}})
        .StaticMethod("GetUnreadMessages", &C::GetUnreadMessages,
                      {.Attributes = {command("GetUnreadMessages")}})
        .StaticMethod("MarkAsReadAllMessages", &C::MarkAsReadAllMessages,
                      {.Attributes = {command("MarkAsReadAllMessages")}})
        .StaticMethod("ClaimAllAttachmentsInMessage", &C::ClaimAllAttachmentsInMessage,
                      {.Parameters = {"messageId"}, .Attributes = {command("ClaimAllAttachmentsInMessage")}})
        .StaticMethod("ClaimAllAttachmentsInMessages", &C::ClaimAllAttachmentsInMessages,
                      {.Attributes = {command("ClaimAllAttachmentsInMessages")}})
        .StaticMethod("SubmitImage", &C::SubmitImage, {.Attributes = {command("SubmitImage")}})
        .StaticMethod("ApplyBackup", &C::ApplyBackup,
                      {.Parameters = {"messageId"}, .Attributes = {command("ApplyBackup")}})
        .StaticMethod("DismissBackup", &C::DismissBackup,
                      {.Parameters = {"messageId"}, .Attributes = {command("DismissBackup")}})
        .StaticMethod("LogDisplayName", &C::LogDisplayName, {.Attributes = {command("LogDisplayName")}});
}

} // namespace KorvaneModules::UserSupport
