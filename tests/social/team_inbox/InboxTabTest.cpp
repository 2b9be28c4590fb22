/*
 * Runs the inbox tab and its button against fakes for the server, the account and the profile
 * inbox, and checks which entries are built and which words are shown. The fixture joins a real
 * Inbox, its repository and its synchronizer to those fakes, with one contribution registry shared
 * by the synchronizer, the inbox and the list factory. A test changes a fake, opens the tab or
 * synchronizes the inbox, steps some frames, and then reads the entries made and the content. The
 * stepping matters because the work is done by fibers, so a result read too early may not be there
 * yet.
 */
#include "social/team_inbox/InboxTab.h"

#include "TeamInboxFakes.h"
#include "social/team_inbox/LivesInbox.h"
#include "social/team_views/TeamAboutScreens.h"

#include <gtest/gtest.h>

namespace InboxTabTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

class ListWidget final : public Teams::IListWidget {
public:
    std::vector<Engine::Transform*> shown;
    bool loading = false;
    Engine::Signal<>& StartedMoving() override { return started; }
    Engine::Signal<>& StoppedMoving() override { return stopped; }
    bool IsMoving() const override { return false; }
    void JumpToBottom() override {}
    void JumpToTarget(Engine::Vector2) override {}
    bool IsAtBottom() const override { return true; }
    void ShowLoadingGraphics() override { loading = true; }
    void HideLoadingGraphics() override { loading = false; }
    // Replaces the list instead of adding to it. So shown holds what is on screen now, while the
    // fixture's made holds every entry built so far, and the tests compare the two to tell a
    // redraw from a list left alone.
    void RecreateList(const std::vector<Engine::Transform*>& elements) override { shown = elements; }
    bool HasAnyEntries() const override { return !shown.empty(); }
    void ShowNoEntriesPivot() override {}
    void HideNoEntriesPivot() override {}
    Engine::Signal<> started, stopped;
};

class Content final : public Teams::IInboxTabContent {
public:
    ListWidget list;
    std::string info;
    bool showingItems = false;
    Teams::IListWidget* GetListWidget() override { return &list; }
    // Clears the flag that ShowInboxItems sets, so showingItems tells which of the two was called
    // last. The text stays after a switch to items, so info alone does not prove that the words
    // are on screen.
    void ShowInboxInfo(const std::string& text) override {
        info = text;
        showingItems = false;
    }
    void ShowInboxItems() override { showingItems = true; }
    Engine::Transform* ContentTransform() override { return nullptr; }
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}
    void SetParent(Engine::Transform*) override {}
    void SetLayer(int) override {}
    void SetSizeBasedOnParent() override {}
};

class ContentProvider final : public Teams::ITabContentProvider {
public:
    Content content;
    // Hands out the same content at each call, and its Destroy does nothing, so the tests can open
    // the tab repeatedly and still read the result. The pointer leads into this provider, which
    // must outlive its users.
    Teams::ITabContent* InstantiateContent() override { return &content; }
};

// Answers after one frame with `succeed`; counts the answers asked for.
class Answers final : public Teams::ITeamInviteOperations, public Teams::ITeamJoinOperations {
public:
    bool succeed = true;
    Strings calls;
    Fibers::Routine Invite(std::shared_ptr<Teams::ITeamUser>, Teams::Answer<bool>) override { co_return; }
    Fibers::Routine AcceptInvite(std::string id, std::shared_ptr<Teams::TeamData>,
                                 Teams::Answer<bool> r) override {
        return Answer("accept invite " + id, r);
    }
    Fibers::Routine RejectInvite(std::string id, Teams::Answer<bool> r) override {
        return Answer("reject invite " + id, r);
    }
    Fibers::Routine JoinTeam(std::shared_ptr<Teams::ITeam>, Teams::Answer<bool>) override { co_return; }
    Fibers::Routine AcceptJoinRequest(std::string id, std::string joiner, Teams::Answer<bool> r) override {
        return Answer("accept join " + id + " of " + joiner, r);
    }
    Fibers::Routine RejectJoinRequest(std::string id, Teams::Answer<bool> r) override {
        return Answer("reject join " + id, r);
    }

private:
    // The call is noted before the frame is given up, so it counts even while its answer is
    // pending. Both parameters are taken by value, which keeps them alive in the coroutine across
    // the yield.
    Fibers::Routine Answer(std::string call, Teams::Answer<bool> r) {
        calls.push_back(std::move(call));
        co_yield nullptr;
        // Read after the frame, so what counts is the value of succeed when the answer arrives,
        // not when the button was pressed.
        r->value = succeed;
    }
};

class AboutViews final : public Teams::IAboutTeamViewDisplayer {
public:
    Strings shown;
    Fibers::Routine ShowAboutTeamView(std::string teamId) override {
        shown.push_back(teamId);
        co_return;
    }
};

