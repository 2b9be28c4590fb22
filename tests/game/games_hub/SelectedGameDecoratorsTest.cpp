/*
 * Checks that progression, level database, level context, end-of-content loop and player level
 * answer for the currently selected game. The fixture fills a game registry, a progression model
 * and a database getter, and the composers put objects on top that consult the selection. Tests
 * switch the selection between "board", which is fully set up, "other", which only the game
 * registry knows, and None. They then compare values, counted callbacks, logged errors and saves.
 * The last test covers a bridge that unloads the map on selection changes.
 */
#include "game/games_hub/SelectedGameDecorators.h"

#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/games_hub/SelectedGameViewAssets.h"
#include "game/level_map/MainMapViewController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/TestUserSettings.h"

#include <gtest/gtest.h>

namespace SelectedGameDecoratorsTest {

using namespace KorvaneModules;
using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::Decorators;
using BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelDatabase;

// A selection the test sets by hand.
class ManualSelection final : public ISelectedGameProvider {
public:
    Engine::Signal<const GameId&>& SelectedChanged() override { return changed_; }
    GameId Selected() override { return selected_; }
    void Select(const GameId& gameId) override {
        selected_ = gameId;
        // Raised on every call, even when the id is the one already held. It comes after the
        // assignment so that a listener reading Selected() gets the new game.
        changed_.Raise(gameId);
    }

private:
    GameId selected_ = GameId::None;
    Engine::Signal<const GameId&> changed_;
};

class FixedPlayerLevel final : public KorvaneModules::Boosters::IPlayerLevelProvider {
public:
    explicit FixedPlayerLevel(std::int32_t level) : level_(level) {}
    std::int32_t CurrentLevel() override { return level_; }

private:
    std::int32_t level_;
};

// "board" is known to both the registry and the model, "other" only to the registry. That
// difference drives the tests of games without progression or a database.
class SelectedGameDecoratorsFixture : public ::testing::Test {
protected:
    // The member initialisers have run before this body, so model and meta already exist over
    // empty settings, databases and registry. They must work with what is added to those shared
    // objects afterwards.
    SelectedGameDecoratorsFixture() {
        settings->Define<Progression::MultiGameMainProgressionState>();
        auto mock = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
        mock->SetNumAvailableLevels(12);
        databases->Register(mock);
        board->hasEocLoop = true;
        registry->Register(board);
        registry->Register(TestSupport::FakeGame::Make("other", "OtherFlow"));
        // Ties the game to its database by the database's id, so the string has to match the Id()
        // of the mock registered above. "other" is left out here, and one test adds it later.
        model->RegisterGame(GameId("board"), "BrisevaleGameboardGameCoreLevelDatabase");
    }

    std::shared_ptr<TestSupport::TestUserSettings> settings =
        std::make_shared<TestSupport::TestUserSettings>();
    std::shared_ptr<LevelAbstractions::LevelDatabaseGetter> databases =
        std::make_shared<LevelAbstractions::LevelDatabaseGetter>();
    std::shared_ptr<Progression::MultiGameMainProgressionModel> model =
        std::make_shared<Progression::MultiGameMainProgressionModel>(settings, databases);
    std::shared_ptr<ManualSelection> selection = std::make_shared<ManualSelection>();
    std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
    std::shared_ptr<TestSupport::FakeGame> board = TestSupport::FakeGame::Make("board", "BrisevaleGameboard");
    // Has to stay after the members it is built from, because declaration order is initialisation
    // order.
    SelectedGameMetaProgressionSystemComposer meta{selection, registry, model, databases};
};

TEST_F(SelectedGameDecoratorsFixture, EveryCallFollowsTheSelectedGame) {
    selection->Select(GameId("board"));
    // Numbers count from 1 and indices from 0, so setting number 5 gives index 4.
    meta.mainLevelsProgressor->SetLevelNumber(5);
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelIndex(), 4);
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelNumber(), 5);
    EXPECT_EQ(meta.mainLevelsProgression->NumAvailableLevels(), 12);
    ASSERT_NE(meta.mainLevelsDatabaseGetter->Get(), nullptr);
    EXPECT_EQ(meta.mainLevelsDatabaseGetter->Get()->Id(), "BrisevaleGameboardGameCoreLevelDatabase");

    selection->Select(GameId("other"));
    // A game the model does not hold reads as index 0, number 1, and not as an error.
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelNumber(), 1);
    meta.mainLevelsProgressor->ProgressToNextLevel();
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelIndex(), 0)
        << "a game the model does not hold is left alone";
    selection->Select(GameId("board"));
    // The detour through "other" did not touch board's progress: it goes on from 5 to 6.
    meta.mainLevelsProgressor->ProgressToNextLevel();
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelNumber(), 6);
}

