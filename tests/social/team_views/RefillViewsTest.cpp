// The team's lives inside the out-of-lives view: the button's three ways, the list of received
// lives with its claims and its fill, the lives-full text, and a picture of the list.

#include "social/team_views/RefillViews.h"

#include "../team_inbox/TeamInboxFakes.h"
#include "TeamViewFakes.h"
#include "TeamsAssetsFixture.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "social/team_chat/ChatHelp.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_inbox/LivesInbox.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamInboxViews.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace RefillViewsTest {

using TeamInboxFakes::Flights;
using TeamInboxFakes::LivesAndItems;
using TeamInboxFakes::ProfileInbox;
using TeamViewFakes::Access;
using TeamViewFakes::Profile;
namespace Teams = KorvaneModules::Teams;

// SetUp gives the screen this size and the screenshot is compared at the same one, so both uses
// must keep reading these constants.
constexpr int kWidth = 360;
constexpr int kHeight = 780;

// Counts the requests and switches nothing, so a test can tell a single request from a repeated
// one.
class TabSelector final : public Teams::ITeamsTabSelector {
public:
    int selected = 0;
    void SelectTeamsTab() override { ++selected; }
};

// Controllers for the general request buttons only, each telling what was done to it.
class RequestButtons final : public Teams::IChatContentButtonControllerFactory {
public:
    // The log belongs to the factory and is held by reference, so the factory has to outlive the
    // controllers it hands out. In the fixture it is declared before the inbox handler, and so is
    // destroyed after it.
    struct Controller final : Teams::IChatContentButtonController {
        explicit Controller(std::vector<std::string>& log) : log_(log) {}
        // Nothing here raises the signal by itself. A test raises it to play the part of a request
        // that went out.
        Engine::Signal<>& Sent() override { return sent; }
        void Setup() override { log_.push_back("setup"); }
        void UpdateButtonState() override { log_.push_back("update"); }
        void TearDown() override { log_.push_back("teardown"); }
        Engine::Signal<> sent;
        std::vector<std::string>& log_;
    };
    // The type of the button decides, not its name or state. A null button is refused too, since a
    // dynamic_cast of null gives null.
    bool CanCreateControllerForButton(Teams::IChatContentButton* button) override {
        return dynamic_cast<Teams::IGeneralRequestButton*>(button) != nullptr;
    }
    std::unique_ptr<Teams::IChatContentButtonController>
    CreateControllerForButton(Teams::IChatContentButton* button,
                              Teams::IChatListWidgetController* list) override {
        // The button, its list and its controller are recorded at the same index of the three
        // vectors, so entry 0 of each belongs to the first request.
        buttons.push_back(button);
        lists.push_back(list);
        auto controller = std::make_unique<Controller>(log);
        // Ownership goes to the caller with the return, so this raw pointer is good only while the
        // view still holds its controller.
        made.push_back(controller.get());
        return controller;
    }
    std::vector<Teams::IChatContentButton*> buttons;
    std::vector<Teams::IChatListWidgetController*> lists;
    std::vector<Controller*> made;
    std::vector<std::string> log;
};

