// The board game core joins the game through its boot plug-in: its composers close the full-game
// list, it registers itself with the games hub and its main levels, and the level flows the play
// flow takes from the container are all composed.

#include "app/composition/DeferredPurchasesComposition.h"
#include "app/composition/GameBootPlugins.h"
#include "app/composition/ShopGameSide.h"
#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelIntro.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/DIContainer.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"
#include "devtools/cheats/LevelCheatRequester.h"
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/shop/game/ShopViews.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "game/gameboard_core/boosters/InGameBoosterActivationFlow.h"
#include "game/gameboard_core/core/GameCoreComposers.h"
#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/play/GameboardCoreView.h"
#include "game/gameboard_core/play/PlayFlowComposers.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameBoosters.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_flow/FailedFlow.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/PauseFlow.h"
#include "game/level_flow/QuitFlow.h"
#include "game/level_flow/RefillCoins.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_session/IPreLevelView.h"
#include "game/level_session/IRetryLevel.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "services/assets/AutomaticAssetBundlePrerequisites.h"
#include "tests/app/composition/GameContainer.h"
#include "ui/shared_views/SharedViews.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace GameCoreCompositionTest {

using namespace KorvaneModules;

// The tail of the full-game list as the plug-in adds it. LevelRecorderClientSystemComposer is here
// but not in the FullGameOrder of the other composition test, which passes over names it does not
// know, so its place is checked only by this list.
const std::vector<std::string> PluginOrder = {
    "BrisevaleGameboardGameCoreProgressionSystemComposer",
    "GameboardConfigSystemComposer",
    "LevelRecorderSystemComposer",
    "LevelRecorderClientSystemComposer",
    "LevelStatsRecorderSystemComposer",
    "DynamicDifficultyAdjustmentSystemComposer",
    "GameboardRuntimeDDASpawnRatioSystemComposer",
    "VisualPieceOverridingSystemComposer",
    "GameboardRuntimeAccessSystemComposer",
    "BrisevaleGameboardGameCoreRaviZezuSystemComposer",
    "BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer",
    "BrisevaleGameboardGameCoreBoostersSystemComposer",
    "BrisevaleGameboardGameCoreSmokeTestSystemComposer",
    "BrisevaleGameboardGameCoreSystemComposer",
};

// Returns the first active component of the type among the scene's root objects and their
// children, or null when there is none. The tests use it both ways: to wait for a view to appear
// and to show that one did not open. The pointer is not owned and is good only while the scene
// keeps the object.
template <class T> T* FindLive() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        // A root that is already waiting to be destroyed does not count, so a view being closed
        // that way is not mistaken for an open one.
        if (!root->IsAlive() || root->IsDestroyPending()) continue;
        for (T* component : root->GetComponentsInChildren<T>(true))
            if (component->IsAlive() && component->gameObject()->activeInHierarchy()) return component;
    }
    return nullptr;
}

