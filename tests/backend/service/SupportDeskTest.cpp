// The local server's support desk: the greeting, replies that come half a minute on, one gift that
// is claimed once, read marks, backups only where one is offered, and the state file round trip.
#include "backend/service/SupportDesk.h"

#include "backend/service/BackendState.h"
#include "backend/service/BodyFields.h"
#include "core/json/JsonText.h"

#include <gtest/gtest.h>

namespace SupportDeskTest {

namespace {

using namespace Backend;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

constexpr const char* GetAll = "/game/v2/user-support-conversations/get-all";
constexpr const char* CheckUnread = "/game/v2/user-support-conversations/check-unread";
constexpr const char* Submit = "/game/v1/user-support-conversations/submit";
constexpr const char* SetRead = "/game/v1/user-support-conversations/set-conversation-read";
constexpr const char* Claim = "/game/v1/user-support-conversations/claim-attachments";
constexpr const char* Apply = "/game/v1/user-support-conversations/apply-backup";
constexpr const char* Upload = "/game/v1/user-support-conversations/generate-partial-upload-request";

class SupportDeskTest : public ::testing::Test {
protected:
    // Each request gets a newly built desk, so a thread carries over to the next call only through
    // document. The shared counter keeps ids distinct across desks: kind "x" gives "x-1", then
    // "x-2".
    Answer Call(const std::string& path, Hashtable body = {}, const std::string& who = "uid-1") {
        SupportDesk desk(
            document,
            [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); }, now);
        // The offer is repeated on every call once backup is set, so a test that sees a single
        // offer proves that the desk remembers it in document.
        if (backup) desk.OfferBackup(*backup);
        return desk.Handle(path, body, who);
    }
    Answer Send(const std::string& text, const std::string& who = "uid-1") {
        return Call(
            Submit,
            Hashtable{{"message", Value(Hashtable{{"body", Value(text)},
                                                  {"senderName", Value("Ana")},
                                                  {"meta", Value(Hashtable{{"Version", Value("1.0-7")}})}})}},
            who);
    }
    // The reference points into the answer. When that is a temporary it dies with the full
    // expression, so a caller that keeps the list must copy it, as first, withReply and later do.
    static const ArrayList& MessagesOf(const Answer& a) { return *a.result.Find("messages")->AsArray(); }
    static const Hashtable& At(const ArrayList& list, std::size_t i) { return *list[i].AsObject(); }

    Hashtable document;
    std::optional<std::string> backup;
    int counter = 0;
    std::int64_t now = 1'700'000'000;
};

// The thread grows 0, 2, 3, 4, 6: the first message brings the greeting with it, while each later
// message gets its reply only once the clock has moved.
TEST_F(SupportDeskTest, AGreetingAtOnceThenARepliesHalfAMinuteOnWithOneGift) {
    EXPECT_TRUE(MessagesOf(Call(GetAll)).empty());
    ASSERT_EQ(Send("Hi, my coins vanished").returnCode, 0);
    const ArrayList first = MessagesOf(Call(GetAll));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Text(At(first, 0), "sender"), "user");
    EXPECT_EQ(Text(*Object(At(first, 0), "meta"), "Version"), "1.0-7");
    EXPECT_EQ(Text(At(first, 1), "sender"), "support");
    // Two messages are stored but one comes back, since the user's own message does not count as
    // unread.
    EXPECT_EQ(MessagesOf(Call(CheckUnread)).size(), 1u);

    Send("Still missing");
    EXPECT_EQ(MessagesOf(Call(GetAll)).size(), 3u); // the reply is not due yet
    // The clock stops exactly at the delay, so a reply already counts as due at that second, not
    // one later.
    now += SupportDesk::ReplyDelaySeconds;
    const ArrayList withReply = MessagesOf(Call(GetAll));
    ASSERT_EQ(withReply.size(), 4u);
    // This reference stays valid because withReply is a local copy and not the answer itself.
    const Hashtable& gift = At(withReply, 3);
    ASSERT_EQ(gift.Find("attachments")->AsArray()->size(), 1u);
    const std::string giftId = Text(gift, "_id");

    Send("Thanks!");
    now += SupportDesk::ReplyDelaySeconds;
    const ArrayList later = MessagesOf(Call(GetAll));
    ASSERT_EQ(later.size(), 6u);
    EXPECT_TRUE(At(later, 5).Find("attachments")->AsArray()->empty()); // one gift per thread

    // Claimed once: the second claim returns nothing.
    Hashtable claim{{"messageId", Value(giftId)}, {"attachmentNames", Value(ArrayList{Value("Coin")})}};
    // The message id and the attachment name together pick what is claimed. The same table is sent
    // again below, so the two answers differ only by what the first claim stored.
    const Answer claimed = Call(Claim, claim);
    ASSERT_EQ(claimed.result.Find("claimedAttachments")->AsArray()->size(), 1u);
    EXPECT_TRUE(Call(Claim, claim).result.Find("claimedAttachments")->AsArray()->empty());
    EXPECT_EQ(Call(Claim, Hashtable{{"messageId", Value("gone")}}).returnCode, -404);

    // The three unread messages are the greeting and the two replies. Reading the thread with
    // get-all did not mark them; that takes the explicit call below, which names no message and
    // covers the whole thread.
    EXPECT_EQ(*Call(CheckUnread).result.Find("unread")->AsFiniteNumber(), 3.0);
    Call(SetRead, Hashtable{{"read", Value(true)}});
    EXPECT_EQ(*Call(CheckUnread).result.Find("unread")->AsFiniteNumber(), 0.0);

