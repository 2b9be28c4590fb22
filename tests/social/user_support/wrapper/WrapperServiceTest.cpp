// The game-facing support service over the core service and a scripted back end: the ads-off
// grant, claims granted before the caller hears of them, the account's name on messages, unread
// messages without the silent ones, and the deprecated adapters.
#include "social/user_support/metadata/ClientMetaData.h"
#include "social/user_support/wrapper/LegacyAdapters.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "tests/social/user_support/SupportAccount.h"
#include "tests/social/user_support/SupportFakes.h"

#include <gtest/gtest.h>

namespace WrapperServiceTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::Service;
using namespace SupportFakes;

// An attachment is unclaimed unless the third argument says otherwise, so most calls below
// describe something still to be collected.
Model::Attachment Gift(const char* name, std::int32_t amount, bool claimed = false) {
    Model::Attachment a;
    a.Name = name;
    a.Amount = amount;
    a.Claimed = claimed;
    return a;
}

// Keeps one entry per message in thread order; a message without an id shows up as an empty string
// instead of shortening the list.
std::vector<std::string> Ids(const std::vector<Model::Message>& messages) {
    std::vector<std::string> ids;
    for (const auto& m : messages)
        ids.push_back(m.Id.value_or(""));
    return ids;
}

// Joins id and amount, so 50 of Coin reads "Coin:50". Two gifts of the same item stay two entries,
// which lets a test notice if amounts were merged or reordered.
std::vector<std::string> Names(const std::vector<AttachmentItem>& items) {
    std::vector<std::string> names;
    for (const auto& i : items)
        names.push_back(i.ItemId + ":" + std::to_string(i.Amount));
    return names;
}

// Events and callbacks write to the one log, so a single comparison checks both what happened and
// in which order. Tests clear the log after their setup load to look at the next action alone.
class WrapperServiceTest : public ::testing::Test {
protected:
    WrapperServiceTest() {
        // The core already holds this collector from the member initialisers, which run before
        // this body; the provider is therefore added to the shared object and not passed in.
        supported->AddProvider(std::make_shared<DefaultSupportedAttachments>());
        events.push_back(service->Loaded().Subscribe([this] { log.push_back("Loaded"); }));
        events.push_back(
            service->AttachmentsClaimed().Subscribe([this] { log.push_back("AttachmentsClaimed"); }));
        events.push_back(service->Conversation()->Updated().Subscribe([this] { log.push_back("Updated"); }));
    }
    // Success adds "ok" and failure adds the error text itself, so a log entry tells which of the
    // two callbacks ran.
    void Load() {
        service->LoadMessages([this] { log.push_back("ok"); },
                              [this](const std::string& e) { log.push_back(e); });
    }
    // The marker goes into the log and the items into received, which keeps only the latest
    // delivery.
    ClaimedCallback Claimed() {
        return [this](std::vector<AttachmentItem> items) {
            log.push_back("claimed");
            received = std::move(items);
        };
    }
    ErrorTextCallback Failed() {
        return [this](const std::string& e) { log.push_back(e); };
    }

    // Default initialisers run in declaration order. The fakes must stay above core, and core,
    // account and listener above service, because each later member is built from the earlier
    // ones.
    std::shared_ptr<ScriptedApi> api = std::make_shared<ScriptedApi>();
    std::shared_ptr<MemoryUsers> users = std::make_shared<MemoryUsers>();
    std::shared_ptr<SupportedAttachmentsCollector> supported =
        std::make_shared<SupportedAttachmentsCollector>();
    std::shared_ptr<UserSupportService> core = std::make_shared<UserSupportService>(
        api, std::make_shared<ScriptedUploader>(), supported,
        std::make_shared<DataProviders::MessageMetaDataRegistry>(), users);
    std::shared_ptr<NamedAccount> account = std::make_shared<NamedAccount>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<WrapperUserSupportService> service = std::make_shared<WrapperUserSupportService>(
        core, std::make_shared<WrapperConversation>(core->Conversation()),
        std::make_shared<WrapperUser>(core->User(), account), listener);
    // Declared after service, so the subscription handles are destroyed before the service they
    // were taken from.
    std::vector<Engine::Subscription> events;
    std::vector<std::string> log;
    std::vector<AttachmentItem> received;
};

