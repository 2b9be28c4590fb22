// The home screen's buttons, each tapped by a player past the first levels: each answers on the
// screen (a view opens, the page changes), or, with nothing to start, takes no taps.

#include "game/level_session/ILevelSessionStarter.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/transition_client/TransitionClient.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace Journeys {

class HomeButtonJourney : public Journey, public ::testing::WithParamInterface<const char*> {};

namespace {

// The drawn texts but the ones that count down by themselves (the time to the next life), so that
// only the tap can change them.
std::vector<std::string> TextsButTimers() {
    static const std::regex timer(R"(.*\d+:\d\d.*)");
    std::vector<std::string> texts = TestSupport::Journeys::DrawnTexts();
    std::erase_if(texts, [](const std::string& text) { return std::regex_match(text, timer); });
    return texts;
}

} // namespace

TEST_P(HomeButtonJourney, AnswersOnScreen) {
    StartAt(2);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") && IsDrawn(GetParam()); }, 600, "home screen"));
    // A card with nothing to start (the story past its shipped tasks) only shows what it says and
    // takes no taps.
    const Engine::GameObject* shown = TestSupport::Journeys::FindDrawn(GetParam());
    ASSERT_NE(shown, nullptr);
    const auto* control = shown->GetComponentInChildren<Engine::UI::Selectable>();
    ASSERT_NE(control, nullptr) << GetParam() << " is no control";
    if (!control->IsInteractable()) {
        Visit("a card that takes no taps");
        return;
    }
    const std::string screen = Screen();
    const auto texts = TextsButTimers();
    TapView(GetParam());
    Step(60);
    Visit("after the tap");
    EXPECT_TRUE(Screen() != screen || TextsButTimers() != texts)
        << "a tap on " << GetParam() << " changed nothing on screen \"" << screen << "\"";
}

INSTANTIATE_TEST_SUITE_P(Journeys, HomeButtonJourney,
                         ::testing::Values("SettingsButton", "StarBankButton", "StoryButton",
                                           "MemoriesTabButton"));

// A player who wins levels from home.
class WinningJourney : public Journey {
protected:
    // From home: the level played and won, and the won view closed, back to home's level button.
    void WinTheLevelAndComeHome() {
        ASSERT_TRUE(PlayFromHome());
        const int level = Level();
        PlayUntil([&] { return Level() != level; }, 200);
        ASSERT_EQ(Level(), level + 1) << "level " << level << " not won";
        ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "the level won view"));
        LeaveWonView();
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 900, "home with its level button"));
    }
};

