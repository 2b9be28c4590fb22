/*
 * Drives the teams content controller and the teams view controller over the ShippedTeams assets,
 * with fakes for access, account, synchronizer, profile and view state. A test sets public fields
 * of the fakes, calls ShowContent or raises an event, steps frames where a fiber has to run, and
 * reads back the tab set state, the widgets and the recorded view state calls. The controllers
 * share the fakes with the fixture, so a field changed in mid-test counts from the next time it is
 * read. Closing leaves the content object alive; tests close first and destroy it afterwards.
 */
#include "social/team_views/TeamsView.h"

#include "TeamsAssetsFixture.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamOperations.h"
#include "tests/social/team_views/TeamViewFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace TeamsViewTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamsAssetsFixture;
namespace PS = KorvaneModules::ProfileSynchronization;
using Teams::TeamsViewContentController;
using State = TeamsViewContentController::TabSetState;

class Access final : public Teams::ITeamsAccessState {
public:
    bool available = true, unlocked = true;
    // Comes back in the locked screen's label, "Reach Level 12 to join Teams", so the two change
    // together.
    std::int32_t unlockLevel = 12;
    bool IsAvailable() override { return available; }
    bool IsUnlocked() override { return unlocked; }
    std::int32_t UnlockLevel() override { return unlockLevel; }
    std::int32_t LevelThatOpensTeams() override { return 0; }
};

// Only membership varies here. MyTeam stays the null team even while member is true, so these
// tests select a tab set by the flag and not by a team record.
class Account final : public Teams::ITeamUserAccount {
public:
    bool member = false;
    Engine::Signal<>& TeamChanged() override { return changed_; }
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return "DE"; }
    std::shared_ptr<Teams::ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<Teams::ITeam> MyTeam() const override { return Teams::Team::Null(); }
    bool IsTeamMember() const override { return member; }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const Teams::TeamSettings&) override {}

private:
    Engine::Signal<> changed_;
};

class Synchronizer final : public Teams::ITeamSynchronizer {
public:
    bool succeed = true;
    int calls = 0;
    Engine::Signal<>& TeamSynchronized() override { return synchronized_; }
    Fibers::Routine Synchronize(Teams::ResultBox<Teams::TeamSynchronizationResult> result) override {
        // Counted before the yield, so a synchronization that has begun but not ended is already
        // visible in calls.
        ++calls;
        // One yield keeps the caller waiting for at least one more step, which is why tests run
        // some frames after the event that starts a synchronization.
        co_yield nullptr;
        auto made = std::make_shared<Teams::TeamSynchronizationResult>();
        // Read after the yield: the value of succeed when the routine resumes decides the outcome,
        // not the value when it was started.
        made->WasSuccessful = succeed;
        result->value = made;
    }

private:
    Engine::Signal<> synchronized_;
};

using TeamViewFakes::Profile;

class ViewState final : public Teams::ITeamViewState {
public:
    bool open = false;
    // Counts openings and closings alike. A second close would leave open at false and go
    // unnoticed, but it raises this count.
    int sets = 0;
    void SetOpen() override {
        open = true;
        ++sets;
    }
    void SetClosed() override {
        open = false;
        ++sets;
    }
    Engine::Signal<>& StateChanged() override { return changed_; }
    bool IsOpen() const override { return open; }

private:
    Engine::Signal<> changed_;
};

constexpr int kWidth = 180;
constexpr int kHeight = 390;

