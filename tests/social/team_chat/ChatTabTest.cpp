// The chat tab over the shipped teams templates and a scripted chat server: what the list shows
// and when it is refreshed, the tab button's online label and new-message mark, the message input,
// the report popup and the message entries.
#include "social/team_chat/ChatTab.h"

#include "platform/system/Clock.h"
#include "social/team_chat/ChatJoinRequests.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatReporting.h"
#include "social/team_views/TeamChatViews.h"
#include "tests/social/team_chat/ChatFakes.h"
#include "tests/social/team_views/TeamScreensFixture.h"
#include "tests/support/LogCapture.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <functional>
#include <gtest/gtest.h>

namespace ChatTabTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamScreensFixture;
using ChatFakes::Answer;
using ChatFakes::Lives;
using ChatFakes::Stamp;
using ChatFakes::Text;

// Says yes (or no) to every confirmation and remembers what it asked.
class Confirming final : public Teams::IDialogDisplayer {
public:
    // Read when the routine resumes, so a test can change it between two presses of the report
    // button.
    bool answer = true;
    // One "header: message" line per question, in the order asked, so its size also tells how
    // often the player was asked.
    std::vector<std::string> asked;
    Fibers::Routine ShowConfirmationDialog(std::string header, std::string message,
                                           Teams::Answer<bool> r) override {
        asked.push_back(header + ": " + message);
        // The answer arrives one step later, as a real dialog's would. A caller that read the
        // result without waiting for the routine would miss it, and a test has to run frames after
        // the click.
        co_yield nullptr;
        r->value = answer;
    }
    // Ends at once without writing the result and records nothing in asked, so a caller that used
    // this overload would show up as a missing question.
    Fibers::Routine ShowConfirmationDialog(std::string, std::string, std::string, std::string,
                                           Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine ShowInfoMessage(std::string, std::string) override { co_return; }
    Fibers::Routine ShowErrorMessage(std::string) override { co_return; }
    Fibers::Routine ShowSwitchTeamDialog(Teams::SwitchTeamInfo, Teams::Answer<bool>) override { co_return; }
    void ShowWaitMessage() override {}
    void CloseWaitMessage() override {}
};

// A refresh blocker switched by hand. Tests register its address, so it must be deregistered
// before the local goes out of scope: TearDown still runs a frame after the test body has ended.
class Blocker final : public Teams::IChatRefreshBlocker {
public:
    bool allow = true;
    bool DoesAllowChatRefresh() const override { return allow; }
};

// A request to join sent by who, who is also its sole contributor. The stamp decides where it
// sorts among the texts, as for the other messages.
std::shared_ptr<Teams::IRequestChatMessage> JoinRequest(const std::string& id, const std::string& at,
                                                        const std::string& who) {
    auto data = std::make_shared<Teams::JoinRequestData>();
    data->Id = id;
    data->CreatedAt = at;
    data->Sender = ChatFakes::Profile(who);
    data->ContributorIds = {who};
    return std::make_shared<Teams::JoinRequestChatMessage>(data, ChatFakes::Member(who));
}

// The chat tab as the chat's composer builds it, for "me" in a team of three.
class ChatTab : public ScreensFixture {
public:
    // The base goes first because account, teams, events and ui come from it. The chat and the
    // factories are then built from the leaves up, and they share one chat, one view state and one
    // provider registry, so a change made through one is seen by the others.
    void SetUp() override {
        ScreensFixture::SetUp();
        account->team = MakeTeam({.id = "team-1", .name = "Otters", .banner = "r", .members = 3});
        chat = std::make_shared<Teams::Chat>(server, texts, requests,
                                             std::make_shared<Teams::ChatMessageSorter>(), synchronizer,
                                             reported, online, account, *events);
        auto chatAssets = std::make_shared<Teams::TeamChatAssets>(teams.assets);
        // The factory shares the registry, so the provider registered a few lines below still
        // counts for entries made later.
        auto entryControllers = std::make_shared<Teams::ChatListEntryControllerFactory>(
            std::make_shared<Teams::ChatListEntryProvider>(chatAssets, account), account, nullptr, providers);
        // This registration is what gives the message input its controller. The tab factory below
        // receives the same registry.
        buttonFactories->Register(std::make_shared<Teams::ChatMessageButtonControllerFactory>(chat));
        // Join requests are the one request type with a provider here. Life requests get none,
        // which is how the tests show that a message without a provider is left out of the list.
        providers->RegisterProvider(std::make_shared<Teams::JoinRequestChatMessageProvider>(
            std::make_shared<Teams::ChatJoinRequestListEntryProvider>(chatAssets), nullptr));
        // The two lambdas store the raw view in button or made as they hand it over. That is the
        // tests' way to the concrete widgets behind the interfaces the factory works with.
        factory = std::make_shared<Teams::ChatTabFactory>(
            std::make_shared<Teams::AssetsTabButtonProvider>(
                [this] { return button = teams.assets->CreateChatTabButton(); }),
            std::make_shared<Teams::AssetsTabContentProvider>(
                [this] { return made = teams.assets->CreateChatTabContent(); }),
            chat, account, std::make_shared<Teams::TeamTabEvents>(),
            std::make_shared<Teams::ChatWidgetControllersFactory>(chatAssets, account, chat, viewChatState,
                                                                  confirming, entryControllers),
            viewChatState,
            std::make_shared<Teams::ChatTutorialQueue>(std::make_shared<Teams::TeamChatTutorialRegistry>()),
            buttonFactories);
    }
    // The content is torn down and released while the fixture's engine state still exists, and one
    // frame runs before the base tears that state down. Tests that never call Open leave content
    // null, hence the check.
    void TearDown() override {
        if (content) content->TearDownContent();
        content.reset();
        Frames(1);
        ScreensFixture::TearDown();
    }
    // The content placed in a teams view on screen, as the tab set places it.
    Teams::ChatTabContentController& Open() {
        // Showing the tab makes the chat read from the server, so a test queues its first answer
        // before calling Open.
        content = factory->CreateTabContentController();
        Teams::ITeamsView* view = teams.assets->CreateTeamsView();
        Engine::GameObject* screen = view->ViewObject();
        madeObjects.push_back(screen);
        auto* component = screen->GetComponent<Teams::TeamsView>();
        // The aliasing constructor shares ownership with the component's own control block while
        // pointing at its IView base. A shared_ptr made from the raw pointer would start a second
        // count and delete the component twice.
        ui.viewPresenter->ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView>(
            component->shared_from_this(), static_cast<KorvaneModules::ViewFramework::IView*>(component)));
        // The content is fitted into its parent before it is shown, and the three frames then let
        // the first read and the list's refresh finish.
        content->FitContentInElement(view->ContentParent()->transform());
        content->Show();
        Frames(3);
        return dynamic_cast<Teams::ChatTabContentController&>(*content);
    }
    // Gives the ids of the messages that have an entry in the list, in the sorter's order rather
    // than by widget position. The known list grows when this runs, so a message that a later read
    // will drop must have been seen by an earlier call, as j1 is in the held-back test.
    std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        // Every message the chat ever held, so that one the chat dropped but the list still
        // shows is found too.
        for (const auto& m : chat->GetAllMessages())
            if (std::none_of(known.begin(), known.end(), [&](const auto& k) { return k->Id() == m->Id(); }))
                known.push_back(m);
        // Asks the list about known messages, not about the chat's present ones; a stale entry
        // therefore appears as an extra id and fails the comparison.
        for (const auto& m : Teams::ChatMessageSorter().Sort(known))
            if (Tab().List()->GetEntryControllerForObject(m)) ids.push_back(m->Id());
        return ids;
    }
    // Searches the messages the chat holds now. Null means that the id is not held, that the
    // message has no entry, or that its entry is of another widget type, so callers assert on it
    // before use.
    template <class Entry> Entry* EntryOf(const std::string& id) {
        for (const auto& m : chat->GetAllMessages())
            if (m->Id() == id) return dynamic_cast<Entry*>(Tab().List()->GetListEntryForMessage(m));
        return nullptr;
    }
    // Finds the message input among the tab's buttons by its type, so the order of the buttons
    // does not matter. The view must have been created first, since made is null until then.
    Teams::ChatMessageButton* MessageButton() {
        for (Teams::IChatContentButton* b : dynamic_cast<Teams::IChatTabContent*>(made)->GetButtons())
            if (auto* message = dynamic_cast<Teams::ChatMessageButton*>(b)) return message;
        return nullptr;
    }
    // Valid after Open. The reference cast throws std::bad_cast if the factory ever returns
    // another controller type, which fails the test instead of reading a wrong object.
    Teams::ChatTabContentController& Tab() {
        return dynamic_cast<Teams::ChatTabContentController&>(*content);
    }
    // One further read of the chat with a scripted result. The answer is queued before the request
    // starts, and three frames let the read end and the list react, unless a blocker holds it
    // back.
    void Sync(Answer answer) {
        server->answers.push_back(std::move(answer));
        chat->Synchronize();
        Frames(3);
    }
    // The three members' chat: two of ana, one of the player, a system line and ben's request.
    Answer TeamOfThree() {
        // The stamps rise from 1 to 5 in the order m1, m2, m3, r1, j1, which is the order Shown
        // returns. The last number is the online count: 2 in a team of three reads "Online 2/3" on
        // the tab button.
        return {true,
                {Text("m1", Stamp(1), "ana", "Morning, otters!"), Text("m2", Stamp(2), "me", "Hi ana"),
                 Text("m3", Stamp(3), "ana", "Who needs lives?")},
                {Lives("r1", Stamp(4), "ben", {"ana"}), JoinRequest("j1", Stamp(5), "dee")},
                false,
                2};
    }

    // Members initialize in declaration order. The synchronizer below copies server, online, texts
    // and requests, so it has to stay after them, just as reported has to stay after its store and
    // the analytics.
    std::shared_ptr<ChatFakes::ChatServer> server = std::make_shared<ChatFakes::ChatServer>();
    // Both repositories are tied to the same events object that SetUp passes to the chat. It is
    // dereferenced here, so the base must have created it before these initializers run, not in
    // its SetUp.
    std::shared_ptr<Teams::ChatRepository<Teams::IChatMessage>> texts =
        std::make_shared<Teams::ChatRepository<Teams::IChatMessage>>(*events);
    std::shared_ptr<Teams::ChatRepository<Teams::IRequestChatMessage>> requests =
        std::make_shared<Teams::ChatRepository<Teams::IRequestChatMessage>>(*events);
    std::shared_ptr<Teams::OnlineMembersCounter> online = std::make_shared<Teams::OnlineMembersCounter>();
    std::shared_ptr<Teams::ChatSynchronizer> synchronizer = std::make_shared<Teams::ChatSynchronizer>(
        server, online, texts, requests, std::make_shared<Teams::CombinedChatFilter>());
    // Stands in for the saved string with the reported ids. Reporting m1 leaves exactly "m1" in
    // it.
    std::shared_ptr<ChatFakes::MemoryString> reportedStore = std::make_shared<ChatFakes::MemoryString>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Teams::ReportedChatMessagesRepository> reported =
        std::make_shared<Teams::ReportedChatMessagesRepository>(
            reportedStore, account, std::make_shared<Teams::TeamChatAnalyticsReporter>(analytics));
    // Built in SetUp, once the player has a team; the members above it are the parts it is made
    // of.
    std::shared_ptr<Teams::Chat> chat;
    std::shared_ptr<Teams::ViewChatState> viewChatState = std::make_shared<Teams::ViewChatState>();
    std::shared_ptr<Teams::ChatMessageProviderRegistry> providers =
        std::make_shared<Teams::ChatMessageProviderRegistry>();
    std::shared_ptr<Teams::ChatContentButtonControllerFactoryRegistry> buttonFactories =
        std::make_shared<Teams::ChatContentButtonControllerFactoryRegistry>();
    std::shared_ptr<Confirming> confirming = std::make_shared<Confirming>();
    std::shared_ptr<Teams::ChatTabFactory> factory;
    // Owned by the test, since the tab set that would normally hold it is not there. TearDown must
    // call TearDownContent before letting it go.
    std::unique_ptr<Teams::ITabContentController> content;
    // Not owned, and overwritten whenever the factory creates another view, so it points at the
    // latest one.
    Teams::ITabContent* made = nullptr;
    Teams::ITeamsTabButton* button = nullptr;
    // Messages seen by any call of Shown in this test, one per id.
    std::vector<std::shared_ptr<Teams::IChatMessage>> known;
};

