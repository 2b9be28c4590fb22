// The team chat's model over a scripted chat server: full and incremental fetches, the request
// messages' replacement, failed fetches, the latest message, reported messages across restarts.
#include "social/team_chat/ChatModel.h"

#include "social/team_chat/ChatReporting.h"
#include "tests/social/team_chat/ChatFakes.h"
#include "tests/social/team_views/TeamViewFakes.h"
#include "tests/support/board/StepClocks.h"

#include <gtest/gtest.h>

namespace ChatModelTest {

using namespace ChatFakes;
namespace Teams = KorvaneModules::Teams;
using KorvaneModules::Analytics::RecordingAnalytics;

// The chat as its composer builds it, for a member of a team of three.
struct ChatRig {
    // Members are built in the order they are declared, and several take earlier ones as
    // arguments: both repositories need the events, and the synchronizer needs the server, the
    // counter, the repositories and the filter. Moving one of those below its user would hand over
    // an unbuilt object.
    std::shared_ptr<ChatServer> server = std::make_shared<ChatServer>();
    Teams::TeamEvents events;
    std::shared_ptr<TeamViewFakes::Account> account = std::make_shared<TeamViewFakes::Account>();
    std::shared_ptr<MemoryString> reportedStore = std::make_shared<MemoryString>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Teams::CombinedChatFilter> filter = std::make_shared<Teams::CombinedChatFilter>();
    std::shared_ptr<Teams::OnlineMembersCounter> online = std::make_shared<Teams::OnlineMembersCounter>();
    // Texts and requests live in separate repositories on the same events object, which is how one
    // team change empties both.
    std::shared_ptr<Teams::ChatRepository<Teams::IChatMessage>> texts =
        std::make_shared<Teams::ChatRepository<Teams::IChatMessage>>(events);
    std::shared_ptr<Teams::ChatRepository<Teams::IRequestChatMessage>> requests =
        std::make_shared<Teams::ChatRepository<Teams::IRequestChatMessage>>(events);
    std::shared_ptr<Teams::ChatSynchronizer> synchronizer =
        std::make_shared<Teams::ChatSynchronizer>(server, online, texts, requests, filter);
    // Left empty here because MakeChat builds these two, and builds them again when a test
    // imitates a restart.
    std::shared_ptr<Teams::ReportedChatMessagesRepository> reported;
    std::unique_ptr<Teams::Chat> chat;
    int started = 0, ended = 0;
    // Declared last and so destroyed first, while the chat they subscribe to and the counters they
    // raise still exist.
    Engine::Subscription s1, s2;

    ChatRig() {
        // The team has to be set before the chat is used: with the null team, Synchronize does
        // nothing.
        account->team = TeamViewFakes::NamedTeam("team-1", "Otters", "b1");
        MakeChat();
    }
    // Replaces just the chat and its reported-message repository. The message stores, the
    // synchronizer, the stored string and the counters carry over, so a restart test must empty
    // the texts itself. The callbacks capture this, so a rig has to stay where it was built.
    void MakeChat() {
        reported = std::make_shared<Teams::ReportedChatMessagesRepository>(
            reportedStore, account, std::make_shared<Teams::TeamChatAnalyticsReporter>(analytics));
        chat = std::make_unique<Teams::Chat>(server, texts, requests,
                                             std::make_shared<Teams::ChatMessageSorter>(), synchronizer,
                                             reported, online, account, events);
        s1 = chat->SynchronizationStarted().Subscribe([this] { ++started; });
        s2 = chat->SynchronizationEnded().Subscribe([this] { ++ended; });
    }
    // Runs one whole fetch. The answer is queued first so that the server has it when asked. Its
    // values are, in order: success, texts, requests, whether to clear the old texts, and the
    // online count. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void Sync(Answer answer) {
        server->answers.push_back(std::move(answer));
        chat->Synchronize();
        ASSERT_TRUE(RunToEnd(chat->WaitForSynchronization()));
    }
    std::vector<std::string> All() const { return Ids(chat->GetAllMessages()); }
};

