/*
 * Declares the tile database, the loader that finds a tile in it, and the two behaviours that
 * stream tiles into the map. The database groups tiles by region, and the loader passes the
 * combined path to the region asset loader, which does the real loading. MapTiles keeps the shared
 * collaborators and hands them to each pivot it finds, so its Initialize must come before
 * RefreshTiles.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Bounds.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/regions/MapRegionAssets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

// The root of every tile template.
class MapTile : public Engine::ScriptBehaviour {};

struct MapTileAsset {
    std::string id;
    // Appended directly to the region's folderPathExtension.
    std::string pathExtension;
};

struct MapTilesPerRegion {
    std::string regionId;
    std::string folderPathExtension;
    std::vector<MapTileAsset> tileAsset;
};

struct MapTileDatabase {
    std::vector<MapTilesPerRegion> mapTilesPerRegions;
};

class IMapTileAssetLoader {
public:
    virtual ~IMapTileAssetLoader() = default;
    // Leaves the value in result empty when the tile cannot be loaded; a filled value is a use
    // that Release must give back.
    virtual Fibers::Routine Load(std::string id,
                                 std::shared_ptr<Fibers::EnumeratorResult<MapTile*>> result) = 0;
    virtual void Release(const std::string& id) = 0;
};

class MapTileAssetLoader final : public IMapTileAssetLoader {
public:
    using DatabaseGetter = std::function<std::shared_ptr<const MapTileDatabase>()>;
    MapTileAssetLoader(DatabaseGetter databaseGetter,
                       std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader)
        : databaseGetter_(std::move(databaseGetter)), mapRegionAssetLoader_(std::move(mapRegionAssetLoader)) {
    }

    // The last region entry naming the tile wins; all fields empty when none does.
    MapRegionAssetIdentifier GetIdentifier(const std::string& id) const;
    Fibers::Routine Load(std::string id, std::shared_ptr<Fibers::EnumeratorResult<MapTile*>> result) override;
    void Release(const std::string& id) override;

private:
    // Asked again on each lookup; with no getter or a null database, no id is found.
    DatabaseGetter databaseGetter_;
    std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader_;
};

// Streams one tile: held exactly while the camera sees its box.
class MapTilePivot : public MapStreamedPivot {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
        std::shared_ptr<IMapTileAssetLoader> mapTileAssetLoader;
        Engine::Ref<MapCamera> mapCamera;
    };

    MapTilePivot() = default;
    // Only the id is copied. A clone starts without data, tile or held asset, so it initializes
    // itself and never releases a use that the source pivot took.
    MapTilePivot(const MapTilePivot& other) : MapStreamedPivot(other), id(other.id) {}

    std::string id;

    const std::string& Id() const { return id; }
    Fibers::Routine Initialize(Data data);
    void Unload() override;
    Fibers::Routine LoadAsync() override;
    MapTile* Tile() const { return tile_.get(); }
    bool HoldsAsset() const { return holdsAsset_; }

protected:
    // True only while an instance is alive, not while a load is still running.
    bool HasContent() const override { return static_cast<bool>(tile_); }
    void OnDestroy() override;

private:
    // Empty until Initialize, and its presence is what marks the pivot as initialized.
    std::optional<Data> data_;
    Engine::Ref<MapTile> tile_;
    // Tells a load that ends late that OnDestroy has run, even if the object can still be reached.
    bool destroyed_ = false;
    // Keeps a second LoadAsync from taking another use while the first one waits.
    bool isLoading_ = false;
    // Whether this pivot holds a use of its tile's asset: it gives back only what it took.
    bool holdsAsset_ = false;
};

// Picks up the tile pivots that arrived with the regions.
class MapTiles : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
        std::shared_ptr<IMapTileAssetLoader> mapTileAssetLoader;
        Engine::Ref<MapCamera> mapCamera;
    };
    // Only stores the data; pivots receive it at the next RefreshTiles.
    void Initialize(Data data) { data_ = std::move(data); }
    Fibers::Routine RefreshTiles();

private:
    Data data_;
};

} // namespace KorvaneModules::Map
