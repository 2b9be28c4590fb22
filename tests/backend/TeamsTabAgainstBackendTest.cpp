// The home screen's teams tab against the development server over loopback: a player with a
// profile and no team opens it and gets the join, search and create tabs; joining a team rebuilds
// the view with the member's tabs, leaving brings the first ones back, and the flow ends when the
// tab is left.

#include "game/main_flow/MainFlowTabs.h"
#include "game/teams_tab/TeamsTab.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace TeamsTabAgainstBackendTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Teams;
using BackendTests::BackendProcess;

class TeamsTabAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    TeamsTabAgainstBackendTest() : ComposedGameAgainstBackend("teams-tab-against-backend") {}

    // The button names of the tab set the open teams view shows now, or none.
    std::vector<std::string> ShownTabs() {
        std::vector<std::string> names;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* button : root->GetComponentsInChildren<TabButton>(false)) {
                // "0. 0. JoinTabButton(Clone)": numbered by the tab set, then the template's name.
                std::string name = button->gameObject()->name();
                if (const auto dot = name.rfind(". "); dot != std::string::npos) name = name.substr(dot + 2);
                names.push_back(name.substr(0, name.find('(')));
            }
        return names;
    }
    TabButton* FindTab(const std::string& wanted) {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* button : root->GetComponentsInChildren<TabButton>(false))
                if (button->gameObject()->name().find(wanted) != std::string::npos) return button;
        return nullptr;
    }
    std::shared_ptr<ITeam> Seeded(const std::string& name) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SearchResult>>>();
        RunToEnd(Get<ITeamOperations>()->Search(std::make_shared<SearchFilters>(), "_id", true, 100, box));
        if (box->value)
            for (const auto& team : box->value->FoundTeams)
                if (team->Name() == name) return team;
        return nullptr;
    }

    TestSupport::TempFolder serverFolder{"teams-tab-backend-data"};
};

TEST_F(TeamsTabAgainstBackendTest,
       OpeningTheTabShowsTheTabsOfAPlayerWithoutATeamAndJoiningOrLeavingRebuildsThem) {
    BackendProcess server(serverFolder / "data");
    ASSERT_FALSE(server.Url().empty()) << "the server did not start";
    PointTheGameAt(server.Url());
    StartAtLevel(60);
    if (HasFatalFailure()) return;

    // Teams need a public profile: the player made one before.
    auto profiles = Get<ProfileSynchronization::IProfileAccess>();
    ProfileSynchronization::Avatar avatar;
    avatar.Id = "avatar_owl";
    avatar.Type = "default";
    auto made = std::make_shared<Fibers::EnumeratorResult<ProfileSynchronization::ProfileRequestResult>>();
    ASSERT_TRUE(RunToEnd(profiles->SetProfileInformation(
        "Loopback Finch", std::make_shared<ProfileSynchronization::Avatar>(avatar), made)));
    ASSERT_TRUE(profiles->HasValidLocalProfile());

    auto tab = Get<Client::Teams::TeamsClientMainFlowTabSystemComposer>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(StepUntil([&] { return tab->teamsTabController->CanCreateTabButton(); }))
        << "the teams view is prewarmed from the shipped bundle";
    tab->teamsTabSelector->SelectTeamsTab();
    auto flow = Get<IOpenTeamViewFlow>();
    ASSERT_TRUE(StepUntil([&] { return ShownTabs().size() == 3u; })) << "the open flow showed no tabs";
    EXPECT_EQ(ShownTabs(),
              (std::vector<std::string>{"JoinTabButton", "SearchTabButton", "TeamCreationTabButton"}));
    EXPECT_TRUE(flow->IsRunning());

    // Each tab of the set opens over the composed screens.
    for (const char* name : {"TeamCreationTabButton", "SearchTabButton", "JoinTabButton"}) {
        TabButton* pressed = FindTab(name);
        ASSERT_NE(pressed, nullptr) << name;
        pressed->PressRegistered();
        Step(5);
        EXPECT_EQ(ShownTabs().size(), 3u) << name;
    }

    auto otters = Seeded("Harbour Otters");
    ASSERT_NE(otters, nullptr);
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    ASSERT_TRUE(RunToEnd(Get<ITeamOperations>()->JoinTeam(otters, joined)));
    ASSERT_TRUE(joined->value);
    // A member's tab set opens on the chat; none of the first tabs is left.
    const auto chatShown = [] {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (root->GetComponentInChildren<ChatTabContent>(false)) return true;
        return false;
    };
    const auto firstTabsGone = [&] {
        for (const std::string& name : ShownTabs())
            if (name == "JoinTabButton" || name == "SearchTabButton" || name == "TeamCreationTabButton")
                return false;
        return true;
    };
    EXPECT_TRUE(StepUntil([&] { return chatShown() && firstTabsGone(); }))
        << "a member's tabs after the join";
    EXPECT_TRUE(Get<ITeamUserAccount>()->IsTeamMember());
    // Above the member's tabs, the own team's strip, the way to its members and to Leave.
    AboutMyTeamBannerWidget* strip = nullptr;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (auto* found = root->GetComponentInChildren<AboutMyTeamBannerWidget>(false)) strip = found;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->teamName->text(), "Harbour Otters");

    // The chat tab lists the team's lines from the server; the player's own line arrives with the
    // synchronization that its sending starts.
    const auto lines = [] {
        std::vector<std::string> texts;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* entry : root->GetComponentsInChildren<PlainChatListEntry>(false))
                texts.push_back(entry->messageLabel->text());
        return texts;
    };
    EXPECT_TRUE(StepUntil([&] { return !lines().empty(); })) << "the team's chat";
    EXPECT_EQ(lines().front(), "Welcome to Harbour Otters");
    ChatMessageButton* input = nullptr;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (auto* found = root->GetComponentInChildren<ChatMessageButton>(false)) input = found;
    ASSERT_NE(input, nullptr);
    input->MessageCompleted().Raise("Hello, otters");
    // Not necessarily the last line: the server's bots speak every half minute, and one may have
    // spoken between the send and the read that follows it.
    EXPECT_TRUE(StepUntil([&] {
        const auto shown = lines();
        return std::find(shown.begin(), shown.end(), "Hello, otters") != shown.end();
    })) << "the sent line in the list";

    auto left = std::make_shared<Fibers::EnumeratorResult<bool>>();
    ASSERT_TRUE(RunToEnd(Get<ITeamOperations>()->LeaveTeam(left)));
    EXPECT_TRUE(StepUntil([&] { return ShownTabs().size() == 3u; })) << "the first tabs again after leaving";

    // Leaving the tab for home stops the flow and takes the content away.
    Get<MainFlowTabs::IMainFlowTabSwitcher>()->SwitchToPreviousTab();
    Step(2);
    EXPECT_FALSE(flow->IsRunning());
    EXPECT_TRUE(ShownTabs().empty());
}

