// A new player's story, from a fresh data folder: the first levels are won for their stars, the
// first day's tasks are played from the home screen's story card and the task panel, the day's
// chest shows what it holds and pays exactly that onto the counters, and the finished day's card
// starts the next day: the story goes on into its second chapter.

#include "BuildPaths.h"
#include "economy/rewards/chest/ChestVisuals.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "services/user_settings/IUserSettings.h"
#include "story/decoration_map/click/SpriteClickDetector.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/dialog_view/DialogView.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_progress/StoryRecords.h"
#include "story/story_ui/StoryUIViews.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/journeys/UiTree.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Journeys {

using TestSupport::Journeys::DrawnTexts;
using TestSupport::Journeys::FindDrawn;

class StoryJourney : public Journey {
protected:
    // A player's place in the main story, kept as the game keeps it, for a start further on.
    void AtTask(int chapter, int task) {
        auto settings = Service<Korvane::IUserSettings>();
        auto state = settings->GetSettings<KorvaneModules::Story::StoryState>();
        ASSERT_NE(state, nullptr);
        if (!state->StoriesState) state->StoriesState = KorvaneModules::Story::StoryState::Stories();
        (*state->StoriesState)[Client::Story::MainStoryId] =
            std::make_shared<KorvaneModules::Story::ChapterState>(
                KorvaneModules::Story::ChapterState{chapter, task});
        settings->SaveLocalSettings();
    }
    Client::Story::IStoryFacade& Story() { return *Service<Client::Story::IStoryFacade>(); }
    int Chapter() { return Story().GetCurrentChapterIndex(Client::Story::MainStoryId); }
    int Task() { return Story().GetCurrentTaskIndex(Client::Story::MainStoryId); }

    bool Contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The amount a counter shows, from its drawn texts ("Coins", "120" reads 120).
    int Shown(const std::string& counter) {
        const Engine::GameObject* object = FindDrawn(counter);
        if (object == nullptr) return -1;
        for (const std::string& text : DrawnTexts(object))
            if (!text.empty() && std::all_of(text.begin(), text.end(), ::isdigit)) return std::stoi(text);
        return -1;
    }

    // A task plays to its end; each line of its dialogs is read, then tapped on, as a player does.
    bool PlayTheStoryOut(const std::string& what) {
        for (int i = 0; i < 6000; ++i) {
            if (!Story().IsTaskRunning() && !IsShown("DialogView")) return true;
            Step();
            if (i % 40 != 39 || !IsDrawn("TapAnywhere")) continue;
            Visit(what);
            // The hint only tells: the tap lands on the screen-wide button beneath it.
            TapAt(TestSupport::Journeys::TapPoint(*FindDrawn("TapAnywhere")));
        }
        ADD_FAILURE() << what << " did not end; the screen is \"" << Screen() << "\"";
        return false;
    }

