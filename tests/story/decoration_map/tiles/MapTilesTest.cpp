/*
 * Tests that map tiles are loaded while their pivots are in the camera's view and given back once
 * they are not. A fake asset loader counts the uses held per region and asset, MapTileAssetLoader
 * turns tile ids into region assets through a small database, and MapTiles drives the pivots. The
 * tests move the camera, refresh or destroy pivots, then compare the held counts, which must
 * return to 0 after each load. Loads are coroutines, so fibers and player frames have to be
 * stepped for them to finish.
 */
#include "story/decoration_map/tiles/MapTiles.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "story/decoration_map/camera/MapCamera.h"

#include <gtest/gtest.h>
#include <map>

namespace MapTilesTest {

using namespace KorvaneModules::Map;

// Region assets that arrive after `delayFrames`, counting the uses it hands out.
class FakeRegionAssets : public IMapRegionAssetLoader {
public:
    Fibers::Routine LoadRegion(std::string, std::shared_ptr<Fibers::EnumeratorResult<MapRegion*>>) override {
        co_return;
    }
    // Yields once per delay frame, then fills the result and counts the use last. A load that is
    // still waiting therefore shows no held use.
    Fibers::Routine LoadAsset(MapRegionAssetIdentifier identifier, std::type_index,
                              KorvaneModules::AssetDelivery::IAssetLoader::LoadResult result) override {
        for (int i = 0; i < delayFrames; ++i)
            co_yield nullptr;
        auto* root = Engine::ObjectTemplates::Load("MapTilesTest/Tile");
        // The aliasing constructor with an empty owner gives a pointer that owns nothing, so
        // dropping the result does not delete the component, which belongs to its GameObject.
        result->value = std::shared_ptr<void>(std::shared_ptr<void>(), root->GetComponent<MapTile>());
        ++held[identifier.RegionId + "/" + identifier.AssetName];
    }
    // Goes below zero when a use is given back twice, so a check for 0 catches extra releases as
    // well as forgotten ones.
    void Release(const MapRegionAssetIdentifier& identifier) override {
        --held[identifier.RegionId + "/" + identifier.AssetName];
    }
    Fibers::Routine Unload(std::string) override { co_return; }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
    bool IsDownloaded(const std::string&) override { return true; }

    int delayFrames = 1;
    // Keyed as "region/asset", for example "r2/Grass_B". Reading a missing key with [] adds it
    // with the value 0.
    std::map<std::string, int> held;
};

class MapTilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ObjectTemplates::Register("MapTilesTest/Tile",
                                          [](Engine::GameObject& root) { root.AddComponent<MapTile>(); });
        auto* cameraObject = Engine::GameObject::Create("MapCamera");
        cam = cameraObject->AddComponent<Engine::Camera>();
        cam->SetOrthographicSize(500.0f);
        mapCamera = cameraObject->AddComponent<MapCamera>();
        mapCamera->camera = cam;
        // "grass" is named by both regions with different assets, "sand" by r1 alone and "ghost"
        // by neither.
        database->mapTilesPerRegions = {{"r1", "Tiles/", {{"grass", "Grass_A"}, {"sand", "Sand"}}},
                                        {"r2", "Tiles/", {{"grass", "Grass_B"}}}};
        tileLoader = std::make_shared<MapTileAssetLoader>([this] { return database; }, assets);
        content = Engine::GameObject::Create("Content");
        auto* tilesObject = Engine::GameObject::Create("Tiles", content->transform());
        tiles = tilesObject->AddComponent<MapTiles>();
        tiles->Initialize({nullptr, tileLoader, mapCamera});
        grass = AddPivot("grass", {0, 0});
        // Placed exactly where grass is, with the same box, so a difference between the two comes
        // from the database and not from visibility.
        ghost = AddPivot("ghost", {0, 0});
        player.Step(0.016);
    }

    MapTilePivot* AddPivot(const std::string& id, Engine::Vector2 at) {
        auto* object = Engine::GameObject::Create(id, content->transform());
        object->transform()->SetPosition({at.x, at.y, 0});
        auto* pivot = object->AddComponent<MapTilePivot>();
        pivot->id = id;
        pivot->boxSize = {200, 200};
        return pivot;
    }
    // Advances the routine and the engine in turn, because a load may need both. The limit of 50
    // rounds ends the loop even if the routine never finishes.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 50 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            player.Step(0.02);
        }
    }
    // Setting the position is followed by an explicit InvokeMoving, the notification through which
    // the tiles learn of the move without a stepped frame.
    void MoveCameraTo(float x) {
        mapCamera->transform()->SetPosition({x, 0, 0});
        mapCamera->InvokeMoving();
    }

    Engine::Player player;
    Engine::Camera* cam = nullptr;
    MapCamera* mapCamera = nullptr;
    std::shared_ptr<MapTileDatabase> database = std::make_shared<MapTileDatabase>();
    std::shared_ptr<FakeRegionAssets> assets = std::make_shared<FakeRegionAssets>();
    std::shared_ptr<MapTileAssetLoader> tileLoader;
    Engine::GameObject* content = nullptr;
    MapTiles* tiles = nullptr;
    MapTilePivot *grass = nullptr, *ghost = nullptr;
};

