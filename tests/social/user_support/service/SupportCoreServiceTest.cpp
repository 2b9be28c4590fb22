// The support service's actions over a scripted client: what a submit sends, which failures leave
// the thread as it was, and how unread messages and read marks reach the conversation.
#include "social/user_support/service/SupportCoreService.h"

#include "tests/social/user_support/SupportFakes.h"

#include <gtest/gtest.h>

namespace SupportCoreServiceTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::Service;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
using namespace SupportFakes;

// Runs the real support service over a scripted client, uploader and user store, with a metadata
// source that numbers its answers. The fakes answer before a call returns, so each test checks
// results on the next line. A test sets the scripted thread or the names of failing requests,
// calls the service, then compares what the client recorded with what the conversation holds. The
// conversation changes through loads and fetches, so a scripted change stays invisible until one
// succeeds.
class Meta final : public DataProviders::IMessageMetaData {
public:
    Hashtable CreateMetaData() override {
        ++made;
        return Hashtable{{"Version", Value("1.0-" + std::to_string(made))}};
    }
    int made = 0;
};

class SupportCoreServiceTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the metadata source is in place before
    // a test submits.
    SupportCoreServiceTest() { service.RegisterMessageMetaData(meta); }
    // The user loads when the service is made: the stored name must be there first.
    static std::shared_ptr<MemoryUsers> WithLongName() {
        auto users = std::make_shared<MemoryUsers>();
        // Sixty characters are stored so that the cut shows: a submit without an override sends
        // the first 50.
        users->store->details = UserDetails{std::string(60, 'a'), std::nullopt, true};
        return users;
    }
    struct Result {
        bool ok = false;
        std::string error;
    };
    // Both callback makers capture the result by reference, so the Result must outlive the call it
    // is passed to.
    std::function<void()> Ok(Result& r) {
        return [&r] { r.ok = true; };
    }
    API::ErrorCallback Error(Result& r) {
        return [&r](const std::string& e) { r.error = e; };
    }

    std::shared_ptr<ScriptedApi> api = std::make_shared<ScriptedApi>();
    std::shared_ptr<ScriptedUploader> uploader = std::make_shared<ScriptedUploader>();
    std::shared_ptr<MemoryUsers> users = WithLongName();
    std::shared_ptr<Meta> meta = std::make_shared<Meta>();
    // Declared last because its initializer uses the client, uploader and users above; members are
    // built in declaration order.
    UserSupportService service{api, uploader, std::make_shared<SupportedAttachmentsCollector>(),
                               std::make_shared<DataProviders::MessageMetaDataRegistry>(), users};
};

TEST_F(SupportCoreServiceTest, ASubmitSendsTheNameRulesAndFreshMetaThenReloads) {
    api->thread = {Staff("1", true), Staff("2", false)};
    Result plain;
    service.SubmitMessage("", Ok(plain), Error(plain), "settings");
    Result named;
    service.SubmitMessage("Hi", Ok(named), Error(named), std::nullopt, "Override");
    EXPECT_TRUE(plain.ok);
    EXPECT_TRUE(named.ok);
    ASSERT_EQ(api->submitted.size(), 2u);
    EXPECT_EQ(api->submitted[0].Message, ""); // sent unchanged
    EXPECT_EQ(api->submitted[0].Name, std::string(50, 'a'));
    EXPECT_EQ(api->submitted[0].Email, "");
    EXPECT_EQ(api->submitted[0].Context, "settings");
    EXPECT_EQ(api->submitted[1].Name, "Override");
    EXPECT_FALSE(api->submitted[1].Context.has_value());
    // The counter rises with each request for metadata: the first submit carries "1.0-1" and the
    // second "1.0-2". A cached table would repeat the first value.
    EXPECT_EQ(*api->metas[1].Find("Version")->AsString(), "1.0-2"); // asked anew for each submit
    // Only the scripted thread's two messages are here; the two submitted texts are not added
    // locally.
    EXPECT_EQ(service.Conversation()->GetMessages().size(), 2u);

    // The back end has the message but the reload failed: an error, and the thread stays.
    api->thread.push_back(Staff("3", false));
    // Only the reload fails, so the submit itself goes through. The back end now has three
    // messages while the conversation keeps its two.
    api->failing = {"GetMessages"};
    Result reloadFailed;
    service.SubmitMessage("More", Ok(reloadFailed), Error(reloadFailed));
    EXPECT_FALSE(reloadFailed.ok);
    EXPECT_EQ(reloadFailed.error, "Request failed: GetMessages");
    EXPECT_EQ(service.Conversation()->GetMessages().size(), 2u);

    api->failing = {"SubmitMessage"};
    // Taken just before the call because earlier submits have already loaded; an unchanged count
    // shows that a failed submit starts no reload.
    const int loadsBefore = api->loads;
    Result submitFailed;
    service.SubmitMessage("Again", Ok(submitFailed), Error(submitFailed));
    EXPECT_EQ(submitFailed.error, "Request failed: SubmitMessage");
    EXPECT_EQ(api->loads, loadsBefore);
}