// SetUp composes the container but leaves resolving to the tests. Those that need the game core
// started call ResolveGameCore themselves. The others look at the list, the bindings or single
// composers without it, and so show that these do not depend on that step.
class GameCoreCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    // The base class receives the game's plug-ins here, and the first test reads them back from it
    // to check that there is exactly one.
    GameCoreCompositionTest()
        : GameContainerTest("game-core-composition-secret",
                            Code::BootStrapping::BootPlugins{Code::BootStrapping::GameBootPlugins{}}) {}
    void SetUp() override {
        GameContainerTest::SetUp();
        // The smoke test's configuration below changes bindings of the container, so the container
        // has to be composed before it. Wrapping the placement validator needs a validator to be
        // bound already.
        Compose();
        // As the boot does last: the smoke test's blocker wraps the game's placement validator.
        SmokeTest::SmokeTestDIConfiguration::ConfigureDI(
            Container().Configuration(),
            registry.FindByFullName("Client.Placements.PlacementClientSystemComposer"));
    }
    // Advances the player at sixty frames a second, so 30 frames are half a second of game time
    // and 120 are two seconds. No real time is waited for.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            run->Step(1.0 / 60);
    }
    // The hammer, with none in stock, selected and its activation run up to the refill view.
    struct RefillView {
        // Members are destroyed in reverse order, so the fiber goes before the shop and the
        // booster that its flow may still be using. Keep the fiber declared after them.
        std::shared_ptr<Boosters::IBooster> hammer;
        std::shared_ptr<Client::ShopClient::ShopSystemComposer> shop;
        // Held here because the flow must go on after the opening function returns: the test
        // presses a button and steps the same fiber further.
        std::unique_ptr<Fibers::Fiber> fiber;
        // Belongs to the scene, not to this struct. It stays null when the view did not show up,
        // which the calling test has to check.
        BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreRefillBoosterView* view = nullptr;
    };
    // Returns a value, so googletest's ASSERT macros, which need a void function, cannot be used
    // in it. Problems are reported with EXPECT or show as a null view, and the caller asserts on
    // the view before it touches anything else.
    RefillView OpenTheHammersRefill() {
        using namespace BrisevaleGameboardGameCore;
        RefillView refill;
        // Done before the fiber below is created and started, so that stepping the player moves it
        // along. TearDown undoes it.
        Fibers::FiberCtrl::AttachTo(*run);
        ResolveGameCore();
        auto& resolver = Container().Resolver();
        auto composer = resolver.Resolve<BrisevaleGameboardGameCoreBoostersSystemComposer>();
        refill.shop = resolver.Resolve<Client::ShopClient::ShopSystemComposer>();
        EXPECT_NE(refill.shop, nullptr);
        // Leaves the booster, the fiber and the view empty, which protects the dereferences below.
        // A failed assertion inside ResolveGameCore ends only that helper, so this point can be
        // reached after one.
        if (composer == nullptr || refill.shop == nullptr) return refill;
        // The first in-level booster is the hammer, BoosterClearSingle, which the test of the
        // composed boosters pins down.
        refill.hammer = composer->brisevaleGameboardBoosters->InGame().front();
        // The starting stock of three comes with the first boot completion, which is not raised on
        // this path. With stock in hand the refill would not be the case under test.
        EXPECT_EQ(refill.hammer->GetAmount(), 0);
        // The booster is selected before its activation runs, as the cancel test does too. That
        // test also checks that the selection is gone after a cancel.
        composer->brisevaleGameboardBoosters->Selector()->Select(refill.hammer->Id(),
                                                                 Boosters::BoosterSelectionSource::Normal);
        refill.fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
        refill.fiber->Start(composer->inGameBoosterActivationFlow->Run(refill.hammer));
        // Looks for the view after every frame and stops as soon as it is there, at the latest
        // after half a second of game time. A view that needs longer leaves the pointer null.
        for (int i = 0; i < 30 && refill.view == nullptr; ++i) {
            Step(1);
            refill.view = FindLive<BrisevaleGameboardGameCoreRefillBoosterView>();
        }
        return refill;
    }
    void TearDown() override {
        // Runs after every test of the fixture, also after those that never attached a player and
        // the one that detaches itself. It comes before the base class takes down what it set up,
        // and it also covers tests that an assertion ended early.
        Fibers::FiberCtrl::Detach();
        GameContainerTest::TearDown();
    }

    // What the start-up does with the game core's part of the list.
    void ResolveGameCore() {
        // The resolved composers are not kept by this method. What the tests need is the effect of
        // resolving them: afterwards the game can be found in the games hub and its level database
        // is available. An assertion that fails here returns to the test, which then runs on and
        // fails at its own checks.
        auto& resolver = Container().Resolver();
        ASSERT_NE(
            resolver
                .Resolve<BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreProgressionSystemComposer>(),
            nullptr);
        ASSERT_NE(resolver.Resolve<BrisevaleGameboardGameCore::LevelDatabase::
                                       BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer>(),
                  nullptr);
        ASSERT_NE(resolver.Resolve<BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreSystemComposer>(),
                  nullptr);
        // The boosters' coin purchases reach the shop and through it the store, whose purchases made
        // while away are granted by the deferred purchases, as in the full game.
        ASSERT_NE(resolver.Resolve<KorvaneModules::DeferredPurchases::DeferredPurchasesSystemComposer>(),
                  nullptr);
    }
};

