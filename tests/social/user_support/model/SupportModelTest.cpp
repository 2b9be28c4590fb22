// The support thread's records: read rule, merging, kinds, JSON forms and the stored support user.
#include "social/user_support/model/SupportModel.h"

#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "social/user_support/model/SupportUser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace SupportModelTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::Model;

// SetIsRead is given the requested flag, but what IsRead later answers also depends on the sender:
// a "user" message built with false still reads as true.
Message MessageOf(const char* id, const char* sender, bool read, const char* body = "") {
    Message m;
    m.Id = id;
    m.Sender = sender;
    m.Body = body;
    m.SetIsRead(read);
    return m;
}

// Built as already read, so a backup offer adds nothing to the unread lists that the conversation
// tests compare.
Message WithBackup(const char* id, const char* state) {
    Message m = MessageOf(id, MessageSender::SUPPORT, true);
    m.Backup = std::make_shared<Backup>();
    m.Backup->State = state;
    return m;
}

// A thread of five: greeting, question, gift reply, backup offer and an unread follow-up.
Conversation ThreadOfFive() {
    Conversation c;
    c.Messages = {MessageOf("1", MessageSender::SUPPORT, true, "Hello"),
                  MessageOf("2", MessageSender::USER, true, "I lost my coins"),
                  MessageOf("3", MessageSender::SUPPORT, false, "Here are some"),
                  WithBackup("4", Backup::PENDING),
                  MessageOf("5", MessageSender::SUPPORT, false, "Anything else?")};
    // Goes on message "3". The coins are still unclaimed and the AdsOff entry is already claimed,
    // so a search for unclaimed items in this thread must give the coins alone.
    c.Messages[2].Attachments = std::vector<Attachment>{{"coins", 500, false}, {"AdsOff", 1, true}};
    return c;
}

// Reduces messages to their ids so that a failed comparison prints a short list. The id is
// optional, hence the placeholder for a message without one.
std::vector<std::string> Ids(const std::vector<Message>& messages) {
    std::vector<std::string> ids;
    for (const Message& m : messages)
        ids.push_back(m.Id.value_or("<none>"));
    return ids;
}

TEST(SupportMessageTest, TheReadRuleKeepsThePlayersOwnMessagesRead) {
    struct Case {
        const char* sender;
        bool set;
        bool read;
    };
    // Only the exact lower-case "user" overrides the flag. "User" and "bot" set to false stay
    // unread, which rules out both a case-insensitive match and a rule that treats every sender
    // but support as the player.
    for (const Case& c :
         {Case{MessageSender::USER, false, true}, Case{MessageSender::USER, true, true},
          Case{MessageSender::SUPPORT, false, false}, Case{MessageSender::SUPPORT, true, true},
          Case{"bot", false, false}, Case{"User", false, false}}) {
        EXPECT_EQ(MessageOf("x", c.sender, c.set).IsRead(), c.read) << c.sender << " set " << c.set;
    }
    // A message without any sender or flag counts as read, so an empty record cannot raise an
    // unread mark.
    EXPECT_TRUE(Message().IsRead());

    // Only staff messages count as unread, and only "user" ones as the player's.
    Conversation c;
    // All four are set to unread, yet each list picks one: "a" and "b" answer IsRead with false
    // and are still left out, because the unread list also looks at the sender.
    c.Messages = {MessageOf("a", "bot", false), MessageOf("b", "User", false),
                  MessageOf("c", MessageSender::SUPPORT, false), MessageOf("d", MessageSender::USER, false)};
    EXPECT_EQ(Ids(c.GetUnreadMessages()), std::vector<std::string>{"c"});
    EXPECT_EQ(Ids(c.GetMessagesFromUser()), std::vector<std::string>{"d"});
}

TEST(SupportMessageTest, TheReadRuleHoldsWhateverTheKeyOrderOfTheJson) {
    // The same record with "read" before and after "sender". A decoder that applied the rule while
    // storing the flag would not know the sender yet in the first text and would leave the message
    // unread.
    for (const char* json : {R"({"read": false, "sender": "user", "_id": "1"})",
                             R"({"_id": "1", "sender": "user", "read": false})"}) {
        auto decoded = JsonSerializer::Decode<Message>(json);
        ASSERT_TRUE(decoded) << json;
        EXPECT_TRUE(decoded->IsRead()) << json;
    }
    // The counterpart: for a staff message the decoded false must survive, so the result above
    // comes from the sender and not from a flag that was lost in decoding.
    auto staff = JsonSerializer::Decode<Message>(R"({"read": false, "sender": "support"})");
    ASSERT_TRUE(staff);
    EXPECT_FALSE(staff->IsRead());
}