// Follows one counter: selecting gives 1, progressing the selected game 2, progressing another
// registered game 3. After that an unregistered game and a disposed decorator must leave it at 3.
TEST_F(SelectedGameDecoratorsFixture, ProgressionChangedOnEverySelectionAndEveryAcceptedChange) {
    int raised = 0;
    meta.mainLevelsProgression->ProgressionChanged() = [&raised] { ++raised; };
    selection->Select(GameId("board"));
    EXPECT_EQ(raised, 1);
    meta.mainLevelsProgressor->ProgressToNextLevel();
    EXPECT_EQ(raised, 2);
    // Registration and the step after it raise the callback once between them, although "board" is
    // still the selected game.
    model->RegisterGame(GameId("other"), "BrisevaleGameboardGameCoreLevelDatabase");
    model->ProgressToNextLevel(GameId("other"));
    EXPECT_EQ(raised, 3) << "any game's change is passed on";
    model->ProgressToNextLevel(GameId("unregistered"));
    EXPECT_EQ(raised, 3);
    // Dispose is reached through the concrete decorator type, hence the cast. Afterwards a
    // selection change no longer gets to the callback.
    std::static_pointer_cast<SelectedGameProgressionDecorator>(meta.mainLevelsProgression)->Dispose();
    selection->Select(GameId("other"));
    EXPECT_EQ(raised, 3);
}

// Each step selects a game, or None for a null entry, and gives the total number of errors
// expected so far. The fifth step logs again because "other" was the last one remembered. The
// seventh does not, because None was still remembered when "board" was found in between.
TEST_F(SelectedGameDecoratorsFixture, AMissingDatabaseIsReportedOnceInARowPerGame) {
    TestSupport::LogCapture log;
    // Only the last missing game is remembered, and a lookup that succeeds forgets nothing.
    const std::pair<const char*, int> steps[] = {{nullptr, 1}, {nullptr, 1}, {"other", 2}, {"other", 2},
                                                 {nullptr, 3}, {"board", 3}, {nullptr, 3}};
    for (auto [select, errors] : steps) {
        if (select)
            selection->Select(GameId(select));
        else
            selection->Select(GameId::None);
        // The null test comes first because building a std::string from a null pointer is
        // undefined.
        const bool boardSelected = select && std::string(select) == "board";
        EXPECT_EQ(meta.mainLevelsDatabaseGetter->Get() != nullptr, boardSelected);
        EXPECT_EQ(log.Count(Engine::LogType::Error), errors) << (select ? select : "none");
    }
    // The second error is the one for "other"; repeats added no entry between the two. The whole
    // text is compared, so a change to the message has to be made here too.
    EXPECT_EQ(log.Console(Engine::LogType::Error)[1],
              "SelectedGameMainLevelsDatabaseGetter: no level database registered for selected game 'other'. "
              "Returning "
              "null — check that a game core is installed and its IBootPlugin registered an IGame and called "
              "IMultiGameMainProgressionModel.RegisterGame().");
    // The first error came from the None selection, whose id is printed as an empty name between
    // the quotes.
    EXPECT_NE(log.Console(Engine::LogType::Error)[0].find("selected game ''"), std::string::npos);
}

