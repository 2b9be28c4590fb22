#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/facade/GameboardVisuals.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"
#include "devtools/cheats/LevelCheatRequester.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterSelection.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/attempt_record/MainLevelsAttemptCustomSessionData.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "game/gameboard_core/boosters/InGameBoosterActivationFlow.h"
#include "game/gameboard_core/boosters/PreLevelPowerUpSpawnFlow.h"
#include "game/gameboard_core/play/AttemptRunner.h"
#include "game/gameboard_core/play/BoardRunner.h"
#include "game/gameboard_core/play/GameboardCoreScreen.h"
#include "game/gameboard_core/play/GameboardCoreView.h"
#include "game/gameboard_core/play/PlayFlowComposers.h"
#include "game/gameboard_core/play/TutorialBoosters.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/gameboard_core/tutorial/BrisevaleGameboardGameCoreTutorialVisuals.h"
#include "game/level_flow/PauseFlow.h"
#include "game/level_flow/PauseView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/system/Clock.h"
#include "tests/game/gameboard_core/boosters/BoosterFlowsDoubles.h"
#include "tests/game/gameboard_core/play/PlayFlowDoubles.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/boosters/FakeBoosters.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace BoardScreenTest {

using namespace BrisevaleGameboardGameCore;
using namespace PlayFlowTesting;
using KorvaneModules::LevelSessionRunner::LevelSessionResult;
namespace Pooling = KorvaneModules::PersistentObjectPooling;
using Record = Client::LevelAnalytics::MainLevelsAttemptCustomSessionData;

