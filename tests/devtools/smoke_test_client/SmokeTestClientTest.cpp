#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "devtools/smoke_test_client/SmokeTestClientSystemComposer.h"
#include "devtools/smoke_test_client/SmokeTestViewHandlers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_session/IRetryLevel.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"
#include "game/smoke_test/SmokeTest.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace SmokeTestClientTest {

using namespace KorvaneModules;
using CanvasViewPresentation::CanvasView;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace LSC = Client::LevelSessionClient;

class RetryLevel final : public LSC::IRetryLevel {
public:
    bool ShouldRetry() const override { return shouldRetry; }
    bool IsRetryAttempt() const override { return isRetryAttempt; }
    void SetToRetry() override { shouldRetry = true; }
    void SetAsRetryAttempt() override { isRetryAttempt = true; }
    void Clear() override {
        shouldRetry = isRetryAttempt = false;
        ++cleared;
    }
    bool shouldRetry = false;
    bool isRetryAttempt = false;
    int cleared = 0;
};

class Starter final : public LSC::ILevelSessionStarter {
public:
    bool IsLevelSessionRunning() const override { return false; }
    void TryStartLevelSession() override { onStart(); }
    std::function<void()> onStart = [] {};
};

class SessionData final : public LevelAbstractions::ILevelSessionData {
public:
    explicit SessionData(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "session";
    LevelAbstractions::LevelPlayingContext context_{"Main", "regular", "normal"};
};

// A screen no handler knows and that never goes by itself.
class UnknownPopup final : public CanvasView {};
// A dismissable screen that a new screen covers; it goes when dismissed.
class CoveredNote final : public CanvasView, public ViewFramework::IDismissableView {
public:
    bool IsDismissAllowed() const override { return true; }
    void Dismiss() override { dismissed(); }
    std::function<void()> dismissed = [] {};
};

// The game's side of a small run, scripted: the home screen starts a level while one is left, the
// pre-level play button "plays" it (a won session), the won screen leads to the reward screen, and
// after the first level the meta game's screens come up on top of each other; with no level left
// the no-more-levels screen shows. Every screen goes when its tap is made, as in the game.
// With `endOfContent` the game goes on serving levels past its main levels, as the back end's
// end-of-content live-ops do, and never shows the no-more-levels screen; with `progression` the
// handlers can tell when the main levels are all completed.
class ScriptedGame {
public:
    struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
        explicit Progression(const int& levelsLeft) : levelsLeft_(levelsLeft) {}
        std::function<void()>& ProgressionChanged() override { return changed_; }
        std::int32_t CurrentLevelIndex() override { return 0; }
        std::int32_t CurrentLevelNumber() override { return 1; }
        bool CompletedAllAvailableLevels() override { return levelsLeft_ <= 0; }
        std::int32_t NumAvailableLevels() override { return 0; }
        const int& levelsLeft_;
        std::function<void()> changed_ = [] {};
    };

    explicit ScriptedGame(int levels, bool endOfContent = false, bool progression = false)
        : levelsLeft(levels), endOfContent_(endOfContent) {
        starter->onStart = [this] { StartLevel(); };
        composer = std::make_unique<Client::SmokeTestClient::SmokeTestClientSystemComposer>(
            smokeTest, starter, sessions, retry, boardTutorialBlockers,
            progression ? std::make_shared<Progression>(levelsLeft) : nullptr);
        home = Make<Client::MainFlow::MainView>("Home");
        presenter->ShowInstantly(home);
    }
    ~ScriptedGame() {
        smokeTest->Stop();
        for (Engine::GameObject* object : objects)
            Engine::Object::DestroyImmediate(object);
    }

    template <class T> std::shared_ptr<T> Make(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        objects.push_back(object);
        return CanvasView::Shared(object->AddComponent<T>());
    }
    void Hide(const std::shared_ptr<ViewFramework::IView>& view) { presenter->HideInstantly(view); }