// The real handlers run over faked lives, inbox and profile. A press reaches the button handler,
// which ends in the join view, the inbox view or the teams tab. Members are built in the order
// they are declared and later ones take earlier ones, so that order has to stay.
class RefillViews : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, leaves a driver already set in the environment alone. The variable
        // is set before the test draws or steps anything.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        closes = closeRequest->CloseRequested().Subscribe([this] { ++closeRequests; });
    }
    // A last frame lets objects marked for destruction go while the handlers and fakes they may
    // call are still there.
    void TearDown() override { Frames(1); }
    // The engine steps first and the fibers after it, so a fiber sees the state of the frame just
    // played. A frame is 1/60 s, which the timing numbers below count on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // Adds to what the inbox already holds, with ids starting again at l1. A test that calls it
    // twice has to clear the items in between, or the ids repeat.
    void AddLives(int n) {
        for (int i = 1; i <= n; ++i)
            profileInbox->Add("life", "l" + std::to_string(i), "Mate " + std::to_string(i));
    }
    // Presses the out-of-lives view's team button.
    void PressButton() {
        Engine::GameObject* object = Engine::GameObject::Create("TeamLivesButton");
        auto* widget = object->AddComponent<Teams::RefillViewInboxButtonWidget>();
        widget->InvokePressed();
        // The button goes at once and not at the end of a frame, so it is out of the scene before
        // the view's first frame and before the next press.
        Engine::Object::DestroyImmediate(object);
        Frames(1);
    }
    Teams::RefillViewInbox* InboxView() const { return FindObject<Teams::RefillViewInbox>(); }
    // Inactive objects are searched as well, and one whose destruction is pending counts as gone.
    // That lets a test ask for a view right after closing it. Gives null when no root has a match.
    template <class T> static T* FindObject() {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (auto* found = root->GetComponentInChildren<T>(true); found && !root->IsDestroyPending())
                return found;
        return nullptr;
    }
    // Reads the rows afresh from the open view, because a claim rebuilds them. Pointers from an
    // earlier call must not be used after a claim. Without a view the list is empty.
    std::vector<Teams::RefillViewInboxItem*> Rows() const {
        Teams::RefillViewInbox* view = InboxView();
        return view ? view->content->gameObject()->GetComponentsInChildren<Teams::RefillViewInboxItem>(true)
                    : std::vector<Teams::RefillViewInboxItem*>{};
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    TeamsAssetsFixture::ShippedTeams teams;
    std::shared_ptr<ProfileInbox> profileInbox = std::make_shared<ProfileInbox>();
    std::shared_ptr<LivesAndItems> lives = std::make_shared<LivesAndItems>();
    std::shared_ptr<Teams::ItemsForTeams> itemsForTeams = std::make_shared<Teams::ItemsForTeams>();
    std::shared_ptr<Teams::TeamLifeEvents> lifeEvents = std::make_shared<Teams::TeamLifeEvents>();
    // The consumer shares the inbox and the lives with the tests, so what a claim takes and gives
    // shows up directly in the fakes.
    std::shared_ptr<Teams::LifeInboxItemConsumer> consumer = std::make_shared<Teams::LifeInboxItemConsumer>(
        profileInbox, lives, std::make_shared<Teams::LivesHelper>(lives), lifeEvents, itemsForTeams);
    std::shared_ptr<TabSelector> tabs = std::make_shared<TabSelector>();
    std::shared_ptr<Teams::LivesViewCloseRequest> closeRequest =
        std::make_shared<Teams::LivesViewCloseRequest>();
    std::shared_ptr<Flights> flights = std::make_shared<Flights>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<RequestButtons> requestButtons = std::make_shared<RequestButtons>();
    // Takes the same close request, tabs and flights that the tests read, so each effect of the
    // inbox view can be counted from outside.
    std::shared_ptr<Teams::RefillViewInboxLifecycleHandler> inboxHandler =
        std::make_shared<Teams::RefillViewInboxLifecycleHandler>(
            teams.assets, std::make_shared<Teams::LifeInboxItemRetriever>(profileInbox), consumer,
            std::make_shared<Teams::RefillViewRequestButtons>(requestButtons), tabs, closeRequest,
            ui.viewPresenter, flights, itemsForTeams);
    Teams::RefillViewInboxButtonWidgetLifecycleHandler buttonHandler{teams.assets, profile, access,
                                                                     inboxHandler, ui.viewPresenter};
    Teams::RefillViewJoinATeamLifecycleHandler joinHandler{ui.viewPresenter};
    int closeRequests = 0;
    Engine::Subscription closes;
};

TEST_F(RefillViews, WithoutAProfileTheButtonOffersToJoinATeamWhoseButtonsOnlyClose) {
    // Lives are waiting on purpose: the join view still comes up, which shows that the missing
    // profile is looked at before the inbox.
    AddLives(3);
    profile->valid = false;
    for (bool join : {false, true}) {
        PressButton();
        auto* view = FindObject<Teams::RefillViewJoinATeam>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(InboxView(), nullptr);
        // The reference turns false when its object is destroyed. The plain view pointer would
        // dangle after the frame below and could not be asked.
        Engine::Ref<Engine::GameObject> object(view->gameObject());
        join ? view->InvokeJoinClicked() : view->InvokeCloseClicked();
        Frames(1);
        EXPECT_FALSE(object) << "closed";
    }
    EXPECT_EQ(tabs->selected, 0);
    EXPECT_EQ(closeRequests, 0);
    // The test sets no count, so 4 is what the fake starts with, and neither button has changed
    // it.
    EXPECT_EQ(lives->count, 4);
}