std::string ReadLevel(const std::string& name) {
    std::ifstream in(std::string(BRISEVALE_RESOURCE_ROOT) + "/Levels/Main/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screen under the board screen: the home screen of the game.
class Home final : public KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner {
public:
    explicit Home(Log& log) : log_(log) {}
    Fibers::Routine ScreenAcquired() override { co_return; }
    void ScreenLost() override { log_.push_back("home lost"); }
    void ScreenReady() override { log_.push_back("home ready"); }

private:
    Log& log_;
};

// The board engine as the game composes it, over the shipped piece definitions.
class BoardWorld {
public:
    // The ordinary checkers unless `checkers` is given, such as the development build's cheat ones.
    explicit BoardWorld(std::shared_ptr<BoardEngine::ILevelCompletionCheckerFactory> checkers = nullptr) {
        KorvaneModules::ReflectionUtilities::TypeRegistry& types =
            KorvaneModules::ReflectionUtilities::TypeRegistry::Default();
        BoardEngine::RegisterBoardEngineTypes(types);
        BoardEngine::RegisterVisualBoardTemplates();
        root_.emplace("board-screen",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json",
                                                       "GameBoardSettings/ClusterRewards.json"});
        auto status = std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>();
        BoardEngine::GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        collaborators.board.environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory =
            checkers ? std::move(checkers) : std::make_shared<BoardEngine::LevelCompletionCheckerFactory>();
        collaborators.poolsCache = std::make_shared<Pooling::PersistentObjectPoolsCache>(
            std::make_shared<Pooling::PersistentObjectPoolLocations>(),
            std::make_shared<Pooling::PersistentObjectPoolTracker>(status));
        collaborators.gameBoardTickerFactory =
            std::make_shared<BoardEngine::GameBoardTickerFactory>(tickRunners_);
        collaborators.visualsFactory = std::make_shared<BoardEngine::GameboardVisualsFactory>();
        access = std::make_shared<BoardEngine::GameboardAccess>(collaborators);
    }
    std::shared_ptr<BoardEngine::GameboardAccess> access;

private:
    BoardEngine::LevelRecorderSystemComposer recorder_;
    BoardEngine::GameBoardTickRunnerFactory tickRunners_;
    std::optional<TestSupport::ResourceRoot> root_;
};

class PlayFlowBoosters final : public IBrisevaleGameboardGameCoreBoosters {
public:
    const std::vector<BoosterPtr>& PreLevel() const override { return preLevel; }
    const std::vector<BoosterPtr>& InGame() const override { return inGame; }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() const override { return events; }
    std::shared_ptr<ITutorialForcedBoosterUse> TutorialForcedBoosterUse() const override { return nullptr; }
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() const override { return selector; }
    std::vector<BoosterPtr> preLevel;
    std::vector<BoosterPtr> inGame{
        std::make_shared<TestSupport::FakeBooster>(
            "hammer", KorvaneModules::Boosters::BoosterActivationMode::InGame, 1, false),
        std::make_shared<TestSupport::FakeBooster>(
            "shuffle", KorvaneModules::Boosters::BoosterActivationMode::InGame, 1, false)};
    std::shared_ptr<KorvaneModules::Boosters::BoosterEvents> events =
        std::make_shared<KorvaneModules::Boosters::BoosterEvents>();
    std::shared_ptr<KorvaneModules::Boosters::BoosterSelector> selector =
        std::make_shared<KorvaneModules::Boosters::BoosterSelector>();
};

class BoardScreenTest : public ::testing::Test {
protected:
    BoardScreenTest() {
        Engine::Screen::SetResolution(540, 1170);
        Fibers::FiberCtrl::AttachTo(player);
        Client::LevelFlow::RegisterPauseViewTemplate();
        System::Clock::SetProcess(clock);
        screens->PushInstantly(std::make_shared<Home>(log));
        log.clear();
    }
    ~BoardScreenTest() override {
        session.Terminate();
        runner.reset();
        composer.reset();
        screens->PopInstantly();
        Frames(2);
        System::Clock::SetProcess(nullptr);
        Fibers::FiberCtrl::Detach();
    }

    void Compose(std::shared_ptr<BoardEngine::IGameboardAccess> access = nullptr) {
        composer = std::make_unique<BrisevaleGameboardGameCoreRaviZezuSystemComposer>(
            attemptRegistry, nullptr, ui.viewPresenter, nullptr, ui.cameraStack, screens, nullptr,
            progression, continueFlow, endFlows, endFlows, endFlows, retry, transitions, pause.Request(),
            pause.Runner(), nullptr, nullptr, gameBoosters ? gameBoosters : boosters,
            inGameFlow ? inGameFlow : std::shared_ptr<IBoardInGameBoosterActivationFlow>(boosterFlow),
            preLevelFlow, buttonControllers, endFlows, std::move(access), boardState,
            cheatRequester ? cheatRequester : std::shared_ptr<ILevelCheatRequester>(cheats), nullptr,
            nullptr);
    }
    void StartAttempt(std::shared_ptr<BoardEngine::ILevelAsset> asset) {
        if (!composer) Compose();
        proxy = std::make_shared<LevelProxy>(std::move(asset));
        runner = std::dynamic_pointer_cast<BrisevaleGameboardGameCoreAttemptRunner>(
            composer->AttemptRunnerFactory()->Create(proxy, context));
        runner->ContinueAttemptActivated() = [this] { log.push_back("session continue"); };
        data = std::make_shared<KorvaneModules::LevelSessionRunner::LevelSessionData>("s", context);
        result = std::make_shared<Fibers::EnumeratorResult<LevelSessionResult>>();
        session.Start(RunSession());
    }
    Fibers::Routine RunSession() {
        co_yield runner->RunAttempt(proxy, data, result);
        log.push_back("final result");
        co_yield runner->RunPostAttempt(proxy, data, result->value);
        log.push_back("session ended");
    }
    void Frame() { player.Step(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    BrisevaleGameboardGameCoreView* View() const {
        auto* controller = runner && runner->GameScreen()
                               ? dynamic_cast<BrisevaleGameboardGameCoreViewController*>(
                                     runner->GameScreen()->ViewController())
                               : nullptr;
        return controller != nullptr ? dynamic_cast<BrisevaleGameboardGameCoreView*>(controller->View())
                                     : nullptr;
    }
    BrisevaleGameboardGameCoreViewController* Controller() const {
        return dynamic_cast<BrisevaleGameboardGameCoreViewController*>(
            runner->GameScreen()->ViewController());
    }
    // The HUD's pause button, which the pause menu lights up above its overlay.
    void AddHudPauseButton() {
        Engine::GameObject* hud = Engine::GameObject::Create("Hud", View()->transform());
        hud->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* buttonObject =
            Client::ViewTemplates::Child(*hud, "PauseButton", {1, 0}, {1, 0}, {120, 100}, {-100, 80});
        Client::ViewTemplates::Panel(*Client::ViewTemplates::Child(*buttonObject, "Icon", {0, 0}, {1, 1}),
                                     Engine::Color(1, 1, 1));
        buttonObject->SetActive(false);
        auto* engineButton = buttonObject->AddComponent<Engine::UI::Button>();
        buttonObject->AddComponent<Client::LevelFlow::PauseButton>()->button = engineButton;
        buttonObject->SetActive(true);
    }
    static Client::LevelFlow::PauseView* ShownPauseView() {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (auto* view = root->GetComponentInChildren<Client::LevelFlow::PauseView>()) return view;
        return nullptr;
    }
    const Record* AttemptRecord() const {
        return dynamic_cast<const Record*>(data->FindCustomData(typeid(Record)).get());
    }
    void ShowBoard(std::shared_ptr<BoardEngine::ILevelAsset> asset = nullptr) {
        StartAttempt(std::move(asset));
        ASSERT_TRUE(FramesUntil([this] { return Logged("hide transition"); }));
        ASSERT_NE(View(), nullptr);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Log log;
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::FullScreenManager> screens =
        std::make_shared<KorvaneModules::PuzzleGames::GameCore::FullScreenManager>(
            std::make_shared<InstantScreenTransition>());
    std::shared_ptr<KorvaneModules::LevelSessionRunner::AttemptRunnerFactory> attemptRegistry =
        std::make_shared<KorvaneModules::LevelSessionRunner::AttemptRunnerFactory>();
    std::shared_ptr<Transitions> transitions = std::make_shared<Transitions>(log);
    std::shared_ptr<Progression> progression = std::make_shared<Progression>(log);
    std::shared_ptr<BoardState> boardState = std::make_shared<BoardState>();
    std::shared_ptr<Cheats> cheats = std::make_shared<Cheats>(log);
    // In place of `cheats`, when set.
    std::shared_ptr<ILevelCheatRequester> cheatRequester;
    std::shared_ptr<ContinueFlow> continueFlow = std::make_shared<ContinueFlow>(log);
    std::shared_ptr<EndFlows> endFlows = std::make_shared<EndFlows>(log);
    std::shared_ptr<Client::LevelSessionClient::MainRetryLevels> retry =
        std::make_shared<Client::LevelSessionClient::MainRetryLevels>();
    std::shared_ptr<BoardEngine::GameBoardClientInputBlocker> gate =
        std::make_shared<BoardEngine::GameBoardClientInputBlocker>();
    Client::LevelFlow::PauseLevelFlowSystemComposer pause{ui.viewPresenter, gate};
    std::shared_ptr<InGameBoosterFlow> boosterFlow = std::make_shared<InGameBoosterFlow>(log);
    std::shared_ptr<PlayFlowBoosters> boosters;
    // The game core's own in place of the stand-ins above, when set.
    std::shared_ptr<IBrisevaleGameboardGameCoreBoosters> gameBoosters;
    std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameFlow;
    std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow> preLevelFlow;
    // The board view's booster row has buttons only with these.
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> buttonControllers;
    std::unique_ptr<BrisevaleGameboardGameCoreRaviZezuSystemComposer> composer;
    KorvaneModules::LevelAbstractions::LevelPlayingContext context{"BrisevaleGameboard", "regular", "normal"};
    std::shared_ptr<LevelProxy> proxy;
    std::shared_ptr<BrisevaleGameboardGameCoreAttemptRunner> runner;
    std::shared_ptr<KorvaneModules::LevelSessionRunner::LevelSessionData> data;
    std::shared_ptr<Fibers::EnumeratorResult<LevelSessionResult>> result;
    Fibers::Fiber session{Fibers::FiberBucket::Update};
};

TEST_F(BoardScreenTest, TheFactoryServesOnlyTheGamesOwnPlayFlow) {
    Compose();
    auto factory = composer->AttemptRunnerFactory();
    EXPECT_TRUE(factory->IsContextValid(nullptr, context));
    EXPECT_FALSE(factory->IsContextValid(nullptr, {"OtherGame", "regular", "normal"}));
    EXPECT_NE(attemptRegistry->Create(nullptr, context), nullptr)
        << "registered with the session runner's registry";
}

TEST_F(BoardScreenTest, WithoutABoardTheWinButtonWinsAndTheLevelAdvancesBeforeTheRecord) {
    boardState->movesLeft = 7;
    boardState->movesUsed = 13;
    boardState->boostersLeft = 2;
    boardState->added[OutOfMovesContinueReason] = 5;
    ShowBoard();
    EXPECT_EQ(log, (Log{"show transition", "home lost", "hide transition"}));
    ASSERT_NE(runner->GameScreen()->CameraLayer(), nullptr);
    const auto& layers = ui.cameraStack->Layers();
    EXPECT_NE(std::find(layers.begin(), layers.end(),
                        std::static_pointer_cast<KorvaneModules::CameraStacking::ICameraLayer>(
                            runner->GameScreen()->CameraLayer())),
              layers.end());
    clock->Advance(System::TimeSpan::FromSeconds(75.9));
    Frames(3);
    EXPECT_EQ(AttemptRecord(), nullptr) << "the screen waits for the developer buttons";

    View()->winLevelButton->onClick().Invoke();
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_EQ(result->value, LevelSessionResult::Won);
    EXPECT_EQ(log, (Log{"show transition", "home lost", "hide transition", "progress", "final result",
                        "won flow", "PostLevel", "show transition", "home ready", "session ended"}));
    EXPECT_EQ(progression->level, 2);
    const Record* record = AttemptRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Result(), LevelSessionResult::Won);
    EXPECT_EQ(record->FailedReason(), "");
    EXPECT_EQ(record->TotalTimeInSeconds(), 75) << "whole seconds from the end of the transition's hide";
    EXPECT_EQ(record->MovesLeft(), 7);
    EXPECT_EQ(record->MovesUsed(), 13);
    EXPECT_EQ(record->BoostersLeftOnBoard(), 2);
    EXPECT_EQ(record->MovesAddedByContinue(), 5);
    EXPECT_EQ(runner->GameScreen()->CameraLayer()->Root(), nullptr)
        << "the popped screen took its world away";
    EXPECT_EQ(ui.cameraStack->Layers().size(), layers.size());
}

TEST_F(BoardScreenTest, ADeclinedContinueLosesAndLeavesTheBackdropUpForTheFailedView) {
    ShowBoard();
    bool backdropDuringFailedFlow = false;
    endFlows->duringFailedFlow = [&] { backdropDuringFailedFlow = View()->endFlowBackdrop->activeSelf(); };
    continueFlow->hold = true;
    View()->loseLevelButton->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(Logged("continue offer: You ran out of moves!"));
    EXPECT_TRUE(View()->endFlowBackdrop->activeSelf()) << "the backdrop is up behind the continue offer";
    continueFlow->answers = {false};
    continueFlow->hold = false;
    ASSERT_TRUE(FramesUntil([this] { return Logged("failed flow"); }));
    EXPECT_EQ(result->value, LevelSessionResult::Lost);
    EXPECT_EQ(AttemptRecord()->FailedReason(), "Lost");
    EXPECT_TRUE(backdropDuringFailedFlow);
    EXPECT_FALSE(Logged("progress"));
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_FALSE(retry->ShouldRetry());
    EXPECT_TRUE(Logged("home ready"));
}

TEST_F(BoardScreenTest, ABoughtContinueRaisesTheSessionsContinueAndTheScreenPlaysOn) {
    ShowBoard();
    continueFlow->answers = {true, true};
    for (int i = 0; i < 2; ++i) {
        View()->loseLevelButton->onClick().Invoke();
        ASSERT_TRUE(FramesUntil(
            [this, i] { return std::count(log.begin(), log.end(), "session continue") == i + 1; }));
        EXPECT_FALSE(View()->endFlowBackdrop->activeSelf()) << "a continue takes the backdrop down";
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "continue offer: You ran out of moves!"), 2);
    View()->winLevelButton->onClick().Invoke();
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_EQ(result->value, LevelSessionResult::Won);
}

TEST_F(BoardScreenTest, ARetryKeepsTheBoardScreenAndTheNextAttemptPopsItUnderItsTransition) {
    endFlows->retry = true;
    ShowBoard();
    continueFlow->answers = {false};
    View()->loseLevelButton->onClick().Invoke();
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_TRUE(retry->ShouldRetry());
    EXPECT_EQ(log,
              (Log{"show transition", "home lost", "hide transition", "continue offer: You ran out of moves!",
                   "final result", "failed flow", "PostLevel", "session ended"}))
        << "no transition and no pop at the end";
    std::shared_ptr<BrisevaleGameboardGameCoreScreen> failed = runner->GameScreen();
    EXPECT_EQ(screens->Top(), failed);
    EXPECT_FALSE(failed->CameraLayer()->Root() == nullptr);

    retry->SetAsRetryAttempt();
    log.clear();
    endFlows->retry = false;
    ShowBoard();
    EXPECT_EQ(log, (Log{"show transition", "home ready", "home lost", "hide transition"}));
    EXPECT_EQ(failed->CameraLayer()->Root(), nullptr) << "the failed attempt's screen is gone";
    EXPECT_NE(runner->GameScreen(), failed);
    EXPECT_EQ(screens->Top(), runner->GameScreen());
}

TEST_F(BoardScreenTest, QuittingThroughThePauseMenuAbandonsAndStillShowsTheFailedFlow) {
    ShowBoard();
    AddHudPauseButton();
    endFlows->confirmQuit = false;
    const auto quitFromPause = [this] {
        pause.Request()->RequestPause();
        Frames(25);
        auto* view = ShownPauseView();
        ASSERT_NE(view, nullptr) << "the real pause menu is up over the board";
        view->QuitLevelButton()->onClick().Invoke();
    };
    quitFromPause();
    ASSERT_TRUE(FramesUntil([this] { return Logged("quit flow"); }));
    Frames(5);
    EXPECT_FALSE(Logged("final result")) << "an unconfirmed quit returns to the board";
    EXPECT_EQ(AttemptRecord(), nullptr);

    endFlows->confirmQuit = true;
    quitFromPause();
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_EQ(result->value, LevelSessionResult::AbandonedInAttempt);
    EXPECT_EQ(AttemptRecord()->FailedReason(), "AbandonedInAttempt");
    EXPECT_TRUE(Logged("failed flow"));
    EXPECT_EQ(gate->ActiveLeaseCount(), 0);
}

TEST_F(BoardScreenTest, ThePauseMenusCheatsGoToTheCheatRequester) {
    ShowBoard();
    AddHudPauseButton();
    pause.Request()->RequestPause();
    Frames(25);
    auto* view = ShownPauseView();
    ASSERT_NE(view, nullptr);
    view->cheatCompleteLevelButton->onClick().Invoke();
    ASSERT_TRUE(FramesUntil([this] { return Logged("cheat win"); }));
    Frames(5);
    EXPECT_FALSE(Logged("final result")) << "the requester bound in this build ignores it";
}

// A controller whose board ends without saying how.
class SilentControllers final : public IBrisevaleGameboardGameCoreViewControllerFactory,
                                public IBrisevaleGameboardGameCoreViewController {
public:
    std::shared_ptr<IBrisevaleGameboardGameCoreViewController>
    Create(std::shared_ptr<BoardEngine::ILevelAsset>, BoardRenderTarget) override {
        return std::shared_ptr<IBrisevaleGameboardGameCoreViewController>(std::shared_ptr<void>(), this);
    }
    std::function<void()>& OnContinued() override { return continued_; }
    Fibers::Routine Run(std::shared_ptr<ViewOutcomeResult>) override {
        co_yield nullptr;
        co_yield nullptr;
    }
    void SetEndFlowBackdropVisible(bool) override {}
    void TearDown() override {}

private:
    std::function<void()> continued_ = [] {};
};

TEST_F(BoardScreenTest, AScreenThatEndsWithoutAnOutcomeCountsAsLostWithAnError) {
    TestSupport::LogCapture logs;
    auto silent = std::make_shared<SilentControllers>();
    AttemptCollaborators c;
    c.cameraStack = ui.cameraStack;
    c.fullScreenOwners = screens;
    c.progression = progression;
    c.gameViewControllerFactory = silent;
    c.failedFlowRunner = endFlows;
    c.quitFlowRunner = endFlows;
    c.levelWonFlowRunner = endFlows;
    c.retryLevel = retry;
    c.transitionController = transitions;
    c.pauseRequest = pause.Request();
    c.pauseFlowRunner = pause.Runner();
    c.postLevelPlacementRunner = endFlows;
    c.levelCheatRequester = cheats;
    c.levelBoardStateReader = boardState;
    proxy = std::make_shared<LevelProxy>(nullptr);
    runner = std::make_shared<BrisevaleGameboardGameCoreAttemptRunner>(c);
    data = std::make_shared<KorvaneModules::LevelSessionRunner::LevelSessionData>("s", context);
    result = std::make_shared<Fibers::EnumeratorResult<LevelSessionResult>>();
    session.Start(RunSession());
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_EQ(result->value, LevelSessionResult::Lost);
    EXPECT_TRUE(logs.Contains("ended without an outcome"));
    EXPECT_TRUE(Logged("failed flow"));
}

TEST_F(BoardScreenTest, ALevelTheBoardRefusesEndsAsLostWithAnError) {
    BoardWorld world;
    Compose(world.access);
    TestSupport::LogCapture logs;
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("broken", "{not a level"));
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_EQ(result->value, LevelSessionResult::Lost);
    EXPECT_TRUE(logs.Contains("The board refused level 'broken'"));
    EXPECT_FALSE(Logged("continue offer: You ran out of moves!")) << "a refused board offers no continue";
}

class RealBoardTest : public BoardScreenTest {
protected:
    explicit RealBoardTest(std::shared_ptr<BoardEngine::ILevelCompletionCheckerFactory> checkers = nullptr)
        : world(std::move(checkers)) {
        Compose(world.access);
    }
    BoardEngine::GameboardSession* Session() const {
        BrisevaleGameboardGameCoreBoardRunner* board = Controller()->BoardRunner();
        return board != nullptr ? dynamic_cast<BoardEngine::GameboardSession*>(board->Session()) : nullptr;
    }
    BoardEngine::GameboardVisuals* Visuals() const {
        return Session() != nullptr ? dynamic_cast<BoardEngine::GameboardVisuals*>(Session()->Visuals())
                                    : nullptr;
    }
    void Tap(BoardEngine::Coord at) {
        Engine::Input::QueueMousePosition(
            Visuals()->BoardPosToScreenPos({static_cast<float>(at.x), static_cast<float>(at.y)}));
        Engine::Input::QueueMouseButton(0, true);
        Frame();
        Engine::Input::QueueMouseButton(0, false);
        Frame();
    }
    // Taps the first group that clears, once the board takes taps, until the attempt ends.
    void PlayUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            BoardEngine::GameboardSession* session = Session();
            if (session == nullptr) return Frame();
            auto* clusters = session->Board().GetSystem<BoardEngine::ClusterSystem>();
            auto* input = session->BoardInput();
            if (clusters != nullptr && input != nullptr && input->IsBoardInteractable()) {
                if (auto move = BoardTest::FirstClearableCell(session->Board().Cells(), *clusters)) {
                    Tap(*move);
                    continue;
                }
            }
            Frame();
        }
    }
    BoardWorld world;
};