TEST(SupportMessageTest, EqualityIsTheIdAndTheLastChange) {
    Message a = MessageOf("1", MessageSender::SUPPORT, true, "one");
    Message b = MessageOf("1", MessageSender::SUPPORT, false, "two");
    // Body and read flag differ on purpose while id and time agree, and the messages are still
    // equal. One second more in UpdatedAt makes them differ, so code that compares messages
    // notices an edit only when this time has changed.
    a.UpdatedAt = b.UpdatedAt = "2026-01-02T10:00:00Z";
    EXPECT_EQ(a, b);
    b.UpdatedAt = "2026-01-02T10:00:01Z";
    EXPECT_NE(a, b);
    EXPECT_EQ(Message(), Message());
}

TEST(SupportMessageTest, KindsFollowFromTheFields) {
    Message m;
    EXPECT_FALSE(m.HasImages());
    EXPECT_FALSE(m.HasFiles());
    EXPECT_FALSE(m.HasPendingBackup());
    EXPECT_FALSE(m.HasTranslatedMessageBody());

    m.Body = "Hi";
    // An empty translation counts as none, so the original body is shown and not a blank message.
    m.BodyTranslated = "";
    EXPECT_EQ(m.GetTranslatedMessageBodyOrDefault(), "Hi");
    m.BodyTranslated = "Salut";
    EXPECT_TRUE(m.HasTranslatedMessageBody());
    EXPECT_EQ(m.GetTranslatedMessageBodyOrDefault(), "Salut");

    m.Attachments = std::vector<Attachment>{{"AdsOff", 1, true}};
    // One claimed entry is not enough; the answer turns true once the 250 coins join it, and the
    // unclaimed list then holds one entry although there are two attachments.
    EXPECT_FALSE(m.HasUnclaimedAttachment());
    m.Attachments->push_back({"coins", 250, false});
    EXPECT_TRUE(m.HasUnclaimedAttachment());
    ASSERT_EQ(m.GetUnclaimedAttachments().size(), 1u);
    const AttachmentItem item = m.GetUnclaimedAttachments()[0].ToAttachmentItem();
    EXPECT_EQ(item.ItemId, "coins");
    EXPECT_EQ(item.Amount, 250);
    // Having no attachment list at all is a valid state and must answer like an empty list,
    // without a dereference.
    m.Attachments.reset();
    EXPECT_FALSE(m.HasUnclaimedAttachment());
    EXPECT_TRUE(m.GetUnclaimedAttachments().empty());

    // An absent entry is neither image nor file.
    m.FileAttachments->push_back(nullptr);
    EXPECT_FALSE(m.HasImages());
    auto png = std::make_shared<FileAttachment>();
    png->Type = FileAttachment::MimeTypes::PNG;
    // The picture is added behind the null entry, so the search has to step over the null and go
    // on, not stop at it.
    m.FileAttachments->push_back(png);
    EXPECT_TRUE(m.HasImages());
    EXPECT_FALSE(m.HasFiles());

    // The state is compared exactly: "Pending" with a capital letter does not count as a pending
    // offer.
    for (const char* state : {Backup::DISMISSED, Backup::APPLIED, "Pending"}) {
        EXPECT_FALSE(WithBackup("b", state).HasPendingBackup()) << state;
    }
    EXPECT_TRUE(WithBackup("b", Backup::PENDING).HasPendingBackup());
}

TEST(SupportFileAttachmentTest, TypesAndIconsAreExact) {
    struct Case {
        std::optional<std::string> type;
        bool image;
        bool file;
        std::string icon;
    };
    // Image and file are two separate lists of exact types and not opposites: text/plain, the
    // empty text and an absent type are neither. Those and the images have no icon path, while mp4
    // and pdf have one each.
    for (const Case& c :
         {Case{"image/jpeg", true, false, ""}, Case{"image/jpg", true, false, ""},
          Case{"image/png", true, false, ""}, Case{"Image/JPEG", false, false, ""},
          Case{"video/mp4", false, true, "UserSupportFileIcons/mp4"},
          Case{"application/pdf", false, true, "UserSupportFileIcons/pdf"}, Case{"", false, false, ""},
          Case{std::nullopt, false, false, ""}, Case{"text/plain", false, false, ""}}) {
        FileAttachment f;
        f.Type = c.type;
        const std::string name = c.type.value_or("<absent>");
        EXPECT_EQ(f.IsImage(), c.image) << name;
        EXPECT_EQ(f.IsFile(), c.file) << name;
        EXPECT_EQ(f.GetIconPathForMimeType(c.type.value_or("")), c.icon) << name;
    }
    FileAttachment f;
    f.Type = "image/png";
    // With an empty list of supported formats nothing is accepted, not even a type that counts as
    // an image.
    EXPECT_FALSE(f.IsSupportedFileAttachmentFormat({}));
    EXPECT_STREQ(FileAttachment::MimeTypes::JPG, "image/jpeg");
    EXPECT_STREQ(FileAttachment::MimeTypes::JPEG, "image/jpg");
}

