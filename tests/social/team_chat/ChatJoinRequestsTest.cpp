// Join requests in the chat (made from the inbox's items, answered one at a time, the inbox then
// the chat synchronized after an answer) and the tracker of when the player last saw the chat.
#include "social/team_chat/ChatJoinRequests.h"

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/DateTime.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "social/team_chat/NewChatMessageTracker.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamInboxItems.h"
#include "tests/social/team_chat/ChatFakes.h"
#include "tests/social/team_views/TeamViewFakes.h"

#include <gtest/gtest.h>

namespace ChatJoinRequestsTest {

namespace Teams = KorvaneModules::Teams;

using namespace ChatFakes;

// Stands in for the player's inbox. Tests fill the items directly, while the two synchronization
// steps write to a log that can be shared with other fakes, so one vector shows the order of calls
// across them. The log starts null, so a test that synchronizes must set it first.
class Inbox final : public Teams::IInbox {
public:
    std::vector<std::shared_ptr<Teams::InboxItem>> items;
    std::shared_ptr<std::vector<std::string>> log;
    Engine::Signal<>& ItemsUpdated() override { return updated; }
    Engine::Signal<>& StateChanged() override { return changed; }
    void Synchronize() override { log->push_back("inbox sync"); }
    // Yields once before logging, which separates starting a synchronization from waiting for it:
    // a caller that went on to the chat without waiting would put "chat sync" ahead of "inbox
    // synced".
    Fibers::Routine WaitForSynchronization() override {
        co_yield nullptr;
        log->push_back("inbox synced");
    }
    Fibers::Routine UpdateUnreadItemsCount(std::string) override { co_return; }
    bool IsEmpty() const override { return items.empty(); }
    std::vector<std::shared_ptr<Teams::InboxItem>> GetItems() const override { return items; }
    bool HasUnreadItems() const override { return false; }
    void SetItemsRead() override {}
    std::shared_ptr<Teams::InboxItem> GetLatestReceivedItem() const override {
        return Teams::InboxItem::Null();
    }
    Engine::Signal<> updated, changed;
};

std::shared_ptr<Teams::InboxItem> Asking(const std::string& id, const std::string& who,
                                         const std::string& at) {
    auto item = std::make_shared<Teams::JoinRequestInboxItem>();
    item->Id = id;
    item->Sender = Profile(who);
    item->CreatedAt = at;
    return item;
}

TEST(JoinRequestsInChat, TheInboxsJoinRequestsBecomeCompleteMessagesOfTheirSenders) {
    auto inbox = std::make_shared<Inbox>();
    auto numbers = std::make_shared<Teams::HumanNumberConverter>();
    Teams::JoinRequestChatMessageExtractor extractor(
        std::make_shared<Teams::TeamUserFactory>(std::make_shared<Teams::ProfileProgressProvider>(), numbers),
        inbox);
    KorvaneModules::KorvaneCloud::Api::GetTeamChatResult answer;
    // The server's answer stays default-constructed for both extractions, so whatever messages
    // come out can only stem from the inbox.
    EXPECT_TRUE(extractor.ExtractMessages(answer).empty()) << "an empty inbox";

    auto invite = std::make_shared<Teams::InviteInboxItem>();
    invite->Id = "i1";
    // The invite stands first to show that other kinds of item are skipped without leaving a gap:
    // three items give two messages. The stamps run backwards, 3 then 1, because extraction keeps
    // the inbox's order and leaves sorting by time to others.
    inbox->items = {invite, Asking("j1", "cai", Stamp(3)), Asking("j2", "dee", Stamp(1))};
    const auto messages = extractor.ExtractMessages(answer);
    // Must stop the test on a wrong count, since the loop below indexes both messages.
    ASSERT_EQ(messages.size(), 2u);
    struct Expect {
        std::string id, sender, at;
    } expected[] = {{"j1", "cai", Stamp(3)}, {"j2", "dee", Stamp(1)}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(messages[i]->Id(), expected[i].id);
        EXPECT_EQ(messages[i]->Sender()->Id(), expected[i].sender);
        EXPECT_EQ(messages[i]->CreatedAt(), expected[i].at);
        EXPECT_EQ(messages[i]->Type(), Teams::ChatMessageType::JoinRequest);
        // A join request arrives already fulfilled: one asked for, one received, with the sender
        // as the contributor. No one else has to give anything before it counts as complete.
        EXPECT_EQ(messages[i]->AmountRequested(), 1);
        EXPECT_EQ(messages[i]->AmountReceived(), 1);
        EXPECT_EQ(messages[i]->MessageText(), "Join Request");
        EXPECT_TRUE(messages[i]->HasProfileContributed(expected[i].sender));
    }
    // Both collaborators are null, so the support check and the creation of the two controllers
    // have to work without touching them.
    Teams::JoinRequestChatMessageProvider provider(nullptr, nullptr);
    EXPECT_TRUE(provider.DoesSupportMessageOfType(Teams::ChatMessageType::JoinRequest));
    EXPECT_FALSE(provider.DoesSupportMessageOfType(Teams::ChatMessageType::LifeRequest));
    EXPECT_EQ(provider.CreateMyRequestListEntryController(), nullptr)
        << "the player's own request is not shown";
    EXPECT_NE(provider.CreateOtherRequestListEntryController(), nullptr);
}

// Answers requests with a fixed outcome and logs which call was made with which ids. The outcome
// is read when the operation ends, so a test can change it between two answers.
class JoinAnswers final : public Teams::ITeamJoinOperations {
public:
    std::shared_ptr<std::vector<std::string>> log;
    bool outcome = true;
    Fibers::Routine JoinTeam(std::shared_ptr<Teams::ITeam>, Teams::Answer<bool>) override { co_return; }
    // Logs the call before the yield and writes the result after it, so an answer stays pending
    // for a while. That window is what further presses of the buttons run into. The strings are
    // taken by value because the coroutine outlives the call that created it.
    Fibers::Routine AcceptJoinRequest(std::string id, std::string joiner, Teams::Answer<bool> r) override {
        log->push_back("accept " + id + " " + joiner);
        co_yield nullptr;
        r->value = outcome;
    }
    Fibers::Routine RejectJoinRequest(std::string id, Teams::Answer<bool> r) override {
        log->push_back("reject " + id);
        co_yield nullptr;
        r->value = outcome;
    }
};

// The chat as far as the answers reach it: a synchronization logged.
class LoggedChat final : public Teams::IChat {
public:
    std::shared_ptr<std::vector<std::string>> log;
    Engine::Signal<> started, ended;
    // The null message is an object rather than an empty pointer, so code asking for the latest
    // message can read its fields without a check.
    std::shared_ptr<Teams::IChatMessage> latest = Teams::ChatMessageBase::Null();
    Engine::Signal<>& SynchronizationStarted() override { return started; }
    Engine::Signal<>& SynchronizationEnded() override { return ended; }
    void Synchronize() override { log->push_back("chat sync"); }
    Fibers::Routine WaitForSynchronization() override {
        co_yield nullptr;
        log->push_back("chat synced");
    }
    Fibers::Routine SendMessage(std::string, Teams::Answer<bool>) override { co_return; }
    bool HasMessages() const override { return false; }
    std::vector<std::shared_ptr<Teams::IChatMessage>> GetAllMessages() const override { return {}; }
    std::vector<std::shared_ptr<Teams::IChatMessage>> GetUnreportedMessages() const override { return {}; }
    void DeleteMessages() override {}
    void ReportMessage(const Teams::IChatMessage&) override {}
    std::shared_ptr<Teams::IChatMessage> GetLatestMessage() const override { return latest; }
    std::int32_t GetOnlineMembersCount() const override { return 1; }
};

// Follows one entry through a successful answer, a refused one and its release. All three fakes
// share one log, so the comparison covers the order between operations, inbox and chat as well as
// the calls themselves.
TEST(JoinRequestsInChat, OneAnswerAtATimeAndASuccessfulOneSynchronizesTheInboxThenTheChat) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto operations = std::make_shared<JoinAnswers>();
    operations->log = log;
    auto chat = std::make_shared<LoggedChat>();
    chat->log = log;
    auto inbox = std::make_shared<Inbox>();
    inbox->log = log;
    Teams::OtherJoinRequestChatListEntryLifecycleHandle handle(operations, chat, inbox);
    Engine::GameObject* object = Engine::GameObject::Create("entry");
    auto* entry = object->AddComponent<Teams::OtherJoinRequestChatListEntry>();
    // The entry is created by AddComponent, which passes it no arguments, so the handle supplies
    // the operations, chat and inbox. This comes before the message is set and before the first
    // press.
    handle.InitializeComponent(entry);
    entry->Initialize(Text("j1", Stamp(1), "cai"));