    // Another device has its own thread.
    EXPECT_TRUE(MessagesOf(Call(GetAll, {}, "uid-2")).empty());
}

// The refusals use different codes: -400 for a missing message or an empty body, -401 for an empty
// caller id.
TEST_F(SupportDeskTest, BadInputIsRefusedAndNoBackupIsInventedAndTheStateFileKeepsTheDesk) {
    EXPECT_EQ(Call(Submit, Hashtable{}).returnCode, -400);
    EXPECT_EQ(Send("").returnCode, -400);
    EXPECT_EQ(Call(GetAll, {}, "").returnCode, -401);
    // A body that is too long is cut, not refused. It is also found at index 0, which shows that
    // the empty message refused before it was not kept.
    Send(std::string(100000, 'x'));
    EXPECT_EQ(Text(At(MessagesOf(Call(GetAll)), 0), "body").size(), SupportDesk::MaxBodyLength);

    const std::string firstId = Text(At(MessagesOf(Call(GetAll)), 0), "_id");
    // The id belongs to a message that exists, so -404 here means that the message carries no
    // backup.
    EXPECT_EQ(Call(Apply, Hashtable{{"messageId", Value(firstId)}}).returnCode, -404);

    // The table is copied out because the answer it sits in is a temporary.
    const Hashtable form = *Call(Upload).result.Find("result")->AsObject();
    EXPECT_FALSE(Text(*Object(form, "partialRequest"), "key").empty());

    BackendState state;
    state.support = document;
    std::string error;
    auto back = BackendState::FromJson(state.ToJson(), error);
    ASSERT_TRUE(back) << error;
    // The whole document is compared, so any field lost or changed in the JSON round trip fails
    // here.
    EXPECT_EQ(back->support, document);
}

// Reading an empty thread is enough to bring the offer; no message has to be sent, and no greeting
// comes with it.
TEST_F(SupportDeskTest, ABackupOfTheDataFolderIsOfferedOnceToEachThreadAndTakenOnce) {
    backup = R"({"publicSettings":{},"privateSettings":{"coins":900}})";
    // Both callers share one document and one backup, yet each must find its own pending offer
    // holding the full text.
    for (const char* who : {"uid-1", "uid-2"}) {
        const ArrayList offered = MessagesOf(Call(GetAll, {}, who));
        ASSERT_EQ(offered.size(), 1u) << who;
        const Hashtable* held = Object(At(offered, 0), "backup");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(Text(*held, "state"), "pending");
        EXPECT_EQ(Text(*held, "data"), *backup);
        EXPECT_FALSE(Text(*held, "lastModified").empty());
        EXPECT_EQ(MessagesOf(Call(GetAll, {}, who)).size(), 1u); // not offered again
    }
    // The id is from the default caller's thread. Taking the backup changes its state from pending
    // to applied, and a second try answers -404 as if there were none.
    const std::string id = Text(At(MessagesOf(Call(GetAll)), 0), "_id");
    EXPECT_EQ(Call(Apply, Hashtable{{"messageId", Value(id)}}).returnCode, 0);
    EXPECT_EQ(Text(*Object(At(MessagesOf(Call(GetAll)), 0), "backup"), "state"), "applied");
    EXPECT_EQ(Call(Apply, Hashtable{{"messageId", Value(id)}}).returnCode, -404);
}

// What a message carries beside its text is bounded, and so is the thread: past a bound the
// message is refused with a clear error and nothing of it is kept.
TEST_F(SupportDeskTest, AMessageOrThreadOverItsBoundIsRefusedAndNotKept) {
    // The message has no senderName, which does not stop it from being accepted. The table is
    // taken by value so that it can be moved into the body.
    const auto send = [this](Hashtable meta) {
        return Call(Submit, Hashtable{{"message", Value(Hashtable{{"body", Value("help")},
                                                                  {"meta", Value(std::move(meta))}})}});
    };
    const Answer large = send(Hashtable{{"log", Value(std::string(900'000, 'x'))}});
    EXPECT_EQ(large.returnCode, -9);
    EXPECT_EQ(large.errorInfo, "The message's meta is over 16384 bytes");
    // The greeting is missing too, so a refused message does not start the thread.
    EXPECT_TRUE(MessagesOf(Call(GetAll)).empty());

    int sent = 0;
    Answer answer;
    // The assignment inside the condition keeps the refusing answer for the checks after the loop.
    // 15,000 characters stay under the meta bound of 16,384, so it is the thread's total that ends
    // the loop: 1,048,576 / 15,000 allows fewer than 70 messages.
    while ((answer = send(Hashtable{{"log", Value(std::string(15'000, 'x'))}})).returnCode == 0)
        ++sent;
    EXPECT_EQ(answer.returnCode, -9);
    EXPECT_EQ(answer.errorInfo, "The support thread is over 1048576 bytes");
    EXPECT_GT(sent, 50);
    // This measures the whole document as written JSON, not the one thread, hence the wider limit
    // of twice the thread's bound.
    EXPECT_LE(KorvaneModules::JSON::JsonText::Write(Value(document)).size(),
              2u * SupportDesk::MaxThreadBytes);
}

} // namespace

} // namespace SupportDeskTest
