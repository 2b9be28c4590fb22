// The support client over the web-service pipeline against the in-process fake back end: bodies as
// the back end reads them, conversions of its answers, and failures in a sequence.
#include "services/cloud/api/IRequestFactory.h"
#include "social/user_support/cloud/CloudUserSupportAPI.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace SupportCloudApiTest {

using namespace CloudTests;
using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::Cloud;
using namespace KorvaneModules::UserSupport::Cloud::Requests;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// These strings key both directions: a reply or fault is set under a path, and LastBody and
// CallsTo find recorded requests by exact equality. A path that differs in one character would
// give an empty body or a count of 0. The two fetches are v2, the rest v1.
constexpr const char* GetAllPath = "/game/v2/user-support-conversations/get-all";
constexpr const char* UnreadPath = "/game/v2/user-support-conversations/check-unread";
constexpr const char* SubmitPath = "/game/v1/user-support-conversations/submit";
constexpr const char* ReadPath = "/game/v1/user-support-conversations/set-conversation-read";
constexpr const char* ClaimPath = "/game/v1/user-support-conversations/claim-attachments";
constexpr const char* ApplyPath = "/game/v1/user-support-conversations/apply-backup";
constexpr const char* UploadPath = "/game/v1/user-support-conversations/generate-partial-upload-request";

// A thread of five as the back end sends it: greeting, the player's question, a gift, a file and a
// backup offer, with the keys the client drops.
constexpr const char* ThreadOfFive = R"({"messages": [
    {"_id": "m1", "sender": "support", "read": true, "body": "Hello!", "createdAt": "c1", "updatedAt": "u1",
     "conversationId": "conv", "device": "Pixel", "bodyLanguage": "en"},
    {"_id": "m2", "sender": "user", "read": false, "body": "My coins are gone", "context": "settings"},
    {"_id": "m3", "sender": "support", "read": false, "body": "Here you go",
     "attachments": [{"name": "Coin", "amount": 500, "claimed": false}]},
    {"_id": "m4", "sender": "support", "read": false, "body": "The log",
     "fileAttachments": [{"url": "https://files.example/log.pdf", "fileType": "application/pdf", "fileName": "log"}]},
    {"_id": "m5", "sender": "support", "read": false, "body": "Your save", "deliverSilently": false,
     "backup": {"state": "pending", "data": "{}", "lastModified": "2026-03-05T14:30:00"}}]})";

// Decides which gifts a claim may ask for. The names are matched by case: "coin" and "Gem" are not
// on this list, so the claim test expects no request for them.
class Names final : public ISupportedAttachments {
public:
    std::vector<std::string> GetSupportedAttachments() override { return {"Coin", "AdsOff"}; }
    std::vector<AttachmentData> GetAttachmentData() override { return {}; }
};

// A support message with only the fields a claim needs. The list comes in by value and is moved
// into the message, so callers can pass a braced list.
Model::Message WithAttachments(const char* id, std::vector<Model::Attachment> attachments) {
    Model::Message m;
    m.Id = id;
    m.Sender = "support";
    m.Attachments = std::move(attachments);
    return m;
}

