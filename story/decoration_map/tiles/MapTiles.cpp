/*
 * Resolves a tile id to an asset path, loads that asset through the region loader and puts an
 * instance of it under the pivot that asked. MapTiles finds the pivots and initializes them side
 * by side; a pivot then watches the camera and loads at once if it is already in view. A load that
 * ends in an instance leaves its pivot with one use of the asset, which holdsAsset_ records so
 * that Unload or OnDestroy gives it back a single time.
 */
#include "story/decoration_map/tiles/MapTiles.h"

#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "story/decoration_map/camera/MapCamera.h"

namespace KorvaneModules::Map {

MapRegionAssetIdentifier MapTileAssetLoader::GetIdentifier(const std::string& id) const {
    MapRegionAssetIdentifier identifier;
    const auto database = databaseGetter_ ? databaseGetter_() : nullptr;
    if (!database) return identifier;
    for (const auto& region : database->mapTilesPerRegions)
        for (const auto& asset : region.tileAsset)
            if (asset.id == id) {
                // The parts are joined with no separator added, so folder "a/" and tile "b" give
                // ASSET_ROOT, then "a/b", then TEMPLATE_EXTENSION.
                identifier = MapRegionAssetIdentifier(region.regionId, asset.pathExtension,
                                                      std::string(MapRegionConstants::ASSET_ROOT) +
                                                          region.folderPathExtension + asset.pathExtension +
                                                          MapRegionConstants::TEMPLATE_EXTENSION);
                // Leaves only the inner loop: the first match within a region counts, and later
                // regions are still searched.
                break;
            }
    return identifier;
}

Fibers::Routine MapTileAssetLoader::Load(std::string id,
                                         std::shared_ptr<Fibers::EnumeratorResult<MapTile*>> result) {
    const auto identifier = GetIdentifier(id);
    // An unknown id leaves result untouched, which LoadAsync treats as a failed load.
    if (identifier.RegionId.empty() || !mapRegionAssetLoader_) co_return;
    // The region loader retries with pauses and gives up after its bound.
    co_yield mapRegionAssetLoader_->LoadAsset<MapTile>(identifier, result);
}

void MapTileAssetLoader::Release(const std::string& id) {
    // The identifier is worked out again, so the database must still give the one that was loaded.
    const auto identifier = GetIdentifier(id);
    if (identifier.RegionId.empty() || !mapRegionAssetLoader_) return;
    mapRegionAssetLoader_->Release(identifier);
}

// ---- pivot --------------------------------------------------------------------------------------
Fibers::Routine MapTilePivot::Initialize(Data data) {
    // A pivot already initialized is skipped, which lets RefreshTiles run after each region load.
    if (data_) co_return;
    data_ = std::move(data);
    WatchCamera(data_->mapCamera);
    if (InView()) co_yield LoadAsync();
}

void MapTilePivot::Unload() {
    auto* live = tile_.get();
    if (!live) return;
    if (holdsAsset_ && data_) data_->mapTileAssetLoader->Release(id);
    // Cleared so that OnDestroy does not release the same use again.
    holdsAsset_ = false;
    Engine::Object::Destroy(live->gameObject());
    tile_ = nullptr;
}

Fibers::Routine MapTilePivot::LoadAsync() {
    if (tile_ || isLoading_ || !data_) co_return;
    // The pivot can go away while the load is pending, so it is reached through a Ref after each
    // wait.
    Engine::Ref<MapTilePivot> self(this);
    co_yield Fibers::FiberOnExit{[self] {
        if (auto* p = self.get()) p->isLoading_ = false;
    }};
    isLoading_ = true;
    // Loader and id are copied because the release below may happen when the pivot no longer
    // exists.
    const auto loader = data_->mapTileAssetLoader;
    const std::string tileId = id;
    auto result = std::make_shared<Fibers::EnumeratorResult<MapTile*>>();
    co_yield loader->Load(tileId, result);
    if (!result->value) co_return;
    auto* me = self.get();
    if (!me || me->destroyed_) {
        loader->Release(tileId); // the use this load took has no pivot left to give it back
        co_return;
    }
    auto* instance = Engine::Object::Instantiate(*result->value, me->transform());
    me->tile_ = instance;
    me->holdsAsset_ = true;
    if (instance)
        ::GameObjectExtensions::SetLayerRecursively(instance->gameObject(), me->gameObject()->layer());
}

void MapTilePivot::OnDestroy() {
    if (!data_) return;
    if (holdsAsset_) data_->mapTileAssetLoader->Release(id);
    holdsAsset_ = false;
    destroyed_ = true;
    StopWatching();
}

Fibers::Routine MapTiles::RefreshTiles() {
    // The search starts at the parent because the region pivots lie beside this object, not under
    // it.
    auto* parent = transform()->parent();
    auto* root = parent ? parent->gameObject() : gameObject();
    std::vector<Fibers::Routine> routines;
    for (auto* pivot : root->GetComponentsInChildren<MapTilePivot>())
        routines.push_back(pivot->Initialize({data_.view, data_.mapTileAssetLoader, data_.mapCamera}));
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
}

} // namespace KorvaneModules::Map