// Builds an entry by hand with the labels and pivots the tests read. Only an invite has a team
// name; the buttons and the response parts belong to the shared base and are filled in for both
// kinds.
inline Teams::InboxListEntryBase* MakeEntry(bool invite) {
    Engine::GameObject* root = Engine::GameObject::Create("Entry");
    Teams::InboxListEntryBase* entry = nullptr;
    if (invite) {
        auto* e = root->AddComponent<Teams::InviteInboxListEntry>();
        e->senderNameLabel = Label(*root, "Sender");
        e->teamNameLabel = Label(*root, "Team");
        entry = e;
    } else {
        auto* e = root->AddComponent<Teams::JoinRequestInboxEntry>();
        e->senderNameLabel = Label(*root, "Sender");
        entry = e;
    }
    entry->buttonsPivot = Pivot(*root, "Buttons");
    entry->responsePivot = Pivot(*root, "Response");
    entry->responseLabel = Label(*root, "ResponseLabel");
    return entry;
}

class InboxTab : public Frames {
protected:
    InboxTab() {
        auto invites =
            std::make_shared<Teams::AssetsInboxEntryProvider>(Teams::InboxItemTypes::INVITE, [this] {
                // Each entry is noted before it is handed over, so made lists them in the order
                // they were built and its size counts how often the tab built one.
                made.push_back(MakeEntry(true));
                return made.back()->gameObject();
            });
        auto joins =
            std::make_shared<Teams::AssetsInboxEntryProvider>(Teams::InboxItemTypes::JOIN_REQUEST, [this] {
                made.push_back(MakeEntry(false));
                return made.back()->gameObject();
            });
        // Lives get a retriever but null for the other two arguments. Life items therefore reach
        // the inbox and yet get no entry, which the test with a waiting life relies on.
        contributions->Register(std::make_shared<Teams::LivesInboxItemRetriever>(profileInbox), nullptr,
                                nullptr);
        auto lists = std::make_shared<Teams::InboxListWidgetControllerFactory>(
            invites, joins, answers, answers, nullptr, contributions);
        controller = std::make_unique<Teams::InboxTabContentController>(
            contentProvider, nullptr, lists, inbox, viewState, account, aboutViews);
    }
    void Open() {
        // Show starts a refresh that ends some frames later; the steps give it time to finish
        // before a test looks at the list.
        controller->Show();
        Step(5);
    }

    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<InboxServer> server = std::make_shared<InboxServer>();
    std::shared_ptr<ProfileInbox> profileInbox = std::make_shared<ProfileInbox>();
    std::shared_ptr<Teams::InboxItemContributionRegistry> contributions =
        std::make_shared<Teams::InboxItemContributionRegistry>();
    std::shared_ptr<Teams::InboxItemRepository> repository = std::make_shared<Teams::InboxItemRepository>();
    // Must stay below the account, the server, the registry and the repository: members are
    // initialised in declaration order, and this initialiser copies all four pointers.
    std::shared_ptr<Teams::Inbox> inbox = std::make_shared<Teams::Inbox>(
        repository, std::make_shared<Teams::InboxSynchronizer>(repository, server, account, contributions),
        std::make_shared<Teams::InboxState>(), server, contributions);
    std::shared_ptr<Teams::ViewInboxState> viewState = std::make_shared<Teams::ViewInboxState>();
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::shared_ptr<AboutViews> aboutViews = std::make_shared<AboutViews>();
    std::shared_ptr<ContentProvider> contentProvider = std::make_shared<ContentProvider>();
    std::vector<Teams::InboxListEntryBase*> made;
    // As the last member it is destroyed first, while the fakes and the noted entries still exist.
    std::unique_ptr<Teams::InboxTabContentController> controller;
};

TEST_F(InboxTab, AnEmptyInboxExplainsItselfToOwnersWithTheTeamsName) {
    struct Case {
        const char* name;
        bool inTeam, owner;
        std::string text;
    };
    const std::string member =
        "Here you will be able to see and claim extra Lives shared by your Family members. "
        "Invitations to join teams will also show up here.";
    // A plain member reads the same words as someone without a team. Only the owner's text adds
    // the requests to join, with the team's name in it.
    const std::vector<Case> cases{
        {"no team", false, false, member},
        {"member", true, false, member},
        {"owner", true, true,
         "Here you will be able to see and claim extra Lives shared by your Family members. Other players' "
         "request "
         "to join Brisk Otters and invitations to join teams will also show up here."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each sets the membership itself and does not inherit it
        // from the case before.
        if (c.inTeam)
            account->Join(c.owner, false);
        else
            account->Leave();
        Open();
        EXPECT_EQ(contentProvider->content.info, c.text);
        EXPECT_FALSE(contentProvider->content.showingItems);
        EXPECT_TRUE(viewState->IsBeingViewed());
        // Closing the tab here checks the other half of the viewed state and lets the next case
        // start from a closed tab.
        controller->Hide();
        EXPECT_FALSE(viewState->IsBeingViewed());
    }
}

TEST_F(InboxTab, AnInviteIsAnsweredOnceAndItsAnswerRefreshesTheList) {
    account->Join(true, true);
    server->AddInvite("i1", "2026-12-01T10:00:00.000Z", "Reds");
    server->AddJoinRequest("j1", "2026-12-02T10:00:00.000Z");
    Open();
    ASSERT_EQ(made.size(), 2u);
    auto* invite = dynamic_cast<Teams::InviteInboxListEntry*>(made[0]);
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->teamNameLabel->text(), "Reds");
    EXPECT_EQ(contentProvider->content.list.shown.size(), 2u);

    // The failing answer comes first, because it must leave the entry usable. Two presses without
    // a frame between them may ask only once, and the three steps cover the one frame the answer
    // takes.
    answers->succeed = false;
    invite->AcceptPressRegistered();
    invite->AcceptPressRegistered();
    Step(3);
    EXPECT_EQ(answers->calls, (Strings{"accept invite i1"}));
    EXPECT_TRUE(invite->buttonsPivot->activeSelf()) << "a failed answer keeps the buttons";
    EXPECT_EQ(made.size(), 2u) << "and refreshes nothing";

    answers->succeed = true;
    // Taking the invite off the server first makes the refresh visible in the numbers. Only j1 is
    // left to list, so one new entry is built: made goes from 2 to 3 while the list shrinks from 2
    // to 1.
    server->invites.clear();
    made[1]->AcceptPressRegistered();
    // The response text is read after a short step, before the longer one below lets the refresh
    // replace the entries.
    Step();
    EXPECT_EQ(made[1]->responseLabel->text(), "You accepted the request");
    EXPECT_FALSE(made[1]->buttonsPivot->activeSelf());
    Step(5);
    EXPECT_EQ(answers->calls, (Strings{"accept invite i1", "accept join j1 of p-j1"}));
    EXPECT_EQ(made.size(), 3u) << "the refresh builds new entries";
    EXPECT_EQ(contentProvider->content.list.shown.size(), 1u);
}