    // No update runs between the three presses, so the second and third come while the first
    // answer is pending. They must be dropped, not queued.
    entry->InvokeConfirm();
    entry->InvokeConfirm();
    entry->InvokeDeny();
    // The accepted answer passes three yields: the operation, the inbox wait and the chat wait.
    // Ten updates leave frames to spare, in which a queued press would show up as a second
    // "accept" or a "reject".
    for (int i = 0; i < 10; ++i)
        Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(*log, (std::vector<std::string>{"accept j1 cai", "inbox sync", "inbox synced", "chat sync",
                                              "chat synced"}));

    log->clear();
    operations->outcome = false;
    // Reaching the operations at all shows that the entry takes answers again once the previous
    // one has run to its end. The false outcome then stops the sequence before the inbox.
    entry->InvokeDeny();
    for (int i = 0; i < 5; ++i)
        Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(*log, std::vector<std::string>{"reject j1"}) << "a refused answer refreshes nothing";
    // Teardown comes before the object is destroyed, so the press that follows reaches a living
    // entry that has merely been cut off from its operations.
    handle.TeardownComponent(entry);
    log->clear();
    entry->InvokeConfirm();
    EXPECT_TRUE(log->empty()) << "released by the handle";
    Engine::Object::DestroyImmediate(object);
}