class LevelButtonTapJourney : public WinningJourney {
protected:
    // A player taps the level button as soon as it is drawn, frame after frame while home is on
    // top, closing what opens over it, until the level starts. A tap is lost when the button took
    // it and started nothing, or when the button looked ready and the tap reached nothing; a button
    // that does not take taps must look so. `what` names the faults.
    void TapTheLevelButtonUntilTheLevelStarts(const std::string& what) {
        auto starter = Service<Client::LevelSessionClient::ILevelSessionStarter>();
        int taken = 0, lost = 0, refusedLookingReady = 0;
        Engine::Subscription clicks;
        const Engine::UI::Button* listened = nullptr;
        for (int frame = 0; frame < 2400 && !starter->IsLevelSessionRunning(); ++frame) {
            const Engine::GameObject* button = TestSupport::Journeys::FindDrawn("LevelButton");
            if (button != nullptr && ReachesTheButton(*button)) {
                auto* control = const_cast<Engine::GameObject*>(button)->GetComponent<Engine::UI::Button>();
                ASSERT_NE(control, nullptr);
                if (control != listened) {
                    listened = control;
                    clicks = control->onClick().AddListener([&] { ++taken; });
                }
                const bool looksReady = LooksReady(*button);
                if (!control->IsInteractable() && looksReady) ++refusedLookingReady;
                const int before = taken;
                Engine::Input::QueueTap(TestSupport::Journeys::TapPoint(*button));
                Step();
                Step();
                const bool started = starter->IsLevelSessionRunning();
                // Taken while the curtain still opens, the tap waits for it to go.
                if (taken > before && !started && !Client::TransitionClient::CurtainTaps::CurtainUp()) ++lost;
                if (taken == before && looksReady && !started) {
                    const Engine::GameObject* top =
                        TestSupport::Journeys::TopTarget(TestSupport::Journeys::TapPoint(*button));
                    ADD_FAILURE() << what << ": the ready-looking level button's tap reached "
                                  << (top ? TestSupport::Journeys::PathOf(*top) : std::string("nothing"));
                    ++lost;
                }
            } else if (IsShown("DailyRewardsMainView")) {
                // The gift's presentation ends at a tap; the wheel comes after it.
                TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                       static_cast<float>(Engine::Screen::height()) / 2});
            } else if (IsShown("DailySpinWheelView") && IsDrawn("CloseButton")) {
                TapView("CloseButton");
            } else {
                Step();
            }
        }
        clicks.Reset();
        EXPECT_EQ(lost, 0) << what << ": taps on the level button lost";
        EXPECT_EQ(refusedLookingReady, 0) << what << ": frames the button refused taps and looked ready";
        ASSERT_TRUE(starter->IsLevelSessionRunning()) << what << ": no tap started the level";
    }
    // A player who waits for the level button to look ready, closing what opens over home, and
    // then looks for `restFrames` more before tapping: once it looks ready, nothing of home's own
    // comes over it, where it would take the tap meant for the button.
    void WaitUntilTheLevelButtonLooksReady(const std::string& what) {
        constexpr int restFrames = 180;
        int readyFor = 0;
        for (int frame = 0; frame < 3000 && readyFor < restFrames; ++frame) {
            const Engine::GameObject* button = TestSupport::Journeys::FindDrawn("LevelButton");
            if (button != nullptr && ReachesTheButton(*button)) {
                const auto* control = button->GetComponent<Engine::UI::Button>();
                ASSERT_NE(control, nullptr);
                readyFor = control->IsInteractable() && LooksReady(*button) ? readyFor + 1 : 0;
                Step();
                continue;
            }
            if (readyFor > 0) {
                Visit("over the ready-looking level button");
                ADD_FAILURE() << what << ": \"" << Screen() << "\" came over the level button " << readyFor
                              << " frames after it looked ready";
                readyFor = 0;
            }
            if (IsShown("DailyRewardsMainView")) {
                TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                       static_cast<float>(Engine::Screen::height()) / 2});
            } else if (IsDrawn("CloseButton")) {
                TapView("CloseButton");
            } else {
                Step();
            }
        }
        EXPECT_GE(readyFor, restFrames) << what << ": the level button never stood ready";
    }
    // From the level a tap on the level button started, past its pre-level view, to its board;
    // `opened` tells whether `homesOwn` showed on the way.
    void GoOnToTheBoard(const std::function<bool()>& homesOwn, bool& opened) {
        const auto ready = [&] {
            opened = opened || homesOwn();
            return Board() != nullptr && BoardTakesATap();
        };
        ASSERT_TRUE(StepUntil([&] { return ready() || IsDrawn("PlayButton"); }, 900, "the pre-level view"));
        Visit("the level the tap started");
        if (!ready()) TapView("PlayButton");
        ASSERT_TRUE(StepUntil(ready, 900, "the board"));
    }
    // A tap at the button's middle meets it: home is on top, or what plays over home (the win's
    // coins flying to their counters) lets the tap through to it.
    bool ReachesTheButton(const Engine::GameObject& button) const {
        if (OnTop("MainView")) return true;
        const Engine::GameObject* top =
            TestSupport::Journeys::TopTarget(TestSupport::Journeys::TapPoint(button));
        return top != nullptr && (top == &button || top->transform()->IsChildOf(button.transform()));
    }
    // Drawn at full strength: a button that takes no tap is drawn faded.
    static bool LooksReady(const Engine::GameObject& button) {
        return Engine::UI::CanvasGroup::EffectOn(&button).alpha > 0.9f;
    }
    // A player at `level` on the day's first home, its level button drawn and looking ready; where
    // a finger taps that button, when asked.
    void StartAtHomeReady(std::int32_t level, Engine::Vector2* levelButton = nullptr) {
        StartAt(level);
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button"));
        ASSERT_NO_FATAL_FAILURE(WaitUntilTheLevelButtonLooksReady("the day's first home"));
        if (levelButton == nullptr) return;
        const Engine::GameObject* button = TestSupport::Journeys::FindDrawn("LevelButton");
        ASSERT_NE(button, nullptr);
        *levelButton = TestSupport::Journeys::TapPoint(*button);
    }
};

