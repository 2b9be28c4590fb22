/*
 * Checks how info and delivery assets are found by game id, first from lists given to the
 * constructor and then from files in a resource store. A game without a delivery falls back to a
 * shared, always available one, while a delivered game has a single bundle named by its id.
 * Repeated ids, deliveries without info and a file that does not parse are covered as well.
 */
#include "game/games_hub/GameCoreInfoRegistry.h"

#include "game/games_hub/GameCoreInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/games_hub/FakeGame.h"

#include <gtest/gtest.h>

namespace GameCoreInfoRegistryTest {

using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::GameCore;
using TestSupport::FakeGame;

// The delivery takes no id of its own: the registry finds it through the game id in its info.
std::shared_ptr<GameCoreAssetDelivery> Delivery(const std::string& gameId, GameDownloadStrategy strategy,
                                                GameBundleLocation location = GameBundleLocation::Local) {
    return std::make_shared<GameCoreAssetDelivery>(std::make_shared<GameCoreInfo>(gameId, gameId + " name"),
                                                   strategy, location);
}

TEST(GameCoreInfoRegistry, AGameWithoutDeliveryIsShippedInTheApp) {
    const GameCoreInfoRegistry registry({}, {});
    const auto game = FakeGame::Make("board");
    EXPECT_EQ(registry.TryGetDelivery(game->Id()), nullptr);
    EXPECT_EQ(registry.TryGet(game->Id()), nullptr);
    const auto delivery = registry.GetDelivery(*game);
    // The same shared object is expected, not an equal one. Having no bundles, it gives callers
    // something to work with where TryGetDelivery gives null.
    EXPECT_EQ(delivery, GameCoreInfoRegistry::AlwaysAvailable);
    EXPECT_TRUE(delivery->BundleIds().empty());
    EXPECT_EQ(delivery->DownloadStrategy(), GameDownloadStrategy::Eager);
    EXPECT_FALSE(registry.HasContentBundle(*game));
}

TEST(GameCoreInfoRegistry, ADeliveredGameHasOneBundleNamedByItsId) {
    for (const auto location : {GameBundleLocation::Local, GameBundleLocation::Cdn}) {
        const auto delivery = Delivery("x", GameDownloadStrategy::Lazy, location);
        const GameCoreInfoRegistry registry({}, {delivery});
        // This game is a new object that shares only the id "x" with the delivery, so the lookup
        // depends on the id alone.
        const auto ids = registry.GetDelivery(*FakeGame::Make("x"))->BundleIds();
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0].Id(), "x");
        EXPECT_TRUE(ids[0].Tags().empty());
        EXPECT_TRUE(registry.HasContentBundle(*FakeGame::Make("x")));
        EXPECT_EQ(delivery->GetBundles().at(0).Location(), location);
    }
}

TEST(GameCoreInfoRegistry, LaterAssetsReplaceEarlierOnesAndInfoLessDeliveriesAreSkipped) {
    const auto first = std::make_shared<GameCoreInfo>("g", "First");
    const auto second = std::make_shared<GameCoreInfo>("g", "Second");
    // Without info there is no game id to store this delivery under. It stands between two valid
    // ones, so the test also shows that skipping it does not stop the later one from being read.
    const auto infoless =
        std::make_shared<GameCoreAssetDelivery>(nullptr, GameDownloadStrategy::Lazy, GameBundleLocation::Cdn);
    const auto eager = Delivery("g", GameDownloadStrategy::Eager);
    const auto lazy = Delivery("g", GameDownloadStrategy::Lazy);
    const GameCoreInfoRegistry registry({first, second}, {eager, infoless, lazy});
    EXPECT_EQ(registry.TryGet(GameId("g")), second);
    EXPECT_EQ(registry.TryGetDelivery(GameId("g")), lazy);
}

TEST(GameCoreInfoRegistry, ReadsTheAssetsOfTheWholeResourceStore) {
    TestSupport::ResourceRoot root;
    root.Write("A/Cores/Puzzle.gamecoreinfo", R"({"gameId": "puzzle", "displayName": "Puzzle Island"})");
    // The delivery names its info by path without the extension, and the two files lie in
    // different folders.
    root.Write("Z/Deep/Puzzle.gamecoredelivery",
               R"({"info": "A/Cores/Puzzle", "downloadStrategy": "Lazy", "preferredLocation": "Cdn"})");
    // The array is never closed, so parsing fails. That costs one error and must not keep the
    // other files from being read.
    root.Write("B/Broken.gamecoreinfo", "[1, 2");
    TestSupport::LogCapture log;
    // The constructor without arguments reads the store, so the files must be written and the log
    // capture started before this line.
    const GameCoreInfoRegistry registry;

    ASSERT_NE(registry.TryGet(GameId("puzzle")), nullptr);
    EXPECT_EQ(registry.TryGet(GameId("puzzle"))->DisplayName(), "Puzzle Island");
    const auto delivery = registry.TryGetDelivery(GameId("puzzle"));
    ASSERT_NE(delivery, nullptr);
    EXPECT_EQ(delivery->DownloadStrategy(), GameDownloadStrategy::Lazy);
    EXPECT_EQ(delivery->PreferredLocation(), GameBundleLocation::Cdn);
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace GameCoreInfoRegistryTest
