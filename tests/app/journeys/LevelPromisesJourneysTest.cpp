// What the level's screens tell the player holds: the quit question says a life is lost, the
// pause menu's switches show whether they are on, a tutorial card comes once and not again on the
// retry, and the development build's Win and Lose buttons cover nothing of the game.

#include "game/settings/SettingsToggles.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/journeys/UiTree.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Journeys {

using namespace TestSupport::Journeys;

// Drives the running game from a chosen starting level and compares what is drawn with what the
// services hold. The helpers at the top carry the repeated walks: one opens the pause menu, one
// reads a switch's mark, two lead to a playable board and count the tutorial cards on the way.
// Each test sets up its state, reaches a screen through them, then taps and checks. Counts such as
// lives are read before the step that should change them, so a check measures that step alone.
// Waits come before the checks, because views open and close over many steps.
class LevelPromisesJourney : public Journey {
protected:
    // An ASSERT that fails here ends this helper but not the test calling it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    void Pause() {
        TapView("PauseButton");
        ASSERT_TRUE(StepUntil([&] { return IsShown("PauseView"); }, 300, "pause menu"));
        Step(30);
        Visit("paused");
    }

    // The off mark of a pause menu switch is drawn.
    bool ShowsOff(const std::string& item) {
        // A missing item has to be reported here: a bare false would satisfy the checks that
        // expect the switch not to show its off mark.
        Engine::GameObject* shown = FindDrawn(item);
        if (shown == nullptr) {
            ADD_FAILURE() << item << " is not drawn";
            return false;
        }
        Engine::Transform* off = shown->transform()->Find("Off");
        // A switch without such a child counts as not showing off, with no failure of its own.
        if (off == nullptr) return false;
        const auto* mark = off->gameObject()->GetComponent<Engine::UI::Graphic>();
        // The qualified name picks the check on a graphic; the plain IsDrawn calls in this class
        // take a name.
        return mark != nullptr && TestSupport::Journeys::IsDrawn(*mark);
    }

    // From the home screen to a board that takes a tap, closing the cards that come on the way;
    // the number of cards met.
    int ToTheBoard() {
        // The wheel does not have to come, so its absence is no failure: it is closed if it is
        // there and the walk goes on either way.
        WaitForWhatOpensByItself([&] { return IsShown("DailySpinWheelView"); });
        if (IsShown("DailySpinWheelView")) {
            TapView("CloseButton");
            StepUntil([&] { return !IsShown("DailySpinWheelView"); }, 600, "the daily wheel closed");
        }
        // With something other than the home screen on top the button is left alone, and the walk
        // below deals with whatever is shown.
        if (OnTop("MainView")) TapView("LevelButton");
        return CardsUntilTheBoard();
    }

    // Each round waits for one of three things and deals with it. With a pre-level view, a card
    // and then the board, round 0 taps play, round 1 counts the card and round 2 finds the board
    // ready and returns 1.
    int CardsUntilTheBoard() {
        int cards = 0;
        // The null check comes first, since there may be no board yet while the earlier views are
        // up.
        const auto ready = [&] { return Board() != nullptr && BoardTakesATap(); };
        // The limit keeps a view that comes back again and again from holding the test forever;
        // after four rounds the count so far is returned, even without a board.
        for (int round = 0; round < 4; ++round) {
            if (!StepUntil(
                    [&] {
                        return ready() || IsDrawn("PlayButton") || IsShown("SimplifiedGameboardTutorialView");
                    },
                    900, "the pre-level view, a card or the board"))
                return cards;
            // Tested ahead of the views, so the last branch is reached just when the play button
            // was what ended the wait.
            if (ready()) return cards;
            if (IsShown("SimplifiedGameboardTutorialView")) {
                // Counted before it is closed, so a card still standing after the wait below would
                // be counted once more in the next round.
                ++cards;
                // The card takes no tap in its first second.
                Step(70);
                Visit("a tutorial card");
                TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                       static_cast<float>(Engine::Screen::height()) / 2});
                StepUntil([&] { return !IsShown("SimplifiedGameboardTutorialView"); }, 300,
                          "the card closed");
            } else {
                Visit("pre-level view");
                TapView("PlayButton");
            }
        }
        return cards;
    }
};

