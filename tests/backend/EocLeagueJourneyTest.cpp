// A player past the last main level in the end-of-content league against the development server:
// the league is entered from the home screen, its board shows where the player stands (their own
// row in sight, pinned at the board's edge when the list holds it out of sight), and the list
// scrolls to the rows below the first screenful; once the round is over a result names the place the
// player finished at.
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentViews.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "tests/backend/JourneyAgainstBackend.h"
#include "tests/support/journeys/UiTree.h"

#include <gtest/gtest.h>
#include <string>

namespace {

namespace EocViews = Client::EocTournament;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

class EocLeagueJourney : public BackendTests::JourneyWithShiftedClock {
protected:
    // A player who has won every main level, on the home screen.
    void StartPastTheLastLevel() {
        bool completed = false;
        StartAt(20, [&] {
            auto levels = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>();
            auto progressor = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>();
            progressor->SetLevelNumber(levels->NumAvailableLevels());
            progressor->ProgressToNextLevel();
            completed = levels->CompletedAllAvailableLevels();
        });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(completed);
        ASSERT_TRUE(Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>()
                        ->CompletedAllAvailableLevels());
        CloseWhatOpensByItself();
    }
    // From the home screen through the league's entrance, joined and back home.
    void EnterTheLeague() {
        ASSERT_TRUE(
            StepUntil([&] { return IsDrawn("EnterButton"); }, 900, "the league's Enter on the home screen"));
        Visit("home past the last level");
        TapView("EnterButton");
        ASSERT_TRUE(
            StepUntil([&] { return IsShown("EocTournamentEntranceView"); }, 600, "the league's entrance"));
        Settle();
        Visit("the league's entrance");
        TapView("EnterButton");
        ASSERT_TRUE(StepUntilPastTheProfile([&] { return OnTop("MainView") && IsDrawn("PlayButton"); }, 3000,
                                            "joined, Play at home"));
        CloseWhatOpensByItself();
    }
    // The server's first start on its folder makes the league; each journey then starts it again.
    void SeedTheServer() {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty());
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    void SubmitLeaguePoints(int points) {
        auto submitted = std::make_shared<Fibers::EnumeratorResult<
            std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentStateRequest>>>();
        ASSERT_TRUE(RunToEnd(
            Service<KorvaneModules::EocTournament::IEocTournamentCloud>()->SubmitScore(points, submitted)));
        ASSERT_TRUE(submitted->value && !submitted->value->HasError());
    }
    EocViews::EocTournamentLeaderboard* Board() {
        auto* main = FindShownComponent<EocViews::EocTournamentMainView>();
        return main != nullptr ? main->Leaderboard() : nullptr;
    }
    // The player's own row of the board's list.
    const EocViews::EocTournamentLeaderboardEntry* PlayerRow(EocViews::EocTournamentLeaderboard& board) {
        auto* content = board.scrollRect ? board.scrollRect->content() : nullptr;
        if (content == nullptr) return nullptr;
        for (auto* row :
             content->gameObject()->GetComponentsInChildren<EocViews::EocTournamentLeaderboardEntry>())
            if (row->Data() && row->Data()->IsPlayer) return row;
        return nullptr;
    }
    int Rows(EocViews::EocTournamentLeaderboard& board) {
        auto* content = board.scrollRect ? board.scrollRect->content() : nullptr;
        return content
                   ? static_cast<int>(content->gameObject()
                                          ->GetComponentsInChildren<EocViews::EocTournamentLeaderboardEntry>()
                                          .size())
                   : 0;
    }

    TestSupport::TempFolder serverFolder{"eoc-league-journey-backend"};
};

TEST_F(EocLeagueJourney, TheBoardShowsThePlayersOwnRowAndScrolls) {
    SeedTheServer();
    if (HasFatalFailure()) return;
    BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty());
    PointTheGameAt(server.Url());
    StartPastTheLastLevel();
    if (HasFatalFailure()) return;

    EnterTheLeague();
    if (HasFatalFailure()) return;

