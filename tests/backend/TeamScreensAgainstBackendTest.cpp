// The team screens' calls against the development server over loopback, through the booted game's
// team operations: the join list's filters, the search by name newest first, joining through the
// joiner, and an own team edited and a member removed as the edit view and the overview do it,
// kept by the server across a restart.

#include "economy/items/inventory/InventoryItems.h"
#include "economy/items/items_service/IItems.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"
#include "ui/shared_views/SharedViews.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace TeamScreensAgainstBackendTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Teams;
using BackendTests::BackendProcess;
using BackendTests::ProtocolClient;
using JSON::Hashtable;
using JSON::Value;

template <class T> T* FindShown() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (root->activeInHierarchy())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

template <class T> std::shared_ptr<Fibers::EnumeratorResult<T>> Box() {
    return std::make_shared<Fibers::EnumeratorResult<T>>();
}

class TeamScreensAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    TeamScreensAgainstBackendTest() : ComposedGameAgainstBackend("team-screens-against-backend") {}

    // To its end over real time, each dialog answered with its first button (a player who agrees).
    void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        for (int i = 0; i < 4000; ++i) {
            if (!fiber.Step()) return;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            auto* dialog = FindShown<Client::SharedViewControllers::BasicDialogView>();
            if (dialog && dialog->firstButtonPivot && dialog->firstButtonPivot->activeInHierarchy() &&
                dialog->firstButton && dialog->firstButton->IsInteractable())
                dialog->firstButton->onClick().Invoke();
        }
        ADD_FAILURE() << "the call did not end";
    }
    std::shared_ptr<ITeam> ServerTeam() {
        auto box = Box<std::shared_ptr<ITeam>>();
        Run(Get<ITeamOperations>()->GetUserTeam({}, box));
        return box->value && !box->value->Id().empty() ? box->value : nullptr;
    }
    // The teams the server keeps by that name, asked as another player.
    static Hashtable ByName(ProtocolClient& client, const std::string& name) {
        auto reply =
            client.Post("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"name", Value(name)}})}});
        const Value* teams = reply.json.Find("teams");
        if (!teams || !teams->AsArray()) return {};
        for (const Value& team : *teams->AsArray())
            if (team.AsObject() && team.AsObject()->Find("name") &&
                *team.AsObject()->Find("name")->AsString() == name)
                return *team.AsObject();
        return {};
    }

    TestSupport::TempFolder serverFolder{"team-screens-backend-data"};
};

TEST_F(TeamScreensAgainstBackendTest, JoinListSearchJoinThenAnOwnTeamEditedAndAMemberRemovedSurviveARestart) {
    auto server = std::make_unique<BackendProcess>(serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    PointTheGameAt(server->Url());
    StartAtLevel(60);
    if (HasFatalFailure()) return;
    auto operations = Get<ITeamOperations>();
    auto account = Get<ITeamUserAccount>();
    ASSERT_TRUE(operations && account);

    // The join tab's list: open teams with room, none asking more than the player's level.
    TeamJoiner joiner(operations, operations, account);
    auto joinable = Box<std::vector<std::shared_ptr<ITeam>>>();
    Run(joiner.GetJoinableTeams(joinable));
    ASSERT_FALSE(joinable->value.empty()) << "the seeded store has open teams";
    EXPECT_LE(joinable->value.size(), 100u);
    const std::int32_t level = account->MyTeamUser()->Level();
    for (const auto& team : joinable->value) {
        EXPECT_EQ(team->Type(), "open") << team->Name();
        EXPECT_LT(team->MemberCount(), 30) << team->Name();
        EXPECT_LE(team->RequiredLevel(), level) << team->Name();
    }

    // The search view's call: by name, newest ids first.
    auto found = Box<std::shared_ptr<SearchResult>>();
    auto byName = std::make_shared<SearchFilters>();
    byName->SetNameFilter("e");
    Run(operations->Search(byName, "_id", true, 100, found));
    ASSERT_TRUE(found->value);
    ASSERT_GE(found->value->FoundTeams.size(), 2u);
    for (std::size_t i = 1; i < found->value->FoundTeams.size(); ++i) {
        const std::string newer = found->value->FoundTeams[i - 1]->Id(),
                          older = found->value->FoundTeams[i]->Id();
        EXPECT_TRUE(newer.size() > older.size() || (newer.size() == older.size() && newer > older))
            << newer << " before " << older;
    }

    // Joining from the list, then leaving.
    auto joined = Box<bool>();
    Run(joiner.JoinTeam(joinable->value.front(), joined));
    EXPECT_TRUE(joined->value);
    ASSERT_NE(ServerTeam(), nullptr);
    EXPECT_EQ(ServerTeam()->Name(), joinable->value.front()->Name());
    auto left = Box<bool>();
    Run(operations->LeaveTeam(left));
    EXPECT_TRUE(left->value);

    // An own team, a teammate taken in, the team edited as the edit view saves it, the teammate
    // removed as the overview does.
    Get<Items::IItems>()->Give(
        {GameItems::GameItemAmount(GameItems::GameItemId(InventoryItems::InventoryGameItems::DOMAIN, "Coin"),
                                   600)},
        Items::ItemContext{.SourceCategory = "test"});
    auto created = Box<bool>();
    Run(operations->CreateTeam(
        TeamSettings{"Loopback Larks", "Founded over loopback", TeamTypes::OPEN, "d", 0}, created));
    ASSERT_TRUE(created->value);
    const std::string larks = ServerTeam()->Id();
    ProtocolClient mate(server->Url(), "teammate-uid");
    ASSERT_EQ(mate.Register().ReturnCode(), 0);
    ASSERT_EQ(mate.Post("/team/v1/join", Hashtable{{"teamId", Value(larks)}}).ReturnCode(), 0);

    TeamSettings edited = TeamSettings::CreateFromTeam(*ServerTeam());
    edited.Description = "Edited in the team's screen";
    edited.Type = TeamTypes::CLOSED;
    edited.Banner = "g";
    edited.RequiredLevel = 99;
    auto saved = Box<bool>();
    Run(operations->EditTeam(edited, std::make_shared<TeamEditValidation>(edited, nullptr), saved));
    EXPECT_TRUE(saved->value);
    std::shared_ptr<ITeamUser> teammate;
    for (const auto& member : ServerTeam()->GetMembers())
        if (member->Id() != account->MyProfileId()) teammate = member;
    ASSERT_NE(teammate, nullptr);
    auto removed = Box<bool>();
    Run(operations->RemoveMemberFromTeam(teammate, removed));
    EXPECT_TRUE(removed->value);
    EXPECT_EQ(ServerTeam()->MemberCount(), 1);

    // What the server keeps across a restart.
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
    server = std::make_unique<BackendProcess>(serverFolder / "data");
    ASSERT_FALSE(server->Url().empty()) << "the server did not start again";
    ProtocolClient again(server->Url(), "teammate-uid");
    ASSERT_EQ(again.Register().ReturnCode(), 0);
    const Hashtable kept = ByName(again, "Loopback Larks");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(*kept.Find("description")->AsString(), "Edited in the team's screen");
    EXPECT_EQ(*kept.Find("type")->AsString(), "closed");
    EXPECT_EQ(*kept.Find("banner")->AsString(), "g");
    EXPECT_EQ(*kept.Find("requiredLevel")->AsFiniteNumber(), 99);
    EXPECT_EQ(*kept.Find("membersCount")->AsFiniteNumber(), 1);
}

} // namespace

} // namespace TeamScreensAgainstBackendTest