// Ids and stamps rise together from m0 to m9, so in a chat without requests the index of a message
// equals the number in its id.
Messages TenMessages() {
    Messages ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(Text("m" + std::to_string(i), Stamp(i)));
    return ten;
}

TEST(ChatModel, EmptyChatHasNothingAndTheNullLatestMessage) {
    ChatRig rig;
    EXPECT_FALSE(rig.chat->HasMessages());
    EXPECT_TRUE(rig.chat->GetAllMessages().empty());
    const auto latest = rig.chat->GetLatestMessage();
    // The latest message of an empty chat must be an object, as the lines below dereference it.
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->Id(), "");
    EXPECT_EQ(latest->CreatedAt(), "");
    EXPECT_EQ(latest->Type(), Teams::ChatMessageType::Undefined);
}

TEST(ChatModel, FullThenIncrementalFetchMergesByIdAndReplacesRequests) {
    ChatRig rig;
    // Delivered newest first: the list still comes out oldest first.
    Messages ten = TenMessages();
    std::reverse(ten.begin(), ten.end());
    // The request's time, 10:03:30, lies between Stamp(3) and Stamp(4), so it sorts in after m3
    // and takes index 4. Every later text moves one place down.
    rig.Sync({true, ten, {Lives("r1", "2020-03-14T10:03:30.000Z", "ben", {"ana"})}, false, 2});
    EXPECT_EQ(rig.server->calls, std::vector<std::string>{"full"});
    EXPECT_EQ(rig.All(),
              (std::vector<std::string>{"m0", "m1", "m2", "m3", "r1", "m4", "m5", "m6", "m7", "m8", "m9"}));
    EXPECT_EQ(rig.chat->GetOnlineMembersCount(), 2);

    // The server repeats the latest message; the new request replaces the old one whole.
    rig.Sync({true,
              {Text("m9", Stamp(9), "ana", "changed"), Text("m10", Stamp(10))},
              {Lives("r1", "2020-03-14T10:03:30.000Z", "ben", {"ana", "cai"})},
              false,
              3});
    // With texts stored, the next fetch asks only for what follows the latest one, naming it by id
    // and time.
    EXPECT_EQ(rig.server->calls.back(), "since m9@" + Stamp(9));
    const auto all = rig.chat->GetAllMessages();
    // Eleven texts, m0 to m10, and one request. The repeated m9 adds nothing.
    EXPECT_EQ(all.size(), 12u);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& m) { return m->Id() == "m9"; }), 1);
    // Index 10 holds m9, since r1 sits at 4. Merging by id keeps the text already held, so the
    // server's "changed" is ignored.
    EXPECT_EQ(all[10]->MessageText(), "hi") << "the stored copy of a repeated message stays";
    const auto request = std::dynamic_pointer_cast<Teams::IRequestChatMessage>(all[4]);
    ASSERT_NE(request, nullptr);
    // The request was replaced, not merged by id as a text would be: its second giver, cai, shows
    // up as an amount of 2.
    EXPECT_EQ(request->AmountReceived(), 2);

    // An answer without requests leaves none.
    rig.Sync({true, {}, {}, false, 3});
    // The eleven texts remain although the answer brought none, while r1 is gone. An empty list
    // means "nothing new" for texts but "none left" for requests.
    EXPECT_EQ(rig.chat->GetAllMessages().size(), 11u);
    EXPECT_EQ(rig.requests->IsEmpty(), true);
}

TEST(ChatModel, OnlyTheTextStoreChoosesBetweenFullAndIncremental) {
    ChatRig rig;
    rig.Sync({true, {}, {Lives("r1", Stamp(1))}, false, 1});
    // The request alone makes the chat non-empty, yet the text store holds nothing to continue
    // from, so the second fetch is full as well.
    ASSERT_TRUE(rig.chat->HasMessages());
    rig.Sync({true, {Text("m1", Stamp(1))}, {}, false, 1});
    EXPECT_EQ(rig.server->calls, (std::vector<std::string>{"full", "full"}));
}