    // Level 1 comes straight after the start, with its card: the card is closed, the level won,
    // and the player comes home.
    void WinTheLevelOnScreen() {
        // The card comes once the board has opened, piece by piece.
        ASSERT_TRUE(StepUntil(
            [&] {
                return IsShown("SimplifiedGameboardTutorialView") || (Board() != nullptr && BoardTakesATap());
            },
            900, "the level's card or the board"));
        if (IsShown("SimplifiedGameboardTutorialView")) {
            Step(70);
            TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                   static_cast<float>(Engine::Screen::height()) / 2});
        }
        ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "the board"));
        const int level = Level();
        PlayUntil([&] { return Level() != level; }, 80);
        ASSERT_EQ(Level(), level + 1) << "level " << level << " not won";
        ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "the level won view"));
        LeaveWonView();
        ASSERT_TRUE(StepUntil([&] { return OnTop("MainView") || Story().IsTaskRunning(); }, 900, "home"));
    }

    // Back home, the day's gift and the wheel may open by themselves: a player closes them and
    // waits for the home screen to stand alone.
    bool ComeHome(const std::string& what) {
        const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2};
        int alone = 0;
        for (int i = 0; i < 2400; ++i) {
            if (IsShown("DailySpinWheelView") && IsDrawn("CloseButton")) {
                Visit("the daily wheel, " + what);
                TapView("CloseButton");
                alone = 0;
            } else if (IsShown("DailyRewardsMainView")) {
                if (i % 30 == 29) TapAt(centre);
                alone = 0;
            }
            alone = OnTop("MainView") && !Story().IsTaskRunning() ? alone + 1 : 0;
            if (alone >= 90) return true;
            Step();
        }
        ADD_FAILURE() << "the home screen did not come back " << what << "; the screen is \"" << Screen()
                      << "\"";
        return false;
    }

    // The map's one task button once it shows `price`, and where its picture lies on screen; null
    // (with the failure told) when there is none to tap.
    const KorvaneModules::Map::SpriteClickDetector* TheMapsTaskButton(const std::string& price,
                                                                      Engine::Vector2& spot) {
        std::vector<KorvaneModules::Map::MapTaskButton*> buttons;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* found : root->GetComponentsInChildren<KorvaneModules::Map::MapTaskButton>())
                buttons.push_back(found);
        if (buttons.size() != 1) {
            ADD_FAILURE() << buttons.size() << " task buttons on the map";
            return nullptr;
        }
        const Engine::GameObject& button = *buttons.front()->gameObject();
        if (!StepUntil([&] { return Contains(DrawnTexts(&button), price); }, 300,
                       "the map's task button showing " + price))
            return nullptr;
        const auto* picture = button.GetComponentInChildren<KorvaneModules::Map::SpriteClickDetector>();
        if (picture == nullptr || picture->camera.get() == nullptr) {
            ADD_FAILURE() << "the map's task button has no click source";
            return nullptr;
        }
        const Engine::Vector3 at = picture->camera->WorldToScreenPoint(picture->transform()->position());
        spot = {at.x, at.y};
        return picture;
    }

    void WinALevelFromHome() {
        ASSERT_TRUE(PlayFromHome());
        ASSERT_NO_FATAL_FAILURE(WinTheLevelOnScreen());
        ASSERT_TRUE(ComeHome("after level " + std::to_string(Level() - 1)));
    }

    // A new player wins level 1 on screen; the first home-screen show then plays the story's
    // opening task, which is free.
    void WinLevelOneAndPlayTheOpeningTask() {
        StartFresh();
        ASSERT_TRUE(
            StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView") || Board() != nullptr; }, 900,
                      "level 1"));
        ASSERT_NO_FATAL_FAILURE(WinTheLevelOnScreen());
        ASSERT_TRUE(StepUntil([&] { return Task() == 1; }, 900, "the opening task"));
        ASSERT_TRUE(PlayTheStoryOut("the opening task"));
    }
    // From home after level 1: the day's first task, "Fix the gate", started from the panel.
    void StartFixTheGate() {
        ASSERT_NO_FATAL_FAILURE(WinLevelOneAndPlayTheOpeningTask());
        ASSERT_TRUE(ComeHome("after level 1"));
        ASSERT_TRUE(TapView("StoryButton"));
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
        TapView("Cost");
        ASSERT_TRUE(StepUntil([&] { return Story().IsTaskRunning(); }, 600, "Fix the gate started"));
    }
    static Client::StoryDialogView::DialogView* ShownDialog() {
        const Engine::GameObject* shown = Engine::GameObject::Find("DialogView(Clone)");
        return shown != nullptr ? shown->GetComponent<Client::StoryDialogView::DialogView>() : nullptr;
    }
    // The dialog's picture, once its line has come.
    static Client::StoryDialogView::DialogImageWidget* DialogPicture() {
        if (auto* view = ShownDialog())
            for (auto* widget : view->StepWidgets())
                if (auto* banner = dynamic_cast<Client::StoryDialogView::DialogImageWidget*>(widget))
                    return banner;
        return nullptr;
    }

    // The story card opens the task panel; its task row starts the day's next task.
    void PlayTheNextTaskFromThePanel(const std::string& title) {
        ASSERT_TRUE(TapView("StoryButton"));
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
        Visit("the task panel before " + title);
        EXPECT_TRUE(Contains(DrawnTexts(FindDrawn("TaskRow")), title));
        const int task = Task();
        TapView("Cost");
        ASSERT_TRUE(
            StepUntil([&] { return Story().IsTaskRunning() || Task() != task; }, 600, title + " started"));
        ASSERT_TRUE(PlayTheStoryOut(title));
        EXPECT_EQ(Task(), task + 1) << title << " played";
    }
};

