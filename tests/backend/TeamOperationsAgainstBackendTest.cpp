// The booted game's team operations (the facade the team screens call) against the development
// server over loopback: join an open team, a switch the player is not asked about stays a No,
// leave, ask to join a closed team (once), found a team with coins and take a teammate in by its
// join request. Dialogs are answered with their first button, as a player who
// agrees would.

#include "economy/items/inventory/InventoryItems.h"
#include "economy/items/items_service/IItems.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"
#include "ui/shared_views/SharedViews.h"

#include <algorithm>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace TeamOperationsAgainstBackendTest {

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

class TeamOperationsAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    TeamOperationsAgainstBackendTest() : ComposedGameAgainstBackend("team-operations-against-backend") {}

    // Runs the operation to its end over real time, answering each dialog it opens with its first
    // button; the titles of the dialogs met.
    std::vector<std::string> Run(Fibers::Routine routine) {
        std::vector<std::string> dialogs;
        SwitchTeamView* answeredSwitch = nullptr;
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        for (int i = 0; i < 4000; ++i) {
            if (!fiber.Step()) return dialogs;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The switch question is answered No, as a player who stays would.
            if (auto* question = FindShown<SwitchTeamView>(); question && question != answeredSwitch) {
                answeredSwitch = question;
                dialogs.push_back("Switch team?");
                question->DoNotSwitchTeam();
            }
            auto* dialog = FindShown<Client::SharedViewControllers::BasicDialogView>();
            if (dialog && dialog->firstButtonPivot && dialog->firstButtonPivot->activeInHierarchy() &&
                dialog->firstButton && dialog->firstButton->IsInteractable()) {
                dialogs.push_back(dialog->titleLabel ? dialog->titleLabel->text() : std::string());
                dialog->firstButton->onClick().Invoke();
            }
        }
        ADD_FAILURE() << "the operation did not end";
        return dialogs;
    }
    bool Ran(std::function<Fibers::Routine(std::shared_ptr<Fibers::EnumeratorResult<bool>>)> call,
             std::vector<std::string>* dialogs = nullptr) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        auto met = Run(call(result));
        if (dialogs) *dialogs = met;
        return result->value;
    }
    std::shared_ptr<ITeam> Seeded(const std::string& name) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SearchResult>>>();
        Run(Get<ITeamOperations>()->Search(std::make_shared<SearchFilters>(), "_id", true, 100, box));
        if (box->value)
            for (const auto& team : box->value->FoundTeams)
                if (team->Name() == name) return team;
        return nullptr;
    }
    // The player's team as the server has it (the team screens synchronize the cache themselves).
    std::shared_ptr<ITeam> ServerTeam() {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITeam>>>();
        Run(Get<ITeamOperations>()->GetUserTeam({}, box));
        return box->value && !box->value->Id().empty() ? box->value : nullptr;
    }
    std::string ServerTeamName() {
        auto team = ServerTeam();
        return team ? team->Name() : "";
    }
    std::int32_t Coins() {
        return Get<Items::IItems>()->GetAmount(
            GameItems::GameItemId(InventoryItems::InventoryGameItems::DOMAIN, "Coin"));
    }

    TestSupport::TempFolder serverFolder{"team-operations-backend-data"};
};

TEST_F(TeamOperationsAgainstBackendTest, JoinSwitchLeaveAskCreateAcceptAndRemove) {
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty()) << "the server did not start";
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    BackendProcess server(serverFolder / "data");
    ASSERT_FALSE(server.Url().empty()) << "the server did not start";
    PointTheGameAt(server.Url());
    StartAtLevel(60);
    if (HasFatalFailure()) return;
    auto operations = Get<ITeamOperations>();
    ASSERT_NE(operations, nullptr);

    // An open team within the player's level: joined at once.
    auto otters = Seeded("Harbour Otters");
    ASSERT_NE(otters, nullptr);
    EXPECT_TRUE(Ran([&](auto r) { return operations->JoinTeam(otters, r); }));
    EXPECT_EQ(ServerTeamName(), "Harbour Otters");

    // A switch asks the player first; No changes nothing.
    auto crew = Seeded("Tidepool Crew");
    ASSERT_NE(crew, nullptr);
    EXPECT_FALSE(Ran([&](auto r) { return operations->JoinTeam(crew, r); }));
    EXPECT_EQ(ServerTeamName(), "Harbour Otters");

    EXPECT_TRUE(Ran([&](auto r) { return operations->LeaveTeam(r); }));
    EXPECT_EQ(ServerTeamName(), "");

    // A closed team takes a request its owner answers later; the player stays without a team, and
    // a second request is refused.
    ProtocolClient owner(server.Url(), "closed-owner-uid");
    ASSERT_EQ(owner.Register().ReturnCode(), 0);
    ASSERT_EQ(owner
                  .Post("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Shut Nest")},
                                                                              {"type", Value("closed")},
                                                                              {"requiredLevel", Value(0)}})}})
                  .ReturnCode(),
              0);
    auto nest = Seeded("Shut Nest");
    ASSERT_NE(nest, nullptr);
    std::vector<std::string> dialogs;
    Ran([&](auto r) { return operations->JoinTeam(nest, r); }, &dialogs);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Closed team", "Request sent"}));
    Ran([&](auto r) { return operations->JoinTeam(nest, r); }, &dialogs);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.front(), "Closed team");
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), "Request sent"), 0) << "already asked";
    EXPECT_EQ(ServerTeamName(), "");

    // A team of the player's own costs its price in coins.
    const std::int32_t price = 500; // the shipped "Cost To Create"
    Get<Items::IItems>()->Give(
        {GameItems::GameItemAmount(GameItems::GameItemId(InventoryItems::InventoryGameItems::DOMAIN, "Coin"),
                                   price + 40)},
        Items::ItemContext{.SourceCategory = "test"});
    const std::int32_t before = Coins();
    TeamSettings settings{"Loopback Larks", "Founded over loopback", TeamTypes::CLOSED, "banner_2", 0};
    EXPECT_TRUE(Ran([&](auto r) { return operations->CreateTeam(settings, r); }));
    auto larks = ServerTeam();
    ASSERT_NE(larks, nullptr);
    EXPECT_EQ(larks->Name(), "Loopback Larks");
    // The development schedule's daily gift opens by itself on the home screen when the feature
    // list arrives, which on a busy machine can fall inside the create: its Day 1 pays 50 coins.
    const std::int32_t dayOneGift = 50;
    EXPECT_THAT(Coins(), testing::AnyOf(before - price, before - price + dayOneGift))
        << "founding a team takes its price, and only that";

    // A teammate asks to join; the owner takes it in.
    ProtocolClient mate(server.Url(), "teammate-uid");
    ASSERT_EQ(mate.Register().ReturnCode(), 0);
    ASSERT_EQ(mate.Post("/team/v1/join/request", Hashtable{{"teamId", Value(larks->Id())}}).ReturnCode(), 0);
    auto requests = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetJoinRequestsResult>>>();
    Run(operations->GetJoinRequests(requests));
    ASSERT_TRUE(requests->value && requests->value->JoinRequests.size() == 1u);
    const std::string request = requests->value->JoinRequests[0].Id;
    EXPECT_TRUE(
        Ran([&](auto r) { return operations->AcceptJoinRequest(request, "device-teammate-uid", r); }));
    larks = ServerTeam();
    ASSERT_NE(larks, nullptr);
    EXPECT_EQ(larks->MemberCount(), 2);
}

} // namespace

} // namespace TeamOperationsAgainstBackendTest