TEST_F(ChatTab, ScreenshotOfTheChatTabWithTheTeamsMessages) {
    server->answers.push_back(TeamOfThree());
    Open();
    Frames(2);
    // Ben's lives request has no provider here: it is left out; Dee asks to join.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m1", "m2", "m3", "j1"}));
    // Dee is not the player, so the entry is the view for other members' requests.
    auto* asking = EntryOf<Teams::OtherJoinRequestChatListEntry>("j1");
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(TextOf(asking->nameLabel), "dee");
    // The player's message and ana's share the widget class; the different object names further
    // down show that they come from different views.
    auto* mine = EntryOf<Teams::PlainChatListEntry>("m2");
    auto* theirs = EntryOf<Teams::PlainChatListEntry>("m1");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(TextOf(theirs->messageLabel), "Morning, otters!");
    EXPECT_EQ(TextOf(theirs->nameLabel), "ana");
    EXPECT_EQ(TextOf(theirs->dateLabel), "More than a month ago.") << "the stamps are of 2020";
    EXPECT_NE(mine->gameObject()->name(), theirs->gameObject()->name()) << "the player's own view";
    EXPECT_TRUE(viewChatState->IsBeingViewed());
    TestSupport::ExpectScreenMatches("social/screenshots", "team_chat_tab.png", kWidth, kHeight);
}

