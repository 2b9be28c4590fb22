// What a player finds at a start and on the home screen: a level lost to a killed game told once,
// a choice of the settings kept, and a profile that says it needs the internet.

#include "economy/items/lives/Lives.h"
#include "game/leaderboard_tab/LeaderboardTab.h"
#include "game/main_flow/MainFlowTabs.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "liveops/level_win_streak/ILevelWinStreak.h"
#include "liveops/win_streak/WinStreak.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "social/leaderboard/game/LeaderboardControllers.h"
#include "social/profile_views/ProfileButtons.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/TempFolder.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/save_notice/SaveNoticeView.h"
#include "ui/transitions/ITransitionController.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace Journeys {

namespace fs = std::filesystem;
using Client::SaveNotice::SaveNoticeView;
using Engine::PlayerPrefs;

class StartupJourney : public Journey {
protected:
    // The process is gone at this frame: the data folder holds what was written so far and
    // nothing of a clean quit's last writes.
    void Kill() {
        const TestSupport::TempFolder disk("killed-game");
        fs::copy(folder.Path(), disk.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The journey lets go of the level's board only through a restart: restart and stop, then
        // put the folder back as the kill left it.
        Restart();
        Stop();
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        fs::copy(disk.Path(), folder.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Two levels won in a row, then one move into level 10: a kill now costs a life and the streak.
    void OneMoveIntoLevel10OnAStreakOfTwo(int& livesBefore) {
        using namespace KorvaneModules::LevelWinStreak;
        StartAt(10);
        auto streak = Service<ILevelWinStreakStateAccess>()->GetCurrentState();
        streak->Core->CurrentTier = 2;
        streak->Core->StreakLength = 2;
        Service<ILevelWinStreakStateAccess>()->HandleStateUpdated(streak);
        livesBefore = Lives();
        ASSERT_TRUE(PlayFromHome());
        if (const auto move = ChooseMove()) TapCell(move->x, move->y);
        Visit("one move into level 10");
    }
    auto LevelAttempt() {
        return Service<Korvane::IUserSettingsGetterFactory>()
            ->GetUserSettings<KorvaneModules::LevelStreakTracking::LevelStreakTrackingState>()
            ->Get();
    }

    std::string Notice() const {
        Engine::GameObject* notice = Engine::GameObject::Find(SaveNoticeView::ObjectName);
        return notice == nullptr ? std::string() : notice->GetComponent<SaveNoticeView>()->ShownText();
    }

    // Frames on which the home screen is up under the notice line saying `watched`, from the boot on.
    void AfterFrame() override {
        Journey::AfterFrame();
        if (!postUnderTheCurtain.empty() &&
            Get<KorvaneModules::Transitions::ITransitionRunner>()->HasActiveTransitionView()) {
            Engine::PlayerNotices::Post(postUnderTheCurtain);
            postUnderTheCurtain.clear();
        }
        if (!watched.empty() && IsShown("MainView") && Notice() == watched) {
            ++toldOnHome;
            NoteButtonsUnderTheNotice();
        }
        if (!watchedToo.empty() && IsShown("MainView") && Notice() == watchedToo) ++toldTooOnHome;
        if (!watched.empty() && Notice() == watched) {
            ++toldAnywhere;
            const auto transitions = Get<KorvaneModules::Transitions::ITransitionRunner>();
            const bool curtain =
                transitions->HasActiveTransitionView() || transitions->IsAnimatingTransition();
            ++(curtain ? toldUnderTheCurtain : toldInTheOpen);
        }
        if (!watchedToo.empty() && Notice() == watchedToo) ++toldTooAnywhere;
        ++frames;
        if (firstToldAt < 0 && !watched.empty() && Notice() == watched) firstToldAt = frames;
        if (firstToldTooAt < 0 && !watchedToo.empty() && Notice() == watchedToo) firstToldTooAt = frames;
    }
    // The home screen's drawn controls that the notice's bar lies over.
    void NoteButtonsUnderTheNotice() {
        Engine::GameObject* notice = Engine::GameObject::Find(SaveNoticeView::ObjectName);
        Engine::Transform* panel = notice != nullptr ? notice->transform()->Find("Panel") : nullptr;
        Engine::GameObject* home = TestSupport::Journeys::FindDrawn("MainView");
        if (panel == nullptr || home == nullptr) return;
        const Engine::Rect bar =
            TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(panel->gameObject()));
        for (const auto* control : home->GetComponentsInChildren<Engine::UI::Selectable>()) {
            const Engine::UI::Graphic* face = control->targetGraphic();
            if (face == nullptr || !control->IsInteractable() || !TestSupport::Journeys::IsDrawn(*face))
                continue;
            if (TestSupport::Journeys::VisibleScreenRect(*face).Overlaps(bar))
                coveredButtons.insert(TestSupport::Journeys::ShortName(*control->gameObject()));
        }
    }
    std::string watched, watchedToo;
    int toldOnHome = 0, toldTooOnHome = 0;
    // The same on any screen: a line shown while the boot's screen is still up is seen too.
    int toldAnywhere = 0, toldTooAnywhere = 0;
    // Frames of the line saying `watched` while a transition's curtain is up (closing, closed or
    // opening), and with the screen open.
    int toldUnderTheCurtain = 0, toldInTheOpen = 0;
    // The frame each of the two lines first showed.
    int frames = 0, firstToldAt = -1, firstToldTooAt = -1;
    // Posted as the next transition's curtain comes up.
    std::string postUnderTheCurtain;
    std::set<std::string> coveredButtons;

    // What the home screen opens with by itself (the day's gift, the daily wheel), closed as a
    // player would.
    void CloseTheDailyViews() {
        WaitForWhatOpensByItself([&] { return IsShown("DailySpinWheelView"); });
        if (IsShown("DailySpinWheelView")) {
            TapView("CloseButton");
            StepUntil([&] { return !IsShown("DailySpinWheelView"); }, 600, "the daily wheel closed");
        }
    }
};

// Killed mid-level, the game takes the life at the next start as it should, the win streak as a
// quit would and the level left open is told to the features that lose on it, and says so once on
// the home screen; the start after that says nothing.
TEST_F(StartupJourney, AKilledLevelCostsALifeAndTheNextStartSaysSoOnce) {
    using namespace KorvaneModules::LevelWinStreak;
    int lives = 0;
    ASSERT_NO_FATAL_FAILURE(OneMoveIntoLevel10OnAStreakOfTwo(lives));
    ASSERT_EQ(Service<ILevelWinStreak>()->GetStreakState().CurrentTier, 2) << "the streak is at stake";
    const auto attempt = [&] { return LevelAttempt(); };
    ASSERT_FALSE(attempt()->LevelAttemptEnded) << "the level attempt is open";

    Kill();
    watched = KorvaneModules::LivesForInventoryItems::LevelSessionLivesConsumer::ForceQuitNotice;
    watchedToo = Client::WinStreak::WinStreakUnfinishedLevelReset::StreakResetNotice;
    StartFresh();
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_EQ(Service<ILevelWinStreak>()->GetStreakState().CurrentTier, 0) << "the streak outlived the kill";
    EXPECT_EQ(Service<ILevelWinStreak>()->GetStreakState().StreakLength, 0);
    // The attempt the kill left open is told at the start (the battle royale loses its run on it)
    // and closed.
    EXPECT_TRUE(attempt()->LevelAttemptEnded) << "the killed attempt was not told at the start";
    Step(600);
    EXPECT_GT(toldOnHome, 0) << "not told on the home screen";
    EXPECT_GT(toldTooOnHome, 0) << "the streak's end not told on the home screen";
    EXPECT_LT(firstToldAt, firstToldTooAt) << "the streak's \"also\" came before the life it follows";
    EXPECT_TRUE(coveredButtons.empty()) << "the notice lies over " << *coveredButtons.begin();
    Visit("home after the killed level");

    Restart();
    toldOnHome = 0;
    toldTooOnHome = 0;
    EXPECT_EQ(Lives(), lives - 1);
    Step(600);
    EXPECT_EQ(toldOnHome, 0) << "told again at the next start";
    EXPECT_EQ(toldTooOnHome, 0) << "the streak's end told again at the next start";
}

// A notice raised as a curtain comes up (the kill's, which the start raised as the home screen's
// curtain opened) waits for the curtain to go, then stays its full seconds in the open: it showed
// half of them over the curtain.
TEST_F(StartupJourney, ANoticeWaitsForTheCurtainThenStaysItsFullTime) {
    StartAt(10);
    watched = "A notice raised under the curtain";
    postUnderTheCurtain = watched;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(postUnderTheCurtain.empty()) << "no curtain on the way to the level";
    Step(600);
    EXPECT_EQ(toldUnderTheCurtain, 0)
        << "the notice showed over the curtain for " << toldUnderTheCurtain << " frames";
    EXPECT_GE(toldInTheOpen, static_cast<int>(SaveNoticeView::ShowSeconds * 60) - 2)
        << "the notice was readable for " << toldInTheOpen << " frames only";
}

// The notifications prompt asks once at its level (at the level's first home visit that the day's
// gifts leave room for), and not again at the start after the game was killed right after it
// asked: the level's chance, kept only in memory, was lost with the kill and asked again. On a
// phone, which shows its notifications; the desktop shows none and is never asked (below).
TEST_F(StartupJourney, TheNotificationsPromptAsksOnceAtItsLevel) {
    beforeEachStart = [] { Android::DesktopNotificationsPlugin::Current().showsNotifications = true; };
    int asked = 0;
    const auto homeFor = [&](int frames) {
        bool up = false;
        for (int i = 0; i < frames; ++i) {
            const bool now = IsShown("AskForNotificationsView");
            if (now && !up) ++asked;
            up = now;
            if (now && IsDrawn("NotNowButton") && i % 30 == 29) TapView("NotNowButton");
            Step();
        }
    };
    StartAt(5);
    ASSERT_TRUE(CloseTheDaysGifts());
    homeFor(900);
    Restart();
    ASSERT_TRUE(CloseTheDaysGifts());
    homeFor(900);
    ASSERT_EQ(asked, 1) << "the prompt once at its level";
    Kill();
    StartFresh();
    ASSERT_TRUE(CloseTheDaysGifts());
    homeFor(900);
    EXPECT_EQ(asked, 1) << "asked again after a kill";
}

// On the desktop no notification reaches the player, so "Turn on notifications" would promise
// what the game cannot keep: the prompt's level passes without it.
TEST_F(StartupJourney, TheDesktopIsNeverAskedToTurnOnNotifications) {
    const auto home = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_FALSE(IsShown("AskForNotificationsView")) << "asked at frame " << i;
            Step();
        }
    };
    // The visits in which a phone is asked (above).
    StartAt(5);
    ASSERT_TRUE(CloseTheDaysGifts());
    home(900);
    Restart();
    ASSERT_TRUE(CloseTheDaysGifts());
    home(900);
}

