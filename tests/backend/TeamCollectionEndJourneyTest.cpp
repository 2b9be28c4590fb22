// The team event's end in the composed game against the development server: a player first in
// their team when the event is over (the back end's clock moved on, as its --time-shift does)
// finds, at the next start and without a tap, the team's final standings, then the reward of their
// rank, paid and shown under the event's own title; the event leaves the home screen's column
// afterwards.
#include "platform/engine/ui/Text.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/team_collection/TeamCollection.h"
#include "social/team_collection/game/TeamCollectionViews.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "tests/backend/JourneyAgainstBackend.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Teams;
namespace KTC = KorvaneModules::TeamCollection;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

class TeamCollectionEndJourney : public BackendTests::JourneyAgainstBackend {
protected:
    void JoinTheOtters() {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SearchResult>>>();
        ASSERT_TRUE(RunToEnd(
            Service<ITeamOperations>()->Search(std::make_shared<SearchFilters>(), "_id", true, 100, box)));
        std::shared_ptr<ITeam> otters;
        for (const auto& team : box->value ? box->value->FoundTeams : std::vector<std::shared_ptr<ITeam>>{})
            if (team->Name() == "Harbour Otters") otters = team;
        ASSERT_NE(otters, nullptr);
        auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
        ASSERT_TRUE(RunToEnd(Service<ITeamOperations>()->JoinTeam(otters, joined)));
        ASSERT_TRUE(joined->value);
    }
    // A player with a profile of their own joins the Harbour Otters, enters the running team event
    // through its button and collects `points` in it.
    void EnterTheEventInTheOtters(std::int32_t points) {
        MakeProfile("Loopback Heron");
        if (HasFatalFailure()) return;
        JoinTheOtters();
        if (HasFatalFailure()) return;
        // In a team, the event's button joins its tournament through the intro's "Let's go".
        auto persistence = Service<KTC::ITeamCollectionTournamentPersistence>();
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TeamCollectionFeatureButton"); }, 900,
                              "the team event's button"));
        TapView("TeamCollectionFeatureButton");
        ASSERT_TRUE(
            StepUntil([&] { return persistence->HasAlreadyJoinedTournament() || IsDrawn("PlayButton"); }, 900,
                      "the team event's intro"));
        if (!persistence->HasAlreadyJoinedTournament()) TapView("PlayButton");
        ASSERT_TRUE(StepUntil([&] { return persistence->HasAlreadyJoinedTournament(); }, 1800,
                              "the team event joined"));
        // What the intro led to (the standings, or the team's screen) is closed again.
        for (int i = 0; i < 10 && !OnTop("MainView"); ++i) {
            Settle();
            Visit("the team event joined");
            if (IsDrawn("CloseButton")) TapView("CloseButton");
        }
        ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 600, "home again"));
        // More points than the team's other members collect in the whole event: first in the team.
        auto storage = Service<KTC::ITeamCollectionScoreStorage>();
        ASSERT_TRUE(storage->TrySubmitScore(KTC::TeamCollectionScore{points}));
        ASSERT_TRUE(StepUntil(
            [&] {
                return !std::dynamic_pointer_cast<KTC::TeamCollectionScoreStorage>(storage)->IsSubmitting();
            },
            1800, "the points submitted"));
        EXPECT_EQ(persistence->UnsubmittedPoints(), 0);
    }
    void SeedTheServer() {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    // At level 20 in the Otters, with more points in the running team event than the team's other
    // members collect in the whole event.
    void StartInTheEventWithTheMostPoints(BackendProcess& server) {
        ASSERT_FALSE(server.Url().empty());
        PointTheGameAt(server.Url());
        StartAt(20);
        if (HasFatalFailure()) return;
        CloseWhatOpensByItself();
        EnterTheEventInTheOtters(20000);
    }
    static bool StandingsShown() {
        return FindShownComponent<Client::TeamCollectionClient::TeamCollectionMainView>() != nullptr;
    }
    // Eight days on by the back end's clock (the device's stays where it was) the event is over: the
    // game starts again against the server of that day.
    void RestartWhenTheEventIsOver() {
        constexpr int kEightDays = 8 * 24 * 3600;
        later.emplace(serverFolder / "data",
                      std::vector<std::string>{"--time-shift", std::to_string(kEightDays + 120)});
        ASSERT_FALSE(later->Url().empty());
        PointTheGameAt(later->Url());
        Restart();
    }
    bool DrawsText(const std::string& wanted) {
        for (const std::string& text : TestSupport::Journeys::DrawnTexts())
            if (text.find(wanted) != std::string::npos) return true;
        return false;
    }

    TestSupport::TempFolder serverFolder{"team-collection-end-backend"};
    std::optional<BackendProcess> later;
};