TEST(SupportBackupTest, DatesReadInvariantlyAndAnUnreadableOneShowsNoDate) {
    struct Case {
        std::optional<std::string> text;
        std::string pretty;
    };
    // The slash form is read month first whatever the machine's locale, so 03/05/2026 is 5 March,
    // the same day as the ISO text above it. Month 13 and ten thousand nines must end as "no date"
    // and not as an exception.
    for (const Case& c :
         {Case{"2026-03-05T14:30:00", "Thursday, 05 March 2026"},
          Case{"03/05/2026 14:30:00", "Thursday, 05 March 2026"}, Case{"", ""}, Case{std::nullopt, ""},
          Case{"yesterday", ""}, Case{"2026-13-45", ""}, Case{std::string(10000, '9'), ""}}) {
        Backup b;
        b.LastModifiedAsString = c.text;
        // Cuts the label to 20 characters, or the ten thousand nines would fill the failure
        // message.
        EXPECT_EQ(b.GetPrettyFormattedDate(), c.pretty) << c.text.value_or("<absent>").substr(0, 20);
        // The smallest date stands for "unreadable" inside the record, and the display text turns
        // it into an empty string so that the player does not see a date from year 1.
        if (c.pretty.empty()) {
            EXPECT_EQ(b.LastModified(), System::DateTime::MinValue);
        }
    }
}