    auto* side = FindShownComponent<EocViews::EocTournamentSideButton>();
    ASSERT_NE(side, nullptr) << "no league side button";
    TapObject(*side->gameObject());
    // The league's rules come first, the first time.
    StepUntil([&] { return IsShown("EocTournamentInfoView") || Board() != nullptr; }, 900,
              "the rules or the board");
    if (IsShown("EocTournamentInfoView")) {
        Visit("the league's rules");
        TapView("CloseButton");
    }
    ASSERT_TRUE(
        StepUntil([&] { return Board() != nullptr && Rows(*Board()) > 0; }, 1800, "the league's board"));
    Step(10);
    Settle();
    Visit("the league's board");
    EocViews::EocTournamentLeaderboard* board = Board();
    const auto* mine = PlayerRow(*board);
    ASSERT_NE(mine, nullptr) << "the board lists no row of the player's";
    const Engine::Rect viewport = TestSupport::Journeys::ScreenRect(*board->scrollRect->viewport());
    const Engine::Rect row =
        TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(mine->gameObject()));
    const bool inSight = row.yMin() >= viewport.yMin() - 1 && row.yMax() <= viewport.yMax() + 1;
    EXPECT_TRUE(inSight || board->IsBottomStickyShown() || board->IsTopStickyShown())
        << "rank " << mine->Data()->Rank << " of " << Rows(*board)
        << " is neither in sight nor pinned at the board's edge";
    // Every place that scored shows its number, below the podium too, and a rank the league pays
    // (down to its tenth) shows a prize: the fourth row down showed neither.
    int scoredPastThePodium = 0;
    for (auto* entry : board->scrollRect->content()
                           ->gameObject()
                           ->GetComponentsInChildren<EocViews::EocTournamentLeaderboardEntry>()) {
        const auto& data = *entry->Data();
        if (data.Score < 1) continue;
        if (data.Index > 3) ++scoredPastThePodium;
        EXPECT_TRUE(entry->rankLabel && entry->rankLabel->gameObject()->activeInHierarchy() &&
                    entry->rankLabel->text() == std::to_string(data.Index))
            << data.Name << " at " << data.Index << " shows no number";
        if (data.Reward.Items.empty()) continue;
        bool prize = false;
        for (const auto& picture : entry->rewardVisuals)
            prize = prize || (picture && picture->activeInHierarchy());
        EXPECT_TRUE(prize) << data.Name << " at rank " << data.Rank << " earns a reward and shows none";
    }
    EXPECT_GT(scoredPastThePodium, 0) << "no scored row below the podium to look at";

    // The list scrolls under a finger: dragged up to its end, its last row comes into sight.
    auto* content = board->scrollRect->content();
    ASSERT_GT(content->rect().height, board->scrollRect->viewport()->rect().height + 1);
    const Engine::Vector2 from{viewport.center().x, viewport.yMin() + viewport.height * 0.2f};
    for (int drag = 0; drag < 6; ++drag) {
        Engine::Input::QueueTouchDown(0, from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            Engine::Input::QueueTouchMove(0,
                                          {from.x, from.y + viewport.height * 0.06f * static_cast<float>(i)});
            Step();
        }
        Engine::Input::QueueTouchUp(0, {from.x, from.y + viewport.height * 0.6f});
        Step(30);
    }
    Visit("the board dragged to its end");
    auto rows = content->gameObject()->GetComponentsInChildren<EocViews::EocTournamentLeaderboardEntry>();
    const Engine::Rect last =
        TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(rows.back()->gameObject()));
    EXPECT_GE(last.yMin(), viewport.yMin() - 1) << "the last row stays out of sight";
}