TEST_F(TeamCollectionEndJourney, AtTheNextStartTheFirstOfTheTeamSeesTheStandingsAndIsPaidTheRankReward) {
    SeedTheServer();
    if (HasFatalFailure()) return;
    std::int32_t coinsBefore = 0;
    const auto standings = [] { return StandingsShown(); };
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        StartInTheEventWithTheMostPoints(server);
        if (HasFatalFailure()) return;
        coinsBefore = Amount("Coin");
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }

    RestartWhenTheEventIsOver();
    if (HasFatalFailure()) return;
    // What opens before the event's turn (the day's gifts) is closed as a player would.
    for (int i = 0; i < 3000 && !standings(); ++i) {
        Step();
        if (OnTop("MainView") || standings()) continue;
        Settle();
        if (standings()) break;
        ASSERT_FALSE(DrawsText("Your team changed")) << "the event ended as if the player had left the team";
        CloseAsAPlayerWould();
    }
    ASSERT_TRUE(StepUntil(standings, 600, "the team's final standings"));
    Settle();
    Visit("the team event's final standings");
    EXPECT_TRUE(DrawsText("500")) << "the first place's reward on its row";

    // Closed, the rank's reward is paid (with the chests the team reached) and said.
    coinsBefore = Amount("Coin");
    ASSERT_TRUE(IsDrawn("CloseButton"));
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return DrawsText("Team Collection Ended!"); }, 900, "the rank reward shown"));
    Settle();
    Visit("the team event's rank reward");
    EXPECT_GE(Amount("Coin"), coinsBefore + 500) << "the first place's 500 coins";
    EXPECT_FALSE(DrawsText("Your team changed"));
    // Once paid the event is over: it leaves the column and does not come again.
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && !IsDrawn("TeamCollectionFeatureButton"); }, 900,
                          "home without the team event"));
    EXPECT_FALSE(standings());
}

// A mate who left the team after entering its event and came back to the same team has left the
// event for good: nothing promises them a standing or a rank reward, the event's button says so in
// words that fit a player in the team, and the event's end pays and shows them nothing of it.
TEST_F(TeamCollectionEndJourney, AMateBackInTheSameTeamIsPromisedNothingTheEventWillNotPay) {
    SeedTheServer();
    if (HasFatalFailure()) return;
    const auto standings = [] { return StandingsShown(); };
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        StartInTheEventWithTheMostPoints(server);
        if (HasFatalFailure()) return;
        // Left as the team screen leaves (its synchronization follows), then back in the Otters.
        auto left = std::make_shared<Fibers::EnumeratorResult<bool>>();
        ASSERT_TRUE(RunToEnd(Service<ITeamOperations>()->LeaveTeam(left)));
        ASSERT_TRUE(left->value);
        auto synced =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamSynchronizationResult>>>();
        ASSERT_TRUE(RunToEnd(Service<ITeamSynchronizer>()->Synchronize(synced)));
        JoinTheOtters();
        if (HasFatalFailure()) return;
        Restart();
        CloseWhatOpensByItself();
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TeamCollectionFeatureButton"); }, 600,
                              "the team event's button"));
        TapView("TeamCollectionFeatureButton");
        ASSERT_TRUE(StepUntil([&] { return standings() || DrawsText("This event has ended for you"); }, 900,
                              "what the event's button opens"));
        Settle();
        Visit("the event's button of a mate back in the team");
        EXPECT_FALSE(standings()) << "the standings promise a rank reward the event will not pay";
        EXPECT_TRUE(DrawsText("Play the next one with your team!"));
        EXPECT_FALSE(DrawsText("Your team changed"));
        ASSERT_TRUE(IsDrawn("CloseButton"));
        TapView("CloseButton");
        ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && !IsDrawn("TeamCollectionFeatureButton"); },
                              600, "home without the team event"));
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }

    RestartWhenTheEventIsOver();
    if (HasFatalFailure()) return;
    bool told = false;
    for (int i = 0; i < 2400; ++i) {
        Step();
        if (OnTop("MainView")) continue;
        Settle();
        told = told || standings() || DrawsText("Team Collection");
        CloseAsAPlayerWould();
    }
    EXPECT_FALSE(told) << "the event's end came back to a player it had ended for";
}

