/*
 * Tests the way from a button press to a shown team: the initialize command, the flow that runs it
 * and puts content or a needs-internet page into the teams view, and the buttons that start the
 * flow. The fakes and event subscriptions write to one shared log, so a single comparison checks
 * which steps ran and in what order. Commands and flows advance only as frames are stepped, so the
 * tests set the fakes, run, step and then assert. The flow tests use the real content and view
 * controllers with the shipped assets.
 */
#include "social/team_views/OpenTeamViewFlow.h"

#include "TeamViewFakes.h"
#include "TeamsAssetsFixture.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/L.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamEvents.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace OpenTeamViewFlowTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamViewFakes;
using Strings = std::vector<std::string>;

// The entry an information box leaves in the log: the word info, the title, a colon and the
// message.
const std::string Offline =
    "info No internet connection: You need to be connected to the internet to use this feature.";

class Steps : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The player moves first and the fibers after it, so a routine resumes once the engine
            // has done that frame's work.
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    Engine::Player player;
};

class InitializeCommand : public Steps {
protected:
    InitializeCommand() {
        // The events go into the same log as the fakes' steps, so their place among those steps is
        // checked as well.
        changed_ = events->TeamChangedSinceLastSync().Subscribe([this] { log->push_back("changed"); });
        initialized_ = events->TeamsInitialized().Subscribe([this] { log->push_back("initialized"); });
    }
    Log log = NewLog();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>(log);
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<ProfileSynchronizer> profile = std::make_shared<ProfileSynchronizer>(log);
    std::shared_ptr<TeamSynchronizer> team = std::make_shared<TeamSynchronizer>(log);
    std::shared_ptr<Teams::TeamEvents> events = std::make_shared<Teams::TeamEvents>();

private:
    Engine::Subscription changed_, initialized_;
};

// Each row's log ends at the step that failed. In the third row the team has changed but its
// synchronization fails, so neither "changed" nor "initialized" may appear; in the last row
// "changed" must come before "initialized".
TEST_F(InitializeCommand, StepsInOrderAndEachFailureEndsItFalse) {
    struct Case {
        const char* name;
        bool online, hasProfile, synchronized, teamChanged;
        Strings steps;
        bool ready;
    };
    const std::vector<Case> cases{
        {"offline", false, true, true, false, {Offline}, false},
        {"no profile", true, false, true, false, {"profile"}, false},
        {"team synchronization fails", true, true, false, true, {"profile", "team"}, false},
        {"same team", true, true, true, false, {"profile", "team", "initialized"}, true},
        {"team changed", true, true, true, true, {"profile", "team", "changed", "initialized"}, true},
    };
    for (const Case& c : cases) {
        log->clear();
        connection->connected = c.online;
        profile->hasProfile = c.hasProfile;
        team->succeed = c.synchronized;
        team->changed = c.teamChanged;
        Teams::CommandFactory factory(dialogs, connection, profile, team, events);
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Starts as the opposite of the expected answer, so a command that never writes its result
        // fails the row.
        result->value = !c.ready;
        auto command = factory.CreateTeamInitializeCommand();
        Fibers::Fiber fiber(command->Run(result));
        Frames(6);
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        EXPECT_EQ(*log, c.steps) << c.name;
        EXPECT_EQ(result->value, c.ready) << c.name;
    }
}

TEST_F(InitializeCommand, EachFactoryMakesANewCommandOverItsOwnConnectionStatus) {
    auto other = std::make_shared<Connection>();
    Teams::CommandFactory forFlow(dialogs, connection, profile, team, events);
    Teams::TeamInitializeCommandFactory forBoot(dialogs, other, profile, team, events);
    // Both commands live until the end of this statement, so unequal pointers mean two objects and
    // not one address used twice.
    EXPECT_NE(forFlow.CreateTeamInitializeCommand(), forFlow.CreateTeamInitializeCommand());
    // The two factories share every other dependency; only the connection passed to each differs,
    // and each must hand back its own.
    EXPECT_NE(forFlow.ConnectionStatus(), forBoot.ConnectionStatus());
}

constexpr int kWidth = 180;
constexpr int kHeight = 390;

