/*
 * Checks how the multi-game layer is wired into the full game, at two levels. The first test only
 * reads the ordered list of types to resolve and compares names, so it composes nothing. The other
 * two call Compose() and resolve interfaces from the container, looking at which concrete class
 * answers and whether level counts agree from the asset bundle up to the progression model. The
 * fixture supplies the plugins, the container and the shipped level count that the last test
 * measures each layer against.
 */
#include "app/composition/GameComposition.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"
#include "game/games_hub/GameEntityLoading.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/MultiGameMainProgression.h"
#include "game/games_hub/SelectedGameBoosters.h"
#include "game/games_hub/SelectedGameDecorators.h"
#include "game/games_hub/SelectedGameViewAssets.h"
#include "game/level_cap/LevelCap.h"
#include "game/world/GameWorldsSystem.h"
#include "game/world/WorldBuildingFactory.h"
#include "tests/app/composition/GameContainer.h"
#include "tests/support/games_hub/FakeGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace GamesHubCompositionTest {

using namespace KorvaneModules;

// The multi-game layer's place in the full-game list: its composers in their order, the level
// cap right after them, and none of the hub's own screens in this build.
const std::vector<std::string> HubOrder = {
    "GamesHubSystemComposer",
    "GameContentRegistrySystemComposer",
    "DeepLinkInitialGameSourceSystemComposer",
    "GameDeepLinkResumeSystemComposer",
    "GameContentActivationSystemComposer",
    "GameContentAvailabilitySystemComposer",
    "GameCorePrerequisitesSystemComposer",
    "GameCoreScopeSystemComposer",
    "GameSwitchFlowSystemComposer",
    "GamesHubMainMapAssetsSystemComposer",
    "GamesHubMainMapBridgeSystemComposer",
    "GamesHubLevelWonBackgroundAssetsSystemComposer",
    "MultiGameMainProgressionSystemComposer",
    "SelectedGameMetaProgressionSystemComposer",
    "SelectedGameBoostersSystemComposer",
    "SelectedGameEntityLoaderSystemComposer",
    "SelectedGameBoostersInitializationSystemComposer",
    "SelectedGameEocLoopSystemComposer",
    "GamesHubAttemptRunnerFactoryRegistrySystemComposer",
    "RaviZezuIntegrationValidationSystemComposer",
    "LevelCapSystemComposer",
};

// As the game composes itself: the level databases read the bundles shipped under the resource root.
class GamesHubCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    GamesHubCompositionTest() : GameContainerTest("games-hub-composition-secret") {}

    // Counted once for each test, because gtest builds a new fixture object every time, and const
    // so that each layer is compared with the same number.
    const std::int32_t shippedLevels = GameContainerTesting::ShippedMainLevelCount();
};

TEST_F(GamesHubCompositionTest, TheHubsComposersComeTogetherFollowedByTheLevelCap) {
    std::vector<std::string> names;
    // The types are turned into names so that positions can be compared as plain strings. The
    // order of this list is what the test is about, so it must not be sorted.
    for (const auto& type : Code::BootStrapping::GameComposition::GetTypesToResolveForFullGame(plugins))
        names.push_back(NameOf(type));
    auto first = std::find(names.begin(), names.end(), "GamesHubSystemComposer");
    auto cap = std::find(names.begin(), names.end(), "LevelCapSystemComposer");
    // Both ends have to exist before the walk below, which dereferences every position from first
    // to cap inclusive and would otherwise read past the end.
    ASSERT_NE(first, names.end());
    ASSERT_NE(cap, names.end());
    // Between the tabs and the hub stand only the home screen's composers.
    auto tabs = std::find(names.begin(), names.end(), "MainFlowTabsSystem");
    // This also catches a missing tabs entry: find would then return end(), which is never before
    // first. It keeps tabs + 1 to first a valid range for the comparison below.
    ASSERT_LT(tabs, first);
    const std::vector<std::string> home = {
        "MainMapSystemComposer",  "StraightToMultipleLevelsSystemComposer", "HomeTabSystemComposer",
        "MainFlowSystemComposer", "MemoriesMainFlowTabSystemComposer",      "MainUISystemComposer"};
    EXPECT_EQ(std::vector<std::string>(tabs + 1, first), home);
    // Index in HubOrder from which the next name may be matched. It only moves forward, so a name
    // that is repeated, unlisted or out of order is not found and stops the test.
    std::size_t at = 0;
    for (auto name = first; name <= cap; ++name) {
        auto found = std::find(HubOrder.begin() + static_cast<std::ptrdiff_t>(at), HubOrder.end(), *name);
        ASSERT_NE(found, HubOrder.end()) << *name << " is out of the hub's order";
        // Steps past the match: GamesHubSystemComposer is found at index 0 and leaves 1, and
        // LevelCapSystemComposer at index 20 leaves 21, the size of HubOrder.
        at = static_cast<std::size_t>(found - HubOrder.begin()) + 1;
    }
    // If the cap stood before the hub, the loop would not run at all and at would still be 0, so
    // this check fails in that case too.
    EXPECT_EQ(at, HubOrder.size()) << "the level cap closes the hub's block";
    for (const char* dormant : {"GamesHubProfileStatsSystemComposer", "GamesHubUiSystemComposer"})
        EXPECT_EQ(std::find(names.begin(), names.end(), dormant), names.end()) << dormant;
}