// Seen from the screen of a mate who stayed: B entered the team event, collected 20 points, left
// and came back to the team. Every board A is shown, the running one and the final one, keeps B's
// points for the team but promises B no reward (B's own button says the event ended for B, and the
// event pays B nothing); the final board says the event has ended.
TEST_F(TeamCollectionEndJourney, TheBoardOfAMateWhoStayedPromisesNoRewardToOneWhoLeftAndCameBack) {
    SeedTheServer();
    if (HasFatalFailure()) return;
    const auto leaverRowSays = [] {
        std::vector<std::string> said;
        if (auto* view = FindShownComponent<Client::TeamCollectionClient::TeamCollectionMainView>())
            for (const auto& row : view->leaderboardComponent->Rows())
                if (row && row->pointsText && row->pointsText->text() == "20" && row->rewardText)
                    said.push_back(row->rewardText->text());
        return said;
    };
    const auto rowsNamedAsThePlayer = [] {
        int rows = 0;
        if (auto* view = FindShownComponent<Client::TeamCollectionClient::TeamCollectionMainView>())
            for (const auto& row : view->leaderboardComponent->Rows())
                if (row && row->profileNameText && row->profileNameText->text().ends_with(" (you)")) ++rows;
        return rows;
    };
    const std::vector<std::string> leftTheTeam{
        Client::TeamCollectionClient::TeamCollectionLeaderboardEntryComponent::LeftTheEventText};
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        ASSERT_FALSE(server.Url().empty());
        PointTheGameAt(server.Url());
        StartAt(20);
        if (HasFatalFailure()) return;
        CloseWhatOpensByItself();
        EnterTheEventInTheOtters(25);
        if (HasFatalFailure()) return;
        const auto team = Service<ITeamUserAccount>()->MyTeam();
        const std::optional<std::string> event =
            Service<KTC::ITeamCollectionFeatureQuerier>()->GetFeatureId();
        ASSERT_TRUE(team && event);

        // B, another device: in the Otters, into the event with 20 points, out of the team and back.
        BackendTests::ProtocolClient mate(server.Url(), "mate-b-device");
        ASSERT_EQ(mate.Register().ReturnCode(), 0);
        const Hashtable inTheOtters{{"teamId", Value(team->Id())}};
        ASSERT_EQ(mate.Post("/team/v1/join", inTheOtters).ReturnCode(), 0);
        ASSERT_EQ(mate.Post("/game/v3/generic-tournament/join",
                            Hashtable{{"featureId", Value(*event)},
                                      {"joinparams", Value(Hashtable{})},
                                      {"score", Value(Hashtable{{"points", Value(0)}})}})
                      .ReturnCode(),
                  0);
        ASSERT_EQ(mate.Post("/game/v3/generic-tournament/submit",
                            Hashtable{{"featureId", Value(*event)},
                                      {"score", Value(Hashtable{{"points", Value(20)}})}})
                      .ReturnCode(),
                  0);
        ASSERT_EQ(mate.Post("/team/v1/leave").ReturnCode(), 0);
        ASSERT_EQ(mate.Post("/team/v1/join", inTheOtters).ReturnCode(), 0);

        // A's next look at the standings.
        Restart();
        CloseWhatOpensByItself();
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TeamCollectionFeatureButton"); }, 600,
                              "the team event's button"));
        TapView("TeamCollectionFeatureButton");
        ASSERT_TRUE(StepUntil([&] { return StandingsShown() && !leaverRowSays().empty(); }, 900,
                              "the standings with B's row"));
        Settle();
        Visit("A's standings with a mate who left and came back");
        EXPECT_EQ(leaverRowSays(), leftTheTeam) << "B's row promises a reward the event will not pay";
        EXPECT_EQ(rowsNamedAsThePlayer(), 1) << "a mate's row is named as A's own";
        TapView("CloseButton");
        ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 600, "home again"));
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }

    RestartWhenTheEventIsOver();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3000 && !StandingsShown(); ++i) {
        Step();
        if (OnTop("MainView") || StandingsShown()) continue;
        Settle();
        if (StandingsShown()) break;
        CloseAsAPlayerWould();
    }
    ASSERT_TRUE(StepUntil([&] { return StandingsShown(); }, 600, "the team's final standings"));
    Settle();
    Visit("the final standings with a mate who left");
    EXPECT_TRUE(DrawsText(Client::TeamCollectionClient::TeamCollectionMainView::EndedTitle))
        << "the final board does not say the event ended";
    EXPECT_EQ(leaverRowSays(), leftTheTeam) << "the final board promises B a reward";
}

} // namespace