// A teams view composed by hand over the shipped bundle, the way the teams composers will.
class TeamsViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names; offscreen is only
        // the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        // tabSets was built over this same registry, so factories registered now are found later.
        // They have to be in place before a controller shows its first tab set.
        for (auto& factory : Teams::ShippedTemplateTabFactories(teams.assets, tabEvents))
            registry->Register(factory);
    }
    // The content controller goes before the view controller. Left to the members' own destruction
    // the order would be the reverse, since viewController is declared last.
    void TearDown() override {
        controller.reset();
        viewController.reset();
    }
    // One frame is an engine step of a sixtieth of a second followed by one update of the fibers,
    // so a routine that yields once needs two frames to finish.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // Each controller gets its own TabSetProvider but shares the fakes. When the result is
    // assigned to controller, the new one is already built before the old one is destroyed, so for
    // a moment both exist.
    std::unique_ptr<TeamsViewContentController> MakeController() {
        return std::make_unique<TeamsViewContentController>(
            teams.assets, access, account, std::make_shared<Teams::TabSetProvider>(teams.assets), events,
            viewState, synchronizer, profile);
    }
    // Null when nothing is shown, so it is dereferenced only after ShowContent has produced
    // content.
    Teams::TeamsTabContent* Content() const {
        return dynamic_cast<Teams::TeamsTabContent*>(controller->Content());
    }
    // Goes from the shown widget to its controller and from there to the buttons. The list is
    // empty when there is no tab set, which is what the states without tabs expect; a button
    // without a tab button shows up as "?" instead of being dropped.
    std::vector<std::string> ButtonNames() const {
        std::vector<std::string> names;
        auto* set = dynamic_cast<Teams::TabSetWidget*>(controller->CurrentTabSetWidget());
        if (!set) return names;
        if (auto* controllerOfSet = dynamic_cast<Teams::TabSetWidgetController*>(tabSets.ControllerOf(set)))
            for (const auto& button : controllerOfSet->Buttons())
                names.push_back(button->TeamsTabButton() ? button->TeamsTabButton()->ButtonName() : "?");
        return names;
    }
    // The content placed into the prewarmed view, as the open flow does.
    void PlaceIntoView(Engine::UI::RectTransform* rect) {
        viewController =
            std::make_unique<Teams::TeamsViewController>(ui.viewPresenter, nullptr, teams.assets);
        // Prewarming finishes over later frames, and ShowViewInstantly raises while there is no
        // view yet, so the frames and the check have to come between the two.
        viewController->StartPrewarm();
        Frames(3);
        // A fatal assertion needs a function that returns void. It leaves this helper, not the
        // test that called it.
        ASSERT_NE(viewController->View(), nullptr);
        viewController->ShowViewInstantly();
        rect->transform()->SetParent(viewController->ContentParent()->transform(), false);
        // Anchors at the parent's corners with a zero size delta stretch the content over the
        // whole parent, whatever the size of the content's own template.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        SetLayer(*rect->gameObject(), viewController->View()->ViewObject()->layer());
    }
    // Sets one object, then walks down its children, so the whole subtree ends up on the same
    // layer and not just the root.
    static void SetLayer(Engine::GameObject& object, int layer) {
        object.SetLayer(layer);
        for (int i = 0; i < object.transform()->childCount(); ++i)
            SetLayer(*object.transform()->GetChild(i)->gameObject(), layer);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    ShippedTeams teams;
    std::shared_ptr<Teams::TeamTabEvents> tabEvents = std::make_shared<Teams::TeamTabEvents>();
    std::shared_ptr<Teams::TabFactoryRegistry> registry = std::make_shared<Teams::TabFactoryRegistry>();
    // Its initializer reads registry, and members are initialized in the order of their
    // declaration, so registry has to stay above this line.
    Teams::TabSetLifecycleHandler tabSets{std::make_shared<Teams::TabSetWidgetControllersFactory>(registry)};
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Teams::TeamEvents> events = std::make_shared<Teams::TeamEvents>();
    std::shared_ptr<ViewState> viewState = std::make_shared<ViewState>();
    std::shared_ptr<Synchronizer> synchronizer = std::make_shared<Synchronizer>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    // Both controllers start out empty. Tests fill in the fakes first and then build the
    // controller they need.
    std::unique_ptr<TeamsViewContentController> controller;
    std::unique_ptr<Teams::TeamsViewController> viewController;
};

using TeamsViewContent = TeamsViewFixture;