// Home's own actions (features, rewards, then the day's gift and wheel) run over it for a while
// after it shows. A player taps the level button as soon as it is there, frame after frame while
// home is on top, closing what opens over it: each tap the button takes starts the level, and
// nothing of home's opens over the level it started.
TEST_F(LevelButtonTapJourney, EachTapTheLevelButtonTakesStartsTheLevel) {
    StartAt(5);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button"));
    ASSERT_NO_FATAL_FAILURE(TapTheLevelButtonUntilTheLevelStarts("the day's first home"));
    bool homesOwnOpened = false;
    ASSERT_NO_FATAL_FAILURE(GoOnToTheBoard(
        [&] { return IsShown("DailyRewardsMainView") || IsShown("DailySpinWheelView"); }, homesOwnOpened));
    EXPECT_FALSE(homesOwnOpened) << "home's own opened over the level the tap started";
}

// After a win the coins fly to the counter on the way home: a player who taps the level button
// then, and on every frame after, gets the next level, or sees the button is not ready yet.
TEST_F(LevelButtonTapJourney, TheLevelButtonDuringTheWinsCoinFlightTakesTheTapOrLooksNotReady) {
    StartAt(2);
    ASSERT_NO_FATAL_FAILURE(WinTheLevelAndComeHome());
    Visit("home in the win's coin flight");
    ASSERT_NO_FATAL_FAILURE(TapTheLevelButtonUntilTheLevelStarts("after the win"));
}

// The win's coins fly home for about two seconds after the curtain: a player who taps the level
// button meanwhile, on a button that looks ready, gets the next level at once. The flight ends, and
// what home would open after it (here the wheel, which opens by itself at the first home at level 3)
// waits for home's next return instead of coming over the level.
TEST_F(LevelButtonTapJourney, ATapWhileTheWinsCoinsFlyEndsTheFlightAndStartsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeReady(2));
    ASSERT_NO_FATAL_FAILURE(WinTheLevelAndComeHome());
    ASSERT_TRUE(StepUntil([&] { return IsShown("RewardView"); }, 300, "the win's coins flying home"));
    Step(30);
    ASSERT_TRUE(IsShown("RewardView")) << "the flight is over before the tap";
    Visit("the level button while the coins fly");
    const Engine::GameObject* button = TestSupport::Journeys::FindDrawn("LevelButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(LooksReady(*button)) << "the button that takes the tap looks faded";
    EXPECT_TRUE(ReachesTheButton(*button)) << "the flight takes the tap meant for the button";
    auto starter = Service<Client::LevelSessionClient::ILevelSessionStarter>();
    Engine::Input::QueueTap(TestSupport::Journeys::TapPoint(*button));
    Step();
    Step();
    ASSERT_TRUE(starter->IsLevelSessionRunning()) << "the tap during the flight started no level";
    bool homesOwnOpened = false;
    ASSERT_NO_FATAL_FAILURE(GoOnToTheBoard(
        [&] {
            return IsShown("RewardView") || IsShown("DailySpinWheelView") || IsShown("DailyRewardsMainView");
        },
        homesOwnOpened));
    EXPECT_FALSE(homesOwnOpened) << "the flight or home's own stayed over the level the tap started";
}