// Killed mid-level, then started on a data folder that takes no writes, then on one that does
// again: the start that can keep nothing charges nothing for the kill and says that nothing will
// be kept; the start after it, which keeps what it does, takes the life and the streak and tells
// them, once. Charged and told at the start on the read-only folder, they were told again at the
// next, which found the kill still open on disk.
TEST_F(StartupJourney, AKilledLevelIsChargedAndToldOnceAtTheFirstStartThatCanSave) {
    using namespace KorvaneModules::LevelWinStreak;
    using KorvaneModules::LivesForInventoryItems::LevelSessionLivesConsumer;
    int lives = 0;
    ASSERT_NO_FATAL_FAILURE(OneMoveIntoLevel10OnAStreakOfTwo(lives));
    const auto attempt = [&] { return LevelAttempt(); };
    Kill();

    // The folder takes no new file, as a read-only one does for a player (this test runs as root).
    PlayerPrefs::SetTempFileOpener([](const fs::path&) {
        errno = EROFS;
        return -1;
    });
    expectedLogProblems = {"PlayerPrefs: cannot create", "Cannot write"};
    watched = LevelSessionLivesConsumer::UnsavedRunNotice;
    watchedToo = LevelSessionLivesConsumer::ForceQuitNotice;
    StartFresh();
    EXPECT_EQ(Lives(), lives) << "a life taken where it cannot be kept";
    EXPECT_EQ(Service<ILevelWinStreak>()->GetStreakState().CurrentTier, 2)
        << "the streak reset where it cannot be kept";
    EXPECT_FALSE(attempt()->LevelAttemptEnded) << "the kill was told where that cannot be kept";
    Step(600);
    EXPECT_GT(toldAnywhere, 0) << "not told that nothing will be kept";
    EXPECT_EQ(toldTooAnywhere, 0) << "told of a life that the next start takes again";
    Visit("a start on a read-only folder after the kill");
    Stop();
    PlayerPrefs::SetTempFileOpener(nullptr);

    toldOnHome = toldTooOnHome = 0;
    watched = LevelSessionLivesConsumer::ForceQuitNotice;
    watchedToo = Client::WinStreak::WinStreakUnfinishedLevelReset::StreakResetNotice;
    StartFresh();
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_EQ(Service<ILevelWinStreak>()->GetStreakState().CurrentTier, 0) << "the streak outlived the kill";
    EXPECT_TRUE(attempt()->LevelAttemptEnded);
    Step(600);
    EXPECT_GT(toldOnHome, 0) << "the life not told at the start that took it";
    EXPECT_GT(toldTooOnHome, 0) << "the streak's end not told at the start that ended it";
    Visit("the next start, on the folder writable again");

    Restart();
    toldOnHome = toldTooOnHome = 0;
    EXPECT_EQ(Lives(), lives - 1);
    Step(600);
    EXPECT_EQ(toldOnHome, 0) << "told again at the start after";
}