// The lock is tested with a valid profile and a membership, so that only the lock can explain the
// missing tabs. The None state has two faces, and the two screen flags tell them apart.
TEST_F(TeamsViewContent, TheFourContentStatesPickTheirTabSet) {
    struct Case {
        const char* name;
        bool unlocked, validProfile, member;
        State state;
        bool lockedScreen, createProfile;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases{
        {"below the unlock level", false, true, true, State::None, true, false, {}},
        {"unlocked without a profile", true, false, false, State::None, false, true, {}},
        {"unlocked, not in a team",
         true,
         true,
         false,
         State::PlayerNotPartOfTeam,
         false,
         false,
         {"0. 0. JoinTabButton", "1. 1. SearchTabButton", "2. 2. TeamCreationTabButton"}},
        {"unlocked member",
         true,
         true,
         true,
         State::PlayerPartOfTeam,
         false,
         false,
         {"0. 0. ChatTabButton", "1. 1. InboxTabButton"}},
    };
    for (const Case& c : cases) {
        access->unlocked = c.unlocked;
        profile->valid = c.validProfile;
        account->member = c.member;
        controller = MakeController();
        Engine::UI::RectTransform* rect = controller->ShowContent();
        ASSERT_NE(rect, nullptr) << c.name;
        EXPECT_EQ(controller->CurrentTabSetState(), c.state) << c.name;
        Teams::TeamsTabContent* content = Content();
        EXPECT_EQ(content->lockedTeamScreen.get()->activeSelf(), c.lockedScreen) << c.name;
        EXPECT_EQ(content->createProfilePivot.get()->activeSelf(), c.createProfile) << c.name;
        // Checked in every case, also where the locked screen is hidden: the label is filled in
        // whatever the state.
        EXPECT_EQ(content->lockedTeamScreenObjectiveLabel.get()->text(), "Reach Level 12 to join Teams")
            << c.name;
        std::vector<std::string> names = ButtonNames();
        // Cuts the suffix of an instantiated template: "0. 0. JoinTabButton(Clone)" becomes "0. 0.
        // JoinTabButton". Without the suffix find returns npos and the name stays whole.
        for (auto& name : names)
            name = name.substr(0, name.find("(Clone)")); // both the controller and the row number them
        EXPECT_EQ(names, c.buttons) << c.name;
        // The locked screen and the create-profile hint count as an open view too, not only the
        // tabs.
        EXPECT_TRUE(viewState->open) << c.name;
        controller->CloseView();
        EXPECT_FALSE(viewState->open) << c.name;
        Engine::Object::DestroyImmediate(rect->gameObject());
    }
}

// The tab set follows a successful synchronization, not the account alone: leaving starts one, and
// the swap waits for its result.
TEST_F(TeamsViewContent, LeavingAndASuccessfulSynchronizationSwapTheTabSet) {
    account->member = true;
    controller = MakeController();
    Engine::UI::RectTransform* rect = controller->ShowContent();
    Frames(2);
    ASSERT_EQ(controller->CurrentTabSetState(), State::PlayerPartOfTeam);
    // Kept only to compare identities. After the swap this pointer is not dereferenced any more.
    Teams::ITabSetWidget* memberSet = controller->CurrentTabSetWidget();

    // Unchanged state on TeamsInitialized: the same tab set stays.
    events->OnTeamsInitialized();
    EXPECT_EQ(controller->CurrentTabSetWidget(), memberSet);

    // A failed synchronization after leaving keeps it as it was.
    account->member = false;
    synchronizer->succeed = false;
    // The difference is what counts, since showing the content may already have synchronized.
    const int before = synchronizer->calls;
    events->OnPlayerLeftTeam();
    Frames(3);
    EXPECT_EQ(synchronizer->calls, before + 1);
    // The account already says "no member" here, yet the member tabs stay because the
    // synchronization failed.
    EXPECT_EQ(controller->CurrentTabSetState(), State::PlayerPartOfTeam);

    synchronizer->succeed = true;
    events->OnPlayerLeftTeam();
    Frames(3);
    EXPECT_EQ(controller->CurrentTabSetState(), State::PlayerNotPartOfTeam);
    EXPECT_NE(controller->CurrentTabSetWidget(), memberSet);
    controller->CloseView();
    Engine::Object::DestroyImmediate(rect->gameObject());
}

TEST_F(TeamsViewContent, ALoginAfterTheCreateProfileHintShowsTheTabs) {
    profile->valid = false;
    controller = MakeController();
    Engine::UI::RectTransform* rect = controller->ShowContent();
    ASSERT_EQ(controller->CurrentTabSetState(), State::None);
    // The flag has to change before the signal is raised, because the controller decides while it
    // handles the signal. No frame is stepped before the checks, so the swap happens inside Raise.
    profile->valid = true;
    profile->updated.Raise();
    EXPECT_EQ(controller->CurrentTabSetState(), State::PlayerNotPartOfTeam);
    EXPECT_FALSE(Content()->createProfilePivot.get()->activeSelf());
    controller->CloseView();
    Engine::Object::DestroyImmediate(rect->gameObject());
}

TEST_F(TeamsViewContent, CloseConnectionLossAndDestructionEachTearDownOnceAndLeaveTheContentShown) {
    struct Case {
        const char* name;
        std::function<void(Teams::TeamsTabContent&)> end;
    };
    const std::vector<Case> cases{
        {"close button", [](Teams::TeamsTabContent& c) { c.CloseClicked(); }},
        {"connection lost", [this](Teams::TeamsTabContent&) { events->OnConnectionLost(); }},
        {"view destroyed",
         [](Teams::TeamsTabContent& c) { Engine::Object::DestroyImmediate(c.gameObject()); }},
    };
    for (const Case& c : cases) {
        controller = MakeController();
        Engine::UI::RectTransform* rect = controller->ShowContent();
        // In the "view destroyed" case this pointer dangles after the end step, so it is used only
        // in the branch that leaves that case out.
        Engine::GameObject* object = rect->gameObject();
        auto* set = dynamic_cast<Teams::TabSetWidget*>(controller->CurrentTabSetWidget());
        ASSERT_NE(set, nullptr);
        // Taken after the opening, so sets + 1 below stands for exactly one SetClosed.
        const int sets = viewState->sets;
        c.end(*Content());
        EXPECT_EQ(controller->CurrentTabSetWidget(), nullptr) << c.name;
        EXPECT_EQ(viewState->sets, sets + 1) << c.name << ": closed once";
        EXPECT_FALSE(viewState->open) << c.name;
        // Nothing reacts any more.
        events->OnConnectionLost();
        events->OnTeamsInitialized();
        // A handler still attached after the teardown would have closed a second time on the
        // repeated connection loss.
        EXPECT_EQ(viewState->sets, sets + 1) << c.name;
        if (std::string(c.name) != "view destroyed") {
            EXPECT_TRUE(object->activeSelf()) << c.name << ": the flow hides the content";
            Engine::Object::DestroyImmediate(object);
        }
        Frames(1);
    }
}

TEST_F(TeamsViewContent, AContentTemplateWithoutItsComponentLogsAnErrorAndShowsNothing) {
    TestSupport::LogCapture log;
    Engine::ObjectTemplates::Register("Teams/TabContent/TeamsTabContent", [](Engine::GameObject&) {});
    controller = MakeController();
    EXPECT_EQ(controller->ShowContent(), nullptr);
    // The failure comes before the view is marked open, so there is nothing to close afterwards.
    EXPECT_FALSE(viewState->open);
    EXPECT_TRUE(log.Logged("The teams tab content cannot be shown")) << log.Text();
}

TEST_F(TeamsViewContent, ATabWhoseContentCannotBeMadeLogsAnErrorAndShowsNothing) {
    TestSupport::LogCapture log;
    // The builder adds no component, so the object is made but carries no tab content. Join is the
    // first tab of a player without a team, and its content is asked for as soon as the tabs show.
    Engine::ObjectTemplates::Register("Teams/TabContent/JoinTabContent", [](Engine::GameObject&) {});
    controller = MakeController();
    Engine::UI::RectTransform* rect = controller->ShowContent();
    EXPECT_EQ(controller->CurrentTabSetState(), State::PlayerNotPartOfTeam) << "the buttons still show";
    EXPECT_TRUE(log.Logged("The content of the tab 'JOIN' cannot be shown")) << log.Text();
    controller->CloseView();
    Engine::Object::DestroyImmediate(rect->gameObject());
}

TEST_F(TeamsViewContent, ABundleOutsideTheCacheRootIsRefusedAndTheScreenShowsNothing) {
    // A theme id that climbs out of the bundles' folder names no bundle at all.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    auto shipped = std::make_shared<KorvaneModules::ViewAssetBundles::ShippedViewAssetBundles>();
    // EXPECT does not return on a failure, so the line that restores the previous root is reached
    // even when one of these checks fails.
    EXPECT_TRUE(shipped->CanGetBundle(KorvaneModules::AssetDelivery::AssetIdentifier("TeamsDefault")));
    // Ends in the very name accepted above, so it is the climb through the parent folder that is
    // refused.
    const KorvaneModules::AssetDelivery::AssetIdentifier outside("../Shipped/TeamsDefault");
    EXPECT_FALSE(shipped->CanGetBundle(outside));
    EXPECT_THROW(shipped->Get(outside), std::exception);
    Engine::Resources::SetRoot(previous);

    // The facade's failure reaches the screen's entry, which logs it and shows nothing.
    TestSupport::LogCapture log;
    teams.feature->available = false;
    controller = MakeController();
    EXPECT_EQ(controller->ShowContent(), nullptr);
    EXPECT_EQ(controller->Content(), nullptr);
    EXPECT_FALSE(viewState->open);
    // Exactly one error: the failure is logged in one place and not again on its way up.
    EXPECT_EQ(log.Errors().size(), 1u) << log.Text();
}

using TeamsViewShell = TeamsViewFixture;

TEST_F(TeamsViewShell, ThePrewarmWaitsForTheBundleAndShowingBeforeItRaises) {
    teams.feature->available = false;
    Teams::TeamsViewController view(ui.viewPresenter, nullptr, teams.assets);
    // Hiding before there is a view is allowed and does nothing; an exception here would fail the
    // test.
    view.HideViewInstantly();
    try {
        view.ShowViewInstantly();
        ADD_FAILURE() << "no failure";
    } catch (const Teams::TeamsViewNotPrewarmedException& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "TeamsView must be loaded via prewarm before ShowViewInstantly is called.");
    }
    view.StartPrewarm();
    // An unavailable feature does not end the prewarm. Once it is available, the same prewarm goes
    // on and delivers the view without a second StartPrewarm.
    Frames(5);
    EXPECT_EQ(view.View(), nullptr);
    teams.feature->available = true;
    Frames(3);
    ASSERT_NE(view.View(), nullptr);
    EXPECT_FALSE(view.View()->ViewObject()->activeSelf()) << "kept hidden until shown";
    view.ShowViewInstantly();
    EXPECT_TRUE(view.View()->ViewObject()->activeSelf());
    view.HideViewInstantly();
    EXPECT_FALSE(view.View()->ViewObject()->activeSelf());
    Engine::Object::DestroyImmediate(view.View()->ViewObject());
}