// Home's actions wait for the curtain to go and open the day's gift, the wheel or a prompt a
// moment after home shows: a button that looked ready until then lost the player's tap to them.
TEST_F(LevelButtonTapJourney, NothingOfHomesOwnComesOverTheLevelButtonOnceItLooksReady) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeReady(2));
    ASSERT_NO_FATAL_FAILURE(WinTheLevelAndComeHome());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTheLevelButtonLooksReady("home after the win"));
}

class TapRightAfterTheWinJourney : public LevelButtonTapJourney, public ::testing::WithParamInterface<int> {};

// A player taps "next" at once after every win: one tap where the level button stands, a moment
// after the won view's "Continue" (on the won view going, on the curtain, or on the button still
// faded as home waits for its actions), starts the next level with no second tap, and nothing of
// home's comes over it.
TEST_P(TapRightAfterTheWinJourney, OneTapOnTheLevelButtonStartsTheNextLevel) {
    Engine::Vector2 at;
    ASSERT_NO_FATAL_FAILURE(StartAtHomeReady(2, &at));
    ASSERT_TRUE(PlayFromHome());
    const int level = Level();
    PlayUntil([&] { return Level() != level; }, 200);
    ASSERT_EQ(Level(), level + 1) << "level " << level << " not won";
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "the level won view"));
    LeaveWonView();
    Step(GetParam());
    Engine::Input::QueueTap(at);
    auto starter = Service<Client::LevelSessionClient::ILevelSessionStarter>();
    EXPECT_TRUE(StepUntil([&] { return starter->IsLevelSessionRunning(); }, 240, "the level the tap started"))
        << "the tap " << GetParam() << " frames after Continue was dropped";
    if (!starter->IsLevelSessionRunning()) return;
    bool homesOwnOpened = false;
    ASSERT_NO_FATAL_FAILURE(GoOnToTheBoard(
        [&] {
            return IsShown("RewardView") || IsShown("DailySpinWheelView") || IsShown("DailyRewardsMainView");
        },
        homesOwnOpened));
    EXPECT_FALSE(homesOwnOpened) << "home's own came over the level the tap started";
}

// Frames after "Continue": on the won view on its way out, on the closing curtain, under the
// opening one, on the faded button.
INSTANTIATE_TEST_SUITE_P(Journeys, TapRightAfterTheWinJourney, ::testing::Values(10, 40, 70, 100, 125));

class TapUnderTheCurtainJourney : public LevelButtonTapJourney, public ::testing::WithParamInterface<int> {};

// The same tap on the way to a level that opens its pre-level view: the level starts before home's
// actions could fly the win's coins home, and its view stands over home. The counters under it show
// what the player holds, coins and stars with the win's, not the balance from before the win; so
// does home once the view is closed.
TEST_P(TapUnderTheCurtainJourney, ThePreLevelViewOverHomeShowsTheBalanceWithTheWinsRewards) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD(); // the level is won with the developer's button
    Engine::Vector2 at;
    ASSERT_NO_FATAL_FAILURE(StartAtHomeReady(5, &at));
    ASSERT_TRUE(PlayFromHome());
    const int coins = Amount("Coin");
    ASSERT_TRUE(TapView("WinLevelButton"));
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 1800, "level 5 won"));
    ASSERT_EQ(Level(), 6);
    ASSERT_GT(Amount("Coin"), coins) << "the win paid no coins";
    LeaveWonView();
    Step(GetParam());
    Engine::Input::QueueTap(at);
    ASSERT_TRUE(StepUntil([&] { return IsShown("PreLevelView") && IsDrawn("BackButton"); }, 600,
                          "the pre-level view the tap opened"));
    Visit("the pre-level view over home");
    EXPECT_EQ(CounterShows("CoinCounter"), std::to_string(Amount("Coin")))
        << "the coins under the pre-level view, the tap " << GetParam() << " frames after Continue";
    EXPECT_EQ(CounterShows("StarBankButton"), std::to_string(Amount("Star")))
        << "the stars under the pre-level view";

    TapView("BackButton");
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest(); }, 900, "home with the pre-level view closed"));
    Step(120);
    Visit("home after the pre-level view");
    EXPECT_EQ(CounterShows("CoinCounter"), std::to_string(Amount("Coin"))) << "the coins back home";
    EXPECT_EQ(CounterShows("StarBankButton"), std::to_string(Amount("Star"))) << "the stars back home";
}