// The flow over the real content controller and a prewarmed teams view of the shipped bundle.
class OpenFlow : public Steps {
protected:
    void SetUp() override {
        // The final 0 keeps a value that is already set, so the environment can still choose
        // another driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        // The tab factories are registered before a flow exists, so the first content made can
        // already find them.
        for (auto& factory : Teams::ShippedTemplateTabFactories(teams.assets, tabEvents))
            registry->Register(factory);
        viewController->StartPrewarm();
        Frames(3);
        // Prewarming takes frames. If it has not finished, this assertion ends SetUp and the test
        // body is skipped, but TearDown still runs, which is why it has to cope with a flow that
        // was never made.
        ASSERT_TRUE(viewController->IsPrewarmed());
        viewController->ShowViewInstantly();
        // Made last, once the view is shown and has an area for content to go into.
        flow = std::make_unique<Teams::OpenTeamViewFlow>(
            account, login,
            std::make_shared<Teams::CommandFactory>(dialogs, connection, profileSync, team, events), dialogs,
            content, viewController);
    }
    void TearDown() override {
        // The flow goes first because it holds the content and the view controller. The view's
        // object is destroyed next to last, while its controller can still say where it is.
        flow.reset();
        content.reset();
        if (viewController->View()) Engine::Object::DestroyImmediate(viewController->View()->ViewObject());
        viewController.reset();
        Steps::TearDown();
    }

    TeamsAssetsFixture::ShippedTeams teams;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Teams::TeamTabEvents> tabEvents = std::make_shared<Teams::TeamTabEvents>();
    std::shared_ptr<Teams::TabFactoryRegistry> registry = std::make_shared<Teams::TabFactoryRegistry>();
    // Takes the registry's pointer when it is constructed, so it must stay declared below it.
    Teams::TabSetLifecycleHandler tabSets{std::make_shared<Teams::TabSetWidgetControllersFactory>(registry)};
    Log log = NewLog();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>(log);
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<ProfileSynchronizer> profileSync = std::make_shared<ProfileSynchronizer>(log);
    std::shared_ptr<TeamSynchronizer> team = std::make_shared<TeamSynchronizer>(log);
    std::shared_ptr<Teams::TeamEvents> events = std::make_shared<Teams::TeamEvents>();
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<Teams::TeamViewState> viewState = std::make_shared<Teams::TeamViewState>();
    std::shared_ptr<LoginEvents> login = std::make_shared<LoginEvents>();
    // Shares the account, events and team synchronizer with the flow and its command factory, so a
    // test changes one fake and both sides see it.
    std::shared_ptr<Teams::TeamsViewContentController> content =
        std::make_shared<Teams::TeamsViewContentController>(
            teams.assets, access, account, std::make_shared<Teams::TabSetProvider>(teams.assets), events,
            viewState, team, profile);
    std::shared_ptr<Teams::TeamsViewController> viewController =
        std::make_shared<Teams::TeamsViewController>(ui.viewPresenter, nullptr, teams.assets);
    std::unique_ptr<Teams::OpenTeamViewFlow> flow;
};