TEST_F(RealBoardTest, TheFirstShippedLevelIsWonByTapsOnTheDrawnBoard) {
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_001", ReadLevel("level_001")));
    ASSERT_NE(Visuals(), nullptr) << "the board is drawn";
    BrisevaleGameboardGameCoreBoardRunner* board = Controller()->BoardRunner();
    ASSERT_NE(board->BoardBoundsMount(), nullptr) << "the view's bounds project onto the board's plane";
    EXPECT_TRUE(Logged("booster utility set") || Logged("booster utility none"));
    // The tutorial's first step asks for this group.
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }));
    Tap({0, 6});
    PlayUntil([this] { return Logged("final result"); });
    ASSERT_TRUE(Logged("final result"));
    EXPECT_EQ(result->value, LevelSessionResult::Won);
    EXPECT_EQ(progression->level, 2);
    ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
    EXPECT_TRUE(Logged("won flow"));
    EXPECT_TRUE(Logged("booster utility cleared")) << "the popped screen destroyed its board";
    EXPECT_EQ(board->Session(), nullptr);
}

// A theme on the board visuals' root follows the level's difficulty, as the HUD's does.
TEST_F(RealBoardTest, AThemeOnTheBoardVisualsRootTakesTheLevelsDifficulty) {
    BoardEngine::RegisterVisualBoardTemplates();
    const std::string path = BoardEngine::VisualBoard::TemplatePath;
    Engine::ObjectTemplates::Builder original = Engine::ObjectTemplates::BuilderOf(path);
    ASSERT_TRUE(original);
    Engine::ObjectTemplates::Register(path, [original](Engine::GameObject& root) {
        original(root);
        root.AddComponent<DifficultySpriteTheme>();
    });
    std::string level = ReadLevel("level_002");
    const std::string normal = "\"d\": 0";
    ASSERT_NE(level.find(normal), std::string::npos);
    level.replace(level.find(normal), normal.size(), "\"d\": 2");
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_002", level));
    ASSERT_NE(Visuals(), nullptr);
    auto* theme = Visuals()->RootTransform()->gameObject()->GetComponent<DifficultySpriteTheme>();
    Engine::ObjectTemplates::Register(path, original);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->difficulty, BoardEngine::LevelDifficulty::VeryHard);
}