TEST_F(MapTilesFixture, TheLastRegionNamingATileWins) {
    const auto id = tileLoader->GetIdentifier("grass");
    EXPECT_EQ(id.RegionId, "r2");
    EXPECT_EQ(id.AssetName, "Grass_B");
    // Built from a fixed folder, the region's "Tiles/" prefix, the asset name "Grass_B" and
    // ".prefab".
    EXPECT_EQ(id.EditorPath, "Assets/ModulesAssets/Map/AssetBundle/Tiles/Grass_B.prefab");
    EXPECT_TRUE(tileLoader->GetIdentifier("ghost").IsEmpty());
}

TEST_F(MapTilesFixture, TilesLiveExactlyWhileInView) {
    Run(tiles->RefreshTiles());
    ASSERT_NE(grass->Tile(), nullptr);
    EXPECT_EQ(ghost->Tile(), nullptr) << "a tile outside the database loads nothing";
    EXPECT_EQ(assets->held["r2/Grass_B"], 1);
    Run(tiles->RefreshTiles());
    EXPECT_EQ(assets->held["r2/Grass_B"], 1) << "a second refresh starts nothing";

    MoveCameraTo(5000);
    EXPECT_EQ(grass->Tile(), nullptr) << "gone in the same frame";
    EXPECT_EQ(assets->held["r2/Grass_B"], 0);
    // Repeats the move while the tile is already gone; a second release would take the count to
    // -1.
    MoveCameraTo(5000);
    EXPECT_EQ(assets->held["r2/Grass_B"], 0) << "nothing more is given back";
    // No RefreshTiles here: the move itself must start the load, and five player frames are enough
    // for the fake's delay of one.
    MoveCameraTo(0);
    for (int i = 0; i < 5; ++i)
        player.Step(0.02);
    EXPECT_NE(grass->Tile(), nullptr);
    // Destroying a pivot whose tile is loaded must give its use back within the call, as no frame
    // follows.
    Engine::Object::DestroyImmediate(grass->gameObject());
    EXPECT_EQ(assets->held["r2/Grass_B"], 0);
    EXPECT_EQ(assets->held.count("ghost"), 0u);
}

TEST_F(MapTilesFixture, ALoadEndingAfterItsPivotIsGoneGivesItsUseBack) {
    assets->delayFrames = 3;
    Fibers::Fiber refresh(tiles->RefreshTiles(), Fibers::FiberBucket::Manual);
    // One step starts the load, which with a delay of 3 is still pending when the pivot is
    // destroyed. The fake counts a use when the load ends, and with no pivot left to hold it, that
    // use has to be released by the loading side.
    refresh.Step();
    Engine::Object::DestroyImmediate(grass->gameObject());
    refresh.StepUntilTerminated();
    EXPECT_EQ(assets->held["r2/Grass_B"], 0);
}

} // namespace MapTilesTest