TEST_F(GameCoreCompositionTest, ThePluginsComposersCloseTheFullGameListOnceEachInTheirOrder) {
    // The expected tail is the work of one plug-in. A second one could add composers behind it, so
    // the count is settled before the list is looked at.
    ASSERT_EQ(plugins.Count(), 1u);
    std::vector<std::string> names;
    for (const auto& type : Code::BootStrapping::GameComposition::GetTypesToResolveForFullGame(plugins))
        names.push_back(NameOf(type));
    // Guards the iterator arithmetic below, which would point in front of the vector if the list
    // were shorter than the fourteen expected names. With 200 names, the entries at index 186 to
    // 199 are compared.
    ASSERT_GE(names.size(), PluginOrder.size());
    EXPECT_EQ(
        std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(PluginOrder.size()), names.end()),
        PluginOrder);
    // The tail check has shown that each name is there. The count catches one that was also
    // composed earlier in the list.
    for (const std::string& name : PluginOrder)
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // The lives consequence registers with the consequences' registry, which comes after it.
    auto lives = std::find(names.begin(), names.end(), "LivesConsequenceSystemComposer");
    auto consequences = std::find(names.begin(), names.end(), "ConsequencesSystemComposer");
    // Stepping one past the end would be undefined, so the lives composer must be found first. A
    // missing consequences composer needs no assertion of its own: its search gives the end, which
    // could match only if the lives composer were the last entry.
    ASSERT_NE(lives, names.end());
    EXPECT_EQ(lives + 1, consequences);
    for (const char* levelEnd :
         {"RaviZezuAssetsSystemComposer", "LevelEndFlowSystemComposer", "LevelWinFlowSystemComposer"})
        EXPECT_EQ(std::count(names.begin(), names.end(), levelEnd), 1) << levelEnd;
}

