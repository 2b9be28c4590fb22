/*
 * Runs the inbox, its repository, synchronizer and contribution registry against fake account,
 * server and profile inbox objects, and checks item order, unread state and announcements. Each
 * fixture test fills the fakes, lets a synchronization or an unread count run over frames, then
 * reads the item ids and the counters its subscriptions raise. The repository and registry are
 * shared by inbox and synchronizer, so what one stores the other lists. The last two tests need
 * neither frames nor server.
 */
#include "social/team_inbox/TeamInbox.h"

#include "TeamInboxFakes.h"
#include "social/team_inbox/LivesInbox.h"

#include <gtest/gtest.h>

namespace TeamInboxTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

class InboxModel : public Frames {
protected:
    InboxModel() {
        // This is the one way the lives reach the inbox; without the registration no "lives" entry
        // would be listed or counted.
        contributions->Register(lives, nullptr, nullptr);
        stateChanges = inbox.StateChanged().Subscribe([this] { ++flips; });
        updates = inbox.ItemsUpdated().Subscribe([this] { ++updated; });
    }
    // Runs one synchronization to its end.
    void Synchronize() {
        inbox.Synchronize();
        // The synchronization goes on over frames, so a test that looked at the items without
        // these steps could still see the previous list.
        Step(5);
    }
    Strings Ids() const {
        Strings ids;
        // List order is kept. The lives entry is named by its type, so the expected lists need not
        // know the id its retriever gives it.
        for (const auto& item : inbox.GetItems())
            ids.push_back(item->Type == Teams::InboxItemTypes::LIVES ? "lives" : item->Id);
        return ids;
    }

    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<InboxServer> server = std::make_shared<InboxServer>();
    std::shared_ptr<ProfileInbox> profileInbox = std::make_shared<ProfileInbox>();
    std::shared_ptr<Teams::LivesInboxItemRetriever> lives =
        std::make_shared<Teams::LivesInboxItemRetriever>(profileInbox);
    std::shared_ptr<Teams::InboxItemContributionRegistry> contributions =
        std::make_shared<Teams::InboxItemContributionRegistry>();
    std::shared_ptr<Teams::InboxItemRepository> repository = std::make_shared<Teams::InboxItemRepository>();
    std::shared_ptr<Teams::InboxState> state = std::make_shared<Teams::InboxState>();
    // Members are initialized in declaration order, so the inbox must stay below the repository,
    // state, server, account and registry whose pointers it copies.
    Teams::Inbox inbox{repository,
                       std::make_shared<Teams::InboxSynchronizer>(repository, server, account, contributions),
                       state, server, contributions};
    int flips = 0, updated = 0;
    // Declared last and therefore destroyed first, before the counters their callbacks write to
    // and the inbox they listen to.
    Engine::Subscription stateChanges, updates;
};

// All three server items wait in every row, yet j1 is listed only in the last one: in the others
// "join requests" is missing from the calls, so the request is never even asked for.
TEST_F(InboxModel, ListsLivesThenInvitesThenJoinRequestsOnlyForTheOwnerOfAClosedTeam) {
    struct Case {
        const char* name;
        bool inTeam, owner, closed, livesWaiting;
        Strings calls, items;
    };
    const std::vector<Case> cases{
        {"no team", false, false, false, false, {"invites"}, {"i1", "i2"}},
        {"member of a closed team", true, false, true, true, {"invites"}, {"lives", "i1", "i2"}},
        {"owner of an open team", true, true, false, false, {"invites"}, {"i1", "i2"}},
        {"owner of a closed team",
         true,
         true,
         true,
         true,
         {"invites", "join requests"},
         {"lives", "i1", "i2", "j1"}},
    };
    server->AddInvite("i1", "2026-12-01T10:00:00.000Z", "Reds");
    server->AddInvite("i2", "2026-12-02T10:00:00.000Z", "Blues");
    server->AddJoinRequest("j1", "2026-12-03T10:00:00.000Z");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->calls.clear();
        profileInbox->items.clear();
        if (c.livesWaiting) profileInbox->Add("life", "l1", "Ann");
        if (c.inTeam)
            account->Join(c.owner, c.closed);
        else
            account->Leave();
        // The counter runs on over the rows, so the check is on the difference: one announcement
        // for each synchronization.
        const int before = updated;
        Synchronize();
        EXPECT_EQ(server->calls, c.calls);
        EXPECT_EQ(Ids(), c.items);
        EXPECT_EQ(updated, before + 1);
    }
    // Synchronizing alone never touches the unread state.
    EXPECT_EQ(flips, 0);
    EXPECT_FALSE(inbox.HasUnreadItems());
}