// On the won view going, on the closing curtain, on the button faded as home waits for its actions.
INSTANTIATE_TEST_SUITE_P(Journeys, TapUnderTheCurtainJourney, ::testing::Values(40, 100, 125));

class OpensByItselfJourney : public WinningJourney {};

// The wheel opens by itself at the home a win comes back to: a tap that lands on its close button in
// the frames it opens, from a finger already on its way before a player could have seen it, is not
// taken by it; once it has stood a moment, the same tap is.
TEST_F(OpensByItselfJourney, ATapLandingAsTheWheelOpensIsNotTakenByIt) {
    StartAt(2);
    ASSERT_NO_FATAL_FAILURE(WinTheLevelAndComeHome());
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailySpinWheelView") && IsDrawn("CloseButton"); }, 900,
                          "the wheel opening by itself"));
    const Engine::GameObject* close = TestSupport::Journeys::FindDrawn("CloseButton");
    ASSERT_NE(close, nullptr);
    const Engine::Vector2 at = TestSupport::Journeys::TapPoint(*close);
    Engine::Input::QueueTap(at);
    Step(30);
    Visit("the wheel after a tap as it opened");
    EXPECT_TRUE(IsShown("DailySpinWheelView")) << "the tap that landed as the wheel opened closed it";
    TapAt(at);
    EXPECT_TRUE(StepUntil([&] { return !IsShown("DailySpinWheelView"); }, 300, "the wheel closed at a tap"));
}

class LockedTeamsTabJourney : public Journey {};

// Below the level that opens teams, the teams tab answers with that level (the configuration's).
TEST_F(LockedTeamsTabJourney, NamesTheLevelThatOpensTeams) {
    StartAt(5);
    CloseTheDaysGifts();
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest() && IsDrawn("TeamsTabButton"); }, 900, "home screen"));
    TapView("TeamsTabButton");
    Step(20);
    Visit("the locked teams tab answers");
    const auto texts = TestSupport::Journeys::DrawnTexts();
    EXPECT_NE(std::ranges::find(texts, "Teams open at level 15"), texts.end())
        << "the answer names the level that opens teams";
}

class LinkWhileHomeIdlesJourney : public Journey {
protected:
    // The screen a link asked for, as the offer link's runnable stands in the queue.
    struct LinkedScreen final : KorvaneModules::DeepLinkingThroughPlacements::IDeepLinkRunnable {
        bool ShouldBreak() override { return true; }
        Fibers::Routine Run() override {
            ++runs;
            co_return;
        }
        int runs = 0;
    };
};

// A link that comes while home stands idle (a notification tapped, a return to the foreground)
// opens its screen then, once, and not only after the next level.
TEST_F(LinkWhileHomeIdlesJourney, OpensItsScreenAtOnceAndOnce) {
    StartAt(2);
    ASSERT_TRUE(StepUntil([&] { return HomeAtRest(); }, 900, "home at rest"));
    Step(kHomeAtRestFrames);
    ASSERT_TRUE(HomeAtRest());
    auto queue = Service<KorvaneModules::DeepLinkingThroughPlacements::IDeepLinkPlacementQueue>();
    ASSERT_NE(queue, nullptr);
    auto first = std::make_shared<LinkedScreen>();
    auto second = std::make_shared<LinkedScreen>();
    queue->Push(first);
    EXPECT_TRUE(StepUntil([&] { return first->runs > 0; }, 300, "the linked screen"));
    // Each placement pass takes one link: the next waits for home at rest again, and gets it.
    queue->Push(second);
    EXPECT_TRUE(StepUntil([&] { return second->runs > 0; }, 300, "the second linked screen"));
    Step(120);
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 1);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_TRUE(HomeAtRest());
}

} // namespace Journeys