TEST_F(StoryJourney, TheFirstDaysOpeningTaskPlaysAtHomeAndItsFirstTaskFromThePanel) {
    ASSERT_NO_FATAL_FAILURE(WinLevelOneAndPlayTheOpeningTask());
    ASSERT_TRUE(ComeHome("after level 1"));
    EXPECT_EQ(Chapter(), 0);
    EXPECT_EQ(Task(), 1);
    EXPECT_EQ(Amount("Star"), 1) << "level 1's star, with none taken by the opening task";
    Visit("home with the first day's card");
    EXPECT_TRUE(Contains(DrawnTexts(FindDrawn("StoryButton")), "0/2"));

    ASSERT_NO_FATAL_FAILURE(PlayTheNextTaskFromThePanel("Fix the gate"));
    ASSERT_TRUE(ComeHome("after the first task"));
    EXPECT_TRUE(Contains(DrawnTexts(FindDrawn("StoryButton")), "1/2"));
    // What the next part starts from: the day's first task took level 1's star.
    EXPECT_EQ(Amount("Star"), 0);
    EXPECT_EQ(Task(), 2);
}

// Stopped while the story button's tutorial waited for its tap, the game starts again with the
// tutorial among the home screen's actions, and the tap that ends it opens the task panel over home.
// The home screen's pop-ups (the day's gift first) wait behind the panel instead of being refused
// and lost, and come once the player closes it.
TEST_F(StoryJourney, AfterAStopDuringTheStoryButtonsTutorialTheDaysGiftComesOnceThePanelIsClosed) {
    ASSERT_NO_FATAL_FAILURE(WinLevelOneAndPlayTheOpeningTask());
    const auto storyButtonsTutorial = [&] {
        const auto running = Service<KorvaneModules::Tutorials::ITutorials>()->RunningTutorial();
        return running != nullptr && running->Id() == "FirstLevelCompleted_StoryButton";
    };
    ASSERT_TRUE(StepUntil(storyButtonsTutorial, 900, "the story button's tutorial"));
    // Far enough on for the day's gift, which opens by itself from level 4.
    Service<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(4);
    Restart();
    ASSERT_TRUE(StepUntil(storyButtonsTutorial, 1800, "the story button's tutorial at the next start"));
    Settle();
    Visit("the story button's tutorial at the next start");
    EXPECT_FALSE(IsShown("DailyRewardsMainView")) << "the day's gift came before the tutorial ended";
    ASSERT_TRUE(TapView("StoryButton"));
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
    // The panel stays the player's while they read it: nothing opens over it.
    Step(kHomeAtRestFrames * 3);
    Visit("the task panel after the tutorial");
    EXPECT_TRUE(IsDrawn("TaskRow"));
    EXPECT_FALSE(IsShown("DailyRewardsMainView")) << "the day's gift opened over the panel";
    ASSERT_TRUE(TapView("Close"));
    ASSERT_TRUE(StepUntil([&] { return IsShown("DailyRewardsMainView"); }, 900, "the day's gift"));
    Visit("the day's gift after the panel");
}

namespace {

// How far apart two rectangles on screen are: 0 when they touch or overlap.
float Apart(const Engine::Rect& a, const Engine::Rect& b) {
    const float across = std::max({0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax()});
    const float down = std::max({0.0f, a.yMin() - b.yMax(), b.yMin() - a.yMax()});
    return std::max(across, down);
}

Engine::Rect RectOf(const std::string& name) {
    const Engine::GameObject* object = FindDrawn(name);
    const auto* rect = object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect != nullptr ? TestSupport::Journeys::ScreenRect(*rect) : Engine::Rect{};
}

} // namespace