TEST_F(GameCoreCompositionTest, TheGameCoreIsTheSelectedGameAndItsLevelsAreFound) {
    // The test registers and selects nothing by itself. The game being in the registry and being
    // the selected one must follow from resolving the composers.
    ResolveGameCore();
    auto& resolver = Container().Resolver();
    // The lookup uses the id in lower case, while the identifier checked below is written with
    // capitals. They are two separate values and neither can stand for the other.
    auto game = resolver.Resolve<GamesHub::IGameRegistry>()->TryGet(GamesHub::GameId("brisevalegameboard"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->RaviZezuIdentifier(), "BrisevaleGameboard");
    EXPECT_NE(game->Icon(), nullptr) << "the shipped icon";
    EXPECT_EQ(resolver.Resolve<GamesHub::ISelectedGameProvider>()->Selected(), game->Id());

    auto database = resolver.Resolve<LevelAbstractions::IMainLevelsDatabaseGetter>()->Get();
    ASSERT_NE(database, nullptr);
    // The expected number is taken from the shipped data and not written out, so adding levels to
    // the bundle does not break the test.
    EXPECT_EQ(database->NumAvailableLevels(), GameContainerTesting::ShippedMainLevelCount())
        << "the shipped main bundle";

    // What the level button shows is the game's progression, read through the selected game.
    auto shown = resolver.Resolve<MainLevelsProgression::IMainLevelsProgression>();
    auto own = resolver.Resolve<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreProgression>();
    // Both objects are resolved before the level changes. The button's progression is therefore
    // shown to read the current value: a number copied at construction would still be 1 after the
    // step to level 2.
    EXPECT_EQ(shown->CurrentLevelNumber(), 1);
    own->ProgressToNextLevel();
    EXPECT_EQ(shown->CurrentLevelNumber(), 2);
    EXPECT_EQ(game->CurrentLevelNumber(), 2);
}

TEST_F(GameCoreCompositionTest, ThePluginBindsOneBlockerAndTheEngineDefaults) {
    // ResolveGameCore is left out on purpose of the check: the bindings must give these objects
    // from the composed container alone.
    auto& resolver = Container().Resolver();
    auto blocker = resolver.Resolve<BoardEngine::IGameBoardClientInputBlocker>();
    auto gate = resolver.Resolve<BoardEngine::IGameBoardClientInputBlockerGate>();
    ASSERT_NE(gate, nullptr);
    // Both interfaces must lead to one object, or a change made through the gate would not reach
    // those who hold the blocker. The cast matters because pointers to two interfaces of the same
    // object can differ in address, so both sides are brought to the blocker's type first.
    EXPECT_EQ(blocker.get(), static_cast<BoardEngine::IGameBoardClientInputBlocker*>(gate.get()));
    EXPECT_EQ(resolver.Resolve<BoardEngine::IMinimumMovesProvider>()->GetMinimumMoves(), 12);
    // A development build has the level cheats; a release build keeps the null requester.
    auto cheats = resolver.Resolve<BrisevaleGameboardGameCore::ILevelCheatRequester>();
    auto checkers = resolver.Resolve<BoardEngine::ILevelCompletionCheckerFactory>();
    // Each kind of build runs only its own half, so both builds are needed to cover the choice.
    // The cast to the concrete type gives null for any other implementation, which is how the
    // bound class is told apart behind the interface.
    if (Brisevale::Build::IsDevelopmentBuild()) {
        EXPECT_NE(std::dynamic_pointer_cast<BoardEngine::LevelCheatRequester>(cheats), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<BoardEngine::CheatLevelCompletionCheckerFactory>(checkers),
                  nullptr);
    } else {
        EXPECT_NE(std::dynamic_pointer_cast<BrisevaleGameboardGameCore::NullLevelCheatRequester>(cheats),
                  nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<BoardEngine::LevelCompletionCheckerFactory>(checkers), nullptr);
    }
    auto access = resolver.Resolve<BrisevaleGameboardGameCore::GameboardRuntimeAccessSystemComposer>();
    ASSERT_NE(access, nullptr);
    // Compares the pointers, so the container has to hand out the very object that the composer
    // holds and not an equal second one.
    EXPECT_EQ(resolver.Resolve<BoardEngine::IGameboardAccess>(), access->gameboardAccess);
    // No level is started in this test, so the reader has to answer without a board, and zero is
    // the expected answer.
    EXPECT_EQ(resolver.Resolve<BrisevaleGameboardGameCore::ILevelBoardStateReader>()->GetMovesLeft(), 0);
}

TEST_F(GameCoreCompositionTest, EveryFlowThePlayFlowTakesIsInTheContainer) {
    ResolveGameCore();
    auto& resolver = Container().Resolver();
    // These checks do not stop the test, so one run reports every flow that is missing from the
    // container and not just the first.
    EXPECT_NE(resolver.Resolve<Client::LevelEndFlow::IContinueFlowRunner>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelEndFlow::IFailedFlowRunner>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelEndFlow::IQuitFlowRunner>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelWonFlow::ILevelWonFlowRunner>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelSessionClient::IRetryLevel>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelFlow::IPauseRequest>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelFlow::IPauseFlowRunner>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelSessionClient::IPreLevelViewController>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LevelSessionClient::IPreLevelViewAvailability>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::LivesRefill::ILivesRefillFlowFactory>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::Placements::IPostLevelPlacementRunner>(), nullptr);
    EXPECT_NE(resolver.Resolve<LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>(), nullptr);
    EXPECT_NE(resolver.Resolve<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry>(), nullptr);
    EXPECT_NE(resolver.Resolve<BoardEngine::ILevelIntroFlow>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::RaviZezu::IRefillCoinFlowFactory>(), nullptr);
    // And the play flow itself, which registers the attempt runner factory over all of them.
    auto playFlow =
        resolver.Resolve<BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreRaviZezuSystemComposer>();
    // Stops here on null because the next line calls the composer. The factory is checked as well,
    // since a composer that resolves does not yet show that its factory was made.
    ASSERT_NE(playFlow, nullptr);
    EXPECT_NE(playFlow->AttemptRunnerFactory(), nullptr);
}

// The shipped bundles count as on the device, so the prerequisite client's passes find the
// consequences' bundle resolved.
TEST_F(GameCoreCompositionTest, ThePrerequisiteClientFindsTheShippedBundlesResolved) {
    auto& resolver = Container().Resolver();
    // Both composers are resolved before the question is asked, since the answer about bundles
    // depends on what they set up. The game core itself is not needed for it.
    ASSERT_NE(resolver.Resolve<AssetDelivery::AutomaticAssetBundlesPrerequisitesComposer>(), nullptr);
    ASSERT_NE(resolver.Resolve<Client::PrerequisiteResolution::PrerequisiteClientSystemComposer>(), nullptr);
    auto prerequisites = resolver.Resolve<Prerequisites::IPrerequisites>();
    ASSERT_NE(prerequisites, nullptr);
    // The prerequisite is created on the spot from the bundle's identifier, so the answer has to
    // come from that identifier and not from a particular object registered earlier.
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved(
        {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
            AssetDelivery::AssetIdentifier("ConsequencesDefault"))}));
    // The teams theme ships too; a theme that does not ship stays unresolved.
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved(
        {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
            AssetDelivery::AssetIdentifier("TeamsDefault"))}));
    // The counterpart to the two checks above: without it, an implementation that calls every
    // prerequisite resolved would pass.
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved(
        {std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
            AssetDelivery::AssetIdentifier("TeamsSpring"))}));
}