TEST_F(LevelPromisesJourney, TheQuitQuestionSaysALifeIsLost) {
    // The lives are compared across the confirming tap, so the test ties the words on the question
    // to what the tap really takes.
    StartAt(2);
    ASSERT_TRUE(PlayFromHome());
    ASSERT_NO_FATAL_FAILURE(Pause());
    TapView("ReturnHomeSettingsToggleButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("QuitView"); }, 300, "quit confirmation"));
    Step(10);
    Visit("asked to confirm the quit");
    EXPECT_TRUE(AnyDrawnTextContains("You will lose a life!")) << DescribeButtons();
    EXPECT_TRUE(AnyDrawnTextContains("-1 life")) << "the lives widget";
    // Read with the question already open: a life taken by merely asking would not be hidden in
    // the difference, as it would leave the confirming tap with nothing to take.
    const int lives = Lives();
    TapView("QuitButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("FailedView"); }, 600, "failed view"));
    EXPECT_EQ(Lives(), lives - 1) << "the quit takes what it said";
}

TEST_F(LevelPromisesJourney, ThePauseMenusSwitchesShowTheirSettingAndChangeIt) {
    StartAt(2);
    ASSERT_TRUE(PlayFromHome());
    // The getter asks the service on each call, so the same entry gives the state before and after
    // a tap.
    struct Switch {
        const char* item;
        std::function<bool()> enabled;
    };
    const std::vector<Switch> switches = {
        {"MusicSettingsToggleButton",
         [this] { return Service<Code::Settings::IMusicToggleSettings>()->IsEnabled(); }},
        {"SoundEffectSettingsToggleButton",
         [this] { return Service<Code::Settings::ISoundsEffectsToggleSettings>()->IsEnabled(); }},
        {"HapticsSettingsToggleButton",
         [this] { return Service<Code::Settings::IHapticsToggleSettings>()->IsEnabled(); }},
    };
    ASSERT_NO_FATAL_FAILURE(Pause());
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.item);
        // Fatal, because a tap flips the switch: starting from off, the checks after it would all
        // be reversed.
        ASSERT_TRUE(s.enabled()) << "a new player's settings are on";
        EXPECT_FALSE(ShowsOff(s.item));
        TapView(s.item);
        EXPECT_FALSE(s.enabled());
        EXPECT_TRUE(ShowsOff(s.item));
        EXPECT_TRUE(IsShown("PauseView")) << "a switch leaves the menu open";
    }
    Visit("every switch off");
    // The menu opened again shows the settings as they are.
    TapView("ResumeButton");
    // The menu being gone is not enough, as the next step taps the pause button on the board.
    ASSERT_TRUE(StepUntil([&] { return !IsShown("PauseView") && BoardTakesATap(); }, 600, "playing on"));
    ASSERT_NO_FATAL_FAILURE(Pause());
    // The second pass starts from what the first left behind, so it checks both that a reopened
    // menu reads the stored state and that a tap turns a setting back on.
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.item);
        EXPECT_TRUE(ShowsOff(s.item));
        TapView(s.item);
        EXPECT_TRUE(s.enabled());
        EXPECT_FALSE(ShowsOff(s.item));
    }
    Visit("every switch on again");
}

TEST_F(LevelPromisesJourney, ATutorialCardShowsOnceAndNotAgainOnTheRetry) {
    StartAt(2);
    // A player who has met none of the cards yet.
    namespace Cards = Client::SimplifiedGameboardTutorials;
    // The record is emptied before the walk to the board, where the card is due; a list that is
    // absent needs no clearing.
    auto settings = Service<Korvane::IUserSettings>();
    auto record = settings->GetSettings<Cards::SimplifiedGameboardTutorialsPersistableState>();
    if (record->ExposedKeys) record->ExposedKeys->clear();
    if (record->ShowAmounts) record->ShowAmounts->clear();
    settings->SaveLocalSettings();
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "level button on the home screen"));
    // Exactly one is required here, since without a card on the first try its absence on the retry
    // would prove nothing.
    ASSERT_EQ(ToTheBoard(), 1) << "the card of the level's pieces, once";
    const int lives = Lives();
    SpendAllMoves();
    ASSERT_TRUE(
        StepUntil([&] { return IsDrawn("ContinueButton") || IsDrawn("RetryButton"); }, 900, "out of moves"));
    // The level may offer to continue or go straight to the retry; a declined offer may in turn
    // lead to a second one, which is closed as well.
    if (IsDrawn("ContinueButton")) {
        TapView("QuitButton");
        ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                              "what follows a declined continue"));
        if (IsShown("ContinueView")) TapView("CloseButton");
    }
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("FailedView") && IsDrawn("RetryButton"); }, 600, "failed view"));
    VisitFailedView("level failed");
    TapView("RetryButton");
    // The same walk as before, so a pre-level view on the way is passed but not counted.
    EXPECT_EQ(CardsUntilTheBoard(), 0) << "the retry showed the card again";
    EXPECT_EQ(Lives(), lives - 1);
    Visit("retrying without the card");
}