// "Spend your stars on the story: tap here!" stood between the star button and the day's card,
// touching neither, while only the card took the tap: the words sit at the card they point at,
// nearer it than any other button of home's.
TEST_F(StoryJourney, TheStoryButtonsTutorialSpeaksBesideTheCardThatTakesItsTap) {
    ASSERT_NO_FATAL_FAILURE(WinLevelOneAndPlayTheOpeningTask());
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto running = Service<KorvaneModules::Tutorials::ITutorials>()->RunningTutorial();
            return running != nullptr && running->Id() == "FirstLevelCompleted_StoryButton" &&
                   IsDrawn("Dialog");
        },
        900, "the story button's tutorial"));
    Settle();
    Visit("the story button's tutorial");
    const Engine::Rect words = RectOf("Dialog");
    const Engine::Rect card = RectOf("StoryButton");
    ASSERT_GT(words.width, 0.0f);
    ASSERT_GT(card.width, 0.0f);
    EXPECT_LE(Apart(words, card), card.height / 4)
        << "the words stand apart from the card that takes the tap";
    for (const char* other : {"StarBankButton", "LevelButton"}) {
        const Engine::Rect rect = RectOf(other);
        if (rect.width > 0)
            EXPECT_GT(Apart(words, rect), Apart(words, card)) << "the words are as near " << other;
    }
    ASSERT_TRUE(TapView("StoryButton"));
    EXPECT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
}

// A player with the day's first task played, as the journey above leaves one, on level 2 with no
// star or on level 3 with the star of level 2: each won level brings one of the stars the day's last
// task asks for.
class StoryStarsJourney : public StoryJourney, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(StoryStarsJourney, AWonLevelBringsAStarTheDaysLastTaskAsksFor) {
    const std::int32_t level = GetParam();
    const std::int32_t stars = level - 2;
    StartAt(level, [&] {
        AtTask(0, 2);
        SetAmount("Star", stars);
    });
    ASSERT_TRUE(ComeHome("after the start"));
    ASSERT_EQ(Task(), 2);
    EXPECT_TRUE(Contains(DrawnTexts(FindDrawn("StoryButton")), "1/2"));
    ASSERT_NO_FATAL_FAILURE(WinALevelFromHome());
    EXPECT_EQ(Amount("Star"), stars + 1);
    EXPECT_EQ(Task(), 2) << "the task waits for the player";
}

INSTANTIATE_TEST_SUITE_P(TheFirstDay, StoryStarsJourney, ::testing::Values(2, 3));

// A player on level 4 with the stars for the day's last task, as the journey above leaves one: the
// task opens the chest the panel shows.
TEST_F(StoryJourney, TheDaysChestPaysWhatItShowsOntoTheCounters) {
    StartAt(4, [&] {
        AtTask(0, 2);
        SetAmount("Star", 2);
    });
    ASSERT_TRUE(ComeHome("after the start"));
    ASSERT_EQ(Task(), 2);

    // The day's last task opens the chest the panel shows: its coins and its star, each with its
    // icon and one amount.
    ASSERT_TRUE(TapView("StoryButton"));
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
    Visit("the panel with the day's chest");
    const auto* panel = Engine::GameObject::Find("StoryTaskView(Clone)");
    ASSERT_NE(panel, nullptr);
    const auto* chest =
        panel->GetComponent<Client::StoryUI::StoryTaskView>()->lockedChest->transform()->parent();
    const auto inChest = DrawnTexts(chest->gameObject());
    EXPECT_EQ(inChest, (std::vector<std::string>{"110", "1"})) << "the chest tells what it holds";
    const int coins = Amount("Coin");
    const int stars = Amount("Star");
    const int shownCoins = Shown("CoinCounter");
    EXPECT_EQ(shownCoins, coins);
    const int task = Task();
    TapView("Cost");
    ASSERT_TRUE(StepUntil([&] { return Story().IsTaskRunning() || Task() != task; }, 600,
                          "the day's last task started"));
    ASSERT_TRUE(PlayTheStoryOut("the day's last task"));
    EXPECT_EQ(Task(), task + 1);
    ASSERT_TRUE(StepUntil([&] { return IsShown("StoryTaskRewardView") && IsDrawn("TapToOpen"); }, 900,
                          "the day's chest"));
    Visit("the day's chest, closed");
    EXPECT_EQ(Amount("Coin"), coins + 110) << "the task gives the chest's coins as it ends";
    EXPECT_EQ(Amount("Star"), stars - 2 + 1) << "the task's two stars spent, the chest's one given";
    EXPECT_EQ(Shown("CoinCounter"), shownCoins) << "the counter waits for the chest's coins";
    // The box that says "Tap to open" opens it, as the chest does.
    ASSERT_TRUE(TapView("TapToOpen"));
    ASSERT_TRUE(StepUntil([&] { return !IsShown("StoryTaskRewardView") && !IsShown("RewardView"); }, 1800,
                          "the chest's coins flown"));
    ASSERT_TRUE(ComeHome("after the chest"));
    Visit("home after the chest");
    EXPECT_EQ(Shown("CoinCounter"), coins + 110) << "the counter shows what the chest paid";
    EXPECT_EQ(Shown("StarBankButton"), Amount("Star"));

    // What the next part starts from: the day's tasks are played.
    EXPECT_EQ(Chapter(), 0);
    EXPECT_EQ(Task(), 3);
}