TEST(SupportConversationTest, MergingUnreadMessagesReplacesInPlaceAndAppendsNewOnes) {
    Conversation c = ThreadOfFive();
    int raised = 0;
    // The callback counts through a reference to the local counter, which lives as long as the
    // conversation in this test.
    c.OnConversationUpdated = [&] { ++raised; };

    Message changed = MessageOf("3", MessageSender::SUPPORT, false, "Here are some (edited)");
    Message fresh = MessageOf("6", MessageSender::SUPPORT, false, "New");
    Message freshToo = MessageOf("7", MessageSender::SUPPORT, false, "Newer");
    // The edited message sits between two new ones to separate the two paths: "3" goes back to
    // index 2, while "6" and "7" are appended in the order given. The whole merge raises the event
    // once, not once per message.
    c.SetUnreadMessages({fresh, changed, freshToo});
    EXPECT_EQ(Ids(c.GetMessages()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(c.GetMessages()[2].Body, "Here are some (edited)");
    EXPECT_EQ(raised, 1);

    // An empty list removes nothing, since this is a merge and not an assignment, but the event is
    // still raised.
    c.SetUnreadMessages({});
    EXPECT_EQ(c.GetMessages().size(), 7u);
    EXPECT_EQ(raised, 2);

    // Assigning raises nothing; SetMessages does.
    c.Messages = {};
    EXPECT_EQ(raised, 2);
    c.SetMessages(ThreadOfFive().Messages);
    EXPECT_EQ(raised, 3);
    // "4" comes from support as well but was built as read, so two of the four staff messages
    // remain.
    EXPECT_EQ(Ids(c.GetUnreadMessages()), (std::vector<std::string>{"3", "5"}));
    // Two messages change state here and the event is raised once for both.
    c.MarkAllMessagesAsRead();
    EXPECT_TRUE(c.GetUnreadMessages().empty());
    EXPECT_EQ(raised, 4);

    EXPECT_EQ(Conversation::FindMessageIndexById("4", c.GetMessages()), 3);
    EXPECT_EQ(Conversation::FindMessageIndexById("nine", c.GetMessages()), -1);
    // A missing id finds nothing and gives -1, so callers must check the index before using it.
    EXPECT_EQ(Conversation::FindMessageIndexById(std::nullopt, c.GetMessages()), -1);
}

TEST(SupportConversationTest, ThePendingBackupIsTheLatestAndClaimsJoinInOrder) {
    Conversation c = ThreadOfFive();
    // The thread now has pending offers in "4" and "6" and a dismissed one in "7". The result must
    // be "6": the latest offer that is still pending, neither the first one nor simply the last
    // backup.
    c.Messages.push_back(WithBackup("6", Backup::PENDING));
    c.Messages.push_back(WithBackup("7", Backup::DISMISSED));
    // GetPendingBackup returns a null pointer when nothing is pending, as the settled thread shows
    // below, so this check has to stop the test before the dereference.
    ASSERT_TRUE(c.HasPendingBackup());
    EXPECT_EQ(c.GetPendingBackup()->Id, "6");

    Conversation settled;
    settled.Messages = {WithBackup("1", Backup::APPLIED), WithBackup("2", Backup::DISMISSED)};
    EXPECT_FALSE(settled.HasPendingBackup());
    EXPECT_EQ(settled.GetPendingBackup(), nullptr);

    // Index 4 is message "5". Claims are gathered in message order, so the coins of "3" come
    // before the lives, and the claimed AdsOff entry is left out.
    c.Messages[4].Attachments = std::vector<Attachment>{{"lives", 2, false}};
    const std::vector<Attachment> unclaimed = c.GetUnclaimedAttachments();
    ASSERT_EQ(unclaimed.size(), 2u);
    EXPECT_EQ(unclaimed[0].Name, "coins");
    EXPECT_EQ(unclaimed[1].Name, "lives");
}

TEST(SupportConversationTest, TheBackEndsJsonDecodesWithItsGaps) {
    // The three messages cover a full record with one unknown key, a record with explicit nulls,
    // and one with nearly all keys absent. Decoding must accept all three.
    const char* json = R"({"messages": [
        {"_id": "a", "sender": "support", "read": false, "body": "Hi", "deliverSilently": true,
         "attachments": [{"name": "coins", "amount": 100, "claimed": false}],
         "fileAttachments": [{"url": "https://files/x.png", "fileType": "image/png"}],
         "backup": {"state": "pending", "data": "{}", "lastModified": "2026-03-05T14:30:00"},
         "unknownKey": 5},
        {"_id": "b", "sender": "support", "attachments": null, "fileAttachments": null},
        {"_id": "c", "sender": "user"}]})";
    auto decoded = JsonSerializer::Decode<Conversation>(json);
    ASSERT_TRUE(decoded);
    // A reference into the decoded conversation, so that object has to stay alive until the end of
    // the test.
    const std::vector<Message>& m = decoded->GetMessages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_TRUE(m[0].IsSilent);
    EXPECT_FALSE(m[0].IsRead());
    EXPECT_TRUE(m[0].HasUnclaimedAttachment());
    EXPECT_TRUE(m[0].HasImages());
    EXPECT_TRUE(m[0].HasPendingBackup());
    EXPECT_EQ(m[0].Backup->GetPrettyFormattedDate(), "Thursday, 05 March 2026");
    // Null in "b" and an absent key in "c" both end as an empty file list, so code may walk the
    // list without a check. "b" is a staff message without a "read" key and counts as read: unread
    // has to be stated.
    for (std::size_t i : {1u, 2u}) {
        ASSERT_TRUE(m[i].FileAttachments.has_value()) << i;
        EXPECT_TRUE(m[i].FileAttachments->empty()) << i;
        EXPECT_FALSE(m[i].HasImages()) << i;
        EXPECT_FALSE(m[i].HasFiles()) << i;
        EXPECT_FALSE(m[i].HasUnclaimedAttachment()) << i;
        EXPECT_TRUE(m[i].IsRead()) << i;
    }

    auto back = JsonSerializer::Decode<Message>(JsonSerializer::Encode(m[0]));
    ASSERT_TRUE(back);
    // Equality looks at the id and the update time alone, so the body, the read flag and the
    // amount are checked separately to show that they survived the round trip.
    EXPECT_EQ(*back, m[0]);
    EXPECT_EQ(back->Body, "Hi");
    EXPECT_FALSE(back->IsRead());
    EXPECT_EQ(back->Attachments->at(0).Amount, 100);
}