TEST_F(TeamsViewShell, ClosingAllOpenPopupsClosesEachOnceAndAClosedViewIgnoresASecondClose) {
    Teams::TeamsGenericViewLifecycleHandler handler(ui.viewPresenter);
    std::vector<Teams::BannerSelectView*> views;
    std::vector<int> closed(3, 0);
    std::vector<Engine::Subscription> subscriptions;
    for (int i = 0; i < 3; ++i) {
        auto* view = dynamic_cast<Teams::BannerSelectView*>(teams.assets->CreateBannerSelectView());
        ASSERT_NE(view, nullptr);
        view->Show();
        // The index is captured by value because the loop variable is gone when Closed is raised.
        // The counters are captured by reference and are declared before the subscriptions, so
        // they outlive them.
        subscriptions.push_back(
            view->Closed().Subscribe([&closed, i] { ++closed[static_cast<std::size_t>(i)]; }));
        views.push_back(view);
    }
    EXPECT_EQ(handler.OpenViewCount(), 3u);
    handler.CloseAllOpenViews();
    Frames(1);
    EXPECT_EQ(closed, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(handler.OpenViewCount(), 0u);

    // This one is never shown, and Close still raises Closed, once.
    auto* single = dynamic_cast<Teams::BannerSelectView*>(teams.assets->CreateBannerSelectView());
    int singleClosed = 0;
    auto once = single->Closed().Subscribe([&] { ++singleClosed; });
    single->Close();
    single->Close();
    EXPECT_EQ(singleClosed, 1);
    Frames(1);
}

TEST_F(TeamsViewShell, ScreenshotOfTheTeamsViewWithTheNotInTeamTabs) {
    controller = MakeController();
    Engine::UI::RectTransform* rect = controller->ShowContent();
    ASSERT_NE(rect, nullptr);
    PlaceIntoView(rect);
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "teams_view_not_in_team.png", kWidth, kHeight);
    // The content hangs under the view by now, so it is not destroyed on its own as in the other
    // tests.
    controller->CloseView();
    viewController->HideViewInstantly();
    Engine::Object::DestroyImmediate(viewController->View()->ViewObject());
}

TEST_F(TeamsViewShell, ScreenshotOfTheLockedTeamsView) {
    access->unlocked = false;
    controller = MakeController();
    Engine::UI::RectTransform* rect = controller->ShowContent();
    ASSERT_NE(rect, nullptr);
    PlaceIntoView(rect);
    Frames(2);
    TestSupport::ExpectScreenMatches("social/screenshots", "teams_view_locked.png", kWidth, kHeight);
    controller->CloseView();
    viewController->HideViewInstantly();
    Engine::Object::DestroyImmediate(viewController->View()->ViewObject());
}

} // namespace TeamsViewTest