TEST_F(SupportCoreServiceTest, UnreadMessagesMergeAndReadMarksFollowTheBackEnd) {
    api->thread = {Staff("1", false), Staff("2", true)};
    bool loaded = false;
    service.FetchConversation([&](Model::Conversation& c) { loaded = c.GetMessages().size() == 2; }, nullptr);
    EXPECT_TRUE(loaded);

    // "1" is already in the conversation and "3" is new, so the merge gives 2 + 1 = 3 messages, of
    // which "1" and "3" are unread.
    api->unread = {Staff("1", false), Staff("3", false)};
    std::vector<Model::Message> passed;
    service.FetchUnreadMessages([&](std::vector<Model::Message> m) { passed = std::move(m); }, nullptr);
    EXPECT_EQ(passed.size(), 2u); // the fetched list itself
    EXPECT_EQ(service.Conversation()->GetMessages().size(), 3u);
    EXPECT_EQ(service.Conversation()->GetUnreadMessages().size(), 2u);

    // Local read marks wait for the back end's success: after this failure both messages still
    // count as unread, and the same call succeeds once the fault is cleared.
    api->failing = {"MarkAsRead"};
    Result failed;
    service.MarkMessagesAsRead(Ok(failed), Error(failed));
    EXPECT_EQ(failed.error, "Request failed: MarkAsRead");
    EXPECT_EQ(service.Conversation()->GetUnreadMessages().size(), 2u);
    api->failing.clear();
    Result marked;
    service.MarkMessagesAsRead(Ok(marked), Error(marked));
    EXPECT_TRUE(marked.ok);
    EXPECT_TRUE(service.Conversation()->GetUnreadMessages().empty());

    api->failing = {"FetchUnreadMessages"};
    Result fetchFailed;
    // The success callback must not run on a failed fetch, not even with an empty list, and the
    // three merged messages stay.
    service.FetchUnreadMessages([](std::vector<Model::Message>) { ADD_FAILURE(); }, Error(fetchFailed));
    EXPECT_EQ(service.Conversation()->GetMessages().size(), 3u);
}

TEST_F(SupportCoreServiceTest, AnImageIsSentAsALinkAndAnUploadFailureGoesStraightToTheError) {
    Result sent;
    // The scripted uploader needs no real image. The returned handle is non-null even though the
    // upload has already finished.
    EXPECT_NE(service.SubmitImage(nullptr, Ok(sent), Error(sent)), nullptr);
    EXPECT_TRUE(sent.ok);
    ASSERT_EQ(api->submitted.size(), 1u);
    const Model::SubmitMessageData& data = api->submitted[0];
    EXPECT_EQ(data.Message, "This is a message containing an image link.");
    EXPECT_EQ(data.Name, std::string(50, 'a'));
    ASSERT_EQ(data.Files.size(), 1u);
    EXPECT_EQ(data.Files[0].Url, "https://store.example/support/uid_1.png");
    EXPECT_EQ(data.Files[0].FileType, "image/png");
    EXPECT_TRUE(data.Files[0].FileName->starts_with("userSupport-"));
    // The part after the prefix varies, so only its length is checked: 12 + 36 = 48 characters.
    EXPECT_EQ(data.Files[0].FileName->size(), std::string("userSupport-").size() + 36);

    uploader->error = "AccessDenied";
    Result failed;
    service.SubmitImage(nullptr, Ok(failed), Error(failed));
    EXPECT_EQ(failed.error, "AccessDenied");
    // Still the one submit from the first image: a failed upload never reaches the message
    // request.
    EXPECT_EQ(api->submitted.size(), 1u);
}

TEST_F(SupportCoreServiceTest, BackupAnswersReachTheThreadOnlyThroughTheReload) {
    Model::Message offer = Staff("b", false);
    offer.Backup = std::make_shared<Model::Backup>();
    offer.Backup->State = Model::Backup::PENDING;
    api->thread = {offer};
    service.FetchConversation(nullptr, nullptr);
    ASSERT_TRUE(service.Conversation()->HasPendingBackup());

    Model::Message settled = offer;
    // The backup is held by shared pointer, so copying the message alone would share it. Without
    // this separate copy, the next line would also dismiss the backup inside the offer, and the
    // check after the reload could pass without any reload.
    settled.Backup = std::make_shared<Model::Backup>(*offer.Backup);
    settled.Backup->State = Model::Backup::DISMISSED;
    api->thread = {settled};
    Result dismissed;
    service.DismissBackup(offer, Ok(dismissed), Error(dismissed));
    EXPECT_TRUE(dismissed.ok);
    EXPECT_FALSE(service.Conversation()->HasPendingBackup());

    api->failing = {"BackupApplied"};
    Result applied;
    service.ApplyBackup(offer, Ok(applied), Error(applied));
    EXPECT_EQ(applied.error, "Request failed: BackupApplied");
    // The client records the request even when told to fail it, so the refused apply is listed
    // too.
    EXPECT_EQ(api->backups, (std::vector<std::string>{"dismissed b", "applied b"}));
}

} // namespace SupportCoreServiceTest