// The selection is never set, so it stays None, and every part has to give a default without
// failing.
TEST_F(SelectedGameDecoratorsFixture, TheNoneGameAnswersTheDefaults) {
    TestSupport::LogCapture log;
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelIndex(), 0);
    EXPECT_EQ(meta.mainLevelsProgression->CurrentLevelNumber(), 1);
    EXPECT_EQ(meta.mainLevelsProgression->NumAvailableLevels(), 0);
    // With index 0 and 0 levels available, a bare index >= count comparison would say completed.
    // Having no levels must not count as having finished them.
    EXPECT_FALSE(meta.mainLevelsProgression->CompletedAllAvailableLevels());
    meta.mainLevelsProgressor->SetLevelNumber(3);
    // Setting a level without a game must change nothing, so nothing is saved either.
    EXPECT_EQ(settings->saves, 0);
    auto proxy = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>()->GetProxy(0);
    EXPECT_EQ(meta.levelContextExtractor->ExtractContext(proxy).FlowContext(), "any");
    SelectedGameEocLoopSystemComposer eoc(selection, registry);
    EXPECT_FALSE(eoc.eocLoopConfiguration->HasEocLoop());
    SelectedGameBoostersInitializationSystemComposer boosters(selection);
    EXPECT_EQ(boosters.playerLevelProvider->CurrentLevel(), 0);
    EXPECT_EQ(boosters.defaultBoosterFreeAmountProvider->GetFreeAmount("hammer"), 0);
}

TEST_F(SelectedGameDecoratorsFixture, TheContextCarriesTheSelectedGamesFlowAndTheLevelsIds) {
    selection->Select(GameId("board"));
    auto mock = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
    BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelDatabase::Proxies proxies;
    proxies[0] =
        std::make_shared<BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelProxy>(
            0, "Bonus", "hard", "", nullptr);
    proxies[1] =
        std::make_shared<BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelProxy>(
            1, "", "normal", "", nullptr);
    mock->Configure(std::move(proxies), 2);
    auto first = meta.levelContextExtractor->ExtractContext(mock->GetProxy(0));
    // The key joins flow, level type and difficulty with dots in lower case: "BrisevaleGameboard",
    // "Bonus" and "hard" become "brisevalegameboard.bonus.hard".
    EXPECT_EQ(first.FullContextKey(), "brisevalegameboard.bonus.hard");
    auto second = meta.levelContextExtractor->ExtractContext(mock->GetProxy(1));
    // An empty level type is replaced by "any", the same word that stands for the flow when no
    // game is selected.
    EXPECT_EQ(second.LevelType(), "any");
}

TEST_F(SelectedGameDecoratorsFixture, LoopAndPlayerLevelAreTheSelectedGames) {
    // Both composers are built while nothing is selected, so their answers cannot be fixed at
    // construction and have to follow the later switches.
    SelectedGameEocLoopSystemComposer eoc(selection, registry);
    SelectedGameBoostersInitializationSystemComposer boosters(selection);
    boosters.gameBoosterPlayerLevelRegistry->RegisterGame(GameId("board"),
                                                          std::make_shared<FixedPlayerLevel>(17));
    selection->Select(GameId("board"));
    EXPECT_TRUE(eoc.eocLoopConfiguration->HasEocLoop());
    EXPECT_EQ(boosters.playerLevelProvider->CurrentLevel(), 17);
    selection->Select(GameId("other"));
    // The fixture sets hasEocLoop on board alone, so the answer has to change with the selection.
    EXPECT_FALSE(eoc.eocLoopConfiguration->HasEocLoop());
    EXPECT_EQ(boosters.playerLevelProvider->CurrentLevel(), 0) << "no provider registered for it";
}

// A map that only counts its unloads.
class CountingMap final : public Client::MainMap::IMainMapViewController {
public:
    void ShowViewInstantly() override {}
    void HideViewInstantly() override {}
    Fibers::Routine PrewarmMainMapView() override { co_return; }
    void UnloadCurrentMapView() override { ++unloads; }
    int unloads = 0;
};

// Each switch of game unloads the map, so the next showing builds the new game's map; the bridge
// stops listening with its composer.
TEST(GamesHubMainMapBridgeTest, EverySelectionChangeUnloadsTheMapWhileTheComposerLives) {
    auto selection = std::make_shared<ManualSelection>();
    auto map = std::make_shared<CountingMap>();
    {
        // The inner block ends the bridge's life while selection and map live on. Two switches
        // inside it give 2 unloads, the first of them coming from None, and the switch after the
        // block must not add a third.
        MainMap::GamesHubMainMapBridgeSystemComposer bridge(selection, map);
        selection->Select(GameId("board"));
        selection->Select(GameId("other"));
        EXPECT_EQ(map->unloads, 2);
    }
    selection->Select(GameId("board"));
    EXPECT_EQ(map->unloads, 2);
}

} // namespace SelectedGameDecoratorsTest