// The story's popups are the player's only target while they are up: a tap beside a card, over
// the home screen's buttons or the panel beneath, is not theirs to take.
TEST_F(StoryJourney, ATapBesideAStoryPopupsCardReachesNothingBeneath) {
    StartAt(4, [&] {
        AtTask(0, 2);
        SetAmount("Star", 0);
    });
    ASSERT_TRUE(ComeHome("after the start"));
    const Engine::Vector2 profile = TestSupport::Journeys::TapPoint(*FindDrawn("ProfileButton"));
    ASSERT_TRUE(TapView("StoryButton"));
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
    TapAt(profile);
    Step(60);
    Visit("the task panel after a tap beside it");
    EXPECT_TRUE(OnTop("StoryTaskView")) << "a tap beside the panel opened the home screen's profile";

    // Without the stars, the task asks for them over the panel, whose close button lies beside it.
    const Engine::Vector2 close =
        TestSupport::Journeys::TapPoint(*Engine::GameObject::Find("StoryTaskView(Clone)")
                                             ->GetComponent<Client::StoryUI::StoryTaskView>()
                                             ->closeButton->gameObject());
    TapView("Cost");
    ASSERT_TRUE(StepUntil([&] { return OnTop("NotEnoughStoryCurrencyView"); }, 300, "the stars notice"));
    TapAt(close);
    Step(60);
    Visit("the stars notice after a tap beside it");
    EXPECT_TRUE(OnTop("NotEnoughStoryCurrencyView"));
    EXPECT_TRUE(IsShown("StoryTaskView")) << "a tap beside the notice closed the panel beneath it";
}

// The task button on the map stands over the next task's place, shows the player's stars over the
// task's price and, tapped, opens the task panel as the home screen's story card does.
TEST_F(StoryJourney, TheMapsTaskButtonShowsThePriceAndOpensTheTaskPanel) {
    StartAt(4, [&] {
        AtTask(0, 2);
        SetAmount("Star", 0);
    });
    ASSERT_TRUE(ComeHome("after the start"));
    // No star of the two its task costs.
    Engine::Vector2 spot;
    ASSERT_NE(TheMapsTaskButton("0/2", spot), nullptr);
    EXPECT_EQ(TestSupport::Journeys::TopTarget(spot), nullptr) << "the home screen covers the button";
    Visit("home with the map's task button");
    TapAt(spot);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel from the map's button"));
    Visit("the task panel from the map's button");
    EXPECT_TRUE(OnTop("StoryTaskView"));
}