// The league's side button names the player's place as the league's standings have it now: a day
// on, the competitors have passed a player who has not played since, and the button at the next
// start says so without the board being opened.
TEST_F(EocLeagueJourney, ADayOnTheSideButtonNamesThePlaceTheStandingsGiveNow) {
    std::string before;
    SeedTheServer();
    if (HasFatalFailure()) return;
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        ASSERT_FALSE(server.Url().empty());
        PointTheGameAt(server.Url());
        StartPastTheLastLevel();
        if (HasFatalFailure()) return;
        EnterTheLeague();
        if (HasFatalFailure()) return;
        // Points of league levels won, enough for a place among the competitors' first scores.
        SubmitLeaguePoints(150);
        if (HasFatalFailure()) return;
        Step(30);
        auto* side = FindShownComponent<EocViews::EocTournamentSideButton>();
        ASSERT_TRUE(side && side->rankLabel);
        before = side->rankLabel->text();
        ASSERT_FALSE(before.empty()) << "the points give the player a place";
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }
    constexpr int kADay = 24 * 3600;
    clock->Advance(System::TimeSpan::FromSeconds(kADay));
    BackendProcess later(serverFolder / "data", {"--time-shift", std::to_string(kADay + 120)});
    ASSERT_FALSE(later.Url().empty());
    PointTheGameAt(later.Url());
    Restart();
    CloseWhatOpensByItself();
    auto* side = FindShownComponent<EocViews::EocTournamentSideButton>();
    ASSERT_TRUE(StepUntil([&] { return (side = FindShownComponent<EocViews::EocTournamentSideButton>()); },
                          900, "the league's side button"));
    Step(120);
    Settle();
    Visit("home a day on");
    const std::string shown = side->rankLabel ? side->rankLabel->text() : "<no label>";
    // The standings as the server has them now.
    auto board = std::make_shared<Fibers::EnumeratorResult<
        std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentLeaderboard>>>();
    ASSERT_TRUE(
        RunToEnd(Service<KorvaneModules::EocTournament::IEocTournamentCloud>()->GetLeaderboard(board)));
    ASSERT_TRUE(board->value);
    const std::int32_t now = board->value->GetUserRank();
    EXPECT_NE(std::to_string(now), before) << "a day of the competitors' points moved no one past the player";
    EXPECT_EQ(shown, now >= 1 ? std::to_string(now) : std::string()) << "rank before the day: " << before;
}

TEST_F(EocLeagueJourney, WhenTheRoundIsOverAResultScreenNamesThePlayersRank) {
    SeedTheServer();
    if (HasFatalFailure()) return;
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        ASSERT_FALSE(server.Url().empty());
        PointTheGameAt(server.Url());
        StartPastTheLastLevel();
        if (HasFatalFailure()) return;
        EnterTheLeague();
        if (HasFatalFailure()) return;
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }
    // Five days on, the league's round (four days from the server's first start) has ended, by the
    // server's clock and by the device's: the game knows it from its start, before it hears the
    // server's time again, however long the first visit took.
    constexpr int kFiveDays = 5 * 24 * 3600;
    clock->Advance(System::TimeSpan::FromSeconds(kFiveDays));
    BackendProcess later(serverFolder / "data", {"--time-shift", std::to_string(kFiveDays)});
    ASSERT_FALSE(later.Url().empty());
    PointTheGameAt(later.Url());
    Restart();
    // What opens by itself before the league's turn (the day's wheel) is closed as a player would.
    for (int i = 0; i < 3000 && !IsShown("EocTournamentEndView"); ++i) {
        Step();
        if (OnTop("MainView") || IsShown("EocTournamentEndView")) continue;
        Settle();
        if (IsShown("EocTournamentEndView")) break;
        CloseAsAPlayerWould();
    }
    ASSERT_TRUE(StepUntil([&] { return IsShown("EocTournamentEndView"); }, 600, "the league's result"));
    auto* result = FindShownComponent<EocViews::EocTournamentEndView>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(StepUntil([&] { return result->rankLabel && !result->rankLabel->text().empty(); }, 1800,
                          "the final rank"));
    Settle();
    Visit("the league's result");
    // The rank named is the player's place on the final board the screen shows, though a player
    // who never played a league level has no points and so no rank by the league's own rule.
    ASSERT_NE(result->Leaderboard(), nullptr);
    const auto* mine = PlayerRow(*result->Leaderboard());
    ASSERT_NE(mine, nullptr) << "the final board lists no row of the player's";
    EXPECT_EQ(mine->Data()->Score, 0);
    EXPECT_EQ(result->rankLabel->text(), "#" + std::to_string(mine->Data()->Index))
        << "of " << Rows(*result->Leaderboard()) << " rows";
    EXPECT_FALSE(result->errorLabel && result->errorLabel->gameObject()->activeSelf())
        << "the result shows an error: " << result->errorLabel->text();
    const bool claim = IsDrawn("ClaimButton");
    EXPECT_TRUE(claim || IsDrawn("ContinueButton")) << "the result offers no way on";
    TapView(claim ? "ClaimButton" : "ContinueButton");
    EXPECT_TRUE(StepUntil([&] { return !IsShown("EocTournamentEndView"); }, 900, "the result closes"));
    // A place that earns nothing is followed by no reward card: home comes back, and no empty
    // presentation of the league's rewards shows on the way.
    const auto rewardCard = [] {
        for (const std::string& text : TestSupport::Journeys::DrawnTexts())
            if (text == "EocTournament Rewards") return true;
        return false;
    };
    bool cardShown = false;
    EXPECT_TRUE(StepUntil(
        [&] {
            cardShown = cardShown || rewardCard();
            return OnTop("MainView") && !IsShown("RewardView");
        },
        900, "home after the result"));
    if (!claim) EXPECT_FALSE(cardShown) << "an empty reward card followed a place that earns nothing";
}