TEST(ChatModel, FullRefreshClearsTheTextsFirst) {
    ChatRig rig;
    rig.Sync({true, TenMessages(), {}, false, 1});
    // The fourth value, true, tells the chat to drop its texts before adding the new ones. Without
    // it n1 would join the ten already stored and the list would have eleven.
    rig.Sync({true, {Text("n1", Stamp(20))}, {}, true, 1});
    EXPECT_EQ(rig.All(), std::vector<std::string>{"n1"});
}

TEST(ChatModel, FailedFetchKeepsMessagesAndOnlineCountSuccessSetsEvenZero) {
    ChatRig rig;
    rig.Sync({true, TenMessages(), {Lives("r1", Stamp(2))}, false, 3});
    // The failed answer carries empty lists and a count of 0. Taking them over would remove r1 and
    // reset the count, so the 11 messages and the 3 members show that they are ignored.
    rig.Sync(Answer{false, {}, {}, false, 0});
    EXPECT_EQ(rig.All().size(), 11u);
    EXPECT_EQ(rig.chat->GetOnlineMembersCount(), 3);
    EXPECT_EQ(rig.ended, 2) << "a failed fetch still ends normally";
    // Nearly the same answer as the failed one, differing only in its success flag. Now the zero
    // is a real count and must be stored.
    rig.Sync({true, {}, {}, false, 0});
    EXPECT_EQ(rig.chat->GetOnlineMembersCount(), 0);
}

TEST(ChatModel, LatestMessagePrefersTheRequestUnlessTheTextIsLater) {
    struct Case {
        std::string textAt, requestAt, expected;
    } cases[] = {
        {Stamp(5), Stamp(5), "r"},      // a tie goes to the request
        {Stamp(6), Stamp(5), "t"},      // a later text wins
        {Stamp(4), Stamp(5), "r"},      // a later request wins
        {"not a date", "also not", ""}, // undated messages are never the latest
        {Stamp(1), "not a date", "t"},  // an unparsable stamp counts as earliest
    };
    // Each case gets its own rig, so exactly one text and one request compete. When neither has a
    // readable time the null message comes back, which is why that row expects an empty id.
    for (const auto& c : cases) {
        ChatRig rig;
        rig.Sync({true, {Text("t", c.textAt)}, {Lives("r", c.requestAt)}, false, 1});
        EXPECT_EQ(rig.chat->GetLatestMessage()->Id(), c.expected) << c.textAt << " vs " << c.requestAt;
    }
}

TEST(ChatModel, TeamChangesEmptyTheStoresSoTheNextFetchIsFull) {
    using Raise = void (Teams::TeamEvents::*)();
    // Runs the same check for three events through member pointers, with a fresh rig each time so
    // that one event cannot hide the failure of another.
    for (Raise raise : {&Teams::TeamEvents::OnTeamChangedSinceLastSync,
                        &Teams::TeamEvents::OnPlayerJoinedTeam, &Teams::TeamEvents::OnPlayerLeftTeam}) {
        ChatRig rig;
        rig.Sync({true, TenMessages(), {Lives("r1", Stamp(2))}, false, 1});
        (rig.events.*raise)();
        // HasMessages also counts requests, so this proves that r1 went along with the texts.
        EXPECT_FALSE(rig.chat->HasMessages());
        rig.Sync({true, {}, {}, false, 1});
        // Had any text survived, the fetch would have started from it and logged "since" instead.
        EXPECT_EQ(rig.server->calls.back(), "full");
    }
}

TEST(ChatModel, WithoutATeamSynchronizeDoesNothingAndWaitTakesTenSeconds) {
    ChatRig rig;
    rig.account->team = Teams::Team::Null();
    // The null team stops the call before the started signal and before the server is asked, so
    // nobody waits for an end that would not come.
    rig.chat->Synchronize();
    EXPECT_EQ(rig.started, 0);
    EXPECT_TRUE(rig.server->calls.empty());
    // Fixes every step at one second, so the length of the wait can be counted in steps and does
    // not depend on the real clock.
    BoardTest::StepClocks oneSecondSteps([] { return 1.0f; });
    Fibers::Fiber wait;
    wait.Start(rig.chat->WaitForSynchronization());
    int steps = 0;
    while (wait.Step())
        ++steps;
    // Ten one-second steps, the first of them taken at the start.
    EXPECT_EQ(steps, 9);
}