// The second Run falls into the first one's opening and is ignored, so the wait message is shown
// and closed once. A run does not end when the content appears: IsRunning stays true until Hide.
TEST_F(OpenFlow, TwoRunsInAFrameOpenOnceAndTheContentFillsTheViewOnItsLayer) {
    flow->Run();
    flow->Run();
    EXPECT_TRUE(flow->IsRunning()) << "opening";
    Frames(6);
    EXPECT_EQ(dialogs->waitShown, 1);
    EXPECT_EQ(dialogs->waitClosed, 1);
    Engine::UI::RectTransform* shown = flow->CurrentContent();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(flow->IsRunning()) << "showing";
    EXPECT_TRUE(viewState->IsOpen());
    Engine::UI::RectTransform* area = viewController->ContentParent();
    EXPECT_EQ(shown->transform()->parent(), area->transform());
    // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the content to exactly its
    // parent's size.
    EXPECT_EQ(shown->anchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(shown->anchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(shown->sizeDelta(), Engine::Vector2(0, 0));
    EXPECT_EQ(shown->gameObject()->layer(), area->gameObject()->layer());
    EXPECT_NE(content->CurrentTabSetWidget(), nullptr) << "the not-in-team tabs";

    // The reference turns null when the object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> object(shown->gameObject());
    flow->Hide();
    Frames(1);
    EXPECT_FALSE(flow->IsRunning());
    EXPECT_FALSE(viewState->IsOpen()) << "torn down";
    EXPECT_EQ(object.get(), nullptr) << "destroyed";
}

TEST_F(OpenFlow, HidingWhileTheTeamSynchronizesClosesTheWaitAndShowsNothingLater) {
    // Makes the synchronization far longer than the four frames stepped below, so Hide arrives in
    // the middle of it.
    team->frames = 30;
    flow->Run();
    Frames(4);
    ASSERT_EQ(*log, (Strings{"wait", "profile", "team"}));
    flow->Hide();
    // Checked without stepping a frame: Hide itself has to close the wait message, since the
    // routine that would have done it no longer runs.
    EXPECT_EQ(dialogs->waitClosed, 1);
    EXPECT_FALSE(flow->IsRunning());
    // Longer than the 30 frames of the synchronization, so a routine that had survived Hide would
    // have had time to open the content.
    Frames(40);
    EXPECT_EQ(flow->CurrentContent(), nullptr);
    EXPECT_FALSE(viewState->IsOpen()) << "the content was never made";
    EXPECT_EQ(*log, (Strings{"wait", "profile", "team", "wait closed"}));
}

// Offline or with the server out of reach the content area says teams need the internet, without
// a message box over it, and its Retry shows the team once the server answers; a profile the
// player did not make is no outage.
TEST_F(OpenFlow, AnOpenThatCannotReachTheServerSaysSoOnThePageAndRetries) {
    flow->Hide();
    EXPECT_TRUE(log->empty()) << "an idle hide does nothing";
    struct Case {
        const char* name;
        // Kept apart from hasProfile because the two failures look alike in the log: both give
        // wait, profile, wait closed. Only a profile request that got no answer counts as an
        // outage and brings up the page.
        bool online, hasProfile, profileAnswered, synchronized;
        Strings steps;
        bool page;
    };
    const std::vector<Case> cases{
        {"offline", false, true, true, true, {"wait", "wait closed"}, true},
        {"server out of reach", true, true, true, false, {"wait", "profile", "team", "wait closed"}, true},
        {"no answer for the player's profile",
         true,
         true,
         false,
         true,
         {"wait", "profile", "wait closed"},
         true},
        {"no profile made", true, false, true, true, {"wait", "profile", "wait closed"}, false},
    };
    for (const Case& c : cases) {
        log->clear();
        // Every row sets all four switches again, so nothing the previous row broke or repaired
        // carries over.
        connection->connected = c.online;
        profileSync->hasProfile = c.hasProfile;
        profileSync->unanswered = !c.profileAnswered;
        team->succeed = c.synchronized;
        flow->Run();
        Frames(4);
        EXPECT_EQ(*log, c.steps) << c.name;
        EXPECT_FALSE(viewState->IsOpen()) << c.name;
        Engine::GameObject* page = flow->NeedsInternetPage();
        // Compares presence with the expectation and stops on a mismatch, so past the next line
        // the page is known to exist.
        ASSERT_EQ(page != nullptr, c.page) << c.name;
        if (page == nullptr) continue;
        EXPECT_EQ(page->transform()->parent(), viewController->ContentParent()->transform());
        EXPECT_EQ(page->layer(), viewController->ContentParent()->gameObject()->layer()) << c.name;
        std::vector<std::string> texts;
        for (auto* text : page->GetComponentsInChildren<Engine::UI::Text>())
            texts.push_back(text->text());
        EXPECT_NE(std::find(texts.begin(), texts.end(), Teams::OpenTeamViewFlow::NeedsInternetMessage),
                  texts.end())
            << c.name;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Error"), texts.end()) << c.name;
        // Found by its path below the page, so renaming or moving the card or its button makes
        // this null.
        auto* retry = page->transform()->Find("Card/RetryButton");
        ASSERT_NE(retry, nullptr) << c.name;
        // Back online, Retry opens the team in place of the page.
        connection->connected = true;
        // All the switches are put right, whichever one the row had broken, so the retry goes
        // through the whole routine.
        profileSync->hasProfile = true;
        profileSync->unanswered = false;
        team->succeed = true;
        retry->GetComponent<Engine::UI::Button>()->onClick().Invoke();
        Frames(6);
        EXPECT_TRUE(viewState->IsOpen()) << c.name;
        EXPECT_EQ(flow->NeedsInternetPage(), nullptr) << c.name;
        // Ends the run that Retry started; otherwise the next row's Run would meet a flow still
        // showing and be ignored.
        flow->Hide();
        Frames(1);
    }
}

// A team call the player declined to retry for want of a connection closes the shown team: the
// area says teams need the internet, as a failed open does, and does not stand empty.
TEST_F(OpenFlow, AConnectionLostWhileShownPutsTheNeedsInternetPageInTheContentsPlace) {
    events->OnConnectionLost();
    EXPECT_EQ(flow->NeedsInternetPage(), nullptr) << "nothing shown, nothing to replace";
    flow->Run();
    Frames(6);
    ASSERT_NE(flow->CurrentContent(), nullptr);
    // Taken while the content is alive, to tell later that it was really destroyed and not just
    // forgotten by the flow.
    Engine::Ref<Engine::GameObject> shown(flow->CurrentContent()->gameObject());

    events->OnConnectionLost();
    Frames(1);
    EXPECT_EQ(shown.get(), nullptr) << "the torn-down content is gone";
    EXPECT_EQ(flow->CurrentContent(), nullptr);
    // The page stands without a run behind it, which leaves Retry free to start a new one.
    EXPECT_FALSE(flow->IsRunning());
    EXPECT_FALSE(viewState->IsOpen());
    Engine::GameObject* page = flow->NeedsInternetPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transform()->parent(), viewController->ContentParent()->transform());
    auto* retry = page->transform()->Find("Card/RetryButton");
    ASSERT_NE(retry, nullptr);
    retry->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    Frames(6);
    EXPECT_TRUE(viewState->IsOpen()) << "Retry shows the team again";
    EXPECT_EQ(flow->NeedsInternetPage(), nullptr);
    flow->Hide();
    Frames(1);
}

// The reaction has two parts: the content is hidden inside the signal, and the new run starts a
// frame later. The second signal finds the content already hidden and must not add another run.
TEST_F(OpenFlow, ALoginOrLogoutWhileShownHidesThenReopensOneFrameLaterAndWhileClosedDoesNothing) {
    struct Case {
        const char* name;
        Engine::Signal<>* signal;
    };
    for (const Case& c : {Case{"login", &login->loggedIn}, Case{"logout", &login->loggedOut}}) {
        log->clear();
        c.signal->Raise();
        // A reopening would come a frame after the signal, so three frames would bring a wrongly
        // started one into the log.
        Frames(3);
        EXPECT_TRUE(log->empty()) << c.name << " while closed";

        flow->Run();
        Frames(6);
        ASSERT_NE(flow->CurrentContent(), nullptr) << c.name;
        // Drops the entries of the first opening, so that the count below sees the reopening
        // alone.
        log->clear();
        c.signal->Raise();
        c.signal->Raise();
        EXPECT_EQ(flow->CurrentContent(), nullptr) << c.name << ": hidden at once";
        EXPECT_TRUE(log->empty()) << c.name << ": the run waits a frame";
        Frames(8);
        // Whole entries are compared, so "wait closed" is not counted as a "wait".
        EXPECT_EQ(std::count(log->begin(), log->end(), "wait"), 1)
            << c.name << ": the whole routine again, once";
        EXPECT_EQ(log->front(), "wait") << c.name;
        EXPECT_NE(flow->CurrentContent(), nullptr) << c.name;
        flow->Hide();
        Frames(1);
    }
}

class Button final : public Teams::IOpenTeamViewButton {
public:
    Engine::Signal<>& Clicked() override { return clicked; }
    void TeamChanged(const std::shared_ptr<Teams::ITeam>& team) override {
        // A null team is recorded as "-", so the list shows both the order of the calls and the
        // ones that meant no team.
        teams.push_back(team ? team->Name() : "-");
    }
    void DisableButton() override { ++disabled; }
    Engine::Signal<> clicked;
    Strings teams;
    int disabled = 0;
};

class ButtonController : public Steps {
protected:
    void SetUp() override {
        // Two separate switches are in play: this one says whether the bundle is there, and
        // access->available whether teams can be used at all.
        teamsAssets.feature->available = true;
        account->team = NamedTeam("t1", "Owls", "b3");
    }
    void TearDown() override {
        // Empty already in the test that moves the controller out, where resetting it does
        // nothing.
        controller.reset();
        Steps::TearDown();
    }
    TeamsAssetsFixture::ShippedTeams teamsAssets;
    Log log = NewLog();
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Teams::TeamEvents> events = std::make_shared<Teams::TeamEvents>();
    std::unique_ptr<Teams::OpenTeamViewButtonController> controller =
        std::make_unique<Teams::OpenTeamViewButtonController>(teamsAssets.assets, access,
                                                              std::make_shared<Flow>(log), account,
                                                              std::make_shared<Dialogs>(log), events);
};

// Follows one controller through its buttons' lives. Registering tells a button the current team
// at once, so second hears "Owls" before the change to "Larks". Listening begins with the first
// button and stops only when the last one is gone.
TEST_F(ButtonController, RegistersOnceListensWhileAnyButtonIsThereAndDisablesWhileTeamsAreUnavailable) {
    Button first, second;
    controller->RegisterButton(&first);
    // A repeated registration must change nothing: the count stays 1, the team is told once and a
    // click runs the flow once.
    controller->RegisterButton(&first);
    EXPECT_EQ(controller->ButtonCount(), 1u);
    EXPECT_EQ(first.teams, (Strings{"Owls"}));
    EXPECT_TRUE(controller->ListensToTeamChanges());
    first.clicked.Raise();
    EXPECT_EQ(*log, (Strings{"flow run"})) << "one click handler";

    controller->RegisterButton(&second);
    account->team = NamedTeam("t2", "Larks", "b1");
    account->changed.Raise();
    EXPECT_EQ(first.teams, (Strings{"Owls", "Larks"}));
    EXPECT_EQ(second.teams, (Strings{"Owls", "Larks"}));
    // The account still holds "Larks" here, so the "-" comes from the event and not from reading
    // the account again.
    events->OnPlayerLeftTeam();
    EXPECT_EQ(second.teams.back(), "-") << "left: no team";

    Button stranger;
    // A button that was never registered; removing it must not disturb the two that are.
    controller->DeregisterButton(&stranger);
    controller->DeregisterButton(&first);
    EXPECT_TRUE(controller->ListensToTeamChanges());
    controller->DeregisterButton(&second);
    EXPECT_FALSE(controller->ListensToTeamChanges());
    first.clicked.Raise();
    EXPECT_EQ(*log, (Strings{"flow run"})) << "a deregistered button's click is not heard";

    access->available = false;
    Button late;
    controller->RegisterButton(&late);
    EXPECT_EQ(late.disabled, 1);
    // While teams are unavailable the button is disabled instead of being kept, so it has to
    // register again later to work.
    EXPECT_EQ(controller->ButtonCount(), 0u);
}

TEST_F(ButtonController, APressWhileTheBundleIsMissingExplainsInsteadOfOpening) {
    Button button;
    controller->RegisterButton(&button);
    // Goes missing only after the registration, so the check has to be made at the press. The
    // second press adds no second message, and "flow run" is absent.
    teamsAssets.feature->available = false;
    button.clicked.Raise();
    button.clicked.Raise();
    Frames(2);
    EXPECT_EQ(*log, (Strings{"info Downloading: You need to wait for all assets to download, before you can "
                             "access teams."}));
}

} // namespace OpenTeamViewFlowTest

