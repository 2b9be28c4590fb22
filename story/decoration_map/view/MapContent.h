#pragma once

#include "core/assets/AssetDelivery.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

class IMapRegionAssetLoader;
class MapCamera;
class MapLimits;
class MapRegions;

struct MapConstants {
    static constexpr const char* ASSET_PATH = "Assets/ModulesAssets/Map/AssetBundle/";
};

struct MapContentAssetBundleData {
    std::string id;            // the map id, its content's asset id and its bundle's id
    std::string pathExtension; // below ASSET_PATH, '/'-separated, without extension
};

struct MapContentDatabase {
    std::vector<MapContentAssetBundleData> contentAssetBundlesData;
    std::vector<std::string> localBundles;
};

// Authoring data only.
struct MapContentAsset {
    std::string id;
    std::string displayName;
    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
};

// The root of a map's content: its camera limits and its region pivots.
class MapContent : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
        Engine::Ref<MapCamera> mapCamera;
        std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader;
        std::shared_ptr<IMapLoadEvents> mapLoadEvents;
        std::function<Fibers::Routine()> onRegionLoad;
    };

    MapContent() = default;
    MapContent(const MapContent& other)
        : Engine::ScriptBehaviour(other), mapLimits(other.mapLimits), mapRegions(other.mapRegions) {}

    Engine::Ref<MapLimits> mapLimits;
    Engine::Ref<MapRegions> mapRegions;

    MapLimits* Limits() const;
    MapRegions* Regions() const;
    void Initialize(Data data);
    Fibers::Routine BeginLoading();
    // Drops the view's region callback here and on every pivot.
    void ClearOnRegionLoad();

private:
    Data data_;
};

// Where a map's content lies: in the bundle named after the map.
class MapContentAssetDeliveryPolicy final : public AssetDelivery::IAssetDeliveryPolicy {
public:
    using DatabaseGetter = std::function<std::shared_ptr<const MapContentDatabase>()>;
    explicit MapContentAssetDeliveryPolicy(DatabaseGetter database) : database_(std::move(database)) {}

    // Throws for a map the database does not name.
    std::shared_ptr<AssetDelivery::IAssetLocation>
    GetLocationForAsset(const std::string& assetId) const override;

private:
    DatabaseGetter database_;
};

class IMapContentAssetLoader {
public:
    virtual ~IMapContentAssetLoader() = default;
    virtual Fibers::Routine Load(std::string id,
                                 std::shared_ptr<Fibers::EnumeratorResult<MapContent*>> result) = 0;
    virtual Fibers::Routine ReleaseAndUnloadAllAssets() = 0;
};

// Loads a map's content, trying again with a growing pause; gives up with an error after a
// bound, so that a boot waiting for it reports the failure instead of hanging.
class MapContentAssetLoader final : public IMapContentAssetLoader {
public:
    static constexpr int kMaxAttempts = 5;

    // `releaseAndUnloadAll` gives back everything loaded through `assetLoader`.
    MapContentAssetLoader(std::shared_ptr<AssetDelivery::IAssetLoader> assetLoader,
                          std::function<Fibers::Routine()> releaseAndUnloadAll = {})
        : assetLoader_(std::move(assetLoader)), releaseAndUnloadAll_(std::move(releaseAndUnloadAll)) {}

    Fibers::Routine Load(std::string id,
                         std::shared_ptr<Fibers::EnumeratorResult<MapContent*>> result) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;

private:
    std::shared_ptr<AssetDelivery::IAssetLoader> assetLoader_;
    std::function<Fibers::Routine()> releaseAndUnloadAll_;
};

} // namespace KorvaneModules::Map
