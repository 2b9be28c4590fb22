/*
 * Runs the profile inbox against a fake back end over the real request pipeline. A sync fetches
 * the items, keeps them in the string storage and lets the general inbox pull them from the
 * provider; a claim hides an item at once and settles when its answer arrives. The fixture holds
 * storage, account and inbox outside the composer, so building a new composer acts as a restart on
 * the same data. Requests finish only while frames are pumped, which Run and SettleClaims do.
 */
#include "services/profile/ProfileInbox.h"

#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>

namespace ProfileInboxTest {

namespace {

using namespace CloudTests;
using namespace KorvaneModules::ProfileInbox;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace Inbox = KorvaneModules::Inbox;

// Stands for the check whether a valid profile exists; a sync made while it says no sends no
// fetch.
class Account final : public KorvaneModules::ProfileSynchronization::IValidProfileCheck {
public:
    bool HasValidProfile() override { return valid; }
    bool valid = true;
};

// Pulls the items from the provider each time it is synchronized and counts the calls. A provider
// must be registered before the first Synchronize, since the pointer is used unchecked.
class GeneralInbox final : public Inbox::IInboxItemSynchronizer {
public:
    void RegisterProvider(std::shared_ptr<Inbox::IInboxItemProvider> p) override { provider = std::move(p); }
    void Synchronize() override {
        ++synchronizations;
        items = provider->GetInboxItems();
    }
    std::shared_ptr<Inbox::IInboxItemProvider> provider;
    std::vector<std::shared_ptr<Inbox::IInboxItem>> items;
    int synchronizations = 0;
};

class ProfileInboxTest : public ::testing::Test {
protected:
    // The secret part set on the back end and the one the provider hands out must be the same
    // text. Compose comes last because it needs the finished factory.
    ProfileInboxTest() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        p.providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "devicePart"));
        Compose();
    }
    // Lets the member list start the back end before its base URL is read for the pipeline. It
    // relies on backend being declared before p, as members are initialised in declaration order.
    static FakeBackend& Started(FakeBackend& backend) {
        backend.Start();
        return backend;
    }
    // Replaces the whole system but keeps storage, so whatever the new composer offers before a
    // sync was read back from there.
    void Compose() {
        composer = std::make_unique<ProfileInboxSystemComposer>(factory, nullptr, account, inbox, storage);
    }
    // Pumps frames until the routine ends. The assertion leaves only this helper, so a test goes
    // on after a routine that never finished.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    }
    void Sync() { Run(composer->synchronizer->SynchronizeAndApply()); }
    // Until every claim in flight has had its answer.
    void SettleClaims(std::size_t uses) {
        auto* consumer = dynamic_cast<ProfileInboxConsumer*>(composer->consumer.get());
        ASSERT_TRUE(frames.Until([&] { return !consumer->HasClaimsInFlight(); }));
        EXPECT_EQ(Sent("/profile/v1/inbox/useItem"), uses);
    }
    // Counts the whole log by exact path, including requests that a fault made fail.
    std::size_t Sent(const std::string& path) {
        std::size_t count = 0;
        for (auto& request : backend.Requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Asks the provider directly, so a change in the kept items is visible before the general
    // inbox synchronizes again.
    std::vector<std::string> OfferedIds() {
        std::vector<std::string> ids;
        for (const auto& item : composer->provider->GetInboxItems())
            ids.push_back(item->Id());
        return ids;
    }

    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline p{Started(backend).BaseUrl(), std::make_shared<RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Api::RequestFactory> factory = std::make_shared<Api::RequestFactory>(p.interceptor);
    FiberFrames frames;
    std::shared_ptr<MemoryString> storage = std::make_shared<MemoryString>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<GeneralInbox> inbox = std::make_shared<GeneralInbox>();
    std::unique_ptr<ProfileInboxSystemComposer> composer;
};

TEST_F(ProfileInboxTest, FetchedItemsAreKeptOnceAndOffered) {
    backend.AddInboxItem(
        R"({"_id":"i1","type":"life","sender":{"userName":"Ann","avatar":{"type":"game","value":"avatar_fox"}}})");
    backend.AddInboxItem(R"({"_id":"i2","type":"life"})");
    Sync();
    EXPECT_EQ(OfferedIds(), (std::vector<std::string>{"i1", "i2"}));
    EXPECT_EQ(inbox->synchronizations, 1);
    const auto sender = inbox->items.front()->Sender();
    EXPECT_EQ(sender.Name, "Ann");
    EXPECT_EQ(sender.Avatar->Id, "avatar_fox");
    // "i2" came without a sender, and its avatar is the shared null object, so readers need no
    // null check.
    EXPECT_EQ(inbox->items.back()->Sender().Avatar, Avatar::Null());
    // The back end answers with the same two items again; they are matched by id and not added
    // twice.
    Sync();
    EXPECT_EQ(OfferedIds().size(), 2u);

    // Kept across a restart.
    Compose();
    EXPECT_EQ(OfferedIds(), (std::vector<std::string>{"i1", "i2"}));
}

TEST_F(ProfileInboxTest, RepeatedIdInOneAnswerIsStoredOnce) {
    auto handler = std::make_shared<PersistableStateHandler>(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<PersistableState>>(storage));
    // Read after the handler exists, so that anything saved while composing is not counted below.
    const int saves = storage->saves;
    // The first record with an id wins: "a" keeps the name "x" and the later "y" is dropped. The
    // whole batch costs one save.
    handler->AddItems({{"life", nullptr, "a", false, "x"},
                       {"life", nullptr, "a", false, "y"},
                       {"life", nullptr, "b", false, ""}});
    ASSERT_EQ(handler->GetItems().size(), 2u);
    EXPECT_EQ(handler->GetItems()[0].Name, "x");
    EXPECT_EQ(storage->saves, saves + 1);
    // Removing an id that is not kept changes nothing and therefore writes nothing.
    handler->RemoveItems({"zz"});
    EXPECT_EQ(storage->saves, saves + 1);
}

TEST_F(ProfileInboxTest, ClaimHidesAtOnceAndRemovesOnSuccess) {
    backend.AddInboxItem(R"({"_id":"i1","type":"life"})");
    Sync();
    composer->consumer->ConsumeItem("i1");
    // No frame has run since the claim, so the item is hidden before any answer can arrive.
    EXPECT_TRUE(OfferedIds().empty());
    SettleClaims(1);
    Compose();
    EXPECT_TRUE(OfferedIds().empty());
    // The item is gone from the stored text too, not merely marked as consumed.
    EXPECT_NE(storage->value.find(R"("InboxItemDatas":[])"), std::string::npos);
}

TEST_F(ProfileInboxTest, OfflineClaimStaysMarkedAndIsRetriedAtTheNextSync) {
    backend.AddInboxItem(R"({"_id":"i1","type":"life"})");
    Sync();
    // With this code the claim stays open: the item is hidden but still stored with its mark,
    // which is what lets a later sync send the claim again.
    backend.FailPath("/profile/v1/inbox/useItem", {FakeBackend::Fault::Kind::ReturnCode, -10000});
    composer->consumer->ConsumeItem("i1");
    SettleClaims(1);
    EXPECT_TRUE(OfferedIds().empty());
    EXPECT_NE(storage->value.find(R"("IsConsumedLocally":true)"), std::string::npos);

    backend.ClearFaults();
    Sync();
    SettleClaims(2);
    EXPECT_EQ(storage->value.find(R"("ItemId":"i1")"), std::string::npos);
}

TEST_F(ProfileInboxTest, AlreadyUsedCountsAsDoneAndUnknownIdsAreOnlySent) {
    backend.AddInboxItem(R"({"_id":"i1","type":"life"})");
    Sync();
    // This code settles the claim, unlike the one in the retry test, and the item is not offered
    // after a restart either.
    backend.FailPath("/profile/v1/inbox/useItem", {FakeBackend::Fault::Kind::ReturnCode, -18});
    composer->consumer->ConsumeItem("i1");
    SettleClaims(1);
    Compose();
    EXPECT_TRUE(OfferedIds().empty());

    const std::string before = storage->value;
    // An id that was never kept is still sent, bringing the total to 2, but the stored text stays
    // the same to the letter.
    composer->consumer->ConsumeItem("never-kept");
    SettleClaims(2);
    EXPECT_EQ(storage->value, before);
}

TEST_F(ProfileInboxTest, ItemsGoneFromTheBackEndLeaveTheStore) {
    backend.AddInboxItem(R"({"_id":"i1","type":"life"})");
    Sync();
    // Used elsewhere: the next answer lacks it.
    Api::InboxUseItemParameters use;
    use.InboxItemId = "i1";
    // Sent through the factory and not through the consumer, so the local store learns of the use
    // only from the next fetch.
    auto request = factory->CreateUseProfileInboxItemRequest(use, Api::RequestPriority::Default);
    Run(request->Execute());
    Sync();
    EXPECT_TRUE(OfferedIds().empty());
    EXPECT_TRUE(inbox->items.empty());
}

TEST_F(ProfileInboxTest, NoFetchWithoutProfileAndNoDataWithoutList) {
    backend.AddInboxItem(R"({"_id":"i1","type":"life"})");
    account->valid = false;
    Sync();
    EXPECT_EQ(Sent("/profile/v1/inbox/get"), 0u);
    EXPECT_TRUE(OfferedIds().empty());

    account->valid = true;
    Sync();
    ASSERT_EQ(OfferedIds().size(), 1u);
    // An answer without a list is not an empty list: the kept item stays. The general inbox is not
    // synchronized either, so its count of 1 comes from the middle sync alone.
    backend.Script("/profile/v1/inbox/get", "{}");
    Sync();
    EXPECT_EQ(OfferedIds().size(), 1u);
    EXPECT_EQ(inbox->synchronizations, 1);
}

} // namespace

} // namespace ProfileInboxTest
