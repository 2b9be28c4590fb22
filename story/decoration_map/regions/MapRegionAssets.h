#pragma once

#include "core/assets/AssetDelivery.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "services/assets/AssetLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::Map {

class MapRegion;

struct MapRegionConstants {
    static constexpr const char* ASSET_ROOT = "Assets/ModulesAssets/Map/AssetBundle/";
    static constexpr const char* DATABASE_PATH_EXTENSION = "Databases/MapRegionDatabase.asset";
    static constexpr const char* TEMPLATE_EXTENSION = ".prefab";
};

struct MapRegionAssetBundleData {
    std::string id;
    std::string pathExtension;
};

struct MapRegionDatabase {
    std::vector<MapRegionAssetBundleData> mapRegionAssetBundlesData;
    std::vector<std::string> localBundles;
};

// The asset id of every region asset; an empty asset name stands for the region's own template.
struct MapRegionAssetIdentifier {
    MapRegionAssetIdentifier() = default;
    MapRegionAssetIdentifier(std::string regionId, std::string assetName, std::string editorPath = {})
        : RegionId(std::move(regionId)), AssetName(std::move(assetName)), EditorPath(std::move(editorPath)) {}

    std::string RegionId;
    std::string AssetName;
    std::string EditorPath;

    bool IsEmpty() const { return RegionId.empty() && AssetName.empty() && EditorPath.empty(); }
    // The text the asset loader keys it by, and back.
    std::string ToAssetId() const;
    static MapRegionAssetIdentifier FromAssetId(const std::string& assetId);
    friend bool operator==(const MapRegionAssetIdentifier&, const MapRegionAssetIdentifier&) = default;
};

// Where a region asset lies: in its region's bundle.
class MapRegionAssetDeliveryPolicy final : public AssetDelivery::IAssetDeliveryPolicy {
public:
    using DatabaseGetter = std::function<std::shared_ptr<const MapRegionDatabase>()>;
    explicit MapRegionAssetDeliveryPolicy(DatabaseGetter database) : database_(std::move(database)) {}

    // Throws for a region the database does not name.
    std::shared_ptr<AssetDelivery::IAssetLocation>
    GetLocationForAsset(const std::string& assetId) const override;

private:
    DatabaseGetter database_;
};

// What the region loader needs of the story: which bundles are on the device and its count of
// active downloads.
class IMapStoryDownloads {
public:
    virtual ~IMapStoryDownloads() = default;
    virtual bool AreBundlesDownloaded(const std::vector<std::string>& bundleIds) = 0;
    virtual void ChangeActiveDownloads(int delta) = 0;
};

// The asset delivery as the map uses it: one loader per delivery policy.
class IMapAssetDelivery {
public:
    virtual ~IMapAssetDelivery() = default;
    virtual std::shared_ptr<AssetDelivery::AssetLoader>
    CreateAssetLoader(std::shared_ptr<AssetDelivery::IAssetDeliveryPolicy> policy) = 0;
};

class IMapRegionAssetLoader {
public:
    virtual ~IMapRegionAssetLoader() = default;
    virtual Fibers::Routine LoadRegion(std::string id,
                                       std::shared_ptr<Fibers::EnumeratorResult<MapRegion*>> result) = 0;
    virtual Fibers::Routine LoadAsset(MapRegionAssetIdentifier identifier, std::type_index type,
                                      AssetDelivery::IAssetLoader::LoadResult result) = 0;
    virtual void Release(const MapRegionAssetIdentifier& identifier) = 0;
    virtual Fibers::Routine Unload(std::string id) = 0;
    virtual Fibers::Routine ReleaseAndUnloadAllAssets() = 0;
    virtual bool IsDownloaded(const std::string& id) = 0;

    template <class T>
    Fibers::Routine LoadAsset(MapRegionAssetIdentifier identifier,
                              std::shared_ptr<Fibers::EnumeratorResult<T*>> result) {
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
        co_yield LoadAsset(std::move(identifier), typeid(T), box);
        if (box->value) result->value = static_cast<T*>(box->value.get());
    }
};

// Loads region assets, retrying a load that brings nothing a bounded number of times with a
// growing pause, and counts a download while a missing bundle's asset loads.
class MapRegionAssetLoader final : public IMapRegionAssetLoader {
public:
    static constexpr int kMaxAttempts = 5;

    MapRegionAssetLoader(std::shared_ptr<AssetDelivery::IAssetLoader> assetLoader,
                         std::shared_ptr<IMapStoryDownloads> downloads,
                         std::function<Fibers::Routine()> releaseAndUnloadAll = {});

    Fibers::Routine LoadRegion(std::string id,
                               std::shared_ptr<Fibers::EnumeratorResult<MapRegion*>> result) override;
    Fibers::Routine LoadAsset(MapRegionAssetIdentifier identifier, std::type_index type,
                              AssetDelivery::IAssetLoader::LoadResult result) override;
    void Release(const MapRegionAssetIdentifier& identifier) override;
    Fibers::Routine Unload(std::string id) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;
    bool IsDownloaded(const std::string& id) override;

private:
    std::shared_ptr<AssetDelivery::IAssetLoader> assetLoader_;
    std::shared_ptr<IMapStoryDownloads> downloads_;
    std::function<Fibers::Routine()> releaseAndUnloadAll_;
};

} // namespace KorvaneModules::Map