// A new player on a data folder that takes no writes: the line saying so and level 1's tutorial
// bubble lie in one band low on the screen. The bubble's words are what the player needs now: the
// line waits while they are up (it lay over "Tap the group!" for the whole first level), and is
// back once they are gone.
TEST_F(StartupJourney, TheSaveNoticeWaitsWhileTheFirstTutorialWordsAreUp) {
    PlayerPrefs::SetTempFileOpener([](const fs::path&) {
        errno = EROFS;
        return -1;
    });
    expectedLogProblems = {"PlayerPrefs: cannot create", "Cannot write"};
    StartFresh();
    CloseBoardTutorialCards();
    const auto bubble = [] { return TestSupport::Journeys::FindDrawn("SpeechBubble"); };
    ASSERT_TRUE(StepUntil([&] { return bubble() != nullptr; }, 900, "level 1's tutorial bubble"));
    int covered = 0;
    for (int frame = 0; frame < 600 && bubble() != nullptr; ++frame) {
        Step();
        if (!Notice().empty()) ++covered;
    }
    ASSERT_NE(bubble(), nullptr) << "the bubble went by itself: nothing here waited for it";
    EXPECT_EQ(covered, 0) << "the notice lay over the tutorial's words for " << covered << " frames";
    Visit("level 1's first words on a read-only folder");
    // The words gone, as when the player has tapped the group: the line is back.
    bubble()->SetActive(false);
    EXPECT_TRUE(StepUntil([&] { return Notice() == SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed); },
                          60, "the save notice back once the words are gone"));
    Visit("the save notice after the tutorial's words");
}