TEST_F(RealBoardTest, OutOfMovesABoughtContinueAddsItsMovesToTheSameBoard) {
    // The second level with a goal out of reach.
    std::string level = ReadLevel("level_002");
    const std::string goal = "\"pg\": ";
    const std::size_t at = level.find(goal);
    ASSERT_NE(at, std::string::npos);
    const std::size_t digits = level.find_first_not_of("0123456789", at + goal.size());
    level.replace(at, digits - at, "\"pg\": 999");
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_002", level));
    continueFlow->answers = {true};
    BoardEngine::GameboardSession* first = nullptr;
    PlayUntil([&] {
        if (first == nullptr) first = Session();
        return Logged("session continue");
    });
    ASSERT_TRUE(Logged("session continue"))
        << ::testing::PrintToString(log) << " moves left " << (Session() ? Session()->GetMovesLeft() : -1);
    EXPECT_EQ(Session(), first) << "the board is not rebuilt";
    EXPECT_EQ(Session()->GetMovesAddedBySource(OutOfMovesContinueReason), 5);
    EXPECT_EQ(Session()->GetMovesLeft(), 5);
    PlayUntil([this] { return Logged("final result"); });
    EXPECT_EQ(result->value, LevelSessionResult::Lost) << "a second offer, declined";
    EXPECT_EQ(std::count(log.begin(), log.end(), "continue offer: You ran out of moves!"), 2);
}