TEST_F(GameCoreCompositionTest, TheSmokeTestKnowsTheBoardView) {
    auto& resolver = Container().Resolver();
    // Resolved first because the handler for the board view is looked up below, and this composer
    // is the game core's part of the smoke test.
    ASSERT_NE(
        resolver.Resolve<BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreSmokeTestSystemComposer>(),
        nullptr);
    // The lookup of handlers is called on the concrete class, so the interface from the container
    // is cast down. Another implementation gives null and ends the test at the next assertion.
    auto smokeTest =
        std::dynamic_pointer_cast<SmokeTest::SmokeTest>(resolver.Resolve<SmokeTest::ISmokeTest>());
    ASSERT_NE(smokeTest, nullptr);
    EXPECT_NE(smokeTest->HandlerFor(typeid(BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreView)),
              nullptr);
}

TEST_F(GameCoreCompositionTest, TheGameCoresBoostersAreComposedAndTheBoardRowShowsTheStartingStock) {
    using namespace BrisevaleGameboardGameCore;
    ResolveGameCore();
    auto& resolver = Container().Resolver();
    auto composer = resolver.Resolve<BrisevaleGameboardGameCoreBoostersSystemComposer>();
    ASSERT_NE(composer, nullptr);
    std::shared_ptr<IBrisevaleGameboardGameCoreBoosters> boosters = composer->brisevaleGameboardBoosters;
    // The sizes are asserted, not just expected, since the next checks read the first in-level
    // booster and an empty list has none.
    ASSERT_EQ(boosters->PreLevel().size(), 3u);
    ASSERT_EQ(boosters->InGame().size(), 5u);
    EXPECT_EQ(boosters->InGame().front()->Id(), "BoosterClearSingle");
    EXPECT_EQ(resolver.Resolve<IBrisevaleGameboardGameCoreBoosters>(), boosters);
    EXPECT_EQ(resolver.Resolve<IBoardInGameBoosterActivationFlow>(), composer->inGameBoosterActivationFlow);

    // Registered with the games hub: in-game ids run on the board, pre-level ids keep the stand-in
    // (the pre-level flow places them).
    std::shared_ptr<Boosters::IBoosterServices> services;
    // The services come back through the second argument and are used right below, so a failed
    // lookup has to end the test.
    ASSERT_TRUE(resolver.Resolve<GamesHub::Boosters::IGameBoosterServicesRegistry>()->TryGet(
        GamesHub::GameId("brisevalegameboard"), services));
    auto runnables = services->BoosterRunnableRegistry();
    for (const auto& booster : boosters->InGame())
        EXPECT_NE(dynamic_cast<BoardInGameBoosterActivationFlow::BoardInGameBoosterRunnable*>(
                      runnables->Get(booster->Id()).get()),
                  nullptr)
            << booster->Id();
    for (const auto& booster : boosters->PreLevel())
        EXPECT_NE(
            dynamic_cast<Boosters::GameCore::PreLevelBoosterRunnable*>(runnables->Get(booster->Id()).get()),
            nullptr)
            << booster->Id();
    ASSERT_NE(services->PreLevelBoosterButtonPrefab(), nullptr);
    EXPECT_NE(
        services->PreLevelBoosterButtonPrefab()->GetComponent<BrisevaleGameboardGameCoreBoosterButton>(),
        nullptr);

    // The first boot completion grants the starting stock; the board view's row shows it on the
    // boosters unlocked by level 13 (shuffle 4, hammer 6, row 12) and no badge on the others.
    resolver.Resolve<Foundation::IApplicationLifeCycleEvents>()->BootWasCompleted();
    // Level 13 lies above the three unlock levels 4, 6 and 12, so three boosters are open and the
    // other two stay locked. This gives both cases in a single row.
    resolver.Resolve<IBrisevaleGameboardGameCoreProgression>()->SetLevelNumber(13);
    const std::vector<std::string> unlocked = {"BoosterClearSingle", "BoosterClearRow", "BoosterShuffle"};
    // The view is created from a path on the next line, so its template has to be registered under
    // that path before.
    RegisterGameboardCoreViewTemplate();
    Engine::GameObject* object = Engine::Object::Instantiate(GameboardCoreViewPath);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<BrisevaleGameboardGameCoreView>();
    ASSERT_NE(view, nullptr);
    // Called after the stock was granted and the level was set, so the test covers what the row
    // shows when it is first filled. It does not cover a row that reacts to later changes.
    view->Initialize(boosters->InGame(), resolver.Resolve<Boosters::IBoosterButtonControllerFactory>());
    for (const auto& booster : boosters->InGame()) {
        // Adds the booster's id to every failure in this round of the loop, which otherwise would
        // not tell which of the five it was.
        SCOPED_TRACE(booster->Id());
        // Locked boosters receive the starting stock too. The difference between locked and
        // unlocked is in what the button shows, not in the amount.
        EXPECT_EQ(booster->GetAmount(), 3);
        Engine::UI::RectTransform* rect = view->GetBoosterButtonRect(booster->Id());
        ASSERT_NE(rect, nullptr);
        auto* button = rect->gameObject()->GetComponent<BrisevaleGameboardGameCoreBoosterButton>();
        ASSERT_NE(button, nullptr);
        const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), booster->Id()) != unlocked.end();
        EXPECT_EQ(booster->GetIsUnlocked(), isUnlocked);
        ASSERT_NE(button->countLabel.get(), nullptr);
        // The text is checked for unlocked boosters only. For a locked one the badge must be
        // inactive, which the next line covers, whatever its label says.
        if (isUnlocked) EXPECT_EQ(button->countLabel->text(), "3");
        EXPECT_EQ(button->amountGreen->activeSelf(), isUnlocked);
        EXPECT_FALSE(button->plusGreen->activeSelf());
    }
    // The view is taken down while its object still exists, and only then is the object destroyed.
    view->TearDown();
    Engine::Object::DestroyImmediate(object);
}