// A line's age moves on while the chat stays open: it said "just now" for as long as it was read.
TEST_F(ChatTab, AgesMoveOnWhileTheChatIsOpen) {
    // At this time m2 is less than a minute old. Three minutes more put its age between three and
    // four minutes, so the label has to read "3 minutes ago".
    auto clock = std::make_shared<System::FakeClock>(
        System::DateTime(2020, 3, 14, 10, 2, 30, System::DateTimeKind::Utc));
    // The clock is replaced for the whole process. It is set before Open so that the first labels
    // are already computed from it.
    System::Clock::SetProcess(clock);
    server->answers.push_back(TeamOfThree());
    Open();
    Frames(2);
    auto* mine = EntryOf<Teams::PlainChatListEntry>("m2");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(TextOf(mine->dateLabel), "just now");
    clock->Advance(System::TimeSpan::FromMinutes(3));
    // One whole refresh interval at 60 frames a second, with two frames to spare. The label is
    // rewritten at that interval, not at the moment the clock moves.
    Frames(static_cast<int>(Teams::PlainChatListEntry::AgeRefreshSeconds * 60) + 2);
    EXPECT_EQ(TextOf(mine->dateLabel), "3 minutes ago");
    // Takes the fake clock out again, or the tests that run after this one would read its time.
    System::Clock::SetProcess(nullptr);
}

