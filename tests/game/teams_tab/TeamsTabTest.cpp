/*
 * Checks how TeamsTabController offers its button, enters and leaves the tab, and answers a press,
 * and how a selector can switch to it directly. The fakes for the view, the popups and the flow
 * write into one shared log, so a test can compare the order of calls across all of them. Frames
 * drives the engine and the fibers by hand, since availability is only noticed as frames pass. The
 * last test swaps the fake view for a real, prewarmed one to look at the objects it builds.
 */
#include "game/teams_tab/TeamsTab.h"

#include "core/fibers/FiberCtrl.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/TabsNavigationBar.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamsView.h"
#include "tests/social/team_views/TeamViewFakes.h"
#include "tests/social/team_views/TeamsAssetsFixture.h"
#include "ui/simple_tooltip/SimpleToolTip.h"

#include <gtest/gtest.h>

namespace TeamsTabTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamViewFakes;
using Strings = std::vector<std::string>;
using Client::Teams::TeamsTabController;

class ViewController final : public Teams::ITeamsViewController {
public:
    explicit ViewController(Log log) : log_(std::move(log)) {}
    // Set directly by tests; showing or hiding the view doesn't change it.
    bool prewarmed = false;
    void ShowViewInstantly() override { log_->push_back("view shown"); }
    void HideViewInstantly() override { log_->push_back("view hidden"); }
    Engine::UI::RectTransform* ContentParent() const override { return nullptr; }
    bool IsPrewarmed() const override { return prewarmed; }

private:
    Log log_;
};

class Popups final : public Teams::ITeamsViewLifecycleHandler {
public:
    explicit Popups(Log log) : log_(std::move(log)) {}
    void CloseAllOpenViews() override { log_->push_back("popups closed"); }

private:
    Log log_;
};

class NotInTeam final : public Teams::INotInTeamViewController {
public:
    Engine::Signal<>& OpenTeamsRequested() override { return requested; }
    Fibers::Routine Run() override { co_return; }
    // Public so that a test can raise the request itself, as the view would.
    Engine::Signal<> requested;
};

class TeamsTab : public ::testing::Test {
protected:
    // Drops the fixture's hold on the controller while the player and the assets still exist.
    void TearDown() override { tab.reset(); }
    // Each pass is one frame of 1/60 second: the engine steps first, then the fibers run, so fiber
    // code sees the state that step left behind.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }

    Engine::Player player;
    TeamsAssetsFixture::ShippedTeams teams;
    Log log = NewLog();
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<ViewController> view = std::make_shared<ViewController>(log);
    // Declared last because its initializer uses the log, assets, view and access members above.
    std::shared_ptr<TeamsTabController> tab = std::make_shared<TeamsTabController>(
        std::make_shared<Flow>(log), teams.assets, view, access, std::make_shared<Popups>(log),
        std::make_shared<MainFlowTabs::ConditionalTabClickWirer>());
};

TEST_F(TeamsTab, TheButtonIsOfferedOnlyOnceTheBundleIsThereAndTheViewIsPrewarmed) {
    EXPECT_EQ(tab->TabSortOrder(), 4);
    int changes = 0;
    auto changed = tab->AvailabilityChanged().Subscribe([&] { ++changes; });
    struct Step {
        const char* name;
        bool bundle, prewarmed, offered;
        int changes;
    };
    // The steps build on each other and the change count is a running total. The bundle alone
    // neither offers the button nor signals; bundle plus prewarmed view signals once, and losing
    // the bundle signals again, giving 2, even though the view stays prewarmed.
    for (const Step& s :
         {Step{"nothing yet", false, false, false, 0}, Step{"bundle only", true, false, false, 0},
          Step{"view made", true, true, true, 1}, Step{"bundle gone", false, true, false, 2}}) {
        teams.feature->available = s.bundle;
        view->prewarmed = s.prewarmed;
        // The controller needs frames to notice the new flags, so the checks come after them.
        Frames(2);
        EXPECT_EQ(tab->CanCreateTabButton(), s.offered) << s.name;
        EXPECT_EQ(changes, s.changes) << s.name << ": the navigation bar is told";
    }
}

TEST_F(TeamsTab, EnteringShowsTheViewThenOpensAndLeavingClosesPopupsStopsTheFlowThenHides) {
    tab->ShowViewInstantly();
    EXPECT_EQ(*log, (Strings{"view shown", "flow run"}));
    // Cleared so that the second comparison holds only the calls made on leaving.
    log->clear();
    tab->HideViewInstantly();
    // Popups go first and the view last, so the flow is told to hide while its view is still
    // showing.
    EXPECT_EQ(*log, (Strings{"popups closed", "flow hide", "view hidden"}));
}

