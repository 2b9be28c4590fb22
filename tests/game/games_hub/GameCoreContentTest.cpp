/*
 * Checks how a game core's content is loaded, cached, turned into views and reported, with an
 * in-memory loader that counts the requests it gets. Load routines run on fibers that the tests
 * step by hand, and each result comes back in a shared box that the routine fills. The content
 * tests follow an asset from the loader into the cache, and the DeliveryAssets fixture puts view
 * creation on top of that same cache. The last tests give registered games eager, lazy or no
 * delivery and check which bundles become prerequisites and what the report prints.
 */
#include "game/games_hub/GameCoreContent.h"

#include "core/fibers/Fiber.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameContentRegistry.h"
#include "game/games_hub/GameCoreAssetDeliveryPolicy.h"
#include "game/games_hub/GameCoreAssetDeliveryReport.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameCorePrerequisitesProvider.h"
#include "game/games_hub/GameCoreViewAssets.h"
#include "game/games_hub/GameRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "services/assets/AssetLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/FakePrerequisites.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace GameCoreContentTest {

using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::GameCore;
using Fibers::Fiber;
using Fibers::FiberBucket;
using TestSupport::FakeGame;

// Steps the routine to its end inside this call, so the caller can read the result box on the next
// line. Tests that care about the number of steps build their own Fiber instead.
void RunToEnd(Fibers::Routine routine) {
    Fiber fiber(std::move(routine), FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

struct Texture {
    std::string name;
};
// Unrelated to Texture, so asking for it under an id that holds a Texture is a type mismatch.
struct Sound {};

// Finds the ids in `assets`; counts loads and releases per id.
class FakeLoader final : public KorvaneModules::AssetDelivery::IAssetLoader {
public:
    // Counts the request before it yields, so a load that finds nothing still counts. The id is
    // taken by value because the coroutine needs its own copy after the suspension. For an unknown
    // id the result is left untouched, which is how this fake shows a failed load.
    Fibers::Routine LoadAsset(std::string assetId, std::type_index, LoadResult loadResult) override {
        ++loads[assetId];
        co_yield nullptr;
        if (const auto it = assets.find(assetId); it != assets.end()) loadResult->value = it->second;
    }
    void ReleaseAsset(const std::string& assetId) override { ++releases[assetId]; }
    // Only counts the call. The `assets` map keeps its pointers, so the same id can be loaded
    // again after an unload.
    Fibers::Routine UnloadReleasedAssets() override {
        ++unloads;
        co_return;
    }
    // Pointers to void let one map hold textures, components or anything else. The type is lost
    // here, so whoever fills the map must store the address of exactly the type that will be asked
    // for.
    std::map<std::string, std::shared_ptr<void>> assets;
    std::map<std::string, int> loads, releases;
    int unloads = 0;
};

// Makes an empty result holder for a load routine. It is shared, so the caller and the suspended
// routine can both keep it alive. The type has to be named at the call because there is no
// argument to deduce it from.
template <class T> std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> Box() {
    return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<T>>>();
}

TEST(GameContentRegistry, AGameWithoutContentGetsTheEmptyContent) {
    GameContentRegistry registry;
    // For an unregistered id, Get answers with a usable content object that finds nothing, while
    // TryGet answers null. Callers of Get therefore need no null check.
    const auto content = registry.Get(GameId("board"));
    EXPECT_EQ(registry.TryGet(GameId("board")), nullptr);
    auto box = Box<Texture>();
    // The box starts out filled, so the null found below proves that the empty content clears the
    // result and does not merely leave it alone.
    box->value = std::make_shared<Texture>();
    Fiber fiber(content->LoadAsync<Texture>("icon", box), FiberBucket::Manual);
    // False means the routine has ended: with nothing to load, the first step is also the last.
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(box->value, nullptr);
    EXPECT_FALSE(content->IsCached("icon"));
    EXPECT_EQ(content->GetCached<Texture>("icon"), nullptr);

    const auto own = std::make_shared<GameCoreContent>(std::make_shared<FakeLoader>());
    registry.Register(GameId("board"), own);
    EXPECT_EQ(registry.Get(GameId("board")), own);
}

TEST(GameCoreContent, CachesLoadsUntilUnloadedAndRetriesFailedOnes) {
    const auto loader = std::make_shared<FakeLoader>();
    const auto texture = std::make_shared<Texture>(Texture{"t"});
    loader->assets["tex"] = texture;
    GameCoreContent content(loader);

    // The second round tells a cached result from a failed one. "tex" is answered from the cache,
    // so its load count stays at 1, while "missing" left no entry behind and goes to the loader
    // again, which makes 2.
    for (int i = 0; i < 2; ++i) {
        auto box = Box<Texture>();
        RunToEnd(content.LoadAsync<Texture>("tex", box));
        EXPECT_EQ(box->value, texture);
        auto missing = Box<Texture>();
        RunToEnd(content.LoadAsync<Texture>("missing", missing));
        EXPECT_EQ(missing->value, nullptr);
    }
    EXPECT_EQ(loader->loads["tex"], 1);
    EXPECT_EQ(loader->loads["missing"], 2);
    EXPECT_TRUE(content.IsCached("tex"));
    EXPECT_FALSE(content.IsCached("missing"));
    EXPECT_EQ(content.GetCached<Texture>("tex"), texture);

    RunToEnd(content.UnloadAsync());
    EXPECT_FALSE(content.IsCached("tex"));
    // Comparing the whole map also proves that nothing was released for "missing", whose loads
    // never gave an asset.
    EXPECT_EQ(loader->releases, (std::map<std::string, int>{{"tex", 1}}));
    EXPECT_EQ(loader->unloads, 1);
    // The unload emptied the cache, so this request reaches the loader and raises the count from 1
    // to 2.
    RunToEnd(content.LoadAsync<Texture>("tex", Box<Texture>()));
    EXPECT_EQ(loader->loads["tex"], 2);
}

// A delivered game core's content: every asset id names an asset of the core's automatic bundle,
// which the cache opens at the first load and gives back when the content is unloaded.
TEST(GameCoreContent, ADeliveredCoresAssetsComeFromItsAutomaticBundle) {
    namespace Delivery = KorvaneModules::AssetDelivery;
    const GameCoreAssetDeliveryPolicy policy("meadow", "Editor/Meadow", {"core", "eager"});
    // The cast proves that the policy chose the automatic bundle kind of location, and it gives
    // access to the bundle id and tags. The asset name passes through unchanged.
    const auto location = std::dynamic_pointer_cast<Delivery::AutomaticAssetBundleLocation>(
        policy.GetLocationForAsset("Bench"));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->AssetName(), "Bench");
    EXPECT_EQ(location->BundleId(), "meadow");
    EXPECT_EQ(location->BundleTags(), (std::vector<std::string>{"core", "eager"}));

    // The template key joins the bundle id and the asset name, "meadow" and "Bench". The load
    // below names only "Bench", so the bundle part has to come from the policy.
    Engine::ObjectTemplates::Register(
        "meadow/Bench", [](Engine::GameObject& root) { root.AddComponent<Engine::SpriteRenderer>(); });
    // Kept in a variable because the test later asks this same handler whether the bundle is in
    // memory, once after the load and once after the unload.
    auto bundles = std::make_shared<Delivery::ShippedBundleHandler>(std::set<std::string>{"meadow"});
    const Delivery::AssetDeliveryService delivery({bundles});
    GameCoreContent content(delivery.CreateAssetLoader(std::make_shared<GameCoreAssetDeliveryPolicy>(
        "meadow", "Editor/Meadow", std::vector<std::string>{})));
    auto bench = Box<Engine::GameObject>();
    RunToEnd(content.LoadAsync<Engine::GameObject>("Bench", bench));
    ASSERT_NE(bench->value, nullptr);
    EXPECT_NE(bench->value->GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(bundles->IsLoadedIntoMemory("meadow"));
    RunToEnd(content.UnloadAsync());
    EXPECT_FALSE(bundles->IsLoadedIntoMemory("meadow"));
}

TEST(GameCoreContent, AnAssetAskedForUnderAnotherTypeAnswersNone) {
    TestSupport::LogCapture log;
    const auto loader = std::make_shared<FakeLoader>();
    loader->assets["tex"] = std::make_shared<Texture>();
    GameCoreContent content(loader);
    RunToEnd(content.LoadAsync<Texture>("tex", Box<Texture>()));

    // The id is cached, but as a Texture. The answer is null, not a pointer to an object of the
    // wrong type.
    EXPECT_EQ(content.GetCached<Sound>("tex"), nullptr);
    auto sound = Box<Sound>();
    // Filled beforehand, so the null below shows that the mismatch overwrites an older result.
    sound->value = std::make_shared<Sound>();
    RunToEnd(content.LoadAsync<Sound>("tex", sound));
    EXPECT_EQ(sound->value, nullptr);
    // The mismatch is decided from the cached entry; the loader is not asked a second time.
    EXPECT_EQ(loader->loads["tex"], 1);
    // Two mismatched requests, one through GetCached and one through LoadAsync, leave two errors.
    // The matching load before them adds none.
    EXPECT_EQ(log.Errors().size(), 2u);
}

// Both a component and a view interface, so it can be found on a template's object and also be
// handed out as an IGameHubMapView.
class TestMapView final : public Engine::ScriptBehaviour, public IGameHubMapView {
public:
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    void SetData(GameHubMapViewData) override {}
};
class TestBackground final : public Engine::ScriptBehaviour, public ILevelWonBackgroundView {
public:
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
};

// Registers a template for each view and offers the components found on them as the loader's
// assets. The constructor body runs after the members below are built, so `loader` already exists
// when it is filled.
class DeliveryAssets : public testing::Test {
protected:
    DeliveryAssets() {
        Engine::ObjectTemplates::Register("Core/MapView",
                                          [](Engine::GameObject& root) { root.AddComponent<TestMapView>(); });
        Engine::ObjectTemplates::Register(
            "Core/Background", [](Engine::GameObject& root) { root.AddComponent<TestBackground>(); });
        auto* map = Engine::ObjectTemplates::Load("Core/MapView")->GetComponent<TestMapView>();
        auto* background = Engine::ObjectTemplates::Load("Core/Background")->GetComponent<TestBackground>();
        // This shares ownership with the engine object but stores the address of the TestMapView
        // itself. The loader keeps it as a pointer to void, and with several base classes the
        // address of a base may differ from that of the whole object.
        loader->assets["map"] = std::shared_ptr<TestMapView>(map->shared_from_this(), map);
        loader->assets["background"] =
            std::shared_ptr<TestBackground>(background->shared_from_this(), background);
    }

    TestSupport::ResourceRoot resourceRoot;
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    // Declaration order matters from here on: the content needs the loader, the assets need the
    // content, and the two references bind to the finished assets.
    std::shared_ptr<GameCoreContent> content = std::make_shared<GameCoreContent>(loader);
    GameCoreDeliveryAssets<TestMapView, TestBackground> assets{content, "Icons/None", "map", "background"};
    // One object makes both kinds of view through methods of the same name. Calling through one of
    // these references says which kind is meant.
    IGameHubMapAssets& mapAssets = assets;
    ILevelWonBackgroundAssets& backgroundAssets = assets;
};

TEST_F(DeliveryAssets, ViewsComeOnlyFromTheCacheAndAreNewEachTime) {
    {
        TestSupport::LogCapture log;
        // Nothing has been loaded yet. The synchronous call does not start a load itself; it
        // answers null and logs an error that says which view is missing.
        EXPECT_EQ(mapAssets.CreateView(), nullptr);
        EXPECT_EQ(backgroundAssets.CreateView(), nullptr);
        EXPECT_EQ(
            log.Console(Engine::LogType::Error),
            (std::vector<std::string>{"GameCoreDeliveryAssets: map view not loaded — ensure the core is the "
                                      "active game (it is prewarmed via CreateViewAsync).",
                                      "GameCoreDeliveryAssets: level-won background not loaded — ensure the "
                                      "core is the active game."}));
    }
    RunToEnd(assets.PreloadViewsAsync());
    const auto first = mapAssets.CreateView();
    const auto second = mapAssets.CreateView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two calls give two different game objects although "map" was loaded once, so the cached
    // asset serves as a model to copy and is not handed out itself.
    EXPECT_NE(first->ViewGameObject(), second->ViewGameObject());
    EXPECT_TRUE(first->ViewGameObject()->activeInHierarchy());
    EXPECT_NE(backgroundAssets.CreateView(), nullptr);
    EXPECT_EQ(loader->loads["map"], 1);
}

TEST_F(DeliveryAssets, AnAsynchronousCreationLoadsTheViewIntoTheCache) {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IGameHubMapView>>>();
    // No preload comes first here: the asynchronous call loads the asset itself and leaves it in
    // the cache. That is why the synchronous CreateView works afterwards.
    RunToEnd(mapAssets.CreateViewAsync(result));
    ASSERT_NE(result->value, nullptr);
    EXPECT_TRUE(content->IsCached("map"));
    EXPECT_NE(mapAssets.CreateView(), nullptr);

    // Without this entry the fake loader finds nothing, so the creation has to finish with a null
    // view.
    loader->assets.erase("background");
    auto none = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonBackgroundView>>>();
    RunToEnd(backgroundAssets.CreateViewAsync(none));
    EXPECT_EQ(none->value, nullptr);
}

TEST_F(DeliveryAssets, ResourceAssetsMakeANewViewFromTheTemplateEachTime) {
    // Takes template paths in place of asset ids and has no content cache, so CreateView works at
    // once without any preload.
    GameCoreResourceAssets<TestMapView, TestBackground> fromTemplates("Icons/None", "Core/MapView",
                                                                      "Core/Background");
    IGameHubMapAssets& map = fromTemplates;
    ILevelWonBackgroundAssets& background = fromTemplates;
    const auto first = map.CreateView();
    const auto second = map.CreateView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->ViewGameObject(), second->ViewGameObject());

    auto later = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonBackgroundView>>>();
    Fiber fiber(background.CreateViewAsync(later), FiberBucket::Manual);
    // The first step only waits and the view is made in the second, so a caller must not read the
    // box until the routine has ended.
    EXPECT_TRUE(fiber.Step());
    EXPECT_EQ(later->value, nullptr);
    EXPECT_FALSE(fiber.Step());
    ASSERT_NE(later->value, nullptr);
    EXPECT_NE(dynamic_cast<TestBackground*>(later->value.get()), nullptr);
}

// Uses the id as the display name too and fixes the location, so the download strategy is what
// differs between the deliveries in these tests.
std::shared_ptr<GameCoreAssetDelivery> Delivery(const std::string& id, GameDownloadStrategy strategy) {
    return std::make_shared<GameCoreAssetDelivery>(std::make_shared<GameCoreInfo>(id, id), strategy,
                                                   GameBundleLocation::Cdn);
}

TEST(GameCorePrerequisitesProvider, YieldsTheBundlesOfEagerGamesOnly) {
    const auto registry = std::make_shared<GameRegistry>();
    // Three games cover the three cases: "board" has no delivery, "eager" has an eager one and
    // "lazy" a lazy one. Only the second may show up as a prerequisite.
    for (const char* id : {"board", "eager", "lazy"})
        registry->Register(FakeGame::Make(id));
    const auto infoRegistry =
        std::make_shared<GameCoreInfoRegistry>(std::vector<std::shared_ptr<GameCoreInfo>>{},
                                               std::vector{Delivery("eager", GameDownloadStrategy::Eager),
                                                           Delivery("lazy", GameDownloadStrategy::Lazy)});
    const auto prerequisites = std::make_shared<TestSupport::FakePrerequisites>();
    // Constructing the composer is enough to add the provider; no other call on it is needed.
    GameCorePrerequisitesSystemComposer composer(prerequisites, registry, infoRegistry);

    ASSERT_EQ(prerequisites->providers.size(), 1u);
    const auto all = prerequisites->providers[0]->GetAllPrerequisites();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetIdentifier(), "eager");
}