TEST_F(ChatTab, AHeldBackRefreshWaitsForTheBlockerButTheOwnMessageShowsAtOnce) {
    server->answers.push_back(TeamOfThree());
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m1", "m2", "m3", "j1"}));
    Blocker scrolledAway;
    viewChatState->RegisterRefreshBlocker(&scrolledAway);
    scrolledAway.allow = false;
    // The answer brings m4 and no requests. Texts add up over the reads while requests are
    // replaced as a whole, so once the list may refresh, m4 joins m1 to m3 and j1 is gone.
    Sync({true, {Text("m4", Stamp(5), "ana", "Anyone?")}, {}, false, 2});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m1", "m2", "m3", "j1"})) << "held back while scrolled away";
    scrolledAway.allow = true;
    // No new read is made here: the refresh that was put off is carried out by itself once the
    // blocker allows it.
    Frames(2);
    // The answer had no requests: the join request left with it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m1", "m2", "m3", "m4"}));

    // The player's own message: sent, synchronized, shown whatever the blockers say.
    scrolledAway.allow = false;
    // The own message comes back through the server's next answer and takes its id m5 from there,
    // so this answer has to be queued before the text is sent.
    server->answers.push_back({true, {Text("m5", Stamp(6), "me", "  me!  ")}, {}, false, 2});
    Teams::ChatMessageButton* input = MessageButton();
    ASSERT_NE(input, nullptr);
    // Raises the input's own signal, as the keyboard does when the player has finished the text.
    // That sends the text and starts the read which brings m5.
    input->MessageCompleted().Raise("  me!  ");
    Frames(3);
    EXPECT_EQ(server->sent, std::vector<std::string>{"  me!  "}) << "sent with its spaces";
    EXPECT_EQ(Shown().back(), "m5");
    // The wait ends with the read that follows the sending, although the blocker still refuses.
    EXPECT_FALSE(Tab().IsWaitingForSyncAfterSending());
    // The view state must forget this local before the test body ends, because TearDown hides and
    // releases the content afterwards.
    viewChatState->DeregisterRefreshBlocker(&scrolledAway);
}

