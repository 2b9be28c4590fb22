// Silent messages: split from the ordinary ones in order, and their gifts claimed in one call and
// granted with no presentation; nothing claimable means no call, a failed claim grants nothing.
#include "social/user_support/silent/SilentMessages.h"

#include "social/user_support/service/SupportCoreService.h"

#include <gtest/gtest.h>

namespace SilentMessagesTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::SilentMessages;

// Places a silent-message handler on a real support service, with a scripted client below it and a
// recording listener beside it. Messages are first split by their silent flag, then the silent
// ones go to the claim. The handler drops those with nothing to claim, the client reports items
// message by message, and the listener records how each grant arrived. Since the client answers
// before returning, the counters can be read straight after each claim.
Model::Message Gift(const char* id, bool silent, bool claimed) {
    Model::Message m;
    m.Id = id;
    m.Sender = Model::MessageSender::SUPPORT;
    m.IsSilent = silent;
    m.Attachments = std::vector<Model::Attachment>{{"Coin", 50, claimed}};
    return m;
}

// Claims answer at once: every asked message reports its items, or nothing when failing.
class ClaimingApi final : public API::IUserSupportAPI {
public:
    void GetMessages(std::function<void(std::vector<Model::Message>)>, API::ErrorCallback) override {}
    void SubmitMessage(Model::SubmitMessageData, KorvaneModules::JSON::Hashtable, std::function<void()>,
                       API::ErrorCallback) override {}
    void MarkAsRead(std::function<void()>, API::ErrorCallback) override {}
    // Left empty: a handler that claimed messages one at a time would raise no call count and
    // grant nothing, so the test would fail.
    void ClaimMessageAttachments(const Model::Message&, std::function<void(std::vector<AttachmentItem>)>,
                                 API::ErrorCallback) override {}
    void ClaimMessagesAttachments(const std::vector<Model::Message>& messages,
                                  std::function<void(std::vector<AttachmentItem>)> each,
                                  std::function<void()> ok, API::ErrorCallback error) override {
        ++calls;
        for (const Model::Message& m : messages) {
            asked.push_back(m.Id.value_or(""));
            // A failing claim still reports for each message, but with an empty list, and only
            // then calls the error. The handler therefore has to tell an empty report from a real
            // grant.
            each(fail ? std::vector<AttachmentItem>{} : std::vector<AttachmentItem>{{"Coin", 50}});
        }
        if (fail) {
            if (error) error("Request failed: ClaimMessageAttachmentsCloudRequest");
        } else if (ok) {
            ok();
        }
    }
    void BackupApplied(const Model::Message&, std::function<void()>, API::ErrorCallback) override {}
    void DismissBackup(const Model::Message&, std::function<void()>, API::ErrorCallback) override {}
    void FetchUnreadMessages(std::function<void(std::vector<Model::Message>)>, API::ErrorCallback) override {}

    int calls = 0;
    bool fail = false;
    std::vector<std::string> asked;
};

class Listener final : public IAttachmentsListener {
public:
    void AttachmentClaimed(std::vector<AttachmentItem>, std::function<void()>) override { ++presented; }
    void AttachmentClaimedSilently(std::vector<AttachmentItem> items, std::function<void()> done) override {
        // Records the size of each grant, so two separate grants of one item differ from one grant
        // of two.
        silently.push_back(items.size());
        done();
    }
    void AdsOffClaimed() override {}
    int presented = 0;
    std::vector<std::size_t> silently;
};

class NoUser final : public IUserStorageFactory {
public:
    // A null store is enough here, because claiming gifts uses no stored user details.
    std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageObject<UserDetails>>
    GetStorage(const std::string&, const std::string&) override {
        return nullptr;
    }
};

TEST(SilentMessagesTest, SplitInOrderAndClaimQuietlyOnlyWhatIsUnclaimed) {
    auto api = std::make_shared<ClaimingApi>();
    auto listener = std::make_shared<Listener>();
    // The uploader is null because this test submits no image.
    auto service = std::make_shared<Service::UserSupportService>(
        api, nullptr, std::make_shared<SupportedAttachmentsCollector>(),
        std::make_shared<DataProviders::MessageMetaDataRegistry>(), std::make_shared<NoUser>());
    SilentMessagesHandler handler(service, listener);

    // The four gifts cover silent and unclaimed, ordinary, and silent but already claimed. "c"
    // belongs to the silent list although it has nothing left to claim, so the split looks at the
    // silent flag alone.
    const std::vector<Model::Message> fetched = {Gift("a", true, false), Gift("b", false, false),
                                                 Gift("c", true, true), Gift("d", true, false)};
    const auto silent = handler.GetSilentMessages(fetched);
    const auto loud = handler.GetNonSilentMessages(fetched);
    ASSERT_EQ(silent.size(), 3u);
    EXPECT_EQ(silent[0].Id, "a");
    EXPECT_EQ(silent[2].Id, "d");
    ASSERT_EQ(loud.size(), 1u);
    EXPECT_EQ(loud[0].Id, "b");

    handler.ClaimSilentMessages(silent);
    EXPECT_EQ(api->calls, 1);
    EXPECT_EQ(api->asked, (std::vector<std::string>{"a", "d"})); // "c" had nothing left to claim
    // One call for two messages gives two quiet grants, one for each message.
    EXPECT_EQ(listener->silently, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(listener->presented, 0);

    handler.ClaimSilentMessages({Gift("c", true, true)});
    Model::Message noList = Gift("e", true, false);
    // An absent list is a different case from a list of claimed gifts; both must lead to no
    // request, so the call count below stays at 1 after the two attempts.
    noList.Attachments.reset();
    handler.ClaimSilentMessages({noList});
    EXPECT_EQ(api->calls, 1);

    // This time the request is made, raising the count to 2, but the empty report must not reach
    // the listener as a grant.
    api->fail = true;
    handler.ClaimSilentMessages({Gift("f", true, false)});
    EXPECT_EQ(api->calls, 2);
    EXPECT_EQ(listener->silently.size(), 2u); // nothing granted for a failed claim
}

} // namespace SilentMessagesTest