// The map stays drawn under a level's screens, and its task button where a tap meant for them may
// land: while a level session runs, the button takes none. A tap comes in the frames after the
// level button's, before any screen of the level covers the map: the press goes down where only
// the map's block stops it. Once the level is left, the button opens the task panel again.
TEST_F(StoryJourney, TheMapsTaskButtonTakesNoTapWhileALevelSessionRuns) {
    StartAt(4, [&] {
        AtTask(0, 2);
        SetAmount("Star", 0);
    });
    ASSERT_TRUE(ComeHome("after the start"));
    Engine::Vector2 spot;
    const KorvaneModules::Map::SpriteClickDetector* picture = TheMapsTaskButton("0/2", spot);
    ASSERT_NE(picture, nullptr);

    auto starter = Service<Client::LevelSessionClient::ILevelSessionStarter>();
    Engine::Input::QueueTap(TestSupport::Journeys::TapPoint(*FindDrawn("LevelButton")));
    ASSERT_TRUE(StepUntil([&] { return starter->IsLevelSessionRunning(); }, 60, "the level's session"));
    // The level's curtain, as it closes, keeps such a tap off the map as well.
    const Engine::GameObject* over = TestSupport::Journeys::TopTarget(spot);
    const bool onTheCurtain =
        over != nullptr && TestSupport::Journeys::PathOf(*over).starts_with("DefaultTransitionView");
    ASSERT_TRUE(picture->Hits(spot) && !picture->HiddenByALaterCamera(spot) &&
                (onTheCurtain || !KorvaneModules::Map::SpriteClickDetector::IsOverUIAt(spot)))
        << "the tap must go down where nothing but the map's block or the curtain stops it; the screen is \""
        << Screen() << "\"";
    Engine::Input::QueueTap(spot);
    ASSERT_TRUE(StepUntil(
        [&] {
            return IsShown("SimplifiedGameboardTutorialView") || (Board() != nullptr && BoardTakesATap());
        },
        900, "the level's card or the board"));
    Step(30);
    Visit("the level after a tap on the map's button beneath it");
    EXPECT_FALSE(IsShown("StoryTaskView")) << "the map's task button opened the task panel over the level";

    // The level lost and left, as a player who declines every offer leaves it.
    if (IsShown("SimplifiedGameboardTutorialView"))
        TapAt({static_cast<float>(Engine::Screen::width()) / 2,
               static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "the board"));
    SpendAllMoves();
    if (StepUntil([&] { return IsDrawn("ContinueButton"); }, 900, "the continue offer"))
        TapView("QuitButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("ContinueView") || IsShown("FailedView"); }, 600,
                          "what follows a declined continue"));
    if (IsShown("ContinueView")) TapView("CloseButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("FailedView") && IsDrawn("CloseButton"); }, 600, "the failed view"));
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return !starter->IsLevelSessionRunning(); }, 900, "the session's end"));
    ASSERT_TRUE(ComeHome("after the level was left"));
    TapAt(spot);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel from the map's button"));
    EXPECT_TRUE(OnTop("StoryTaskView"));
}

// A player whose first day's tasks are all played, as the journey above leaves one.
TEST_F(StoryJourney, TheFinishedDaysCardStartsDayTwo) {
    StartAt(4, [&] {
        AtTask(0, 3);
        SetAmount("Star", 1);
    });
    ASSERT_TRUE(ComeHome("after the start"));
    ASSERT_EQ(Task(), 3);
    // The finished day's card starts the next day: the day's closing task, then the second
    // chapter's opening one, neither taking a star.
    const auto card = DrawnTexts(FindDrawn("StoryButton"));
    EXPECT_TRUE(Contains(card, "Start Day 2")) << "the finished day's card offers the next day";
    const int starsBefore = Amount("Star");
    ASSERT_TRUE(TapView("StoryButton"));
    ASSERT_TRUE(StepUntil([&] { return Story().IsTaskRunning(); }, 600, "the day's closing task started"));
    ASSERT_TRUE(PlayTheStoryOut("the day's closing task and the next day's opening one"));
    ASSERT_TRUE(ComeHome("on day 2"));
    EXPECT_EQ(Chapter(), 1);
    EXPECT_EQ(Task(), 1);
    EXPECT_EQ(Amount("Star"), starsBefore);
    Visit("home on day 2");
    const auto dayTwo = DrawnTexts(FindDrawn("StoryButton"));
    EXPECT_TRUE(Contains(dayTwo, "Day 2"));
    EXPECT_TRUE(Contains(dayTwo, "0/3"));
    ASSERT_TRUE(TapView("StoryButton"));
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "day 2's task panel"));
    Visit("day 2's task panel");
    EXPECT_TRUE(Contains(DrawnTexts(FindDrawn("TaskRow")), "Air the curtains"));
}