TEST(ChatModel, ARestartedSynchronizationDropsTheRunningOne) {
    ChatRig rig;
    // A fetch of several frames is still under way after the single step below, so the second
    // Synchronize arrives in the middle of it.
    rig.server->frames = 3;
    rig.server->answers = {{true, {Text("old", Stamp(1))}, {}, false, 1},
                           {true, {Text("new", Stamp(2))}, {}, false, 2}};
    rig.chat->Synchronize();
    Fibers::Fiber wait;
    wait.Start(rig.chat->WaitForSynchronization());
    wait.Step();
    rig.chat->Synchronize();
    ASSERT_TRUE(RunToEnd(rig.chat->WaitForSynchronization()));
    // Both runs announce their start, but the dropped one never announces an end. Code that pairs
    // the two signals must allow for two starts followed by one end.
    EXPECT_EQ(rig.started, 2);
    EXPECT_EQ(rig.ended, 1);
    // The second call is full too, because the dropped fetch had stored no text to continue from.
    EXPECT_EQ(rig.server->calls, (std::vector<std::string>{"full", "full"}));
    EXPECT_EQ(rig.All(), std::vector<std::string>{"old"})
        << "the second fetch took the first scripted answer";
}

// Excludes whatever one sender wrote and counts how often it is consulted. The counter is mutable
// because the filter method is const.
class DropSender final : public Teams::IChatFilter {
public:
    explicit DropSender(std::string id) : id_(std::move(id)) {}
    mutable int asked = 0;
    bool ShouldExcludeMessage(const Teams::IChatMessage& message) const override {
        ++asked;
        // A message without a sender is kept; the check must come first, as the id is read through
        // the pointer.
        return message.Sender() && message.Sender()->Id() == id_;
    }

private:
    std::string id_;
};

TEST(ChatModel, RegisteredFiltersDropMessagesOfBothKindsAndOneInstanceCountsOnce) {
    ChatRig rig;
    auto dropBen = std::make_shared<DropSender>("ben");
    rig.filter->RegisterFilter(dropBen);
    rig.filter->RegisterFilter(dropBen);
    rig.Sync({true,
              {Text("a", Stamp(1), "ana"), Text("b", Stamp(2), "ben")},
              {Lives("ra", Stamp(3), "ana"), Lives("rb", Stamp(4), "ben")},
              false,
              1});
    EXPECT_EQ(rig.All(), (std::vector<std::string>{"a", "ra"}));
    // Two texts and two requests make four questions. If the second registration counted, the
    // messages of ana, which pass the filter, would be asked about again and the total would
    // exceed four.
    EXPECT_EQ(dropBen->asked, 4) << "registered twice, asked once a message";
}

TEST(ChatModel, SendingGoesToTheServerAndTouchesNoStore) {
    ChatRig rig;
    // The result is shared between the coroutine, which writes it, and the test, which reads it
    // once the routine has run out.
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    ASSERT_TRUE(RunToEnd(rig.chat->SendMessage("hello team", result)));
    EXPECT_TRUE(result->value);
    EXPECT_EQ(rig.server->sent, std::vector<std::string>{"hello team"});
    // A sent message is not added locally. It can appear in the list only when a later fetch
    // brings it.
    EXPECT_FALSE(rig.chat->HasMessages());
}