// A player who played the league (a few points, a place outside the prizes) comes back eight days
// on, the round long over and the league gone from the server's list: the next start presents the
// final place once, and the start after presents nothing more.
TEST_F(EocLeagueJourney, DaysAfterTheRoundAPlayerOutsideThePrizesIsShownTheFinalPlaceOnce) {
    SeedTheServer();
    if (HasFatalFailure()) return;
    {
        BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
        ASSERT_FALSE(server.Url().empty());
        PointTheGameAt(server.Url());
        StartPastTheLastLevel();
        if (HasFatalFailure()) return;
        EnterTheLeague();
        if (HasFatalFailure()) return;
        SubmitLeaguePoints(1);
        if (HasFatalFailure()) return;
        ASSERT_EQ(server.Stop(), std::optional<int>(0));
    }
    constexpr int kEightDays = 8 * 24 * 3600;
    clock->Advance(System::TimeSpan::FromSeconds(kEightDays));
    BackendProcess later(serverFolder / "data", {"--time-shift", std::to_string(kEightDays)});
    ASSERT_FALSE(later.Url().empty());
    PointTheGameAt(later.Url());
    const auto presentedAtThisStart = [&] {
        Restart();
        for (int i = 0; i < 3000 && !IsShown("EocTournamentEndView"); ++i) {
            Step();
            if (OnTop("MainView") || IsShown("EocTournamentEndView")) continue;
            Settle();
            if (IsShown("EocTournamentEndView")) break;
            CloseAsAPlayerWould();
        }
        return IsShown("EocTournamentEndView");
    };
    ASSERT_TRUE(presentedAtThisStart()) << "the next start presents no final place";
    auto* result = FindShownComponent<EocViews::EocTournamentEndView>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(StepUntil([&] { return result->rankLabel && !result->rankLabel->text().empty(); }, 1800,
                          "the final place"));
    Settle();
    Visit("the league's result days after its round");
    EXPECT_NE(result->rankLabel->text(), "#0");
    const bool claim = IsDrawn("ClaimButton");
    EXPECT_FALSE(claim) << "a place outside the prizes offers a claim";
    TapView(claim ? "ClaimButton" : "ContinueButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && !IsShown("EocTournamentEndView"); }, 900,
                          "home after the result"));
    EXPECT_FALSE(presentedAtThisStart()) << "the final place is presented a second time";
}

} // namespace