// "Fix the gate" shows an old picture of the house: a tap on it zooms it open in place, the next
// tap closes it again, and the dialog then goes on to its end.
TEST_F(StoryJourney, ADialogsPictureZoomsOpenWhenTappedAndClosesOnTheNextTap) {
    ASSERT_NO_FATAL_FAILURE(StartFixTheGate());
    const auto picture = &StoryJourney::DialogPicture;
    // The lines before it are read and tapped on, as a player does.
    for (int i = 0; i < 3000 && picture() == nullptr; ++i) {
        Step();
        if (i % 40 == 39 && IsDrawn("TapAnywhere"))
            TapAt(TestSupport::Journeys::TapPoint(*FindDrawn("TapAnywhere")));
    }
    auto* banner = picture();
    ASSERT_NE(banner, nullptr) << "no picture came; the screen is \"" << Screen() << "\"";
    Step(60);
    Visit("the dialog's picture");
    const auto onScreen = ScreenRectOf(*banner->image->gameObject());
    ASSERT_TRUE(onScreen.has_value());
    TapAt(onScreen->center());
    ASSERT_TRUE(StepUntil([&] { return banner->IsExpanded() && !banner->IsTransitioning(); }, 120,
                          "the picture zoomed open"));
    Visit("the picture zoomed open");
    TapAt(TestSupport::Journeys::TapPoint(*FindDrawn("TapAnywhere")));
    EXPECT_TRUE(StepUntil([&] { return !banner->IsExpanded() && !banner->IsTransitioning(); }, 120,
                          "the picture closed again"));
    ASSERT_TRUE(PlayTheStoryOut("Fix the gate"));
    EXPECT_EQ(Task(), 2) << "Fix the gate played";
}

// Stopped while the next-level tutorial waited for its tap, the game starts again with that tutorial
// among the home screen's actions: the tap on the level button it points at ends it and starts the
// level (the button refused it, and home stayed under the tutorial for good). `jumps` are the
// levels the developer console sets while the tutorial waits, before the stop.
class NextLevelTutorialJourney : public StoryJourney {
protected:
    void StopDuringTheTutorialThenTapTheLevelButton(const std::vector<std::int32_t>& jumps) {
        ASSERT_NO_FATAL_FAILURE(WinLevelOneAndPlayTheOpeningTask());
        ASSERT_TRUE(ComeHome("after level 1"));
        ASSERT_NO_FATAL_FAILURE(PlayTheNextTaskFromThePanel("Fix the gate"));
        const std::string words = "Play on: every level you win earns stars.";
        const auto shown = [&] { return TestSupport::Journeys::AnyDrawnTextContains(words); };
        ASSERT_TRUE(StepUntil(shown, 900, "the next-level tutorial after the task"));
        for (std::int32_t level : jumps) {
            Service<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(level);
            Step(30);
        }
        Restart();
        if (HasFatalFailure()) return;
        const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2};
        ASSERT_TRUE(StepUntil(
            [&] {
                if (IsShown("DailySpinWheelView") && IsDrawn("CloseButton"))
                    TapView("CloseButton");
                else if (IsShown("DailyRewardsMainView"))
                    TapAt(centre);
                return shown();
            },
            2400, "the next-level tutorial after the restart"));
        Step(30);
        Visit("the next-level tutorial among home's actions");
        TapView("LevelButton");
        EXPECT_TRUE(
            StepUntil([&] { return !shown(); }, 300, "the tutorial ended by the tap on the level button"));
        // The tap it asked for starts the level too, as it does where the tutorial follows the task.
        EXPECT_TRUE(StepUntil([&] { return Board() != nullptr || IsDrawn("PlayButton"); }, 900,
                              "the level the tap started"));
    }
};

TEST_F(NextLevelTutorialJourney, AfterAStopDuringTheNextLevelTutorialTheLevelButtonsTapEndsIt) {
    StopDuringTheTutorialThenTapTheLevelButton({});
}

TEST_F(NextLevelTutorialJourney,
       AfterLevelJumpsToLevel100AndAStopDuringTheNextLevelTutorialTheLevelButtonsTapEndsIt) {
    StopDuringTheTutorialThenTapTheLevelButton({20, 60, 100});
}