    void StartLevel() {
        ++starts;
        if (levelsLeft <= 0 && !endOfContent_) {
            noMoreLevels = Make<LSC::NoMoreLevelsView>("NoMoreLevels");
            subscriptions.push_back(noMoreLevels->CloseViewTriggered().Subscribe([this] {
                stoppedBeforeClose = !smokeTest->IsRunning();
                Hide(noMoreLevels);
            }));
            presenter->ShowInstantly(noMoreLevels);
            return;
        }
        auto preLevel = Make<LSC::PreLevelView>("PreLevel");
        subscriptions.push_back(preLevel->PlayClicked().Subscribe([this, preLevel] {
            Hide(preLevel);
            --levelsLeft;
            retry->SetToRetry();
            sessions->InvokeSessionEnded(std::make_shared<SessionData>(true));
            ShowLevelWon();
        }));
        presenter->ShowInstantly(preLevel);
    }
    void ShowLevelWon() {
        auto won = Make<Client::LevelWonFlow::LevelWonView>("LevelWon");
        subscriptions.push_back(won->ShouldClose().Subscribe([this, won] {
            Hide(won);
            ShowReward();
        }));
        presenter->ShowInstantly(won);
    }
    void ShowReward() {
        reward = Make<Client::RewardGiver::RewardView>("Reward");
        Engine::GameObject* prompt = Engine::GameObject::Create("TapToContinue");
        objects.push_back(prompt);
        reward->tapToContinue = prompt;
        presenter->ShowInstantly(reward);
    }
    // What the game does each frame: the reward screen goes once its prompt was tapped away, and
    // after the first level the meta game's screens come up.
    void Frame() {
        if (reward && !reward->tapToContinue->activeSelf()) {
            Hide(reward);
            reward.reset();
            if (!metaShown) ShowMetaScreens();
        }
        if (dailyRewards && Engine::Time::time() >= dailyRewardsGoAt) {
            Hide(dailyRewards);
            dailyRewards.reset();
        }
        if (intro && introFiber.IsTerminated()) {
            Hide(intro);
            intro.reset();
        }
        if (info && infoFiber.IsTerminated()) {
            Hide(info);
            info.reset();
        }
    }
    void ShowMetaScreens() {
        metaShown = true;
        covered = Make<CoveredNote>("CoveredNote");
        covered->dismissed = [this] {
            ++coveredDismissals;
            Hide(covered);
        };
        presenter->ShowInstantly(covered);
        auto spin = Make<Client::DailySpinWheel::DailySpinWheelView>("SpinWheel");
        subscriptions.push_back(spin->OnCloseClicked().Subscribe([this, spin] { Hide(spin); }));
        presenter->ShowInstantly(spin);
        auto feature =
            Make<Client::TemplateProgressionFeature::TemplateProgressionFeatureMainView>("Feature");
        subscriptions.push_back(feature->CloseClicked().Subscribe([this, feature] { Hide(feature); }));
        presenter->ShowInstantly(feature);
        info = Make<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView>("Info");
        infoFiber.Start(info->Run());
        presenter->ShowInstantly(info);
        intro = Make<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView>("Intro");
        introFiber.Start(intro->Run());
        presenter->ShowInstantly(intro);
        unknown = Make<UnknownPopup>("Unknown");
        presenter->ShowInstantly(unknown);
        // The rate-us flow waits for its answer: a forced hide would leave it waiting for ever.
        rateUs = Make<RateUsForCanvas::RateUsView>("RateUs");
        subscriptions.push_back(rateUs->CloseClicked().Subscribe([this] {
            Hide(rateUs);
            rateUs.reset();
        }));
        presenter->ShowInstantly(rateUs);
        dailyRewards = Make<Client::DailyRewards::DailyRewardsMainView>("DailyRewards");
        dailyRewardsGoAt = Engine::Time::time() + 5.0f;
        presenter->ShowInstantly(dailyRewards);
    }

    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter = ui.viewPresenter;
    std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter = ui.topViewGetter;
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessions =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<KorvaneModules::SmokeTest::SmokeTest> smokeTest =
        std::make_shared<KorvaneModules::SmokeTest::SmokeTest>(
            topViewGetter, presenter, sessions,
            std::make_shared<KorvaneModules::SmokeTest::SmokeTestConfiguration>());
    std::shared_ptr<Starter> starter = std::make_shared<Starter>();
    std::shared_ptr<RetryLevel> retry = std::make_shared<RetryLevel>();
    std::shared_ptr<Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsBlockerRegistry>
        boardTutorialBlockers = std::make_shared<
            Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsBlockerRegistry>();
    std::unique_ptr<Client::SmokeTestClient::SmokeTestClientSystemComposer> composer;

    int levelsLeft;
    bool endOfContent_;
    int starts = 0;
    bool metaShown = false;
    bool stoppedBeforeClose = false;
    int coveredDismissals = 0;
    float dailyRewardsGoAt = 0;
    std::shared_ptr<Client::MainFlow::MainView> home;
    std::shared_ptr<Client::RewardGiver::RewardView> reward;
    std::shared_ptr<LSC::NoMoreLevelsView> noMoreLevels;
    std::shared_ptr<CoveredNote> covered;
    std::shared_ptr<UnknownPopup> unknown;
    std::shared_ptr<RateUsForCanvas::RateUsView> rateUs;
    std::shared_ptr<Client::DailyRewards::DailyRewardsMainView> dailyRewards;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> intro;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> info;
    Fibers::Fiber introFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber infoFiber{Fibers::FiberBucket::Update};
    std::vector<Engine::Subscription> subscriptions;
    std::vector<Engine::GameObject*> objects;
};