namespace OpenTeamViewFlowTest {

using SessionEvents = KorvaneModules::LevelAbstractions::LevelSessionEvents;

// An open-teams button as a screen's template would hold it.
struct ButtonObject {
    ButtonObject() {
        root = Engine::GameObject::Create("OpenTeamsButton");
        Engine::GameObject* banner = Engine::GameObject::Create("Banner", root->transform());
        auto* widget = banner->AddComponent<Teams::TeamBannerWidget>();
        widget->bannerImage = banner->AddComponent<Engine::UI::Image>();
        noTeam = Engine::GameObject::Create("NoTeam", root->transform());
        face = Engine::GameObject::Create("Face", root->transform());
        button = root->AddComponent<Teams::OpenTeamsButton>();
        button->bannerWidget = widget;
        button->noTeamPivot = noTeam;
        button->disablePivot = face;
    }
    // Destroying the root takes the banner, the no-team look and the face with it.
    ~ButtonObject() { Engine::Object::DestroyImmediate(root); }
    Engine::GameObject* root;
    Engine::GameObject* noTeam;
    Engine::GameObject* face;
    Teams::OpenTeamsButton* button;
};

TEST_F(ButtonController, AnOpenTeamsButtonShowsTheBannerOrTheNoTeamLookAndComesBackAfterALevel) {
    auto sessions = std::make_shared<SessionEvents>();
    // The button needs shared ownership, so the fixture gives its controller up. The pointer is
    // declared before the button object and thus outlives it.
    auto shared = std::shared_ptr<Teams::OpenTeamViewButtonController>(std::move(controller));
    access->available = false;
    ButtonObject object;
    object.button->InjectDependencies(sessions, shared,
                                      std::make_shared<Teams::TeamBanners>(teamsAssets.assets));
    EXPECT_FALSE(object.face->activeSelf()) << "disabled while teams are not available";
    EXPECT_EQ(shared->ButtonCount(), 0u);

    access->available = true;
    // The end of a level makes the button try again: it was turned away above, and with access
    // restored it now registers and shows its face.
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_TRUE(object.face->activeSelf());
    EXPECT_EQ(shared->ButtonCount(), 1u);
    EXPECT_FALSE(object.noTeam->activeSelf()) << "the player's team, Owls";
    EXPECT_TRUE(object.button->bannerWidget->gameObject()->activeSelf());

    struct Case {
        const char* name;
        std::shared_ptr<Teams::ITeam> team;
        bool noTeamLook;
    };
    // A team with an empty name counts as no team. The banner and the no-team look exclude each
    // other, so each row checks both.
    for (const Case& c :
         {Case{"no team", nullptr, true}, Case{"a team without a name", NamedTeam("t9", "", "b1"), true},
          Case{"a named team", NamedTeam("t2", "Larks", "b1"), false}}) {
        object.button->TeamChanged(c.team);
        EXPECT_EQ(object.noTeam->activeSelf(), c.noTeamLook) << c.name;
        EXPECT_EQ(object.button->bannerWidget->gameObject()->activeSelf(), !c.noTeamLook) << c.name;
    }
    object.button->ClickRegistered();
    EXPECT_EQ(*log, (Strings{"flow run"}));
}

// The handler is never given the button: it is made first, and a frame passes between adding the
// component and pressing it. The second press meets a command still running and is ignored, so the
// log holds one sequence, framed by "wait" and "wait closed".
TEST_F(InitializeCommand, AnInitializerButtonRunsOneCommandAtATimeUnderTheWaitMessage) {
    Teams::TeamInitializerButtonLifecycleHandler handler(
        std::make_shared<Teams::CommandFactory>(dialogs, connection, profile, team, events), dialogs);
    Engine::GameObject* root = Engine::GameObject::Create("Initializer");
    auto* button = root->AddComponent<Teams::TeamInitializerButton>();
    Frames(1);
    button->InvokePressed();
    button->InvokePressed();
    Frames(6);
    EXPECT_EQ(*log, (Strings{"wait", "profile", "team", "initialized", "wait closed"}));
    // The button goes while its handler is still alive, and the frame after it lets the handler
    // meet its absence.
    Engine::Object::DestroyImmediate(root);
    Frames(1);
    log->clear();
}

} // namespace OpenTeamViewFlowTest