TEST(SupportRecordsTest, TheSubmitTextForm) {
    SubmitMessageData data;
    data.Name = "Ana";
    data.Email = "";
    data.Message = "Help";
    // An empty email leaves its label in place with nothing behind it, so the text keeps the same
    // shape for every submission.
    EXPECT_EQ(data.ToString(), "[SubmitMessageData] Name: Ana, Email: , Message: Help");
    EXPECT_TRUE(data.Files.empty());
}

// Gives each test its own preference store in a temporary folder. The store must be open before
// the signed preferences are initialised, and it is closed in TearDown, which runs before the
// folder member is destroyed.
class SupportUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(folder.Path());
        KorvanePlayerPrefs::Initialize("00000000-0000-0000-0000-000000000001");
    }
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    TestSupport::TempFolder folder;
};

TEST_F(SupportUserTest, TheNameIsCutOnlyWhenReadAndTheMessageRidesOnTheNextSave) {
    auto factory = std::make_shared<UserStorageFactory>();
    // The same domain and key must give the same storage object, and another key a different one.
    EXPECT_EQ(factory->GetStorage("UserSupport", "_User"), factory->GetStorage("UserSupport", "_User"));
    EXPECT_NE(factory->GetStorage("UserSupport", "_User"), factory->GetStorage("UserSupport", "_Other"));

    User fresh(factory, 50);
    EXPECT_EQ(fresh.GetName(), "");
    EXPECT_TRUE(fresh.GetPrefersTranslation());
    EXPECT_EQ(fresh.GetStoredMessage(), "");

    // Each accented letter takes two bytes in UTF-8, so the text has 62 bytes but 60 code units.
    // The cut at 50 falls among the plain letters and splits no character.
    const std::string sixty = std::string(58, 'n') + "\xC3\xA9\xC3\xA9"; // 60 code units
    fresh.SetName(sixty);
    fresh.SetEmail("someone@example.com");
    EXPECT_EQ(fresh.GetEmail(), "");
    EXPECT_EQ(fresh.GetName(), std::string(50, 'n'));
    EXPECT_EQ(fresh.ToString(), "[KorvaneModules.UserSupport.User] Name: " + std::string(50, 'n'));
    fresh.SetStoredMessage("half typed");

    // Only the name reached the store so far.
    auto stored = factory->GetStorage("UserSupport", "_User")->Load();
    EXPECT_EQ(stored.Name, sixty);
    EXPECT_FALSE(stored.StoredMessage.has_value());

    // This setter saves the whole record, and the half-typed message goes with it. A message set
    // with no later save would be lost at the next start.
    fresh.SetPrefersTranslation(false);
    // A new factory shares no storage object with the first one, so what is read here really comes
    // from the preferences.
    User reloaded(std::make_shared<UserStorageFactory>(), 50);
    EXPECT_EQ(reloaded.GetStoredMessage(), "half typed");
    EXPECT_FALSE(reloaded.GetPrefersTranslation());
    EXPECT_EQ(reloaded.GetName(), std::string(50, 'n'));

    // Clear resets the saved record, which a new User then reads as defaults, but this object
    // still answers with the message it holds in memory.
    reloaded.Clear();
    EXPECT_EQ(reloaded.GetStoredMessage(), "half typed");
    User afterClear(std::make_shared<UserStorageFactory>(), 50);
    EXPECT_EQ(afterClear.GetName(), "");
    EXPECT_TRUE(afterClear.GetPrefersTranslation());
}

TEST_F(SupportUserTest, ATamperedRecordReadsAsTheDefault) {
    KorvaneModules::KorvanePrefs::PlayerPrefsSignedString(User::PLAYER_PREFS_DOMAIN,
                                                          User::PLAYER_PREFS_USER_KEY)
        .Save(R"({"name": "Ana", "translation": false})");
    // Reading "Ana" first shows that domain, key and JSON form are right, so the empty name
    // further down can come only from the failed signature.
    EXPECT_EQ(User(std::make_shared<UserStorageFactory>(), 50).GetName(), "Ana");
    // An unsigned text under the same key: the record no longer verifies.
    KorvaneModules::KorvanePrefs::PlayerPrefsUnsignedString(User::PLAYER_PREFS_DOMAIN,
                                                            User::PLAYER_PREFS_USER_KEY)
        .Save(R"({"name": "Mallory", "translation": false})");
    User user(std::make_shared<UserStorageFactory>(), 50);
    EXPECT_EQ(user.GetName(), "");
    // The rejected text says false here, so true proves that the whole record was dropped and not
    // just its name.
    EXPECT_TRUE(user.GetPrefersTranslation());
}

} // namespace SupportModelTest