// Members are built in the order they are declared, and each initializer uses the ones above it:
// the back end, then the pipeline on its URL, the request factories, and in the constructor body
// the client. Reordering them would pass on objects that do not exist yet.
class SupportCloudApiTest : public ::testing::Test {
protected:
    // The same device part goes to the back end and to the provider of the pipeline; the two must
    // stay equal for requests to authenticate. This runs after the member initializers, so
    // requests is already there for the client.
    SupportCloudApiTest() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        auto collector = std::make_shared<SupportedAttachmentsCollector>();
        collector->AddProvider(std::make_shared<Names>());
        api = std::make_shared<CloudUserSupportAPI>(requests, collector);
    }
    // Starts the back end inside the initializer of p, because BaseUrl is read there, before the
    // constructor body has a chance to run.
    static FakeBackend& Started(FakeBackend& b) {
        b.Start();
        return b;
    }
    // The flag is taken by reference and captured by reference, so the loop sees the change a
    // callback makes while frames run. A copy would stay false. Callers set the flag on failure
    // too, which ends the wait at once instead of leaving it to run out.
    bool Wait(const bool& done) {
        return frames.Until([&] { return done; });
    }
    // Drives a routine directly, without the callbacks of the client. The ASSERT ends only this
    // helper when it fails; the calling test goes on to its own checks.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    // Keeps overwriting the result while walking the recorded requests, so the latest match wins:
    // after claims for m3 and m7 it returns the body for m7. A path that was never called gives an
    // empty string.
    std::string LastBody(const std::string& path) {
        std::string body;
        for (const auto& r : backend.Requests())
            if (r.path == path) body = r.body;
        return body;
    }
    std::size_t CallsTo(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : backend.Requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    // A plain substring search, so the order of the keys in a body does not matter, but the
    // spacing does: the expected parts have no blank after the colon.
    static bool Has(const std::string& body, const std::string& part) {
        return body.find(part) != std::string::npos;
    }

    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Api::RequestFactory> web = std::make_shared<Api::RequestFactory>(p.interceptor);
    // The conversion runs on a real worker thread, as in the game.
    std::shared_ptr<CloudRequestFactory> requests = std::make_shared<CloudRequestFactory>(
        web, std::make_shared<KorvaneModules::RuntimeTools::ThreadEnumeratorFactory>());
    std::shared_ptr<CloudUserSupportAPI> api;
    FiberFrames frames;
};

// Both fetches are answered from scripted JSON, and the results are checked by position, so a
// reordered thread fails as well as a badly converted message.
TEST_F(SupportCloudApiTest, TheThreadAndTheUnreadListConvertInOrderWithoutTheDroppedKeys) {
    backend.Script(GetAllPath, ThreadOfFive);
    bool done = false;
    std::vector<Model::Message> thread;
    api->GetMessages(
        [&](std::vector<Model::Message> messages) {
            thread = std::move(messages);
            done = true;
        },
        [&](const std::string& error) {
            // Records the reason and still sets done; otherwise a failed request would show up
            // only as a wait that never finished.
            ADD_FAILURE() << error;
            done = true;
        });
    ASSERT_TRUE(Wait(done));
    ASSERT_EQ(thread.size(), 5u);
    EXPECT_EQ(thread[0].Id, "m1");
    EXPECT_EQ(thread[0].CreatedAt, "c1");
    // The reply has no ticket for m1, and the field must stay an empty optional rather than turn
    // into an empty string.
    EXPECT_FALSE(thread[0].TicketId.has_value());
    // The reply says "read": false for m2, so IsRead takes the sender into account and not just
    // the stored flag.
    EXPECT_TRUE(thread[1].IsRead()); // the player's own
    EXPECT_EQ(thread[1].Context, "settings");
    EXPECT_TRUE(thread[2].HasUnclaimedAttachment());
    EXPECT_TRUE(thread[3].HasFiles());
    EXPECT_TRUE(thread[4].HasPendingBackup());
    // Made from "2026-03-05T14:30:00": the time is dropped, the weekday is worked out and the day
    // keeps two digits.
    EXPECT_EQ(thread[4].Backup->GetPrettyFormattedDate(), "Thursday, 05 March 2026");

    backend.Script(UnreadPath, R"({"unread": 1, "messages": [
        {"_id": "m6", "sender": "support", "read": false, "body": "Still there?", "bulkMessage": true}]})");
    // Without this reset the next Wait would return at once on the flag left by the first fetch,
    // before the unread list has arrived.
    done = false;
    std::vector<Model::Message> unread;
    api->FetchUnreadMessages(
        [&](std::vector<Model::Message> messages) {
            unread = std::move(messages);
            done = true;
        },
        [&](const std::string&) { done = true; });
    ASSERT_TRUE(Wait(done));
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0].Body, "Still there?");
    EXPECT_FALSE(unread[0].IsRead());
}