TEST_F(GameCoreCompositionTest, AnEmptyInLevelBoosterOffersTheGameCoresRefillViewAndACancelSpendsNothing) {
    using namespace BrisevaleGameboardGameCore;
    Engine::Player& player = *run;
    Fibers::FiberCtrl::AttachTo(player);
    ResolveGameCore();
    auto composer = Container().Resolver().Resolve<BrisevaleGameboardGameCoreBoostersSystemComposer>();
    ASSERT_NE(composer, nullptr);
    const std::shared_ptr<Boosters::IBooster> hammer = composer->brisevaleGameboardBoosters->InGame().front();
    // Needed for the rest to mean anything: with a booster in stock there would be no reason to
    // offer a refill, and an unchanged amount of zero at the end would prove nothing.
    ASSERT_EQ(hammer->GetAmount(), 0) << "no starting stock before the first boot completes";
    auto selector = composer->brisevaleGameboardBoosters->Selector();
    selector->Select(hammer->Id(), Boosters::BoosterSelectionSource::Normal);
    {
        // The block around the fiber ends it before the player is detached at the bottom of the
        // test.
        Fibers::Fiber fiber(Fibers::FiberBucket::Update);
        fiber.Start(composer->inGameBoosterActivationFlow->Run(hammer));
        BrisevaleGameboardGameCoreRefillBoosterView* refill = nullptr;
        for (int i = 0; i < 30 && refill == nullptr; ++i) {
            player.Step(1.0 / 60);
            refill = FindLive<BrisevaleGameboardGameCoreRefillBoosterView>();
        }
        // The line below uses the view, so if half a second of game time has not brought it up the
        // test ends here.
        ASSERT_NE(refill, nullptr) << "the game core's refill view is offered";
        refill->cancelButton->onClick().Invoke();
        // Allows up to two seconds of game time for closing the view and finishing the flow, and
        // stops at the first frame in which the fiber is done. The check after the loop tells a
        // finished flow from one that ran out of frames.
        for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i)
            player.Step(1.0 / 60);
        EXPECT_TRUE(fiber.IsTerminated());
    }
    EXPECT_EQ(hammer->GetAmount(), 0);
    // A cancel has to clear the selection as well as leave the stock alone, or the booster would
    // stay chosen with none to use.
    EXPECT_FALSE(selector->IsSelected(hammer->Id()));
    Fibers::FiberCtrl::Detach();
}