TEST_F(GamesHubCompositionTest, EveryConsumerReachesTheSelectedGameThroughTheLevelCap) {
    auto& resolver = Compose().Resolver();
    auto games = resolver.Resolve<GamesHub::IGameRegistry>();
    ASSERT_NE(games, nullptr);
    auto board = TestSupport::FakeGame::Make("brisevale", "BrisevaleGameboard");
    // Set to true so that a false answer from the loop configuration further down can only come
    // from the cap. The test keeps its pointer to the game in order to change the flag later.
    board->hasEocLoop = true;
    games->Register(board);

    // The cast gives null both when nothing was resolved and when another class answers for the
    // interface, so one check covers both. The checks that follow work the same way.
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::Decorators::SelectedGameProgressionDecorator>(
                  resolver.Resolve<MainLevelsProgression::IMainLevelsProgression>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::Decorators::SelectedGameProgressorDecorator>(
                  resolver.Resolve<MainLevelsProgression::IMainLevelsProgressor>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::Decorators::SelectedGameMainLevelsDatabaseGetter>(
                  resolver.Resolve<LevelAbstractions::IMainLevelsDatabaseGetter>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::MainMap::MultiGameMainMapAssetsDecorator>(
                  resolver.Resolve<GamesHub::IGameHubMapAssets>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::Boosters::SelectedGameBoosters>(
                  resolver.Resolve<Boosters::IBoosterSelector>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::Decorators::SelectedGamePlayerLevelProvider>(
                  resolver.Resolve<Boosters::IPlayerLevelProvider>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Client::LevelCap::LevelCappedLevelDatabaseGetter>(
                  resolver.Resolve<LevelAbstractions::ILevelDatabaseGetter>()),
              nullptr);
    // The game world builds its entities through the selected game's loader.
    auto worlds = resolver.Resolve<::GameWorld::GameWorldsSystem>();
    ASSERT_NE(worlds, nullptr);
    // The factory is reached through the composed world system, not resolved by itself, so the
    // loader checked is the one that the world really holds.
    auto factory = std::dynamic_pointer_cast<KorvaneModules::GameWorld::WorldBuildingFactory>(
        worlds->worldBuildingFactory);
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<GamesHub::EntityLoading::SelectedGameEntityLoader>(factory->entityLoader()),
        nullptr);
    // The selected game's loop setting reaches consumers only through the cap. Whether a cap is in
    // force depends on the configuration the process has loaded (a booted game leaves the shipped
    // one, which caps the road), so the test asks rather than assumes.
    auto loop = resolver.Resolve<GamesHub::IEocLoopConfiguration>();
    EXPECT_NE(std::dynamic_pointer_cast<Client::LevelCap::LevelCapEocLoopConfiguration>(loop), nullptr);
    const auto configurations =
        resolver.Resolve<KorvaneModules::Configuration::IConfigurationGetterFactory>();
    ASSERT_NE(configurations, nullptr);
    // A last playable level of 0 or less counts as no cap.
    const bool capped =
        Client::LevelCap::ConfigLevelCap(configurations->GetConfiguration<Client::LevelCap::LevelCapConfig>())
            .LastPlayableLevelNumber() > 0;
    // With the game's flag true, no cap gives true and a cap gives false.
    EXPECT_EQ(loop->HasEocLoop(), !capped) << "a capped road has no end-of-content loop";
    // Changed after the loop configuration was resolved, so the next check also shows that the
    // flag is read at each call and not remembered. The answer is false with or without a cap.
    board->hasEocLoop = false;
    EXPECT_FALSE(loop->HasEocLoop());
}

// The main road is as long as the shipped main bundle, through the asset databases, the game
// core's database, the uncapped cap and the multi-game progression alike.
TEST_F(GamesHubCompositionTest, TheShippedMainBundleIsCountedThroughTheCappedGetter) {
    // Keeps the equalities below from passing on an empty count of 0, and makes shippedLevels - 1
    // a valid index.
    ASSERT_GT(shippedLevels, 1);
    auto& resolver = Compose().Resolver();
    auto shipped = resolver.Resolve<LevelAssetDatabases::ILevelAssetDatabaseGetter>();
    ASSERT_NE(shipped, nullptr);
    auto main = shipped->Get("main");
    ASSERT_TRUE(main->IsLoaded()) << "the embedded copy in resources/Levels";
    EXPECT_EQ(main->NumAvailable(), shippedLevels)
        << "main.assetbundle is not made from resources/Levels/Main";
    // The game core's database registers itself when its composer is built.
    ASSERT_NE(resolver.Resolve<BrisevaleGameboardGameCore::LevelDatabase::
                                   BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer>(),
              nullptr);
    auto capped = resolver.Resolve<LevelAbstractions::ILevelDatabaseGetter>()->Get(
        "BrisevaleGameboardGameCoreLevelDatabase");
    ASSERT_NE(capped, nullptr);
    // Shows that the getter hands out the database inside the cap's wrapper, so the counts and the
    // proxy below pass through the cap.
    EXPECT_NE(std::dynamic_pointer_cast<Client::LevelCap::LevelCappedLevelDatabase>(capped), nullptr);
    EXPECT_EQ(capped->NumAvailableLevels(), shippedLevels) << "no cap is configured";
    // Proxies are indexed from zero: with 50 levels the last one is at 49.
    auto last = capped->GetProxy(shippedLevels - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->LoadLevelAsset(), nullptr) << "the last shipped level loads";

    auto model = resolver.Resolve<GamesHub::Progression::IMultiGameMainProgressionModel>();
    // Ties the game id to the database by name, and has to come before the count is asked for
    // under that id.
    model->RegisterGame(GamesHub::GameId("brisevale"), "BrisevaleGameboardGameCoreLevelDatabase");
    EXPECT_EQ(model->NumAvailableLevels(GamesHub::GameId("brisevale")), shippedLevels);
}

} // namespace GamesHubCompositionTest