TEST_F(SupportCloudApiTest, TheSubmitBodyCarriesTheMessageFilesAndMeta) {
    backend.Script(SubmitPath, R"({"_id": "new", "conversationId": "conv"})");
    Model::SubmitMessageData data;
    data.Name = "Ana";
    data.Email = "";
    data.Message = "Where are my coins?";
    data.Context = "settings";
    // The braces fill the address, the type and the name in that order, as the three file parts
    // expected in the body show.
    data.Files.push_back({"https://store.example/shot.png", "image/png", "shot.png"});
    // One value at the top level and one nested under "custom": finding "level" in the body shows
    // that the nested table is written out too.
    Hashtable meta{{"Version", Value("1.2.3-1234")}, {"custom", Value(Hashtable{{"level", Value("12")}})}};
    // Both callbacks set done, but only success sets ok, so the test can tell a finished request
    // from a successful one.
    bool ok = false;
    bool done = false;
    api->SubmitMessage(
        data, meta,
        [&] {
            ok = true;
            done = true;
        },
        [&](const std::string&) { done = true; });
    ASSERT_TRUE(Wait(done));
    EXPECT_TRUE(ok);
    const std::string body = LastBody(SubmitPath);
    for (const char* part :
         {R"("body":"Where are my coins?")", R"("senderName":"Ana")", R"("context":"settings")",
          R"("url":"https://store.example/shot.png")", R"("fileType":"image/png")",
          R"("fileName":"shot.png")", R"("Version":"1.2.3-1234")", R"("level":"12")"}) {
        EXPECT_TRUE(Has(body, part)) << part << " in " << body;
    }

    // An empty JSON object is enough of an answer for this request to count as successful.
    // MarkAsRead takes no message ID, and the body is checked for the read flag.
    backend.Script(ReadPath, "{}");
    bool read = false;
    done = false;
    api->MarkAsRead(
        [&] {
            read = true;
            done = true;
        },
        [&](const std::string&) { done = true; });
    ASSERT_TRUE(Wait(done));
    EXPECT_TRUE(read);
    EXPECT_TRUE(Has(LastBody(ReadPath), R"("read":true)")) << LastBody(ReadPath);
}