class SmokeTestClientTest : public ::testing::Test {
protected:
    SmokeTestClientTest() { Fibers::FiberCtrl::AttachTo(player); }
    ~SmokeTestClientTest() override { Fibers::FiberCtrl::Detach(); }

    // Frames of 1/60 s of real time until the run ends; the real seconds it took, or -1.
    double RunToTheEnd(ScriptedGame& game, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            player.Step(1.0 / 60.0);
            game.Frame();
            if (!game.smokeTest->IsRunning()) return frame / 60.0;
        }
        return -1;
    }

    TestSupport::LogCapture log;
    Engine::Player player;
};

TEST_F(SmokeTestClientTest, ARunPlaysEveryLevelPastTheMetaScreensAndEndsAtNoMoreLevels) {
    ScriptedGame game(2);
    // A session that ends while the test is idle leaves the retry state alone.
    game.retry->SetToRetry();
    game.sessions->InvokeSessionEnded(std::make_shared<SessionData>(false));
    EXPECT_TRUE(game.retry->ShouldRetry());
    EXPECT_EQ(game.retry->cleared, 0);

    const Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialLevelContent level{};
    EXPECT_FALSE(game.boardTutorialBlockers->ShouldBlockTutorials(level)) << "idle: the cards show";
    game.smokeTest->Start(true);
    // A card waits for a tap that no handler gives, so none shows during the run.
    EXPECT_TRUE(game.boardTutorialBlockers->ShouldBlockTutorials(level));
    const double took = RunToTheEnd(game, 120);
    ASSERT_GE(took, 0) << "the run did not reach its end";

    EXPECT_EQ(game.starts, 3) << "two levels, then the no-more-levels screen";
    EXPECT_EQ(game.smokeTest->LevelsCompleted(), 2);
    EXPECT_EQ(game.retry->cleared, 2) << "every session of the run ends as a first attempt";
    EXPECT_FALSE(game.retry->ShouldRetry());
    EXPECT_TRUE(game.stoppedBeforeClose) << "the run stops before the screen is closed";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.boardTutorialBlockers->ShouldBlockTutorials(level)) << "stopped: the cards show again";

    // Every screen went: only the home screen is left under the closed no-more-levels screen.
    EXPECT_EQ(game.topViewGetter->Get(), game.home);
    EXPECT_EQ(game.intro, nullptr) << "the intro's wait for the player ended";
    EXPECT_EQ(game.info, nullptr);
    EXPECT_EQ(game.dailyRewards, nullptr);
    EXPECT_EQ(game.rateUs, nullptr) << "the rate-us prompt was closed, not hidden by force";
    // The unknown screen was waited out and hidden by force; the daily-login screen, handled at
    // every pass, never was, and the covered note was dismissed once out of sight for 15 s.
    EXPECT_THAT(log.Errors(),
                ElementsAre("[SmokeTest] View UnknownPopup did not resolve after 15s. Force hiding."));
    EXPECT_THAT(log.Warnings(),
                ElementsAre("[SmokeTest] No handler for view: UnknownPopup. Waiting for resolution...",
                            "[SmokeTest] Dismissable view CoveredNote is shown but was not the top "
                            "view for 15s. Dismissing."));
    EXPECT_EQ(game.coveredDismissals, 1);
    const auto lines = log.ConsoleMessages();
    EXPECT_THAT(lines, Contains("[SmokeTest] Level completed! Total: 2"));
    EXPECT_EQ(lines.back(), "[SmokeTest] Stopped. Levels completed: 2");
}

// Past the main levels the back end may keep serving levels: the run ends on the home screen once
// the main levels are all completed, as it would have at the no-more-levels screen.
TEST_F(SmokeTestClientTest, ARunEndsWithTheMainLevelsWhenTheGameServesLevelsPastThem) {
    {
        ScriptedGame endless(2, /*endOfContent=*/true, /*progression=*/false);
        endless.smokeTest->Start(true);
        EXPECT_LT(RunToTheEnd(endless, 40), 0) << "without the progression the run cannot tell";
        EXPECT_GT(endless.smokeTest->LevelsCompleted(), 2);
    }

    ScriptedGame game(2, /*endOfContent=*/true, /*progression=*/true);
    game.smokeTest->Start(true);
    ASSERT_GE(RunToTheEnd(game, 120), 0) << "the run did not reach its end";
    EXPECT_EQ(game.starts, 2) << "no level past the main ones";
    EXPECT_EQ(game.smokeTest->LevelsCompleted(), 2);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(log.ConsoleMessages().back(), "[SmokeTest] Stopped. Levels completed: 2");
}

} // namespace SmokeTestClientTest