// With an empty inbox there is no list to show, so one press asks for the teams tab and for the
// lives view to close, once each.
TEST_F(RefillViews, WithoutALifeWaitingTheButtonGoesToTheTeamsTab) {
    PressButton();
    EXPECT_EQ(InboxView(), nullptr);
    EXPECT_EQ(tabs->selected, 1);
    EXPECT_EQ(closeRequests, 1);
}

TEST_F(RefillViews, TheButtonIsHiddenWhileTeamsAreLocked) {
    for (bool unlocked : {false, true}) {
        access->unlocked = unlocked;
        Engine::GameObject* object = Engine::GameObject::Create("TeamLivesButton");
        object->AddComponent<Teams::RefillViewInboxButtonWidget>();
        // Checked with no frame in between: the handler has to set the button's visibility as the
        // widget is added, or a locked button would show for a frame.
        EXPECT_EQ(object->activeSelf(), unlocked);
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(RefillViews, AClaimGivesOneLifeRebuildsTheRowsAndFloatsTheLifeAway) {
    lives->count = 1;
    // Twenty are waiting but the list stops at 15. The count on the view is that of the listed
    // lives, not of the waiting ones.
    AddLives(20);
    PressButton();
    ASSERT_NE(InboxView(), nullptr);
    EXPECT_EQ(Rows().size(), 15u);
    EXPECT_EQ(InboxView()->inboxItemCount->text(), "15");
    EXPECT_TRUE(InboxView()->goToTeamsButton->activeSelf());
    int received = 0;
    auto s = lifeEvents->LifeReceived().Subscribe([&] { ++received; });

    // Taking l1 leaves l2 to l20. The rebuilt list again shows the first 15 of them, so row 0 is
    // Mate 2 and row 14 is Mate 16.
    Rows()[0]->InvokeAddPressed();
    EXPECT_EQ(lives->count, 2) << "given at the claim, before the flight";
    EXPECT_EQ(received, 1);
    EXPECT_EQ(profileInbox->consumed, (TeamInboxFakes::Strings{"l1"}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 15u) << "the next life moves up";
    EXPECT_EQ(rows[0]->playerName->text(), "Mate 2");
    EXPECT_EQ(rows[14]->playerName->text(), "Mate 16");
    EXPECT_EQ(flights->flown, (TeamInboxFakes::Strings{"Inventory|Life x1 in 1.000000s"}));
    // Some frames pass first, so a lives-full text started late by the claim would be found too.
    Frames(5);
    EXPECT_EQ(FindObject<Teams::FloatingTextMessage>(), nullptr);
}

TEST_F(RefillViews, FullLivesShowTheRisingTextAndGiveNothing) {
    // Five lives are full for a single claim: the life stays in the inbox and both rows remain.
    lives->count = 5;
    AddLives(2);
    PressButton();
    ASSERT_NE(InboxView(), nullptr);
    Rows()[0]->InvokeAddPressed();
    EXPECT_EQ(lives->count, 5);
    EXPECT_TRUE(profileInbox->consumed.empty());
    EXPECT_EQ(Rows().size(), 2u);
    auto* message = FindObject<Teams::FloatingTextMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text->text(), "Your lives are full");
    // Taken while the message is alive, so its end can be seen after the pointer has gone bad.
    Engine::Ref<Engine::GameObject> object(message->gameObject());
    const float startY = message->transform()->position().y;
    for (int i = 0; i < 52; ++i) // 1.75 s less a few frames
        Frames(1);
    ASSERT_TRUE(object);
    // The whole rise is 100 units in 1.75 s, or 105 frames. After 52 frames it stands near 49.5,
    // and the margin of 4 units is worth about four frames.
    EXPECT_NEAR(message->transform()->position().y - startY, 100.0f * 52 / 105, 4.0f);
    // An even fade from 1 over the same 105 frames would stand at about 0.50 here, just under the
    // limit.
    EXPECT_LT(message->text->color().a, 0.55f);
    // 52 and 60 frames make 112, a little past the 105 the message lasts.
    Frames(60);
    EXPECT_FALSE(object) << "gone once risen";
}

TEST_F(RefillViews, FillTakesTheListedLivesUpToFiveWhateverTheLivesHeldAndClosesBothViews) {
    struct Case {
        int lives, listed, consumed;
    };
    // What is taken is the smaller of the listed lives and five. Lives already held do not lower
    // it: with 4 held and 3 listed all 3 are taken and the count ends at 7, past the five at which
    // a single claim is refused.
    for (const Case& c : std::vector<Case>{{0, 3, 3}, {0, 15, 5}, {4, 3, 3}, {5, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.listed) + " listed");
        // The cases share one fixture, so the inbox, the record of claims and the close count are
        // put back before each.
        profileInbox->items.clear();
        profileInbox->consumed.clear();
        closeRequests = 0;
        lives->count = c.lives;
        AddLives(c.listed);
        PressButton();
        ASSERT_NE(InboxView(), nullptr);
        Engine::Ref<Engine::GameObject> object(InboxView()->gameObject());
        InboxView()->InvokeFillClicked();
        EXPECT_EQ(static_cast<int>(profileInbox->consumed.size()), c.consumed);
        EXPECT_EQ(lives->count, c.lives + c.consumed);
        EXPECT_EQ(closeRequests, 1);
        // The close request is raised within the click itself, while the view's object is looked
        // for only after a frame.
        Frames(1);
        EXPECT_FALSE(object);
    }
}

TEST_F(RefillViews, TheLivesFlowCanHideTheWayToTheTeams) {
    AddLives(1);
    closeRequest->SetHideGoToTeamsInInbox(true);
    PressButton();
    ASSERT_NE(InboxView(), nullptr);
    EXPECT_FALSE(InboxView()->goToTeamsButton->activeSelf());
    // The flag hides the button and no more. The click behind it still selects the tab and asks
    // for the close.
    InboxView()->InvokeGoToTeamsClicked();
    EXPECT_EQ(tabs->selected, 1);
    EXPECT_EQ(closeRequests, 1);
}

// The view's request button asks the team for lives as the chat's does: its controller is set up
// with the view, shows its new state after each request and is torn down when the view goes.
TEST_F(RefillViews, TheRequestButtonGetsAControllerForTheLifeOfTheView) {
    AddLives(1);
    PressButton();
    ASSERT_NE(InboxView(), nullptr);
    const std::vector<Teams::IChatContentButton*> buttons = InboxView()->GetChatButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NE(dynamic_cast<Teams::IGeneralRequestButton*>(buttons[0]), nullptr);
    // The same pointers in the same order: the factory is asked for the view's own buttons and
    // nothing else.
    EXPECT_EQ(requestButtons->buttons, buttons);
    ASSERT_NE(requestButtons->lists[0], nullptr) << "a chat list that does nothing";
    EXPECT_EQ(requestButtons->log, std::vector<std::string>{"setup"});
    // The controller does not update itself on a request. Whoever made it listens to the signal
    // and calls for the update, which is what the log shows.
    requestButtons->made[0]->sent.Raise();
    EXPECT_EQ(requestButtons->log, (std::vector<std::string>{"setup", "update"}));
    InboxView()->InvokeCloseClicked();
    Frames(1);
    // The whole log is compared, so a second set-up or a repeated tear-down would fail as well.
    // The recorded controller is not touched from here on.
    EXPECT_EQ(requestButtons->log, (std::vector<std::string>{"setup", "update", "teardown"}));
}

TEST_F(RefillViews, ScreenshotOfTheReceivedLives) {
    // The count and the three mates are fixed because they can show in the picture. Other values
    // may call for a new reference image.
    lives->count = 2;
    AddLives(3);
    PressButton();
    ASSERT_NE(InboxView(), nullptr);
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "team_refill_inbox_view.png", kWidth, kHeight);
}

} // namespace RefillViewsTest