TEST_F(SupportCloudApiTest, AFailureInASequenceIsNamedAndTheRestStillRuns) {
    backend.Script(ReadPath, "{}");
    backend.Script(ApplyPath, "{}");
    // The fault sits on the middle one of three requests, so the apply after it shows that the
    // sequence does not stop at a failure.
    backend.FailPath(SubmitPath, FakeBackend::Fault{FakeBackend::Fault::Kind::ServerError});
    auto submit = requests->CreateSubmit();
    auto apply = requests->CreateApplyBackup();
    // The ID must be set before the sequence runs, because the body is built from the request; the
    // last check on ApplyPath finds "m5" there.
    apply->MessageId = "m5";
    CloudRequestsSequence sequence({requests->CreateSetRead(), submit, apply});
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;
    bool complete = false;
    sequence.RequestSuccess = [&](const auto& request, const auto&) { succeeded.push_back(request->Name()); };
    sequence.RequestFailed = [&](const auto& request, const auto&) { failed.push_back(request->Name()); };
    // Complete says only that the sequence has run to its end. It fires here despite the failed
    // submit, so the outcome has to be read from Success.
    sequence.Complete = [&] { complete = true; };
    Run(sequence.Execute());
    EXPECT_TRUE(complete);
    EXPECT_EQ(succeeded, (std::vector<std::string>{"SetReadCloudRequest", "ApplyBackupCloudRequest"}));
    EXPECT_EQ(failed, std::vector<std::string>{"SubmitCloudRequest"});
    EXPECT_FALSE(sequence.Success());
    EXPECT_EQ(sequence.ErrorText(), "Request failed: SubmitCloudRequest");
    // The size is asserted first because indexing an empty list is undefined behaviour. Only the
    // submit is listed, together with the response that carries its error.
    ASSERT_EQ(sequence.InvalidRequests().size(), 1u);
    EXPECT_FALSE(sequence.InvalidRequests()[0].Response->GetErrorInfo().empty());
    EXPECT_TRUE(Has(LastBody(ApplyPath), R"("messageId":"m5")"));

    // With no requests the sequence still terminates and counts as successful. ErrorText has no
    // failed request to name, so it falls back to a fixed text.
    CloudRequestsSequence empty({});
    Run(empty.Execute());
    EXPECT_TRUE(empty.Success());
    EXPECT_EQ(empty.ErrorText(), "Unknown error");

    // Through the API the error callback gets the class, never the back end's text.
    std::string error;
    // The fault set on SubmitPath above is still in force for this second submit. An unexpected
    // success would set done but leave error empty, and the comparison would fail.
    bool done = false;
    api->SubmitMessage(
        {}, {}, [&] { done = true; },
        [&](const std::string& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(Wait(done));
    EXPECT_EQ(error, "Request failed: SubmitCloudRequest");
}

TEST_F(SupportCloudApiTest, ClaimsAskOnlyForSupportedUnclaimedNamesAndKeepOnlyClaimedItems) {
    // Nothing claimable: no call, success at once.
    bool done = false;
    // Starts with a dummy item so that the empty check proves the callback replaced the list,
    // which an initially empty list could not show.
    std::vector<AttachmentItem> items{{"x", 1}};
    // Neither item qualifies: "coin" differs in case from the supported name, and "Coin" is
    // already claimed.
    api->ClaimMessageAttachments(
        WithAttachments("a", {{"coin", 5, false}, {"Coin", 5, true}}),
        [&](std::vector<AttachmentItem> claimed) {
            items = std::move(claimed);
            done = true;
        },
        [&](const std::string&) { done = true; });
    // Checked without Wait: with nothing to ask, the callback has to run inside the call, before
    // any frame passes.
    EXPECT_TRUE(done);
    EXPECT_TRUE(items.empty());
    done = false;
    api->ClaimMessagesAttachments(
        {}, nullptr, [&] { done = true; }, nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(CallsTo(ClaimPath), 0u);

    // The same reply serves every claim below. It reports Coin as claimed and AdsOff as not, so
    // only Coin may reach the listener.
    backend.Script(ClaimPath, R"({"claimedAttachments": [{"name": "Coin", "amount": 500, "claimed": true},
                                                        {"name": "AdsOff", "amount": 1, "claimed": false}]})");
    std::vector<std::vector<AttachmentItem>> perMessage;
    done = false;
    bool ok = false;
    // Three messages lead to two requests: m3 has supported names besides Gem, "none" has only Gem
    // and is passed over, and m7 has Coin. The listener runs once for each message that was asked
    // about, hence two entries.
    api->ClaimMessagesAttachments(
        {WithAttachments("m3", {{"Coin", 500, false}, {"Gem", 1, false}, {"AdsOff", 1, false}}),
         WithAttachments("none", {{"Gem", 1, false}}), WithAttachments("m7", {{"Coin", 10, false}})},
        [&](std::vector<AttachmentItem> claimed) { perMessage.push_back(std::move(claimed)); },
        [&] {
            ok = true;
            done = true;
        },
        [&](const std::string&) { done = true; });
    ASSERT_TRUE(Wait(done));
    EXPECT_TRUE(ok);
    ASSERT_EQ(perMessage.size(), 2u); // the message with nothing supported was skipped
    ASSERT_EQ(perMessage[0].size(), 1u);
    EXPECT_EQ(perMessage[0][0].ItemId, "Coin");
    EXPECT_EQ(perMessage[0][0].Amount, 500);
    EXPECT_EQ(CallsTo(ClaimPath), 2u);
    // The latest claim is the one for m7, so messages are asked in list order, each with its own
    // request.
    EXPECT_TRUE(Has(LastBody(ClaimPath), R"("messageId":"m7")"));
    EXPECT_TRUE(Has(LastBody(ClaimPath), R"("attachmentNames":["Coin"])")) << LastBody(ClaimPath);

    // A failed claim still tells the listener, with nothing, before the error.
    backend.FailPath(ClaimPath, FakeBackend::Fault{FakeBackend::Fault::Kind::ReturnCode, -3});
    // Both callbacks write into one list, which makes their order visible. Success writes nothing,
    // so an unexpected success would fail the comparison.
    std::vector<std::string> order;
    done = false;
    api->ClaimMessagesAttachments(
        {WithAttachments("m3", {{"Coin", 500, false}})},
        [&](std::vector<AttachmentItem> claimed) {
            order.push_back("notified " + std::to_string(claimed.size()));
        },
        [&] { done = true; },
        [&](const std::string& e) {
            order.push_back(e);
            done = true;
        });
    ASSERT_TRUE(Wait(done));
    EXPECT_EQ(order, (std::vector<std::string>{"notified 0",
                                               "Request failed: ClaimMessageAttachmentsCloudRequest"}));
}

// Nothing is scripted here: the fake back end answers by its own rules and keeps the submitted
// message. One submit therefore gives a thread of two, the player's text followed by a reply from
// support.
TEST_F(SupportCloudApiTest, AgainstTheDeskTheFirstMessageIsGreetedAndTheGreetingIsUnread) {
    bool done = false;
    Model::SubmitMessageData data;
    data.Message = "Hello?";
    api->SubmitMessage(
        data, {}, [&] { done = true; },
        [&](const std::string& e) {
            ADD_FAILURE() << e;
            done = true;
        });
    ASSERT_TRUE(Wait(done));
    std::vector<Model::Message> thread;
    done = false;
    api->GetMessages(
        [&](std::vector<Model::Message> messages) {
            thread = std::move(messages);
            done = true;
        },
        [&](const std::string& e) {
            ADD_FAILURE() << e;
            done = true;
        });
    ASSERT_TRUE(Wait(done));
    ASSERT_EQ(thread.size(), 2u);
    EXPECT_EQ(thread[0].Body, "Hello?");
    EXPECT_TRUE(thread[0].IsRead());
    EXPECT_TRUE(thread[1].IsFromSender(Model::MessageSender::SUPPORT));
    Model::Conversation conversation;
    // The conversation counts unread messages itself: the player's own message is taken as read,
    // so of the two only the greeting remains.
    conversation.SetMessages(thread);
    EXPECT_EQ(conversation.GetUnreadMessages().size(), 1u);
}

TEST_F(SupportCloudApiTest, UploadParametersAreCopiedOnSuccessAndAbsentAfterAFailure) {
    backend.Script(UploadPath, R"({"result": {"postUrl": "https://store.example/up", "partialRequest":
        {"AWSAccessKeyId": "AK", "policy": "P", "signature": "S", "acl": "private", "Cache-Control": "no-cache",
         "key": "shots/1"}}})");
    // The request is run as a routine on its own, and its result is read from the request object
    // afterwards instead of coming through a callback.
    auto request = requests->CreateUploadParameters();
    Run(request->Execute());
    ASSERT_NE(request->GetParameters(), nullptr);
    EXPECT_EQ(request->GetParameters()->PostUrl, "https://store.example/up");
    const auto& form = *request->GetParameters()->PartialRequest;
    EXPECT_EQ(form.AWSAccessKeyId, "AK");
    EXPECT_EQ(form.Policy, "P");
    EXPECT_EQ(form.Signature, "S");
    EXPECT_EQ(form.Acl, "private");
    // The JSON key is "Cache-Control" with a hyphen, so it needs an explicit mapping to this
    // field.
    EXPECT_EQ(form.CacheControl, "no-cache");
    EXPECT_EQ(form.Key, "shots/1");
    // The reply has no content type, which must remain distinguishable from an empty one.
    EXPECT_FALSE(request->GetParameters()->ContentType.has_value());

    backend.FailPath(UploadPath, FakeBackend::Fault{FakeBackend::Fault::Kind::Malformed});
    // A new request object, so the null parameters below cannot be mixed up with the result of the
    // first run.
    auto failing = requests->CreateUploadParameters();
    Run(failing->Execute());
    // After a malformed reply there are no parameters, yet there is a response, and it reports the
    // failure. Code that uses the parameters has to check for null first.
    EXPECT_EQ(failing->GetParameters(), nullptr);
    ASSERT_NE(failing->GetResponse(), nullptr);
    EXPECT_FALSE(failing->GetResponse()->WasSuccessful());
}

} // namespace SupportCloudApiTest