// A development build's Win and Lose buttons sit where no view of the game is drawn, also while
// level 1's tutorial shows its bubble.
TEST_F(LevelPromisesJourney, TheDeveloperButtonsCoverNoGameView) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    StartFresh();
    ASSERT_EQ(Level(), 1);
    ASSERT_EQ(CardsUntilTheBoard(), 1) << "level 1's card";
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("SpeechBubble"); }, 600, "the tutorial's bubble"));
    Step(30);
    Visit("level 1's tutorial with the developer buttons");
    for (const char* name : {"WinLevelButton", "LoseLevelButton"}) {
        SCOPED_TRACE(name);
        Engine::GameObject* button = FindDrawn(name);
        ASSERT_NE(button, nullptr) << DescribeButtons();
        const Engine::Rect own = ScreenRect(*Engine::UI::RectTransform::Of(button));
        // Views are compared graphic by graphic, since a view's own rectangle can span areas where
        // it draws nothing.
        for (const ShownView& view : ShownViews()) {
            for (const Engine::UI::Graphic* graphic :
                 view.root->GetComponentsInChildren<Engine::UI::Graphic>()) {
                const Engine::GameObject& object = *graphic->gameObject();
                // Left out are undrawn graphics, the button's own parts, and the parents that hold
                // the button, which would overlap it by nature.
                if (!TestSupport::Journeys::IsDrawn(*graphic) || IsInside(object, *button) ||
                    IsInside(*button, object))
                    continue;
                const Engine::Rect other = VisibleScreenRect(*graphic);
                // What covers the whole screen is a background, not a view the buttons could hide.
                if (other.width >= static_cast<float>(Engine::Screen::width()) &&
                    other.height >= static_cast<float>(Engine::Screen::height()))
                    continue;
                // Not fatal, so one run names each graphic that is covered.
                EXPECT_FALSE(own.Overlaps(other)) << "covers " << PathOf(object);
            }
        }
    }
}

// The win streak's bar on the pre-level view: every reward it lists, picture and count, lies
// inside its panel.
TEST_F(LevelPromisesJourney, TheWinStreaksRewardsLieInsideItsPanel) {
    StartAt(10);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "level button on the home screen"));
    ASSERT_TRUE(CloseTheDaysGifts());
    TapView("LevelButton");
    // Either sign ends the wait, so a missing streak bar is reported by the check on the widget
    // below, with the buttons on screen listed.
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("WinStreakWidget") || IsDrawn("PlayButton"); }, 900,
                          "the pre-level view"));
    Step(30);
    Visit("the pre-level view with the win streak");
    Engine::GameObject* widget = FindDrawn("WinStreakWidget");
    ASSERT_NE(widget, nullptr) << DescribeButtons();
    Engine::Transform* frame = widget->transform()->Find("Frame");
    ASSERT_NE(frame, nullptr);
    const Engine::Rect panel = ScreenRect(*Engine::UI::RectTransform::Of(frame->gameObject()));
    Engine::Transform* rewards = widget->transform()->Find("Active/Rewards");
    ASSERT_NE(rewards, nullptr);
    const Engine::Rect shelf = ScreenRect(*Engine::UI::RectTransform::Of(rewards->gameObject()));
    EXPECT_TRUE(shelf.xMin() >= panel.xMin() && shelf.xMax() <= panel.xMax() &&
                shelf.yMin() >= panel.yMin() && shelf.yMax() <= panel.yMax());
    int shown = 0;
    for (const Engine::UI::Graphic* graphic :
         rewards->gameObject()->GetComponentsInChildren<Engine::UI::Graphic>()) {
        // The row's own graphic is skipped: it would be measured against itself and would count as
        // a reward.
        if (!TestSupport::Journeys::IsDrawn(*graphic) || graphic->gameObject() == rewards->gameObject())
            continue;
        ++shown;
        const Engine::Rect at = VisibleScreenRect(*graphic);
        // Half a unit of slack absorbs rounding: with the row starting at 100, a picture at 99.6
        // passes and one at 99.4 fails.
        EXPECT_TRUE(at.xMin() >= shelf.xMin() - 0.5f && at.xMax() <= shelf.xMax() + 0.5f &&
                    at.yMin() >= shelf.yMin() - 0.5f && at.yMax() <= shelf.yMax() + 0.5f)
            << PathOf(*graphic->gameObject()) << " runs out of the rewards' row";
    }
    // Without this the loop would pass on an empty row.
    EXPECT_GT(shown, 0) << "the bar lists no reward";
}

} // namespace Journeys