TEST_F(ChatTab, BlankTextsAreNotSentAndTheKeyboardTakes300Characters) {
    server->answers.push_back(TeamOfThree());
    Open();
    ASSERT_NE(MessageButton()->keyboardHandler.get(), nullptr);
    EXPECT_EQ(MessageButton()->keyboardHandler->CharacterLimit(), 300);
    // Nothing at all, a single space, and a mix of tab, newline and spaces: a text counts as blank
    // by its characters, not by its length.
    for (const char* blank : {"", " ", "\t\n  "})
        MessageButton()->MessageCompleted().Raise(blank);
    Frames(2);
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(ChatTab, TheChatIsViewedOnlyWhileShownAndNotWhileARefreshIsPending) {
    server->answers.push_back(TeamOfThree());
    int changes = 0;
    auto counted = viewChatState->StateChanged().Subscribe([&] { ++changes; });
    Open();
    EXPECT_TRUE(viewChatState->IsBeingViewed());
    content->Hide();
    EXPECT_FALSE(viewChatState->IsBeingViewed());
    // One change for showing and one for hiding; the frames in between raise no further ones.
    EXPECT_EQ(changes, 2);

    Blocker popupOpen;
    popupOpen.allow = false;
    // Registered while the tab is hidden, so that the next read finds the refresh blocked.
    viewChatState->RegisterRefreshBlocker(&popupOpen);
    Sync({true, {}, {}, false, 2}); // leaves a deferred refresh waiting
    content->Show();
    Frames(3);
    // Until the refresh has run, the list may lack messages the chat already holds, so a shown tab
    // does not yet count as being read.
    EXPECT_FALSE(viewChatState->IsBeingViewed()) << "a refresh was still pending";
    viewChatState->DeregisterRefreshBlocker(&popupOpen);
}

TEST_F(ChatTab, TheOnlineLabelCountsThePlayerAndAtLeastTheOnlineMembers) {
    // The player counts as online even when the server says 0, and the total is never below the
    // online count. So 0 of 3 reads 1/3, 2 of 3 stays as it is, and 5 of 3 reads 5/5.
    struct Case {
        int online, members;
        std::string label;
    } cases[] = {{0, 3, "Online 1/3"}, {2, 3, "Online 2/3"}, {5, 3, "Online 5/5"}};
    for (const auto& c : cases) {
        account->team = MakeTeam({.id = "team-1", .name = "Otters", .members = c.members});
        // The team and the count are in place before Setup, which writes the first labels. Both
        // the active and the inactive label must carry the text, since the button shows one or the
        // other.
        online->SetOnlineMembersCount(c.online);
        auto controller = factory->CreateTabButtonController();
        controller->Setup();
        auto* chatButton = dynamic_cast<Teams::ChatTabButton*>(button);
        ASSERT_NE(chatButton, nullptr);
        EXPECT_EQ(TextOf(chatButton->onlineLabelActive), c.label);
        EXPECT_EQ(TextOf(chatButton->onlineLabelInactive), c.label);
        // The chat has read nothing in this test, and an empty chat leaves the mark off.
        EXPECT_FALSE(chatButton->newMessagesPivot->activeSelf());
        EXPECT_TRUE(chatButton->gameObject()->activeSelf()) << "beside the inbox the chat keeps its button";
        controller->TearDown();
    }
    // A chat alone in its tab set switches its button off at every one of the three calls.
    const std::vector<std::pair<const char*, std::function<void(Teams::ChatTabButton&)>>> calls{
        {"online count", [](Teams::ChatTabButton& b) { b.SetOnlineCount(1, 2); }},
        {"mark shown", [](Teams::ChatTabButton& b) { b.ShowNewMessageIndicator(); }},
        {"mark hidden", [](Teams::ChatTabButton& b) { b.HideNewMessageIndicator(); }},
    };
    for (const auto& [name, call] : calls) {
        // Taken straight from the assets, with no controller attached, so the call under test is
        // what switches it off. A fresh button is needed per call because the previous one is
        // already inactive.
        auto* alone = dynamic_cast<Teams::ChatTabButton*>(teams.assets->CreateChatTabButton());
        ASSERT_NE(alone, nullptr);
        alone->hidesItself = true;
        call(*alone);
        EXPECT_FALSE(alone->gameObject()->activeSelf()) << name;
        Engine::Object::DestroyImmediate(alone->gameObject());
    }
}

TEST(ChatTabButtonMark, OnlyANewerMessageOfAnotherMemberMarksTheTab) {
    // A mark needs a sender other than "me" and a stamp that can be read and is later than the
    // last one seen. An empty last-seen stamp counts as nothing seen, yet an empty latest stamp
    // still marks nothing.
    struct Case {
        std::string latestAt, sender, lastSeen;
        bool marked;
    } cases[] = {
        {Stamp(5), "ana", Stamp(4), true},
        {Stamp(5), "ana", Stamp(5), false},  // not newer
        {Stamp(5), "me", Stamp(4), false},   // the player's own
        {Stamp(5), "ana", "", true},         // nothing seen yet
        {"", "ana", "", false},              // the empty chat
        {"garbled", "ana", Stamp(4), false}, // an undated message is never newer
    };
    for (const auto& c : cases)
        EXPECT_EQ(Teams::ChatTabButtonController::IsNewMessageFromOther(*Text("x", c.latestAt, c.sender),
                                                                        c.lastSeen, "me"),
                  c.marked)
            << c.latestAt << " by " << c.sender << " after " << c.lastSeen;
}

TEST_F(ChatTab, ASynchronizationBringingAnotherMembersMessageMarksTheTabAndTheOwnOnlyMovesTheStamp) {
    server->answers.push_back(TeamOfThree());
    Open();
    auto controller = factory->CreateTabButtonController();
    // Set up after the first read, so the messages up to Stamp(5) are not news to this button.
    controller->Setup();
    auto* chatButton = dynamic_cast<Teams::ChatTabButton*>(button);
    Sync({true, {Text("m9", Stamp(9), "me", "mine")}, {}, false, 2});
    EXPECT_FALSE(chatButton->newMessagesPivot->activeSelf());
    // The own message marks nothing but still becomes the latest one received. The next message is
    // compared with Stamp(9), and m10 is newer than that.
    EXPECT_EQ(dynamic_cast<Teams::ChatTabButtonController&>(*controller).LastReceivedMessageCreatedAt(),
              Stamp(9));
    Sync({true, {Text("m10", Stamp(10), "ana", "theirs")}, {}, false, 2});
    EXPECT_TRUE(chatButton->newMessagesPivot->activeSelf());
    // Opening the tab counts as reading, so the mark goes without another read of the chat.
    controller->SetActive();
    EXPECT_FALSE(chatButton->newMessagesPivot->activeSelf());
    controller->TearDown();
}

// On the chat tab itself a member's message marks nothing; the online count follows each read.
TEST_F(ChatTab, TheTabBeingReadIsNotMarkedAndItsOnlineCountFollowsTheReads) {
    server->answers.push_back(TeamOfThree());
    Open();
    auto controller = factory->CreateTabButtonController();
    controller->Setup();
    auto* chatButton = dynamic_cast<Teams::ChatTabButton*>(button);
    controller->SetActive();
    // The answer reports three members online instead of two, and the label follows in the same
    // read.
    Sync({true, {Text("m10", Stamp(10), "ana", "theirs")}, {}, false, 3});
    EXPECT_FALSE(chatButton->newMessagesPivot->activeSelf()) << "read as it comes";
    EXPECT_EQ(TextOf(chatButton->onlineLabelActive), "Online 3/3");
    // The two reads differ in whether the tab is active: the same kind of message from ana marks
    // the tab now.
    controller->SetInactive();
    Sync({true, {Text("m11", Stamp(11), "ana", "still there?")}, {}, false, 2});
    EXPECT_TRUE(chatButton->newMessagesPivot->activeSelf()) << "away from the tab it is marked";
    EXPECT_EQ(TextOf(chatButton->onlineLabelInactive), "Online 2/3");
    controller->TearDown();
}

TEST_F(ChatTab, TheReportPopupOpensOnlyOnOtherMembersPlainMessagesAndAReportHidesTheMessage) {
    // The stamps put the messages in the order m1, m2, s1, which the index loop below relies on.
    // Here m1 is the only one another member wrote.
    server->answers.push_back({true,
                               {Text("m1", Stamp(1), "ana", "rude"), Text("m2", Stamp(2), "me", "mine"),
                                std::make_shared<Teams::SystemChatMessage>(Teams::ChatMessageData{
                                    "s1", "", std::nullopt, nullptr, "team-1", "system", Stamp(3)})},
                               {},
                               false,
                               2});
    Open();
    auto* popup = Tab().ReportPopup();
    ASSERT_NE(popup, nullptr);
    const auto all = chat->GetAllMessages();
    for (std::size_t own : {1u, 2u}) { // the player's own message and the system's
        // The own entry and the system's are different widgets, so they are reached through their
        // common base, whose signal stands for a press on the entry.
        auto* entry = dynamic_cast<Teams::ListEntryWidgetBase<Teams::IChatMessage>*>(
            Tab().List()->GetListEntryForMessage(all[own]));
        ASSERT_NE(entry, nullptr) << all[own]->Id();
        entry->EntryPressed().Raise();
        EXPECT_FALSE(popup->IsVisible()) << all[own]->Id();
    }
    EntryOf<Teams::PlainChatListEntry>("m1")->PressMessageClickRegistered();
    EXPECT_TRUE(popup->IsVisible());
    // The popup is a refresh blocker itself. Without that, a read arriving now could change the
    // list under the message being reported.
    EXPECT_FALSE(viewChatState->DoesAllowRefresh()) << "the open popup holds the list";

    confirming->answer = false;
    Engine::GameObject* popupObject = nullptr;
    // The click handler is on the concrete widget, which is looked up among the children of the
    // tab content's object.
    for (Teams::ReportChatMessagePopupWidget* found :
         dynamic_cast<Engine::Component*>(made)
             ->gameObject()
             ->GetComponentsInChildren<Teams::ReportChatMessagePopupWidget>(true))
        popupObject = found->gameObject();
    ASSERT_NE(popupObject, nullptr);
    auto* report = popupObject->GetComponent<Teams::ReportChatMessagePopupWidget>();
    report->ReportClickRegistered();
    // The confirmation needs a step to answer, and the popup another to act on it.
    Frames(2);
    EXPECT_EQ(Shown().size(), 3u) << "refused: nothing reported";
    // After a refusal the popup stays open on m1, so the second click below reports the same
    // message without pressing the entry again.
    EXPECT_TRUE(popup->IsVisible());

    confirming->answer = true;
    // Capturing starts before the second click, so that a line logged during the report would be
    // found.
    TestSupport::LogCapture log;
    report->ReportClickRegistered();
    Frames(2);
    // The chat stops showing a reported message to this player; the popup closes as well, which
    // releases its hold on the list.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m2", "s1"}));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(reportedStore->value, "m1");
    EXPECT_FALSE(log.Logged("rude")) << "the reported text goes to analytics only";
    // Two clicks asked twice, but the refused one sent no event.
    ASSERT_EQ(analytics->events.size(), 1u);
    ASSERT_EQ(confirming->asked.size(), 2u);
    EXPECT_EQ(confirming->asked[0],
              "Report Message: Are you sure you want to report this message? Reporting the "
              "message will remove it from your chat.");
}

TEST(ChatMessageProviders, OneRegistrationEachTheFirstSupportingWinsAndNoneRaisesWithTheTypesName) {
    // Supports exactly one type and makes no controllers, since the registry's lookup is all that
    // is tested.
    class Provider final : public Teams::IChatMessageProvider {
    public:
        explicit Provider(Teams::ChatMessageType type) : type_(type) {}
        bool DoesSupportMessageOfType(Teams::ChatMessageType t) const override { return t == type_; }
        std::shared_ptr<Teams::ChatEntryController> CreateMyRequestListEntryController() override {
            return nullptr;
        }
        std::shared_ptr<Teams::ChatEntryController> CreateOtherRequestListEntryController() override {
            return nullptr;
        }

    private:
        Teams::ChatMessageType type_;
    };
    Teams::ChatMessageProviderRegistry registry;
    auto lives = std::make_shared<Provider>(Teams::ChatMessageType::LifeRequest);
    auto livesToo = std::make_shared<Provider>(Teams::ChatMessageType::LifeRequest);
    registry.RegisterProvider(lives);
    // Registering the same provider again must change nothing. If it were kept twice, the single
    // deregistration below would leave one behind and the lookup would still return lives instead
    // of livesToo.
    registry.RegisterProvider(lives);
    registry.RegisterProvider(livesToo);
    EXPECT_EQ(registry.GetProvider(Teams::ChatMessageType::LifeRequest), lives);
    registry.DeregisterProvider(lives);
    EXPECT_EQ(registry.GetProvider(Teams::ChatMessageType::LifeRequest), livesToo) << "registered once";
    registry.DeregisterProvider(livesToo);
    // HasProvider is the way to ask without an exception; GetProvider throws when nothing supports
    // the type.
    EXPECT_FALSE(registry.HasProvider(Teams::ChatMessageType::LifeRequest));
    try {
        registry.GetProvider(Teams::ChatMessageType::JoinRequest);
        ADD_FAILURE() << "no provider, no answer";
    } catch (const System::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "No provider supports messages of type 'JoinRequest'.");
    }
}