// Messages 1 and 3 each hold one unclaimed "AdsOff", which gives two grants; the one in message 2
// is already claimed and gives none. All three are hidden, the claimed one included, so only
// "Coin" and "adsoff" remain.
TEST_F(WrapperServiceTest, ALoadGrantsEachUnclaimedAdsOffAndHidesEveryAdsOffAttachment) {
    api->thread = {WithGifts(Staff("1", false), {Gift("AdsOff", 1), Gift("Coin", 50)}),
                   WithGifts(Staff("2", false), {Gift("AdsOff", 1, true)}),
                   WithGifts(Staff("3", false), {Gift("adsoff", 1), Gift("AdsOff", 1)}), Staff("4", true)};
    Load();
    EXPECT_EQ(listener->adsOff, 2);
    // Claims are recorded by message id, one for each message that produced a grant.
    EXPECT_EQ(api->claims, (std::vector<std::string>{"1", "3"})); // a claimed one is not claimed again
    EXPECT_EQ(log, (std::vector<std::string>{"Updated", "Loaded", "ok"}));
    const auto messages = service->Conversation()->Messages();
    ASSERT_EQ(messages.size(), 4u);
    std::vector<std::string> left;
    // The dereference relies on Attachments being set on every message, also on message 4, which
    // was made without gifts.
    for (const auto& m : messages)
        for (const auto& a : *m.Attachments)
            left.push_back(a.Name.value_or(""));
    // Only the exact name is ads-off: a name that differs in case stays for the player to see.
    EXPECT_EQ(left, (std::vector<std::string>{"Coin", "adsoff"}));

    // The claim answers after the grant and its failure is ignored: the load still succeeds.
    api->thread = {WithGifts(Staff("5", false), {Gift("AdsOff", 1)})};
    // The fake fails calls by name. This is the single-message claim; the bulk claim used for the
    // player's gifts has a different name.
    api->failing = {"ClaimMessageAttachments"};
    log.clear();
    Load();
    // The listener's counter runs on across loads: two from the first load and one from message 5,
    // although its claim failed.
    EXPECT_EQ(listener->adsOff, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"Updated", "Loaded", "ok"}));
}

// A failed fetch leaves exactly one log entry, the error text. Any "Updated", "Loaded" or "ok"
// beside it would mean that listeners were told of a thread that did not arrive.
TEST_F(WrapperServiceTest, AFailedLoadPassesTheCoreErrorAndRaisesNothing) {
    api->failing = {"GetMessages"};
    Load();
    EXPECT_EQ(log, (std::vector<std::string>{"Request failed: GetMessages"}));
}

TEST_F(WrapperServiceTest, NothingToClaimSucceedsAtOnceWithoutEventsOrGrants) {
    // One message whose only gift is already claimed and one without gifts: claiming everything
    // has to find nothing here, just as the explicit empty list does.
    api->thread = {WithGifts(Staff("1", true), {Gift("Coin", 5, true)}), Staff("2", true)};
    Load();
    // Drops the entries of the setup load, so what follows can only come from the two claims.
    log.clear();
    service->ClaimAttachments({}, Claimed(), Failed());
    service->ClaimAllAttachments(Claimed(), Failed());
    // Two "claimed" entries and nothing else: both calls answer before returning, and neither
    // reloads the thread, which would have logged "Updated" and "Loaded".
    EXPECT_EQ(log, (std::vector<std::string>{"claimed", "claimed"}));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(listener->shown.empty());
    EXPECT_TRUE(api->claims.empty());
}