TEST(ChatModel, AReportedMessageLeavesOnlyTheUnreportedListAndStaysReportedAfterARestart) {
    ChatRig rig;
    rig.Sync({true, TenMessages(), {}, false, 1});
    const auto all = rig.chat->GetAllMessages();
    // Reported in the opposite order to their place in the chat, so the stored "m9,m2" shows that
    // ids are appended as they are reported and not sorted.
    rig.chat->ReportMessage(*all[9]);
    rig.chat->ReportMessage(*all[2]);
    EXPECT_EQ(Ids(rig.chat->GetUnreportedMessages()),
              (std::vector<std::string>{"m0", "m1", "m3", "m4", "m5", "m6", "m7", "m8"}));
    EXPECT_EQ(rig.All().size(), 10u);
    // Reporting hides a message from the unreported list only. The latest message still comes from
    // the full set, even though m9 was reported.
    EXPECT_EQ(rig.chat->GetLatestMessage()->Id(), "m9");
    EXPECT_EQ(rig.reportedStore->value, "m9,m2");

    // A new run reads the stored ids back and fetches the chat whole.
    rig.texts->DeleteAll();
    rig.MakeChat();
    rig.Sync({true, TenMessages(), {}, false, 1});
    EXPECT_EQ(rig.server->calls.back(), "full");
    // Ten messages are fetched again and the two ids read from the stored string hide m9 and m2,
    // leaving eight.
    EXPECT_EQ(rig.chat->GetUnreportedMessages().size(), 8u);
}

TEST(ReportedChatMessages, StoredTextsLoadTheirNonEmptyIdsInOrder) {
    struct Case {
        bool exists;
        std::string stored;
        std::vector<std::string> ids;
    } cases[] = {
        {false, "a,b", {}}, // missing (or failing its signature): none
        {true, "", {}},     {true, "a,b,c", {"a", "b", "c"}}, {true, "a,,b,", {"a", "b"}},
        {true, ",,", {}},   {true, "a,a", {"a", "a"}},
    };
    // Empty parts between commas are skipped, so "a,,b," gives a and b, but duplicates stay, so
    // "a,a" gives two entries. A store that reports no value yields no ids, even with "a,b" behind
    // it.
    for (const auto& c : cases) {
        auto store = std::make_shared<MemoryString>();
        store->value = c.stored;
        store->exists = c.exists;
        // Loading needs the store alone, so the account and the analytics reporter are null.
        // Reporting a message through this repository would need both.
        Teams::ReportedChatMessagesRepository repository(store, nullptr, nullptr);
        EXPECT_EQ(repository.ReportedMessageIds(), c.ids) << "'" << c.stored << "'";
    }
}

TEST(ReportedChatMessages, EveryReportLogsItsEventAndAppendsEvenARepeatedId) {
    ChatRig rig;
    // The message was never fetched. Reporting works from the message handed in and does not look
    // it up in the chat.
    const auto message = Text("m7", Stamp(7), "ben", "rude words");
    rig.chat->ReportMessage(*message);
    rig.chat->ReportMessage(*message);
    rig.chat->ReportMessage(*Text("m8", Stamp(8), "cai"));
    // The list is a log of reports, not a set, so m7 is stored twice and also sends two events.
    EXPECT_EQ(rig.reportedStore->value, "m7,m7,m8");
    ASSERT_EQ(rig.analytics->events.size(), 3u);
    const auto& event = *rig.analytics->events.front();
    EXPECT_EQ(event.EventName(), "teamMessageReported");
    std::vector<std::pair<std::string, std::string>> parameters;
    // Each value is dereferenced as a string, so a parameter of another type has no place in this
    // event.
    for (const auto& p : event.Parameters()) {
        EXPECT_TRUE(p.required) << p.name;
        parameters.emplace_back(p.name, *p.value.AsString());
    }
    // Comparing whole vectors fixes the order of the parameters along with their names. The team
    // id comes from the account the rig set up, the other three from the message.
    EXPECT_EQ(parameters, (std::vector<std::pair<std::string, std::string>>{{"TeamId", "team-1"},
                                                                            {"MessageId", "m7"},
                                                                            {"MessageSenderProfileId", "ben"},
                                                                            {"Message", "rude words"}}));
}

} // namespace ChatModelTest