// The player of the README's end-of-content folder, past the last level, spends its stars on the
// story's first tasks. Its level button says more levels come soon and opens nothing: no tutorial
// may point at it and hold home under its overlay, then or after a restart; the tab bar takes a tap.
TEST_F(StoryJourney, PastTheLastLevelTheFirstTasksLeaveTheTabsTakingTaps) {
    namespace fs = std::filesystem;
    const fs::path fixture = fs::path(BRISEVALE_FIXTURES_DIR) / "game" / "eoc_data_folder";
    ASSERT_TRUE(fs::exists(fixture / "PlayerPrefs.dat"));
    for (const auto& file : fs::directory_iterator(fixture))
        fs::copy_file(file.path(), folder.Path() / file.path().filename(),
                      fs::copy_options::overwrite_existing);
    StartFresh();
    ASSERT_TRUE(PlayTheStoryOut("the opening task"));
    ASSERT_TRUE(ComeHome("at the first start"));
    ASSERT_TRUE(Service<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>()
                    ->CompletedAllAvailableLevels());
    SetAmount("Star", 20);
    // Through the day's first task, as far as the task after the opening one.
    while (Story().GetCompletedTaskAmount(Client::Story::MainStoryId) < 2) {
        const int task = Task();
        ASSERT_TRUE(TapView("StoryButton"));
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("TaskRow"); }, 300, "the task panel"));
        TapView("Cost");
        ASSERT_TRUE(
            StepUntil([&] { return Story().IsTaskRunning() || Task() != task; }, 600, "a task started"));
        ASSERT_TRUE(PlayTheStoryOut("the day's task"));
        ASSERT_NE(Task(), task) << "the task played";
    }
    const std::string words = "Play on: every level you win earns stars.";
    for (const char* when : {"after the task", "after a restart"}) {
        if (std::string(when) == "after a restart") Restart();
        ASSERT_TRUE(ComeHome(when));
        Step(90);
        Visit(std::string("home ") + when);
        EXPECT_FALSE(TestSupport::Journeys::AnyDrawnTextContains(words))
            << "a tutorial points " << when << " at a level button that opens nothing";
        ASSERT_TRUE(TapView("ShopTabButton")) << when;
        EXPECT_TRUE(StepUntil([&] { return IsShown("ShopView"); }, 600, "the shop")) << when;
        TapView("MainTabButton");
        StepUntil([&] { return OnTop("MainView"); }, 600, "home again");
    }
}

// A player who taps where the picture stands, line after line, is taken through the task: a tap may
// enlarge the picture, and the next goes on.
TEST_F(StoryJourney, TapsOnADialogsPictureGoOnWithTheStory) {
    ASSERT_NO_FATAL_FAILURE(StartFixTheGate());
    const auto dialog = &StoryJourney::ShownDialog;
    const auto picture = &StoryJourney::DialogPicture;
    for (int i = 0; i < 3000 && picture() == nullptr; ++i) {
        Step();
        if (i % 40 == 39 && IsDrawn("TapAnywhere"))
            TapAt(TestSupport::Journeys::TapPoint(*FindDrawn("TapAnywhere")));
    }
    ASSERT_NE(picture(), nullptr) << "no picture came; the screen is \"" << Screen() << "\"";
    Step(60);
    const auto onScreen = ScreenRectOf(*picture()->image->gameObject());
    ASSERT_TRUE(onScreen.has_value());
    const Engine::Vector2 spot = onScreen->center();
    const int lines = static_cast<int>(dialog()->StepWidgets().size());

    // Each line is read, then the spot tapped; two taps go on by a line at least.
    int taps = 0;
    for (int i = 0; i < 4000 && dialog() != nullptr && taps < 40; ++i) {
        Step();
        if (i % 40 != 39) continue;
        if (taps == 1) Visit("the picture enlarged by a tap on it");
        TapAt(spot);
        ++taps;
        if (taps == 2) {
            Step(30);
            ASSERT_NE(dialog(), nullptr);
            EXPECT_GT(static_cast<int>(dialog()->StepWidgets().size()), lines)
                << "the tap after the picture's enlarging did not go on";
            Visit("the story went on after the enlarged picture");
        }
    }
    EXPECT_TRUE(StepUntil([&] { return !Story().IsTaskRunning() && !IsShown("DialogView"); }, 900,
                          "the task played out by taps on the picture"))
        << taps << " taps on the picture";
    EXPECT_EQ(Task(), 2) << "Fix the gate played";
}

} // namespace Journeys