// The order under test is claim, reload, events, celebration, and only then the caller's callback.
// Message 2 has no gifts, so its id must not appear among the claims.
TEST_F(WrapperServiceTest, ClaimedGiftsReloadTheThreadAndReachTheCallerOnlyAfterTheCelebration) {
    api->thread = {WithGifts(Staff("1", false), {Gift("Coin", 50)}), Staff("2", false),
                   WithGifts(Staff("3", false), {Gift("Gem", 2), Gift("Coin", 10)})};
    Load();
    log.clear();
    // Makes the listener keep the completion it is given in pending, which lets the test look at
    // the state between the celebration's start and its end.
    listener->holdCelebration = true;
    service->ClaimAllAttachments(Claimed(), Failed());
    EXPECT_EQ(api->claims, (std::vector<std::string>{"1", "3"}));
    // "claimed" is missing while the celebration is held, although the thread is reloaded and the
    // events are out.
    EXPECT_EQ(log, (std::vector<std::string>{"Updated", "Loaded", "AttachmentsClaimed"}));
    ASSERT_EQ(listener->shown.size(), 1u);
    // Gifts come in thread order and are not summed: the Coin of message 1 and the Coin of message
    // 3 stay separate entries.
    EXPECT_EQ(Names(listener->shown[0]), (std::vector<std::string>{"Coin:50", "Gem:2", "Coin:10"}));
    EXPECT_FALSE(service->Conversation()->Messages()[0].HasUnclaimedAttachment()); // the reloaded thread

    ASSERT_TRUE(listener->pending);
    // Ending the celebration by hand is what releases the caller's callback.
    listener->pending();
    EXPECT_EQ(log.back(), "claimed");
    EXPECT_EQ(Names(received), (std::vector<std::string>{"Coin:50", "Gem:2", "Coin:10"}));

    // One message, and a claim that fails: the core's text and no event.
    api->thread.push_back(WithGifts(Staff("4", false), {Gift("Coin", 7)}));
    Load();
    log.clear();
    listener->holdCelebration = false;
    // Index 3 is message 4, just appended behind the first three. Only its seven Coin arrive, not
    // the gifts claimed earlier.
    service->ClaimAttachment(service->Conversation()->Messages()[3], Claimed(), Failed());
    EXPECT_EQ(Names(received), (std::vector<std::string>{"Coin:7"}));
    api->failing = {"ClaimMessagesAttachments"};
    log.clear();
    // All four messages are passed as they stand after the previous claims. The expected error
    // shows that a list that isn't empty still leads to a request, unlike the empty list in the
    // test above.
    service->ClaimAttachments(service->Conversation()->Messages(), Claimed(), Failed());
    EXPECT_EQ(log, (std::vector<std::string>{"Request failed: ClaimMessagesAttachments"}));
}

// An account name wins over the typed one. An empty account name counts as missing, so the typed
// name is used; with neither, the message goes out with an empty name and HasName is false.
TEST_F(WrapperServiceTest, AMessageCarriesTheAccountNameWhenThereIsOne) {
    struct Case {
        std::optional<std::string> displayName;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {"Mira", "Bob", "Mira"}, {"", "Bob", "Bob"}, {std::nullopt, "Bob", "Bob"}, {std::nullopt, "", ""}};
    for (const Case& c : cases) {
        account->displayName = c.displayName;
        service->User()->SetName(c.typed);
        // Both callbacks are null here, so submitting has to work for a caller that wants no
        // answer.
        service->SubmitMessage("Hello", nullptr, nullptr, "settings");
        // Stops the test before back() is called on an empty vector, which would be undefined
        // behaviour.
        ASSERT_FALSE(api->submitted.empty());
        EXPECT_EQ(api->submitted.back().Name, c.expected) << c.typed;
        EXPECT_EQ(api->submitted.back().Context, "settings");
        EXPECT_EQ(service->User()->HasName(), !c.expected.empty());
        // The typed name is stored; the account is never changed.
        EXPECT_EQ(core->User()->GetName(), c.typed);
        EXPECT_EQ(account->displayName, c.displayName);
    }
    // One "Loaded" for each of the four cases, so every submitted message is followed by one load
    // event.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Loaded"), 4);

    service->User()->SetStoredMessage("typed before the name");
    EXPECT_EQ(service->User()->StoredMessage(), "typed before the name");
    EXPECT_EQ(core->User()->GetStoredMessage(), ""); // held in memory by the wrapper only
    // Unlike the stored message, this setting is written through to the core.
    service->User()->SetPrefersTranslation(false);
    EXPECT_FALSE(core->User()->GetPrefersTranslation());
}