TEST_F(InboxModel, AFailedReadCountsAsNothingWaitingWhileTheLivesAreReadAfresh) {
    account->Join(true, true);
    profileInbox->Add("life", "l1", "Ann");
    server->AddInvite("i1", "2026-12-01T10:00:00.000Z", "Reds");
    server->AddJoinRequest("j1", "2026-12-03T10:00:00.000Z");
    // A first full read puts all three entries in the list, so that the failing reads below have
    // old entries to drop.
    Synchronize();
    ASSERT_EQ(Ids(), (Strings{"lives", "i1", "j1"}));
    struct Row {
        const char* name;
        // A pointer to member lets each row pick which of the two server codes to break and
        // restore.
        int InboxServer::*code;
        Strings items;
    };
    // When the invites fail, i1 goes although it was listed before, and j1 stays because the join
    // requests are still read. The second row is the mirror image: one failure neither stops the
    // other read nor suppresses the update.
    for (const Row& row : {Row{"invites fail", &InboxServer::invitesCode, {"j1"}},
                           Row{"join requests fail", &InboxServer::joinRequestsCode, {"i1"}}}) {
        SCOPED_TRACE(row.name);
        // The lives were claimed meanwhile: their entry must go even when the server cannot answer.
        profileInbox->items.clear();
        (*server).*row.code = -1;
        const int before = updated;
        Synchronize();
        EXPECT_EQ(Ids(), row.items);
        EXPECT_EQ(updated, before + 1);
        (*server).*row.code = 0;
    }
}

// The rows are successive steps, not separate cases: each starts from the unread state the one
// before left, so their order matters. The count goes 2, 5, 5 (failed), 0, 0, 0, 1, 1, and only
// the moves from 0 to 2, 5 to 0 and 0 to 1 are announced.
TEST_F(InboxModel, UnreadCountsServerItemsAndWaitingContributionsAndAnnouncesOnlyFlips) {
    struct Row {
        const char* name;
        bool livesWaiting;
        int newInvites, newJoinRequests, countCode;
        bool read; // SetItemsRead instead of asking the server
        bool unread;
        // The total since the fixture was made, not the flips of this step.
        int flips;
    };
    const std::vector<Row> steps{
        {"two invites", false, 2, 0, 0, false, true, 1},
        {"two to five stays unread", false, 3, 2, 0, false, true, 1},
        {"a failed count keeps it", false, 0, 0, -1, false, true, 1},
        {"read without lives", false, 0, 0, 0, true, false, 2},
        {"read again is silent", false, 0, 0, 0, true, false, 2},
        {"nothing new and no lives", false, 0, 0, 0, false, false, 2},
        {"lives keep it unread when read", true, 0, 0, 0, true, true, 3},
        {"lives alone count on the server's zero", true, 0, 0, 0, false, true, 3},
    };
    for (const Row& s : steps) {
        SCOPED_TRACE(s.name);
        profileInbox->items.clear();
        if (s.livesWaiting) {
            profileInbox->Add("life", "l1", "Ann");
            profileInbox->Add("life", "l2", "Bo");
        }
        server->newInvites = s.newInvites;
        server->newJoinRequests = s.newJoinRequests;
        server->countCode = s.countCode;
        if (s.read) {
            inbox.SetItemsRead();
        } else {
            // The count is a routine that needs frames to finish, while SetItemsRead has taken
            // effect when it returns.
            Fibers::Fiber fiber(inbox.UpdateUnreadItemsCount("2026-12-01T10:00:00.000Z"));
            Step(3);
        }
        EXPECT_EQ(inbox.HasUnreadItems(), s.unread);
        EXPECT_EQ(flips, s.flips);
    }
    EXPECT_EQ(state->UnreadItemsCount(), 1) << "two lives count as one contribution";
}

