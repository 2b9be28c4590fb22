// The Ranks tab as a player in a team meets it against the development server: its own row shows the
// avatar it chose, and its team's row the team's banner.
#include "game/leaderboard_tab/LeaderboardTab.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/ui/Image.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/TeamBanners.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/backend/JourneyAgainstBackend.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace KorvaneModules;
namespace LFC = KorvaneModules::LeaderboardForCanvas;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

// Runs the game on a data folder of its own and finds leaderboard rows by walking the live scene,
// so the checks see the row components as drawn, not the data behind them.
class RanksJourney : public BackendTests::JourneyAgainstBackend {
protected:
    // Every row drawn for the player or its team: the one in the list and the copy pinned at the
    // list's edge while the row is scrolled away.
    template <class Entry> std::vector<Entry*> RowsOf(const std::function<bool(const Entry&)>& wanted) {
        // Shown() is tested before the predicate runs, so a predicate may dereference it without a
        // check of its own. The pointers are not owned and are gathered afresh on each call.
        std::vector<Entry*> rows;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (root && root->activeInHierarchy())
                for (auto* entry : root->GetComponentsInChildren<Entry>(false))
                    if (entry->Shown() && wanted(*entry)) rows.push_back(entry);
        return rows;
    }

    // As a fixture member the folder outlives the server process, which is a local of the test
    // body and so is destroyed first.
    TestSupport::TempFolder serverFolder{"ranks-journey-backend"};
};

TEST_F(RanksJourney, TheOwnRowShowsTheChosenAvatarAndTheTeamRowItsBanner) {
    BackendProcess server(serverFolder / "data");
    ASSERT_FALSE(server.Url().empty()) << "the server did not start";
    PointTheGameAt(server.Url());
    StartAt(20);
    // A fatal assertion inside a helper leaves only that helper, so the test body has to stop
    // itself here.
    if (HasFatalFailure()) return;
    CloseWhatOpensByItself();

    ProfileSynchronization::Avatar avatar;
    avatar.Id = "avatar_fox";
    avatar.Type = "game";
    // The request needs this holder, but its value is not read afterwards; the avatar label
    // checked on the row further down shows whether the change arrived.
    auto made = std::make_shared<Fibers::EnumeratorResult<ProfileSynchronization::ProfileRequestResult>>();
    ASSERT_TRUE(RunToEnd(Service<ProfileSynchronization::IProfileAccess>()->SetProfileInformation(
        "Loopback Finch", std::make_shared<ProfileSynchronization::Avatar>(avatar), made)));
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Teams::SearchResult>>>();
    ASSERT_TRUE(RunToEnd(Service<Teams::ITeamOperations>()->Search(std::make_shared<Teams::SearchFilters>(),
                                                                   "_id", true, 100, box)));
    // With no search result the loop runs over an empty list and otters stays null, which the
    // assertion after it reports before anything tries to join.
    std::shared_ptr<Teams::ITeam> otters;
    for (const auto& team :
         box->value ? box->value->FoundTeams : std::vector<std::shared_ptr<Teams::ITeam>>{})
        if (team->Name() == "Harbour Otters") otters = team;
    ASSERT_NE(otters, nullptr);
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    ASSERT_TRUE(RunToEnd(Service<Teams::ITeamOperations>()->JoinTeam(otters, joined)));
    // Running the join to its end is not enough: the holder must also say true.
    ASSERT_TRUE(joined->value);

    // The avatar and the team are both set before the tab opens, so the rows are first asked for
    // with the two in place.
    auto tab = Service<Client::Leaderboard::LeaderboardClientMainFlowTabSystemComposer>();
    ASSERT_NE(tab, nullptr);
    Service<MainFlowTabs::IMainFlowTabSwitcher>()->SwitchToTab(tab->leaderboardTabController);
    const auto mine = [](const LFC::LeaderboardPlayerEntry& row) { return row.Shown()->IsLocalEntry(); };
    // One row is not enough: the wait ends when both the list's row and its pinned copy are found,
    // so the loop below can check the two of them.
    ASSERT_TRUE(StepUntil([&] { return RowsOf<LFC::LeaderboardPlayerEntry>(mine).size() >= 2u; }, 1800,
                          "the player's row in the list and pinned"));
    Settle();
    Shot("the player's row pinned");
    for (LFC::LeaderboardPlayerEntry* own : RowsOf<LFC::LeaderboardPlayerEntry>(mine)) {
        // The cast gives null for any other kind of widget, so the next assertion catches a wrong
        // widget as well as a missing label.
        auto* image = dynamic_cast<Client::ProfileViews::ProfileAvatarImage*>(own->userImageWidget.get());
        ASSERT_TRUE(image && image->label);
        EXPECT_EQ(image->label->text(), Client::ProfileViews::AvatarName("avatar_fox"))
            << own->gameObject()->name() << " shows a blank avatar, not the chosen one";
    }

    auto* view = FindShownComponent<LFC::LeaderboardView>();
    ASSERT_NE(view, nullptr);
    view->tabBar->tabButtons[1]->OnPressed();
    // Rows are matched by the id of the team found in the search, not by its displayed name.
    const std::string ours = otters->Id();
    const auto theirs = [&](const LFC::LeaderboardTeamEntry& row) { return row.TeamId() == ours; };
    // Here a single row ends the wait, where the player's needed two.
    ASSERT_TRUE(StepUntil([&] { return !RowsOf<LFC::LeaderboardTeamEntry>(theirs).empty(); }, 1800,
                          "the team's row"));
    Settle();
    Shot("the team's row");
    for (LFC::LeaderboardTeamEntry* row : RowsOf<LFC::LeaderboardTeamEntry>(theirs)) {
        ASSERT_TRUE(row->bannerWidget && row->bannerWidget->bannerImage);
        const Engine::UI::Image& image = *row->bannerWidget->bannerImage;
        EXPECT_NE(image.sprite(), nullptr) << "the team's row shows its banner";
        EXPECT_EQ(image.color(), Engine::Color(1, 1, 1)) << "in its own colours, not darkened";
    }
}

} // namespace