// Buying the booster with too few coins asks the shop, which this partial game composes without
// its "Shop" configuration module: nothing is on sale, so the player is told that coins are missing
// and the gate keeps waiting. Nothing is spent.
TEST_F(GameCoreCompositionTest, BuyingAnEmptyInLevelBoosterWithoutAShopSaysCoinsAreMissing) {
    // The fiber in this value is still running when the test ends. As a local it is destroyed when
    // the test body returns, which is before TearDown detaches the player.
    RefillView refill = OpenTheHammersRefill();
    ASSERT_NE(refill.view, nullptr);
    refill.view->purchaseButton->onClick().Invoke();
    // Steps the full two seconds without an early exit, since the point is that the flow does not
    // end in that time. In the cancel test the same span is the limit within which it has to end.
    Step(120);
    EXPECT_FALSE(refill.fiber->IsTerminated()) << "the purchase did not wait for the shop";
    EXPECT_EQ(FindLive<Client::ShopClient::ShopView>(), nullptr) << "a shop without its configuration opened";
    // Shows why no shop view came up: the gate still reports the shop as not ready, so the flow is
    // waiting and has not been refused.
    EXPECT_FALSE(refill.shop->OpenGate()->IsShopReady());
    EXPECT_NE(FindLive<Client::SharedViewControllers::BasicDialogView>(), nullptr)
        << "a shop that cannot open at once leaves the player told that coins are missing";
    EXPECT_EQ(refill.hammer->GetAmount(), 0);
}

} // namespace GameCoreCompositionTest
