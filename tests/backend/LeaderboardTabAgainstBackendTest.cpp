// The home screen's leaderboard tab against the development server over loopback: a player with a
// profile opens it and gets the server's hundred players with its own row, where its levels won put
// it, pinned at the bottom until scrolled to; the teams tab and the own country change the list.

#include "game/leaderboard_tab/LeaderboardTab.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/core/Scene.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace LeaderboardTabAgainstBackendTest {

namespace {

using namespace KorvaneModules;
namespace LFC = KorvaneModules::LeaderboardForCanvas;
using BackendTests::BackendProcess;

class LeaderboardTabAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    LeaderboardTabAgainstBackendTest() : ComposedGameAgainstBackend("leaderboard-tab-against-backend") {}

    LFC::LeaderboardView* ShownView() {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (root && root->IsAlive())
                if (auto* view = root->GetComponentInChildren<LFC::LeaderboardView>(false)) return view;
        return nullptr;
    }
    static std::size_t Rows(const Engine::Ref<LFC::LeaderboardListWidget>& list) {
        return list ? list->SpawnedEntries().size() : 0;
    }

    TestSupport::TempFolder serverFolder{"leaderboard-tab-backend-data"};
};

TEST_F(LeaderboardTabAgainstBackendTest, TheTabListsTheServersPlayersWithTheOwnRowPinnedUntilScrolledTo) {
    BackendProcess server(serverFolder / "data");
    ASSERT_FALSE(server.Url().empty()) << "the server did not start";
    PointTheGameAt(server.Url());
    StartAtLevel(10);
    if (HasFatalFailure()) return;

    // The leaderboard lists players with a public profile: the player made one before.
    auto profiles = Get<ProfileSynchronization::IProfileAccess>();
    ProfileSynchronization::Avatar avatar;
    avatar.Id = "avatar_owl";
    avatar.Type = "default";
    auto made = std::make_shared<Fibers::EnumeratorResult<ProfileSynchronization::ProfileRequestResult>>();
    ASSERT_TRUE(RunToEnd(profiles->SetProfileInformation(
        "Loopback Finch", std::make_shared<ProfileSynchronization::Avatar>(avatar), made)));
    ASSERT_TRUE(profiles->HasValidLocalProfile());

    auto tab = Get<Client::Leaderboard::LeaderboardClientMainFlowTabSystemComposer>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(StepUntil([&] { return tab->leaderboardTabController->CanCreateTabButton(); }))
        << "the leaderboard's theme comes with the game";
    Get<MainFlowTabs::IMainFlowTabSwitcher>()->SwitchToTab(tab->leaderboardTabController);
    ASSERT_TRUE(StepUntil([&] { return ShownView() && Rows(ShownView()->playerListWidget) == 100u; }))
        << "the player list did not fill: view " << (ShownView() != nullptr) << ", rows "
        << (ShownView() ? Rows(ShownView()->playerListWidget) : 0) << ", join "
        << (ShownView() && ShownView()->joinPivot->gameObject()->activeSelf());
    LFC::LeaderboardView* view = ShownView();
    auto& players = *view->playerListWidget;
    // The levels won rank the player: at level 10 past the last of the server's rows, still far
    // below the first screen.
    const auto& entries = players.SpawnedEntries();
    const auto own = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry && entry->Shown() && entry->Shown()->IsLocalEntry();
    });
    ASSERT_NE(own, entries.end());
    EXPECT_GT(own - entries.begin(), 80);
    EXPECT_LT(own - entries.begin(), 99) << "nine levels won pass the last of the server's rows";
    ASSERT_TRUE(StepUntil([&] { return players.IsBottomStickyShown(); })) << "the own row is not pinned";

    // Scrolled to where the row stands in the list (1 is the top).
    players.scrollRect->SetVerticalNormalizedPosition(1.0f - static_cast<float>(own - entries.begin()) /
                                                                 static_cast<float>(entries.size() - 1));
    Step(2);
    EXPECT_FALSE(players.IsBottomStickyShown()) << "scrolled to, the row shows itself";
    EXPECT_FALSE(players.IsTopStickyShown());

    view->tabBar->tabButtons[1]->OnPressed();
    EXPECT_TRUE(StepUntil([&] { return Rows(view->teamListWidget) == 100u; }))
        << "the team list did not fill";
    view->teamListWidget->regionBar->localCountryButton->OnPressed();
    EXPECT_TRUE(
        StepUntil([&] { return Rows(view->teamListWidget) == 100u && !view->teamListWidget->IsPinning(); }));

    Get<MainFlowTabs::IMainFlowTabSwitcher>()->SwitchToPreviousTab();
    Step(3);
    EXPECT_EQ(ShownView(), nullptr) << "home hides the leaderboard";
}

} // namespace

} // namespace LeaderboardTabAgainstBackendTest