TEST_F(InboxModel, LatestItemIsTheFirstWithTheLatestParsableTime) {
    // An empty inbox answers with the Null() item and not with a null pointer, so its Type can be
    // read without a check.
    EXPECT_EQ(inbox.GetLatestReceivedItem(), Teams::InboxItem::Null());
    EXPECT_EQ(inbox.GetLatestReceivedItem()->Type, Teams::InboxItemTypes::UNDEFINED);
    profileInbox->Add("life", "l1", "Ann");
    server->AddInvite("early", "2026-12-01T10:00:00.000Z", "Reds");
    server->AddInvite("late", "2026-12-05T10:00:00.000Z", "Blues");
    server->AddInvite("tie", "2026-12-05T10:00:00.000Z", "Greens");
    server->AddInvite("broken", "yesterday", "Greys");
    Synchronize();
    // "late" and "tie" share the latest time and the one listed first wins; "yesterday" does not
    // parse and is passed over.
    EXPECT_EQ(inbox.GetLatestReceivedItem()->Id, "late");

    // The lives still wait, so the list now holds them and "broken", and neither has a time to
    // compare.
    server->invites.clear();
    server->AddInvite("broken", "yesterday", "Greys");
    Synchronize();
    EXPECT_EQ(inbox.GetLatestReceivedItem(), Teams::InboxItem::Null()) << "undated items never win";
}

// Starts a second synchronizer over the same repository, so the inbox announces the update
// although its own Synchronize is not called. Both starts are announced, but the first run is
// dropped and only the second ends and updates.
TEST_F(InboxModel, ANewSynchronizationDropsTheRunningOneWithoutItsEnd) {
    Teams::InboxSynchronizer synchronizer(repository, server, account, contributions);
    int started = 0, ended = 0;
    auto s1 = synchronizer.SynchronizationStarted().Subscribe([&] { ++started; });
    auto s2 = synchronizer.SynchronizationEnded().Subscribe([&] { ++ended; });
    synchronizer.StartSynchronizing();
    synchronizer.StartSynchronizing();
    Step(5);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(updated, 1);
}

class Retriever final : public Teams::IInboxItemRetriever {
public:
    bool HasUnclaimedItem() override { return false; }
    std::shared_ptr<Teams::InboxItem> GetItem() override { return nullptr; }
};

// Both instances used below answer for LIVES, so they compete for the same place in the registry.
class Consumer final : public Teams::IInboxItemConsumer {
public:
    Teams::InboxItemTypes ItemType() const override { return Teams::InboxItemTypes::LIVES; }
    std::shared_ptr<Teams::ListEntryWidgetController<Teams::InboxItem>>
    CreateController(const std::shared_ptr<Teams::InboxItem>&) override {
        return nullptr;
    }
};

// Retrievers add up while a type has one consumer, the latest. A type nobody registered for and a
// provider passed as null both look up as null.
TEST(InboxContributions, ASecondRegistrationReplacesTheConsumerAndKeepsBothRetrievers) {
    Teams::InboxItemContributionRegistry registry;
    auto first = std::make_shared<Consumer>();
    auto second = std::make_shared<Consumer>();
    registry.Register(std::make_shared<Retriever>(), nullptr, first);
    registry.Register(std::make_shared<Retriever>(), nullptr, second);
    EXPECT_EQ(registry.Retrievers().size(), 2u);
    EXPECT_EQ(registry.GetConsumerFor(Teams::InboxItemTypes::LIVES), second);
    EXPECT_EQ(registry.GetConsumerFor(Teams::InboxItemTypes::INVITE), nullptr);
    EXPECT_EQ(registry.GetListEntryProviderFor(Teams::InboxItemTypes::LIVES), nullptr);
}

TEST(ViewInboxState, AnnouncesOnlyAChange) {
    Teams::ViewInboxState state;
    int changes = 0;
    auto s = state.StateChanged().Subscribe([&] { ++changes; });
    // The state starts as not viewed, so of the four calls only the second (false to true) and the
    // fourth (true to false) count.
    for (bool viewed : {false, true, true, false})
        state.SetIsBeingViewed(viewed);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(state.IsBeingViewed());
}

} // namespace TeamInboxTest