TEST(GameCoreAssetDeliveryReport, DescribesEachGame) {
    const auto registry = std::make_shared<GameRegistry>();
    registry->Register(FakeGame::Make("BrisevaleGameboard"));
    const auto prerequisites = std::make_shared<TestSupport::FakePrerequisites>();
    const auto noDeliveries = std::make_shared<GameCoreInfoRegistry>(
        std::vector<std::shared_ptr<GameCoreInfo>>{}, std::vector<std::shared_ptr<GameCoreAssetDelivery>>{});
    // The report and the availability object get the same delivery registry, so they agree on
    // which games have a bundle.
    GameCoreAssetDeliveryReport alone(registry, noDeliveries,
                                      std::make_shared<GameContentAvailability>(prerequisites, noDeliveries));
    EXPECT_EQ(alone.Build(), "[GameCoreAssetDelivery] per-game state:\n"
                             "  BrisevaleGameboard: delivery=NONE (base-app core / no GameCoreAssetDelivery) "
                             "hasBundle=False available=True progress=100%\n");

    registry->Register(FakeGame::Make("puzzle"));
    const auto withDelivery =
        std::make_shared<GameCoreInfoRegistry>(std::vector<std::shared_ptr<GameCoreInfo>>{},
                                               std::vector{Delivery("puzzle", GameDownloadStrategy::Lazy)});
    GameCoreAssetDeliveryReport both(registry, withDelivery,
                                     std::make_shared<GameContentAvailability>(prerequisites, withDelivery));
    // Both values are exact in binary, so the percentages are true ties: 12.5 is shown as 12 and
    // 37.5 as 38. Ties go to the even neighbour; rounding halves up would print 13.
    for (const auto& [progress, shown] :
         std::vector<std::pair<float, std::string>>{{0.125f, "12"}, {0.375f, "38"}}) {
        prerequisites->progress = progress;
        // The first game stays at 100% while the prerequisites' progress changes, because a game
        // without a delivery has nothing to wait for. Only the line for "puzzle" follows the
        // progress.
        EXPECT_EQ(both.Build(),
                  "[GameCoreAssetDelivery] per-game state:\n"
                  "  BrisevaleGameboard: delivery=NONE (base-app core / no GameCoreAssetDelivery) "
                  "hasBundle=False available=True progress=100%\n"
                  "  puzzle: delivery=FOUND strategy=Lazy location=Cdn bundleIds=puzzle hasBundle=True "
                  "available=False progress=" +
                      shown + "%\n");
    }
    // An empty list is written as a word, so the report does not show a blank after "bundleIds=".
    EXPECT_EQ(GameCoreAssetDeliveryReport::DescribeBundleIds({}), "none");
    EXPECT_EQ(
        GameCoreAssetDeliveryReport::DescribeBundleIds({KorvaneModules::AssetDelivery::AssetIdentifier("a"),
                                                        KorvaneModules::AssetDelivery::AssetIdentifier("b")}),
        "a, b");
}

} // namespace GameCoreContentTest
