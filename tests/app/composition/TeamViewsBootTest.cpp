// The booted game composes the team views: the eight composers and their umbrellas, the teams
// bundle as a prerequisite, the prewarmed teams view, the intro placement and the home screen's
// teams tab between home and memories.

#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "game/main_flow/MainFlowTabs.h"
#include "game/teams_tab/TeamsTab.h"
#include "platform/engine/core/GameObject.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamEditScreen.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/team_views/TeamsAssets.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/operations/TeamDialogs.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace TeamViewsBootTest {

using namespace KorvaneModules;

class TeamViewsBootTest : public BootedGameTesting::BootedGameTest {
protected:
    TeamViewsBootTest() : BootedGameTest("team-views-boot-test") {}
};

TEST_F(TeamViewsBootTest, TheTeamViewsComposeOnceWithTheirPrerequisiteTabsPlacementAndTeamsTab) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    EXPECT_NE(resolver.Resolve<Teams::TeamsSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsForCanvasSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::Teams::TeamsClientSystemComposer>(), nullptr);
    auto operations = resolver.Resolve<Teams::TeamsVisualOperationsSystemComposer>();
    ASSERT_NE(operations, nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsUIFrameworkTabsSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsAssetsSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsBannersSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsForCanvasControllersSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsPlacementSystemComposer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Teams::TeamsClientAdaptersSystemComposer>(), nullptr);
    auto tab = resolver.Resolve<Client::Teams::TeamsClientMainFlowTabSystemComposer>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(resolver.Resolve<Teams::IOpenTeamViewFlow>(), operations->openTeamViewFlow) << "composed once";
    EXPECT_NE(operations->commandFactory, nullptr);
    EXPECT_NE(operations->teamInitializeCommandFactory, nullptr);

    // The teams bundle is the one prerequisite of the teams.
    auto prerequisites = resolver.Resolve<Teams::ITeamsPrerequisitesProvider>()->GetAllPrerequisites();
    ASSERT_EQ(prerequisites.size(), 1u);
    EXPECT_EQ(prerequisites.front()->GetIdentifier(), "TeamsDefault");

    // Every tab the shipped tab sets name has a factory.
    auto tabs = resolver.Resolve<Teams::ITabFactoryRegistry>();
    for (const char* identifier : {"JOIN", "SEARCH", "CREATE", "CHAT"})
        EXPECT_NO_THROW(tabs->GetForContentIdentifier(identifier)) << identifier;
    // The screens' own tabs come ahead of the placeholders; the chat has its own screen.
    EXPECT_NE(dynamic_cast<Teams::JoinTabFactory*>(&tabs->GetForContentIdentifier("JOIN")), nullptr);
    EXPECT_NE(dynamic_cast<Teams::SearchTabFactory*>(&tabs->GetForContentIdentifier("SEARCH")), nullptr);
    EXPECT_NE(dynamic_cast<Teams::TeamCreationTabFactory*>(&tabs->GetForContentIdentifier("CREATE")),
              nullptr);
    EXPECT_NE(dynamic_cast<Teams::ChatTabFactory*>(&tabs->GetForContentIdentifier("CHAT")), nullptr);
    // The overview removes members through the canvas controllers' popups, made from the bundle.
    EXPECT_NE(dynamic_cast<Teams::OverviewTabFactory*>(&tabs->GetForContentIdentifier("OVERVIEW")), nullptr);
    EXPECT_EQ(
        resolver.Resolve<Teams::IPopupWidgetControllerFactory>(),
        resolver.Resolve<Teams::TeamsForCanvasControllersSystemComposer>()->popupWidgetControllerFactory);
    EXPECT_NE(operations->aboutTeamViewDisplayer, nullptr);
    EXPECT_NE(operations->searchViewDisplayer, nullptr);
    EXPECT_EQ(resolver.Resolve<Teams::IEditViewDisplayer>(), operations->editViewDisplayer);

    // The switch question now has its view; the team operations got the same provider.
    EXPECT_NE(std::dynamic_pointer_cast<Teams::SwitchTeamViewProvider>(
                  resolver.Resolve<Teams::ISwitchTeamViewProvider>()),
              nullptr);

    auto runnables =
        resolver.Resolve<Placements::IPlacementRunnableRegistry>()->GetAllRunnables("HomeScreen");
    EXPECT_TRUE(std::any_of(runnables.begin(), runnables.end(),
                            [](const auto& r) { return r->ID() == "TeamIntroPlacement"; }));

    // The tab sits at 4 among the navigation bar's tabs, offered once the teams view is made.
    std::vector<std::int32_t> orders;
    for (const auto& controller :
         resolver.Resolve<MainFlowTabs::IMainFlowTabsRegistry>()->IterateControllers())
        orders.push_back(controller->TabSortOrder());
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
    EXPECT_NE(std::find(orders.begin(), orders.end(), 4), orders.end());
    auto view = resolver.Resolve<Teams::ITeamsViewController>();
    for (int i = 0; i < 120 && !view->IsPrewarmed(); ++i)
        Frames(1);
    EXPECT_TRUE(view->IsPrewarmed()) << "the shipped bundle is there, so the loading task prewarmed the view";
    auto* popup = dynamic_cast<Teams::RemoveMemberPopup*>(
        Teams::PopupWidgetProvider(resolver.Resolve<Teams::ITeamsAssets>()).InstantiateRemoveMemberPopup());
    ASSERT_NE(popup, nullptr);
    Engine::Object::DestroyImmediate(popup->gameObject());
    EXPECT_EQ(tab->teamsTabController->CanCreateTabButton(), view->IsPrewarmed());

    // An open-teams button that a screen carries is served as it wakes: shown and opening the
    // teams while teams are offered, turned off otherwise.
    Engine::GameObject* root = Engine::GameObject::Create("OpenTeamsButton");
    root->SetActive(false);
    Engine::GameObject* face = Engine::GameObject::Create("Face", root->transform());
    auto* button = root->AddComponent<Teams::OpenTeamsButton>();
    button->disablePivot = face;
    root->SetActive(true);
    const bool offered = resolver.Resolve<Teams::ITeamsAccessState>()->IsAvailable();
    EXPECT_EQ(face->activeSelf(), offered);
    button->ClickRegistered();
    EXPECT_EQ(operations->openTeamViewFlow->IsRunning(), offered);
    operations->openTeamViewFlow->Hide();
    Engine::Object::DestroyImmediate(root);
}

} // namespace TeamViewsBootTest