TEST(ChatEntryAge, AnUnreadableOrOldTimeReadsMoreThanAMonthAgo) {
    // Taken once, so that the recent cases are relative to the real time. The last one lies 26
    // hours back, well between one and two days, so a slow run cannot move it into another
    // wording.
    const auto now = System::DateTime::UtcNow();
    struct Case {
        std::string createdAt, age;
    } cases[] = {
        {"", "More than a month ago."},
        {"not a date", "More than a month ago."},
        {"2020-03-14T10:00:00.000Z", "More than a month ago."},
        {now.ToString("o"), "just now"},
        {now.AddDays(-1).AddHours(-2).ToString("o"), "yesterday"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Teams::PlainChatListEntry::AgeText(c.createdAt), c.age) << c.createdAt;
}

TEST(ViewChatState, ChangesAreRaisedOnceAndEveryBlockerMustAllow) {
    Teams::ViewChatState state;
    int changes = 0;
    auto counted = state.StateChanged().Subscribe([&] { ++changes; });
    // The state starts as not viewed, so this is no change. Of the three calls only the first true
    // raises the signal.
    state.SetIsBeingViewed(false);
    state.SetIsBeingViewed(true);
    state.SetIsBeingViewed(true);
    EXPECT_EQ(changes, 1);
    Blocker a, b;
    // With no blocker registered a refresh is allowed.
    EXPECT_TRUE(state.DoesAllowRefresh());
    state.RegisterRefreshBlocker(&a);
    state.RegisterRefreshBlocker(&b);
    state.RegisterRefreshBlocker(&b);
    // Blocker a still allows, but one refusal is enough to hold the refresh.
    b.allow = false;
    EXPECT_FALSE(state.DoesAllowRefresh());
    state.DeregisterRefreshBlocker(&b);
    EXPECT_TRUE(state.DoesAllowRefresh()) << "one deregistration removes a blocker registered twice";
}

} // namespace ChatTabTest