TEST_F(RealBoardTest, BoosterTapsRunTheBoosterAndTappingTheSelectedOneCancelsIt) {
    boosters = std::make_shared<PlayFlowBoosters>();
    Compose(world.access);
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_002", ReadLevel("level_002")));
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }));
    EXPECT_TRUE(Logged("booster utility set")) << "the board's booster utility reaches the booster flow";
    const std::shared_ptr<BoardEngine::TutorialBoosterHandlerSlot> boardBoosterHandlers =
        Session()->TutorialBoosterHandlers();
    ASSERT_NE(boardBoosterHandlers, nullptr);
    EXPECT_EQ(boardBoosterHandlers->Handler().get(), Controller()->BoosterHandler())
        << "the board's tutorial use-booster steps reach this screen";
    const BoosterPtr hammer = boosters->inGame[0], shuffle = boosters->inGame[1];
    KorvaneModules::Boosters::BoosterSelector& selector = *boosters->selector;
    boosterFlow->hold = true;
    selector.Select("shuffle", KorvaneModules::Boosters::BoosterSelectionSource::Normal);
    View()->BoosterButtonClicked().Raise(hammer);
    EXPECT_TRUE(Logged("booster run hammer"));
    EXPECT_EQ(boosterFlow->running, 1);
    EXPECT_FALSE(selector.IsSelected("shuffle")) << "picking a booster drops the others";

    selector.Select("hammer", KorvaneModules::Boosters::BoosterSelectionSource::Normal);
    View()->BoosterButtonClicked().Raise(hammer);
    EXPECT_EQ(boosterFlow->running, 0) << "a tap on the selected booster cancels its activation";

    // A tutorial step that teaches the hammer refuses the shuffle and keeps other selections.
    BoardEngine::TutorialStepUseBooster step;
    step.BoosterId = "hammer";
    Controller()->BoosterHandler()->Initialize(step);
    Controller()->BoosterHandler()->DisableBoosterInput();
    View()->BoosterButtonClicked().Raise(shuffle);
    EXPECT_EQ(boosterFlow->running, 0);
    selector.Deselect("hammer");
    selector.Select("shuffle", KorvaneModules::Boosters::BoosterSelectionSource::Normal);
    View()->BoosterButtonClicked().Raise(hammer);
    EXPECT_EQ(boosterFlow->running, 1);
    EXPECT_TRUE(selector.IsSelected("shuffle")) << "while the tutorial restricts input the others stay";

    session.Terminate();
    screens->PopInstantly();
    EXPECT_EQ(boosterFlow->running, 0);
    EXPECT_TRUE(selector.GetSelectedBoosters().empty()) << "no selection leaks into the next level";
    EXPECT_NE(dynamic_cast<BoardEngine::WaitBoosterHandler*>(boardBoosterHandlers->Handler().get()), nullptr)
        << "no later step reaches the gone screen";
    EXPECT_TRUE(Logged("booster utility cleared"));
}