// A save that fails during a level is told on the board too, where the line keeps clear of the
// board: its bottom row stays in sight and takes its taps.
TEST_F(StartupJourney, TheSaveNoticeOnTheBoardLeavesTheBoardClear) {
    StartAt(5);
    ASSERT_TRUE(PlayFromHome());
    expectedLogProblems = {"PlayerPrefs: cannot create", "Cannot write"};
    PlayerPrefs::SetTempFileOpener([](const fs::path&) {
        errno = EROFS;
        return -1;
    });
    PlayerPrefs::SetInt("SaveNoticeJourney", 1);
    PlayerPrefs::SaveNow();
    const std::string failed = SaveNoticeView::TextOf(PlayerPrefs::Notice::SaveFailed);
    ASSERT_TRUE(StepUntil([&] { return Notice() == failed; }, 120, "the save notice on the board"));
    Visit("the save notice over a level");
    Engine::GameObject* bounds = Engine::GameObject::Find("BoardBounds");
    Engine::Transform* panel =
        Engine::GameObject::Find(SaveNoticeView::ObjectName)->transform()->Find("Panel");
    ASSERT_NE(bounds, nullptr);
    ASSERT_NE(panel, nullptr);
    const Engine::Rect bar =
        TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(panel->gameObject()));
    const Engine::Rect board = TestSupport::Journeys::ScreenRect(*Engine::UI::RectTransform::Of(bounds));
    EXPECT_FALSE(bar.Overlaps(board)) << "the notice lies over the board";
    PlayerPrefs::SetTempFileOpener(nullptr);
}