TEST_F(InboxTab, ItemsThatArriveWhileTheTabIsShownAreListedAndTheSameItemsRedrawNothing) {
    account->Join(false, false);
    Open();
    EXPECT_FALSE(contentProvider->content.showingItems) << "nothing yet: the empty inbox's words";
    // A later read (the profile inbox fetched as the tab opened) brings an invite.
    server->AddInvite("i1", "2026-12-01T10:00:00.000Z", "Reds");
    // The tab is not opened again, so the invite can only appear if the open tab follows changes
    // in the inbox.
    inbox->Synchronize();
    Step(5);
    EXPECT_TRUE(contentProvider->content.showingItems);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(contentProvider->content.list.shown.size(), 1u);
    inbox->Synchronize();
    Step(5);
    EXPECT_EQ(made.size(), 1u) << "the same invite again keeps its entry";
    controller->Hide();
    // A tab still listening after Hide would now have a changed list to draw, and made would grow
    // beyond 1.
    server->AddInvite("i2", "2026-12-02T10:00:00.000Z", "Blues");
    inbox->Synchronize();
    Step(5);
    EXPECT_EQ(made.size(), 1u) << "a hidden tab draws nothing";
}

TEST_F(InboxTab, PressingAnInviteOpensItsTeamAndItemsWithoutAControllerGetNoEntry) {
    server->AddInvite("i1", "2026-12-01T10:00:00.000Z", "Reds");
    profileInbox->Add("life", "l1", "Ann"); // no consumer is registered for lives here
    Open();
    ASSERT_EQ(made.size(), 1u);
    // Two items went in, an invite and a life, and one element comes out: the life must not leave
    // an empty place in the list.
    EXPECT_EQ(contentProvider->content.list.shown.size(), 1u);
    // Presses the entry itself and not its accept button, which opens the view of the inviting
    // team under the id the invite carries.
    made[0]->PressRegistered();
    EXPECT_EQ(aboutViews->shown, (Strings{"team-i1"}));
}

TEST_F(InboxTab, TheButtonsMarkFollowsTheUnreadStateAndOpeningKeepsItWhileLivesWait) {
    Engine::GameObject* root = Engine::GameObject::Create("InboxTabButton");
    auto* button = root->AddComponent<Teams::InboxTeamsTabButton>();
    button->newMessagesPivot = Pivot(*root, "New");
    auto provider = std::make_shared<Teams::AssetsTabButtonProvider>([button] { return button; });
    Teams::InboxTabButtonController buttonController(provider, inbox);
    buttonController.Setup();
    EXPECT_FALSE(button->newMessagesPivot->activeSelf());

    // The count is fetched on its own, without synchronizing the items, so the mark has to follow
    // the unread state alone.
    server->newInvites = 1;
    Fibers::Fiber count(inbox->UpdateUnreadItemsCount(""));
    Step(2);
    EXPECT_TRUE(button->newMessagesPivot->activeSelf());
    controller->Show(); // only invites wait: read at once, before the refresh ends
    EXPECT_FALSE(button->newMessagesPivot->activeSelf());

    profileInbox->Add("life", "l1", "Ann");
    // The mark was off before this call, so the refresh has to find the waiting life and turn it
    // on again. The steps are needed because the life is only seen once the refresh has run.
    controller->Show();
    Step(5);
    EXPECT_TRUE(button->newMessagesPivot->activeSelf()) << "waiting lives keep the inbox unread";
    buttonController.TearDown();
}

} // namespace InboxTabTest
