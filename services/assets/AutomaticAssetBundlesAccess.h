#pragma once

#include "base/reflection/Forward.h"
#include "core/assets/AssetDelivery.h"
#include "core/di/SystemComposition.h"
#include "services/assets/AssetDownloads.h"
#include "services/assets/ManualAssetBundlesHandler.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::AssetDelivery {

class DownloadLimiter;

// Handlers for automatic asset bundles: each opens bundles through the repository and starts no
// more downloads at once than the limiter allows.
class AutomaticAssetBundleHandlerFactory : public IAssetLocationHandlerFactory {
public:
    AutomaticAssetBundleHandlerFactory(std::shared_ptr<IAutomaticAssetBundlesAccessRepository> repository,
                                       std::shared_ptr<DownloadLimiter> downloadLimiter)
        : repository_(std::move(repository)), downloadLimiter_(std::move(downloadLimiter)) {}
    const std::shared_ptr<IAutomaticAssetBundlesAccessRepository>& Repository() const { return repository_; }
    const std::shared_ptr<DownloadLimiter>& Limiter() const { return downloadLimiter_; }
    std::shared_ptr<IAssetLocationHandler> Create() override;

private:
    std::shared_ptr<IAutomaticAssetBundlesAccessRepository> repository_;
    std::shared_ptr<DownloadLimiter> downloadLimiter_;
};

// Where each automatic bundle is downloaded from, by its bundle file name (id and sorted tags).
class AutomaticAssetBundleUrls {
public:
    void Add(const AssetIdentifier& identifier, std::string url);
    std::optional<std::string> UrlOf(const AssetIdentifier& identifier) const;

private:
    std::map<std::string, std::string> urls_;
};

// One automatic bundle over the download cache. The bundle is downloaded when the cache holds a
// file for its URL; a bundle without a URL cannot be located and never counts as downloaded.
class AutomaticAssetBundleAccess final : public IAutomaticAssetBundleAccess,
                                         public std::enable_shared_from_this<AutomaticAssetBundleAccess> {
public:
    AutomaticAssetBundleAccess(std::string name, std::optional<std::string> url,
                               std::shared_ptr<IAssetBundleDownloader> downloader)
        : name_(std::move(name)), url_(std::move(url)), downloader_(std::move(downloader)) {}

    bool IsAssetBundleDownloaded() const override;
    bool IsAssetBundleLoadedIntoMemory() const override { return Get() != nullptr; }
    bool IsDownloading() const override { return downloading_; }
    bool IsUnloading() const override { return unloading_; }
    Fibers::Routine Download(DownloadPriority priority) override;
    std::shared_ptr<IAssetBundle> LoadFromCache() override;
    std::shared_ptr<IAssetBundle> Get() const override;
    Fibers::Routine Unload(bool unloadAllLoadedObjects) override;

    // The bundle's file name, which names it in logs.
    const std::string& Name() const { return name_; }

private:
    static Fibers::Routine DownloadRoutine(std::shared_ptr<AutomaticAssetBundleAccess> self);
    static Fibers::Routine UnloadRoutine(std::shared_ptr<AutomaticAssetBundleAccess> self,
                                         bool unloadAllLoadedObjects);

    std::string name_;
    std::optional<std::string> url_;
    std::shared_ptr<IAssetBundleDownloader> downloader_;
    std::shared_ptr<IAssetBundle> loaded_;
    bool downloading_ = false;
    bool unloading_ = false;
};

// The automatic bundles over the download cache and the URLs known for them.
class AutomaticAssetBundlesAccessRepository final : public IAutomaticAssetBundlesAccessRepository {
public:
    AutomaticAssetBundlesAccessRepository(std::shared_ptr<IAssetBundleDownloader> downloader,
                                          AutomaticAssetBundleUrls urls)
        : downloader_(std::move(downloader)), urls_(std::move(urls)) {}

    std::shared_ptr<IAutomaticAssetBundleAccess> Get(const IAssetIdentifier& identifier) override;

private:
    std::shared_ptr<IAssetBundleDownloader> downloader_;
    AutomaticAssetBundleUrls urls_;
    std::map<std::string, std::shared_ptr<AutomaticAssetBundleAccess>> accesses_;
};

// Download requests of the automatic-bundle handler: a bundle not yet in the cache is downloaded
// once the limiter has room (its slot is given back however the request ends), then opened from
// the cache as a bundle of view assets.
class AutomaticAssetBundleDownloadRequests final : public IDownloadRequestFactory {
public:
    AutomaticAssetBundleDownloadRequests(std::shared_ptr<IAutomaticAssetBundlesAccessRepository> repository,
                                         std::shared_ptr<DownloadLimiter> limiter)
        : repository_(std::move(repository)), limiter_(std::move(limiter)) {}

    std::shared_ptr<IDownloadRequest> CreateRequest(const AssetIdentifier& assetId,
                                                    BundleLoadStrategy bundleLoadStrategy,
                                                    DownloadPriority downloadPriority) override;

private:
    std::shared_ptr<IAutomaticAssetBundlesAccessRepository> repository_;
    std::shared_ptr<DownloadLimiter> limiter_;
};

// Offers the repository over the bundle downloader. The game has no URL database for automatic
// bundles, so none can be located: a download of one is logged and the shipped bundles serve.
class AutomaticAssetBundlesAccessSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit AutomaticAssetBundlesAccessSystemComposer(
        std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader);
    std::shared_ptr<IAutomaticAssetBundlesAccessRepository> automaticAssetBundlesAccessRepository;
};

void RegisterAutomaticAssetBundlesAccessTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AssetDelivery