// A silent message is held back from the caller and its gift goes to the listener's silent list,
// not to the celebration. It still belongs to the conversation.
TEST_F(WrapperServiceTest, UnreadMessagesLeaveOutTheSilentOnesWhichAreClaimedQuietly) {
    Model::Message silent = WithGifts(Staff("s", false), {Gift("Coin", 30)});
    silent.IsSilent = true;
    // The silent message is in the thread as well as in the unread list, yet the conversation must
    // show it only once afterwards.
    api->thread = {silent};
    api->unread = {Staff("a", false), silent, Staff("b", false)};
    // Advances the routine by hand, one call per frame, and lets it yield at most three times. The
    // result object is shared with the routine, which fills it before ending.
    auto run = [this] {
        auto result = std::make_shared<UnreadMessagesResult>();
        Fibers::Routine routine = service->GetUnreadMessages(result);
        for (int frames = 0; routine.Advance(); ++frames)
            EXPECT_LT(frames, 3);
        return result->value;
    };
    const auto fetched = run();
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(Ids(*fetched), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(listener->silent.size(), 1u);
    EXPECT_EQ(Names(listener->silent[0]), (std::vector<std::string>{"Coin:30"}));
    EXPECT_TRUE(listener->shown.empty());
    // The conversation takes the order of the unread list and includes "s", which the fetched
    // result left out.
    EXPECT_EQ(Ids(service->Conversation()->Messages()), (std::vector<std::string>{"a", "s", "b"}));

    // An empty list is a successful answer with nothing in it; the failed request further down
    // yields no value at all. Callers can tell the two apart.
    api->unread = {};
    const auto none = run();
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    api->failing = {"FetchUnreadMessages"};
    EXPECT_FALSE(run().has_value());
}

// Before the first load there is nothing pending, so both queries are tried on an empty
// conversation first.
TEST_F(WrapperServiceTest, BackupsAreReportedThenReloadedAndThePendingOneIsACopy) {
    Model::Message offer = Staff("b1", false);
    offer.Backup = std::make_shared<Model::Backup>();
    offer.Backup->State = Model::Backup::PENDING;
    api->thread = {offer, Staff("2", false)};
    EXPECT_FALSE(service->HasPendingBackup());
    EXPECT_FALSE(service->GetPendingBackup().has_value());
    Load();
    ASSERT_TRUE(service->HasPendingBackup());
    const std::optional<Model::Message> pending = service->GetPendingBackup();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->Id, "b1");

    // Changed before the dismissal, because the service reloads the thread afterwards and must
    // then find the offer gone.
    api->thread = {Staff("2", false)}; // the message vanishes from the thread
    log.clear();
    service->DismissBackup(
        *pending, [this] { log.push_back("ok"); }, Failed());
    EXPECT_EQ(api->backups, (std::vector<std::string>{"dismissed b1"}));
    // The caller's "ok" comes last, after the reload has raised its events, so the caller already
    // sees the new thread.
    EXPECT_EQ(log, (std::vector<std::string>{"Updated", "Loaded", "ok"}));
    EXPECT_FALSE(service->HasPendingBackup());
    EXPECT_EQ(pending->Id, "b1"); // the copy is untouched

    api->failing = {"BackupApplied"};
    log.clear();
    service->ApplyBackup(*pending, nullptr, Failed());
    // With the report failing there is no reload either: the error text is the only entry. The
    // success callback is null and isn't needed on this path.
    EXPECT_EQ(log, (std::vector<std::string>{"Request failed: BackupApplied"}));
}

// Of four messages, "b" is read and "s" is silent, so "a" and "c" are left. The announcement, the
// unread list and the count have to agree on these two.
TEST_F(WrapperServiceTest, TheDeprecatedAdaptersFollowTheServiceWithoutTheSilentMessages) {
    LegacyConversations conversations(service);
    LegacyUnreadMessages unread(service);
    // The handlers capture these locals by reference, so they are declared before the
    // subscriptions and outlive them.
    int loaded = 0;
    std::vector<std::vector<std::string>> announced;
    auto onLoaded = conversations.Loaded().Subscribe([&] { ++loaded; });
    auto onNew = unread.NewMessagesAvailable().Subscribe(
        [&](std::vector<Model::Message> messages) { announced.push_back(Ids(messages)); });

    Model::Message silent = Staff("s", false);
    silent.IsSilent = true;
    api->thread = {Staff("a", false), silent, Staff("b", true), Staff("c", false)};
    Load();
    EXPECT_EQ(loaded, 1);
    // One load gives one announcement holding both messages, not one announcement per message.
    EXPECT_EQ(announced, (std::vector<std::vector<std::string>>{{"a", "c"}}));
    EXPECT_EQ(Ids(conversations.GetUnreadConversationMessages()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(unread.GetNumberOfUnreadMessagesAvailableOnServer(), 2);

    // The null variants take no service and report an empty inbox, so code that uses the adapters
    // needs no special case.
    NullConversations nullConversations;
    NullUnreadMessages nullUnread;
    EXPECT_TRUE(nullConversations.GetUnreadConversationMessages().empty());
    EXPECT_EQ(nullUnread.GetNumberOfUnreadMessagesAvailableOnServer(), 0);
    EXPECT_TRUE(nullUnread.GetNewMessagesAvailableOnServer().empty());
}

} // namespace WrapperServiceTest