// Presses one button three times while only the access answer changes: locked until a known level,
// locked with no level to name, then open.
TEST_F(TeamsTab, APressBelowTheLevelShowsTheTooltipAndOtherwiseEntersTheTab) {
    view->prewarmed = true;
    auto registry = std::make_shared<MainFlowTabs::MainFlowTabsRegistry>();
    auto switcher = std::make_shared<MainFlowTabs::MainFlowTabSwitcher>();
    registry->AddTabHandler(tab);
    auto button = tab->CreateTabButton();
    ASSERT_NE(button, nullptr);
    button->Init(switcher, tab);
    auto* tooltip =
        button->gameObject()->GetComponentInChildren<KorvaneModules::KorvaneUI::SimpleToolTip>(true);
    ASSERT_NE(tooltip, nullptr);
    auto* clickable = button->gameObject()->GetComponent<Engine::UI::Button>();

    access->available = false;
    // The level ends up in the tooltip text, while 0 means there is no level to name and selects
    // the general wording.
    access->opensAtLevel = 15;
    clickable->onClick().Invoke();
    EXPECT_EQ(switcher->CurrentTab(), nullptr) << "not entered";
    EXPECT_EQ(tooltip->textField->text(), "Teams open at level 15") << "the tooltip names the level";
    // Past the level with the bundle still missing, no level is the answer.
    access->opensAtLevel = 0;
    clickable->onClick().Invoke();
    EXPECT_EQ(tooltip->textField->text(), "Teams open at a later level");

    access->available = true;
    clickable->onClick().Invoke();
    EXPECT_EQ(switcher->CurrentTab(), tab);
    EXPECT_TRUE(button->selectedRoot->activeSelf());
    // The log was never cleared, so this also proves that the two refused presses neither showed
    // the view nor ran the flow.
    EXPECT_EQ(*log, (Strings{"view shown", "flow run"}));
    // The button goes while the switcher and the tab it was initialised with are still alive.
    Engine::Object::DestroyImmediate(button->gameObject());
}

// Raising the signal must be enough to enter the tab, with no button created. The selector has to
// stay in scope until then, since it is what links the signal to the switcher.
TEST_F(TeamsTab, TheSelectorSwitchesStraightToTheTabWhenTheNotInTeamViewAsksForTeams) {
    auto switcher = std::make_shared<MainFlowTabs::MainFlowTabSwitcher>();
    auto notInTeam = std::make_shared<NotInTeam>();
    Client::Teams::TeamsTabSelector selector(switcher, tab, notInTeam);
    access->available = false; // the button's question is not asked
    notInTeam->requested.Raise();
    EXPECT_EQ(switcher->CurrentTab(), tab);
    EXPECT_EQ(*log, (Strings{"view shown", "flow run"}));
}

} // namespace TeamsTabTest

namespace TeamsTabTest {

TEST_F(TeamsTab, TheTeamsViewsFooterGetsTheNavigationBarTheWayBackHome) {
    auto real = std::make_shared<Teams::TeamsViewController>(nullptr, nullptr, teams.assets);
    // Prewarming takes frames to finish, so the test steps a few and stops if the view still isn't
    // ready, before anything uses it.
    real->StartPrewarm();
    Frames(3);
    ASSERT_TRUE(real->IsPrewarmed());
    TeamsTabController shown(std::make_shared<Flow>(log), teams.assets, real, access,
                             std::make_shared<Popups>(log),
                             std::make_shared<MainFlowTabs::ConditionalTabClickWirer>());
    // Shown twice with a hide between, because the bar is expected to be added on showing: a
    // second showing must reuse it, leaving exactly one.
    shown.ShowViewInstantly();
    shown.HideViewInstantly();
    shown.ShowViewInstantly();
    // This local hides the fixture's fake controller of the same name; here it is the real view's
    // game object.
    Engine::GameObject* view = real->View()->ViewObject();
    auto bars = view->GetComponentsInChildren<MainFlowTabs::TabsNavigationBar>(true);
    ASSERT_EQ(bars.size(), 1u) << "added once";
    // The bar must sit on the same object as the footer component, not merely somewhere under the
    // view.
    EXPECT_NE(bars.front()->GetComponent<Teams::TeamsViewBaseFooter>(), nullptr);
    ASSERT_NE(bars.front()->tabsContainer.get(), nullptr);
    Engine::Object::DestroyImmediate(view);
}

} // namespace TeamsTabTest
