#pragma once

#include "base/reflection/Forward.h"
#include "core/assets/ManualAssetBundles.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/OrderedMap.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}
namespace KorvaneModules::KorvaneCloud::RequestManagement {
class ITargetingParametersHandler;
}

namespace KorvaneModules::AssetDelivery {

void DescribeJson(JSON::RecordBuilder<AssetBundleInfo>& r);

using AssetBundleInfoMap = System::OrderedMap<std::string, AssetBundleInfo>;

enum class AssetBundleLoadStrategy { Synchronous = 0, Asynchronous };
enum class AssetBundleDownloadPriority { Default = 0, Interactive };

struct AssetBundleDownloadResult {
    bool Success = false;
    std::shared_ptr<IAssetBundle> assetBundle;
    std::string error;
};

// The engine's bundle download cache by URL; the id is the bundle's external id, which the
// download analytics carry.
class IAssetBundleDownloader {
public:
    virtual ~IAssetBundleDownloader() = default;
    virtual bool IsAssetBundleCached(const std::string& url) = 0;
    virtual Fibers::Routine
    DownloadAssetBundle(std::string url, std::optional<std::string> id,
                        std::shared_ptr<Fibers::EnumeratorResult<AssetBundleDownloadResult>> result,
                        std::function<void(float)> onProgress, AssetBundleLoadStrategy loadStrategy,
                        AssetBundleDownloadPriority priority) = 0;
    virtual std::shared_ptr<IAssetBundle> LoadAssetBundle(const std::string& url,
                                                          const std::optional<std::string>& id) = 0;
    virtual std::shared_ptr<IAssetBundle> LoadAssetBundleFromCache(const std::string& url,
                                                                   const std::optional<std::string>& id) = 0;
    virtual Fibers::Routine
    DownloadAssetBundleIntoCache(std::string url, std::optional<std::string> id,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> success) = 0;
};

// The back end's bundle list as last received, and the app version it belongs to.
struct PersistableState {
    AssetBundleInfoMap AvailableAssetBundles;
    std::int32_t AvailableAssetBundlesVersion = 0;
    std::int32_t LastSeenBundleVersion = 0;
};
void DescribeJson(JSON::RecordBuilder<PersistableState>& r);

class IPersistableStateHandler {
public:
    virtual ~IPersistableStateHandler() = default;
    virtual PersistableState& Get() = 0;
    virtual void Save() = 0;
};

// Reads the signed entry once; saves the same record.
class PersistableStateCache final : public IPersistableStateHandler {
public:
    explicit PersistableStateCache(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage);
    PersistableState& Get() override { return state_; }
    void Save() override;

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage_;
    PersistableState state_;
};

struct RememberedAssetBundlesState {
    AssetBundleInfoMap RememberedAssetBundles;
};
void DescribeJson(JSON::RecordBuilder<RememberedAssetBundlesState>& r);

class IRememberedAssetBundles {
public:
    virtual ~IRememberedAssetBundles() = default;
    virtual std::optional<AssetBundleInfo> GetAssetBundleInfo(const std::string& bundleId) = 0;
    virtual void StoreAssetBundleInfo(const std::string& bundleId, const AssetBundleInfo& info) = 0;
    virtual void ClearAssetBundleInfo(const std::string& bundleId) = 0;
    virtual std::vector<std::string> GetRememberedAssetBundleIds() = 0;
    virtual void ClearAll() = 0;
};

// Which version of each bundle was last put in the cache.
class RememberedAssetBundles final : public IRememberedAssetBundles {
public:
    explicit RememberedAssetBundles(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage);
    std::optional<AssetBundleInfo> GetAssetBundleInfo(const std::string& bundleId) override;
    void StoreAssetBundleInfo(const std::string& bundleId, const AssetBundleInfo& info) override;
    void ClearAssetBundleInfo(const std::string& bundleId) override;
    std::vector<std::string> GetRememberedAssetBundleIds() override;
    void ClearAll() override;

private:
    void Save();

    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage_;
    RememberedAssetBundlesState state_;
};

class IAvailableAssetBundleHandler {
public:
    virtual ~IAvailableAssetBundleHandler() = default;
    virtual Engine::Signal<const AssetBundleInfoMap&>& AvailableAssetBundlesUpdated() = 0;
    virtual const AssetBundleInfoMap& AvailableAssetBundles() = 0;
};

// The back end's list, fetched with every cloud synchronization; an app update forgets it.
class AvailableAssetBundleHandler final
    : public IAvailableAssetBundleHandler,
      public KorvaneCloud::Synchronization::CloudSynchronizable<KorvaneCloud::Api::AssetBundlesGetResult> {
public:
    AvailableAssetBundleHandler(
        std::shared_ptr<IPersistableStateHandler> state,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting,
        std::string appVersionCode);

    Engine::Signal<const AssetBundleInfoMap&>& AvailableAssetBundlesUpdated() override { return updated_; }
    const AssetBundleInfoMap& AvailableAssetBundles() override { return state_->Get().AvailableAssetBundles; }
    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }

protected:
    Fibers::Routine Synchronize(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<KorvaneCloud::Api::AssetBundlesGetResult>>>
            result) override;
    void OnNewData(std::shared_ptr<KorvaneCloud::Api::AssetBundlesGetResult> data) override;

private:
    std::shared_ptr<IPersistableStateHandler> state_;
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting_;
    Engine::Signal<const AssetBundleInfoMap&> updated_;
};