// The personalized-ads answer given in the settings is there after a start.
TEST_F(StartupJourney, ThePersonalizedAdsChoiceIsKeptAcrossARestart) {
    StartAt(3);
    const auto openSettings = [&] {
        CloseTheDailyViews();
        EXPECT_TRUE(TapView("SettingsButton"));
        return StepUntil([&] { return IsDrawn("PersonalizedAdsButton"); }, 120, "the settings screen");
    };
    ASSERT_TRUE(openSettings());
    EXPECT_FALSE(IsDrawn("Checkmark")) << "a new player answered nothing yet";
    TapView("PersonalizedAdsButton");
    EXPECT_TRUE(StepUntil([&] { return IsDrawn("Checkmark"); }, 120, "the answer shown"));
    Visit("personalized ads on");

    Restart();
    ASSERT_TRUE(openSettings());
    EXPECT_TRUE(IsDrawn("Checkmark")) << "the answer was forgotten";
    Visit("personalized ads still on after a start");
}

// Offline, the Profile button says the internet is needed, as the other online screens do.
TEST_F(StartupJourney, OfflineTheProfileSaysTheInternetIsNeeded) {
    StartAt(3);
    CloseTheDailyViews();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(TapView("ProfileButton"));
    EXPECT_TRUE(StepUntil(
        [] {
            return TestSupport::Journeys::AnyDrawnTextContains(
                Client::ProfileViews::ProfileButtonController::NoProfileMessage);
        },
        300, "a word that the profile needs the internet"));
    Visit("profile offline");
    EXPECT_TRUE(TestSupport::Journeys::AnyDrawnTextContains("No internet connection"));
}

// Offline with no profile, the ranks' Join says that the ranks need the internet; it opened the
// profile edit, which could only fail with the edit's own error.
TEST_F(StartupJourney, OfflineTheRanksJoinSaysTheInternetIsNeeded) {
    StartAt(3);
    CloseTheDailyViews();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto tab = Service<Client::Leaderboard::LeaderboardClientMainFlowTabSystemComposer>();
    ASSERT_NE(tab, nullptr);
    Service<MainFlowTabs::IMainFlowTabSwitcher>()->SwitchToTab(tab->leaderboardTabController);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("JoinButton"); }, 600, "the ranks' Join"));
    Visit("the ranks offline");
    ASSERT_TRUE(TapView("JoinButton"));
    EXPECT_TRUE(StepUntil(
        [] {
            return TestSupport::Journeys::AnyDrawnTextContains(
                KorvaneModules::LeaderboardControllers::LeaderboardViewController::OfflineMessage);
        },
        300, "a word that the ranks need the internet"));
    Visit("the ranks' Join offline");
    EXPECT_FALSE(TestSupport::Journeys::AnyDrawnTextContains("to edit your profile"));
    EXPECT_FALSE(IsShown("ProfileEditView"));
}

} // namespace Journeys