// The game core's booster flows over the economy's runner, selector and events.
class RealBoostersTest : public RealBoardTest {
protected:
    using Source = KorvaneModules::Boosters::BoosterSelectionSource;
    RealBoostersTest() {
        gameBoosters = std::make_shared<BrisevaleGameboardGameCoreBoosters>(economy.registry, economy.events,
                                                                            economy.selector, forced);
        inGameFlow = std::make_shared<BoardInGameBoosterActivationFlow>(
            economy.boosters, economy.selector, *economy.runnables, nullptr, forced, gameBoosters->InGame());
        preLevelFlow = std::make_shared<BoardPreLevelPowerUpSpawnFlow>(
            economy.boosters, economy.selector, gameBoosters->PreLevel(), pending,
            std::make_shared<DefaultPreGamePowerUpSpawnSettings>());
        Compose(world.access);
    }
    int CountPieces(const std::string& id) const {
        int count = 0;
        for (BoardEngine::ICell* cell : Session()->Board().Cells().Iterate())
            if (cell->GetPiece() != nullptr && cell->GetPiece()->Definition().Id() == id) ++count;
        return count;
    }

    BoosterFlowsTesting::Economy economy{
        {std::make_shared<TestSupport::FakeBooster>(
             "BoosterPreLevel1", KorvaneModules::Boosters::BoosterActivationMode::PreLevel, 0, false),
         std::make_shared<TestSupport::FakeBooster>(
             "BoosterClearSingle", KorvaneModules::Boosters::BoosterActivationMode::InGame, 1, false),
         std::make_shared<TestSupport::FakeBooster>(
             "BoosterClearRow", KorvaneModules::Boosters::BoosterActivationMode::InGame, 1, false)}};
    std::shared_ptr<TutorialForcedBoosterUse> forced = std::make_shared<TutorialForcedBoosterUse>();
    std::shared_ptr<KorvaneModules::Boosters::GameCore::PendingBoardBoosterRequests> pending =
        std::make_shared<KorvaneModules::Boosters::GameCore::PendingBoardBoosterRequests>();
};