class IFiberPool {
public:
    virtual ~IFiberPool() = default;
    virtual void Run(Fibers::Routine routine, bool stepOneTime) = 0;
};

class FiberCtrlWrapper final : public IFiberPool {
public:
    void Run(Fibers::Routine routine, bool stepOneTime) override;
};

// Fills in the bundle's external id from the list where a caller gave none.
class AssetBundleDownloaderDecorator final : public IAssetBundleDownloader {
public:
    AssetBundleDownloaderDecorator(std::shared_ptr<IAssetBundleDownloader> downloader,
                                   std::shared_ptr<IPersistableStateHandler> state)
        : downloader_(std::move(downloader)), state_(std::move(state)) {}
    bool IsAssetBundleCached(const std::string& url) override {
        return downloader_->IsAssetBundleCached(url);
    }
    Fibers::Routine
    DownloadAssetBundle(std::string url, std::optional<std::string> id,
                        std::shared_ptr<Fibers::EnumeratorResult<AssetBundleDownloadResult>> result,
                        std::function<void(float)> onProgress, AssetBundleLoadStrategy loadStrategy,
                        AssetBundleDownloadPriority priority) override;
    std::shared_ptr<IAssetBundle> LoadAssetBundle(const std::string& url,
                                                  const std::optional<std::string>& id) override;
    std::shared_ptr<IAssetBundle> LoadAssetBundleFromCache(const std::string& url,
                                                           const std::optional<std::string>& id) override;
    Fibers::Routine
    DownloadAssetBundleIntoCache(std::string url, std::optional<std::string> id,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> success) override;

    // The id to pass on for a URL: the given one, else the listed external id, else none.
    std::optional<std::string> IdFor(const std::string& url, const std::optional<std::string>& id);

private:
    std::shared_ptr<IAssetBundleDownloader> downloader_;
    std::shared_ptr<IPersistableStateHandler> state_;
};

// Downloads every listed bundle some feature registered for, one download per URL at a time, and
// remembers which version each id has in the cache.
class ManualAssetBundlesHandler final : public IManualAssetBundlesHandler,
                                        public KorvaneCloud::Synchronization::IManualAssetBundleDownloads,
                                        public std::enable_shared_from_this<ManualAssetBundlesHandler> {
public:
    ManualAssetBundlesHandler(std::shared_ptr<IAvailableAssetBundleHandler> available,
                              std::shared_ptr<IAssetBundleDownloader> downloader,
                              std::shared_ptr<IRememberedAssetBundles> remembered,
                              std::shared_ptr<IFiberPool> fiberPool);

    std::shared_ptr<IManualAssetBundle> GetAssetBundle(const std::string& assetBundleId) override;
    std::optional<AssetBundleInfo> GetCachedAssetBundleInfo(const std::string& assetBundleId) override;
    void RegisterForAutomaticDownload(const std::string& assetBundleId,
                                      std::function<void(const std::string&)> onBundleReady) override;
    void CheckForDownloads() override;
    Fibers::Routine
    GetAssetBundleAsync(std::string assetBundleId,
                        std::shared_ptr<Fibers::EnumeratorResult<ManualAssetBundleResult>> result) override;

    const std::set<std::string>& DownloadingUrls() const { return downloadingUrls_; }

private:
    void OnAvailableAssetBundlesUpdated(const AssetBundleInfoMap& list);
    static Fibers::Routine DownloadIntoCache(std::weak_ptr<ManualAssetBundlesHandler> self,
                                             AssetBundleInfo info, std::string bundleId,
                                             std::function<void(const std::string&)> onBundleReady);

    std::shared_ptr<IAvailableAssetBundleHandler> available_;
    std::shared_ptr<IAssetBundleDownloader> downloader_;
    std::shared_ptr<IRememberedAssetBundles> remembered_;
    std::shared_ptr<IFiberPool> fiberPool_;
    std::set<std::string> downloadingUrls_;
    std::map<std::string, std::function<void(const std::string&)>> readyCallbacks_;
    Engine::Subscription listUpdated_;
};

class ManualAssetBundlesSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IManualAssetBundlesHandler> manualAssetBundlesHandler;
    std::shared_ptr<KorvaneCloud::Synchronization::IManualAssetBundleDownloads> manualAssetBundleDownloads;
    std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundleHandler;
    std::shared_ptr<IRememberedAssetBundles> rememberedAssetBundles;
};

class ManualAssetBundlesSystemBuilder final : public Foundation::ISystemBuilder {
public:
    static constexpr std::int32_t SynchronizablePriority = 5;

    ManualAssetBundlesSystemBuilder(
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting,
        std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader)
        : cloudSynchronizer_(std::move(cloudSynchronizer)), requestFactory_(std::move(requestFactory)),
          targeting_(std::move(targeting)), assetBundleDownloader_(std::move(assetBundleDownloader)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(ManualAssetBundlesSystem); }

    // Over given stores, app version and fibers (tests).
    static std::shared_ptr<ManualAssetBundlesSystem>
    Build(std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
          std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
          std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting,
          std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader,
          std::shared_ptr<KorvanePrefs::ILocalStorageString> signedState,
          std::shared_ptr<KorvanePrefs::ILocalStorageString> rememberedState, std::string appVersionCode,
          std::shared_ptr<IFiberPool> fiberPool);

private:
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting_;
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader_;
};

void RegisterManualAssetBundlesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AssetDelivery