// The server out of reach when the tab is first opened: the tab's page says teams need the
// internet and offers Retry (an empty page said nothing), and once the server answers again the
// Retry shows the team.
TEST_F(TeamsTabAgainstBackendTest, WithTheServerOutOfReachTheTabSaysSoAndRetryShowsTheTeamOnceItAnswers) {
    std::optional<BackendProcess> server(std::in_place, serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    const int port = server->Port();
    PointTheGameAt(server->Url());
    StartAtLevel(60);
    if (HasFatalFailure()) return;
    auto profiles = Get<ProfileSynchronization::IProfileAccess>();
    ProfileSynchronization::Avatar avatar;
    avatar.Id = "avatar_owl";
    avatar.Type = "default";
    auto made = std::make_shared<Fibers::EnumeratorResult<ProfileSynchronization::ProfileRequestResult>>();
    ASSERT_TRUE(RunToEnd(profiles->SetProfileInformation(
        "Loopback Wren", std::make_shared<ProfileSynchronization::Avatar>(avatar), made)));
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
    server.reset();
    // As at a new start: the server's copy of the profile is not known until the server answers,
    // and the player who has a profile is not asked to make one.
    profiles->ClearCachedCloudProfile();

    auto tab = Get<Client::Teams::TeamsClientMainFlowTabSystemComposer>();
    ASSERT_TRUE(StepUntil([&] { return tab->teamsTabController->CanCreateTabButton(); }));
    tab->teamsTabSelector->SelectTeamsTab();
    auto flow = std::dynamic_pointer_cast<OpenTeamViewFlow>(Get<IOpenTeamViewFlow>());
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(StepInRealTimeUntil([&] { return flow->NeedsInternetPage() != nullptr; }))
        << "the tab's first load without the server says nothing";
    std::vector<std::string> texts;
    for (auto* text : flow->NeedsInternetPage()->GetComponentsInChildren<Engine::UI::Text>())
        texts.push_back(text->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), OpenTeamViewFlow::NeedsInternetMessage), texts.end());
    EXPECT_TRUE(ShownTabs().empty());

    server.emplace(serverFolder / "data", std::vector<std::string>{"--port", std::to_string(port)});
    ASSERT_EQ(server->Port(), port) << "the server came back elsewhere";
    auto* retry = flow->NeedsInternetPage()->transform()->Find("Card/RetryButton");
    ASSERT_NE(retry, nullptr);
    retry->GetComponent<Engine::UI::Button>()->onClick().Invoke();
    EXPECT_TRUE(StepInRealTimeUntil([&] { return ShownTabs().size() == 3u; })) << "Retry showed no team tabs";
    EXPECT_EQ(flow->NeedsInternetPage(), nullptr);
}

} // namespace

} // namespace TeamsTabAgainstBackendTest