TEST_F(RealBoostersTest, ASelectedPreLevelBoosterAndAQueuedOneArePlacedAtLevelStart) {
    economy.inventory->amounts["BoosterPreLevel1"] = 2;
    economy.selector->Select("BoosterPreLevel1", Source::Normal);
    pending->Enqueue("BoosterBomb");
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_002", ReadLevel("level_002")));
    ASSERT_TRUE(FramesUntil([this] { return pending->GetPendingBoosterIds().empty(); }));
    EXPECT_EQ(economy.inventory->spent, (std::vector<std::string>{"BoosterPreLevel1"}));
    EXPECT_TRUE(economy.selector->GetSelectedBoosters().empty());
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }))
        << "taps come back once the pieces are placed";
    EXPECT_EQ(CountPieces("h"), 1);
    EXPECT_EQ(CountPieces("b"), 1);
}

TEST_F(RealBoostersTest, ATappedBoosterIsPlacedByATapOnTheBoardAndPaidOnlyThen) {
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_002", ReadLevel("level_002")));
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }));
    std::vector<std::string> animation;
    Engine::Subscription started =
        inGameFlow->BoosterAnimationStarted().Subscribe([&animation] { animation.push_back("started"); });
    Engine::Subscription ended =
        inGameFlow->BoosterAnimationEnded().Subscribe([&animation] { animation.push_back("ended"); });
    const BoosterPtr hammer = gameBoosters->InGame().front();
    // As the button does: the screen hears the click, then the button selects its booster.
    View()->BoosterButtonClicked().Raise(hammer);
    economy.selector->Select(hammer->Id(), Source::Normal);
    Frames(3);
    EXPECT_EQ(economy.inventory->amounts["BoosterClearSingle"], 1) << "waiting for the cell";
    EXPECT_FALSE(Session()->BoardInput()->IsBoardInteractable()) << "the board's own taps wait";
    const std::int32_t movesLeft = Session()->GetMovesLeft();
    Tap({3, 3});
    ASSERT_TRUE(FramesUntil([this] { return !economy.selector->IsSelected("BoosterClearSingle"); }));
    EXPECT_EQ(economy.inventory->spent, (std::vector<std::string>{"BoosterClearSingle"}));
    EXPECT_EQ(animation, (std::vector<std::string>{"started", "ended"}));
    EXPECT_EQ(Session()->GetMovesLeft(), movesLeft) << "a booster costs no move";
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }));
}

// The row of booster buttons drawn and tapped as a player does, over the game core's flows.
class BoosterButtonsTest : public RealBoostersTest {
protected:
    BoosterButtonsTest() {
        buttonControllers = std::make_shared<KorvaneModules::Boosters::BoosterButtonControllerFactory>(
            economy.events, economy.selector);
        Compose(world.access);
    }
    void TapButton(const std::string& boosterId) {
        Engine::UI::RectTransform* rect = View()->GetBoosterButtonRect(boosterId);
        ASSERT_NE(rect, nullptr) << boosterId;
        Engine::Input::QueueMousePosition(TestSupport::Journeys::ScreenRect(*rect).center());
        Engine::Input::QueueMouseButton(0, true);
        Frame();
        Engine::Input::QueueMouseButton(0, false);
        Frame();
    }
};

