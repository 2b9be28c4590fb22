#pragma once

#include "core/assets/AssetBundle.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::AssetDelivery {

// A downloadable bundle as the server list names it.
struct AssetBundleInfo {
    std::string Url;
    std::string Filename;
    std::string UpdatedAt;
    std::string ExternalId;
};

class IManualAssetBundle {
public:
    virtual ~IManualAssetBundle() = default;
    // The bundle loaded from the cache, or null when loading it failed.
    virtual std::shared_ptr<IAssetBundle> EngineBundle() const = 0;
    virtual const AssetBundleInfo& GetAssetBundleInfo() const = 0;
};

class ManualAssetBundle : public IManualAssetBundle {
public:
    ManualAssetBundle(std::shared_ptr<IAssetBundle> engineBundle, AssetBundleInfo info)
        : engineBundle_(std::move(engineBundle)), info_(std::move(info)) {}
    std::shared_ptr<IAssetBundle> EngineBundle() const override { return engineBundle_; }
    const AssetBundleInfo& GetAssetBundleInfo() const override { return info_; }

private:
    std::shared_ptr<IAssetBundle> engineBundle_;
    AssetBundleInfo info_;
};

struct ManualAssetBundleResult {
    bool IsSuccess = false;
    std::shared_ptr<IManualAssetBundle> ManualAssetBundle;
};

class IManualAssetBundlesHandler {
public:
    virtual ~IManualAssetBundlesHandler() = default;
    // One ready callback per bundle id; a later registration replaces the earlier one. Called with
    // the id once that bundle is in the download cache.
    virtual void RegisterForAutomaticDownload(const std::string& assetBundleId,
                                              std::function<void(const std::string&)> onBundleReady) = 0;
    virtual std::optional<AssetBundleInfo> GetCachedAssetBundleInfo(const std::string& assetBundleId) = 0;
    // Null when there is no cached info.
    virtual std::shared_ptr<IManualAssetBundle> GetAssetBundle(const std::string& assetBundleId) = 0;
    // Fills `result` before it ends. Without a download behind it, answers from the cache in one
    // step; a downloading handler overrides it.
    virtual Fibers::Routine
    GetAssetBundleAsync(std::string assetBundleId,
                        std::shared_ptr<Fibers::EnumeratorResult<ManualAssetBundleResult>> result);
};

} // namespace KorvaneModules::AssetDelivery