class Views final : public Teams::ITeamViewState {
public:
    bool open = false;
    Engine::Signal<> changed;
    // The flag changes before the signal is raised, so a subscriber that asks IsOpen from its
    // callback sees the new state.
    void SetOpen() override {
        open = true;
        changed.Raise();
    }
    void SetClosed() override {
        open = false;
        changed.Raise();
    }
    Engine::Signal<>& StateChanged() override { return changed; }
    bool IsOpen() const override { return open; }
};

TEST(NewChatMessageTracker, OnlyAnotherMembersMessageAfterTheLastLookIsUnreadAndNothingWhileTheChatIsViewed) {
    auto chat = std::make_shared<LoggedChat>();
    chat->log = std::make_shared<std::vector<std::string>>();
    auto account = std::make_shared<TeamViewFakes::Account>();
    auto viewChat = std::make_shared<Teams::ViewChatState>();
    auto store = std::make_shared<MemoryString>();
    auto views = std::make_shared<Views>();
    // Builds a new tracker over the same fakes at each call. The cases below set up the store and
    // the chat first, so the result holds whether the tracker reads the stored time when built or
    // when asked.
    const auto tracker = [&] {
        return std::make_unique<Teams::NewChatMessageTracker>(
            chat, account, std::make_shared<Teams::TimestampComparer>(), viewChat, store, views);
    };
    struct Case {
        bool stored;
        std::string storedValue, latestAt, sender;
        bool unread;
    } cases[] = {
        {false, "", Stamp(5), "ana", true},       // never looked: another member's message is unread
        {true, "garbled", Stamp(5), "ana", true}, // a stored time that does not parse counts as none
        {true, Stamp(6), Stamp(5), "ana", false}, // seen after it
        {true, Stamp(4), Stamp(5), "ana", true},
        {true, Stamp(4), "", "ana", false}, // no dated latest message
    };
    for (const auto& c : cases) {
        store->exists = c.stored;
        store->value = c.storedValue;
        // An empty time selects the null message, which has no date to compare. In the dated cases
        // a look at Stamp(6) covers a message of Stamp(5), while a look at Stamp(4) leaves it
        // unread.
        chat->latest = c.latestAt.empty() ? Teams::ChatMessageBase::Null() : Text("x", c.latestAt, c.sender);
        EXPECT_EQ(tracker()->HasUnreadMessages(), c.unread) << c.storedValue << " vs " << c.latestAt;
    }

    // Looking at the chat: the stored time moves to now, in "o" form, and nothing reads unread.
    store->exists = false;
    store->value.clear();
    // The date lies far beyond the clock of the running test, so comparing times alone would call
    // this message unread throughout. A false answer while the chat is viewed must therefore come
    // from the viewing itself.
    chat->latest = Text("x", "2999-01-01T00:00:00.0000000Z", "ana");
    auto watching = tracker();
    // The two states are switched on one by one: opening the team view must store nothing, and
    // only the chat being viewed on top of it records a look.
    views->SetOpen();
    EXPECT_TRUE(store->value.empty()) << "the team view alone is not the chat";
    viewChat->SetIsBeingViewed(true);
    EXPECT_FALSE(watching->HasUnreadMessages());
    // Reading the last character of an empty string is undefined, so the test must end here if
    // nothing was stored.
    ASSERT_FALSE(store->value.empty());
    const auto seen = System::DateTime::ParseExact(store->value, "o");
    ASSERT_TRUE(seen) << store->value;
    // In the "o" format a UTC time ends in Z and a local one in an offset, so this pins the stored
    // time to UTC.
    EXPECT_EQ(store->value.back(), 'Z');
    viewChat->SetIsBeingViewed(false);
    EXPECT_TRUE(watching->HasUnreadMessages()) << "a message dated later than the look";
}

} // namespace ChatJoinRequestsTest