TEST_F(BoosterButtonsTest, ABoosterTappedWhileAnotherOnesEffectPlaysIsKeptLitAndPlacedAfterIt) {
    economy.inventory->amounts["BoosterClearRow"] = 1;
    economy.inventory->amounts["BoosterClearSingle"] = 1;
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_002", ReadLevel("level_002")));
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }));
    bool effectPlays = false;
    Engine::Subscription started =
        inGameFlow->BoosterAnimationStarted().Subscribe([&effectPlays] { effectPlays = true; });
    Engine::Subscription ended =
        inGameFlow->BoosterAnimationEnded().Subscribe([&effectPlays] { effectPlays = false; });
    std::string awaited;
    Engine::Subscription awaits =
        inGameFlow->BoosterAwaitsPlacement().Subscribe([&awaited](const std::string& id) { awaited = id; });

    TapButton("BoosterClearRow");
    ASSERT_TRUE(economy.selector->IsSelected("BoosterClearRow"));
    ASSERT_TRUE(View()->boosterHint->activeInHierarchy());
    EXPECT_EQ(View()->boosterHintLabel->text(), "Tap a piece to clear its row (no move used)");
    Tap({3, 3});
    ASSERT_TRUE(FramesUntil([&effectPlays] { return effectPlays; }));
    Frames(10);
    ASSERT_TRUE(effectPlays) << "the sweep still plays";
    TapButton("BoosterClearSingle");
    EXPECT_TRUE(economy.selector->IsSelected("BoosterClearSingle")) << "the kept booster's button is lit";
    EXPECT_TRUE(effectPlays) << "the sweep is not cut short";
    // Tapped again, it is let go; and tapped once more, kept again.
    TapButton("BoosterClearSingle");
    EXPECT_FALSE(economy.selector->IsSelected("BoosterClearSingle"));
    TapButton("BoosterClearSingle");
    ASSERT_TRUE(economy.selector->IsSelected("BoosterClearSingle"));

    ASSERT_TRUE(FramesUntil([this] { return economy.inventory->spent.size() == 1; }));
    EXPECT_EQ(economy.inventory->spent.front(), "BoosterClearRow");
    ASSERT_TRUE(FramesUntil([&awaited] { return awaited == "BoosterClearSingle"; }))
        << "once the sweep is over the kept booster waits for its cell";
    EXPECT_TRUE(economy.selector->IsSelected("BoosterClearSingle"));
    ASSERT_TRUE(FramesUntil([this] { return Session()->IsBoardStable(); }));
    Tap({2, 2});
    ASSERT_TRUE(FramesUntil([this] { return economy.inventory->spent.size() == 2; }));
    EXPECT_EQ(economy.inventory->spent.back(), "BoosterClearSingle");
}

// The development build's cheats over a real board.
class CheatingBoardTest : public RealBoardTest {
protected:
    CheatingBoardTest() : CheatingBoardTest(std::make_shared<BoardEngine::LevelCheatRequester>()) {}

private:
    explicit CheatingBoardTest(const std::shared_ptr<BoardEngine::LevelCheatRequester>& requester)
        : RealBoardTest(std::make_shared<BoardEngine::CheatLevelCompletionCheckerFactory>(requester)) {
        cheatRequester = requester;
        Compose(world.access);
    }
};

// The first level opens with a tutorial that waits for a tap on one group; the developer buttons
// must still end it, and stay above the tutorial's speech card, which covers their place.
TEST_F(CheatingBoardTest, TheDeveloperButtonsEndALevelWhoseTutorialIsWaitingForItsTap) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    struct Case {
        const char* name;
        bool win;
        bool simulated;   // the smoke test's win, not a tap
        std::string ends; // the log line that shows the level ended as asked
    };
    const Case cases[] = {
        {"win", true, false, "won flow"},
        {"the smoke test's win", true, true, "won flow"},
        {"lose", false, false, "continue offer: " + std::string(OutOfMovesContinueReason)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_001", ReadLevel("level_001")));
        BrisevaleGameboardGameCoreBoardRunner* board = Controller()->BoardRunner();
        ASSERT_TRUE(FramesUntil([&] { return board->IsWaitingForTutorial(); }));
        Frames(30);
        ASSERT_TRUE(Session()->IsPlayingTutorial()) << "the tutorial waits for its tap";
        Engine::UI::Button* button = c.win ? View()->winLevelButton.get() : View()->loseLevelButton.get();
        auto sortedAt = [button] {
            return button->gameObject()->GetComponentInParent<Engine::UI::Canvas>()->EffectiveSortingOrder();
        };
        EXPECT_GT(sortedAt(), BrisevaleGameboardGameCoreTutorialVisuals::OVERLAY_SORTING_ORDER)
            << "drawn over the speech card";

        c.simulated ? View()->SimulateWinLevel() : button->onClick().Invoke();
        ASSERT_TRUE(FramesUntil([&] { return Logged(c.ends); }, 900)) << ::testing::PrintToString(log);
        EXPECT_FALSE(board->IsWaitingForTutorial());
        EXPECT_EQ(sortedAt(), View()->GetComponent<Engine::UI::Canvas>()->EffectiveSortingOrder())
            << "back with the view, under the end flows";
        if (c.win) {
            ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
            EXPECT_EQ(result->value, LevelSessionResult::Won);
        } else {
            ASSERT_TRUE(FramesUntil([this] { return Logged("session ended"); }));
            EXPECT_EQ(result->value, LevelSessionResult::Lost) << "the continue offer was declined";
        }
    }
}

TEST_F(RealBoardTest, TheBoardScreenLooksAsDrawn) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    // The level draws its board each attempt: the picture is of one board, on a seed of its own.
    auto level = BoardEngine::LevelAsset("level_008", ReadLevel("level_008")).LevelData();
    ASSERT_NE(level, nullptr);
    BoardEngine::LevelData fixed = *level;
    fixed.Seed = 108;
    ShowBoard(std::make_shared<BoardEngine::LevelAsset>("level_008",
                                                        BoardEngine::BoardDataCodec::EncodeLevelData(fixed)));
    ASSERT_TRUE(FramesUntil([this] { return Session()->BoardInput()->IsBoardInteractable(); }));
    Frames(30);
    TestSupport::ExpectScreenMatches("game", "board_screen.png", 540, 1170);
}

} // namespace BoardScreenTest
