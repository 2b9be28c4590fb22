#include "services/assets/ManualAssetBundlesHandler.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/SystemInfoHelper.h"
#include "services/assets/AssetBundleDownloader.h"
#include "services/assets/ManualAssetBundlesLogCategory.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/ReturnCode.h"

#include <charconv>

namespace KorvaneModules::AssetDelivery {

namespace {

using KorvaneLogging::Log;

template <class T> void LoadInto(KorvanePrefs::ILocalStorageString& storage, T& record, const char* what) {
    if (!storage.Exists()) return;
    const std::string text = storage.Load();
    if (text.empty()) return;
    try {
        if (auto decoded = JsonSerializer::Decode<T>(text)) record = *decoded;
    } catch (const std::exception& e) {
        const std::string error = e.what();
        Log::Error(ManualAssetBundlesLogCategory::Instance(), [what, error] {
            return std::string("The stored ") + what + " could not be read: " + error;
        });
    }
}

std::int32_t VersionNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

void DescribeJson(JSON::RecordBuilder<AssetBundleInfo>& r) {
    r.Name("KorvaneModules.AssetDelivery.AssetBundleInfo")
        .Field("URL", &AssetBundleInfo::Url)
        .Field("Filename", &AssetBundleInfo::Filename)
        .Field("UpdatedAt", &AssetBundleInfo::UpdatedAt)
        .Field("ExternalId", &AssetBundleInfo::ExternalId);
}

void DescribeJson(JSON::RecordBuilder<PersistableState>& r) {
    r.Name("KorvaneModules.AssetDelivery.PersistableState")
        .Field("AvailableAssetBundles", &PersistableState::AvailableAssetBundles)
        .Field("AvailableAssetBundlesVersion", &PersistableState::AvailableAssetBundlesVersion)
        .Field("LastSeenBundleVersion", &PersistableState::LastSeenBundleVersion);
}

void DescribeJson(JSON::RecordBuilder<RememberedAssetBundlesState>& r) {
    r.Name("KorvaneModules.AssetDelivery.RememberedAssetBundlesState")
        .Field("bundles", &RememberedAssetBundlesState::RememberedAssetBundles);
}

// ---- records ------------------------------------------------------------------------------------

PersistableStateCache::PersistableStateCache(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage)
    : storage_(std::move(storage)) {
    LoadInto(*storage_, state_, "bundle list");
}

void PersistableStateCache::Save() {
    storage_->Save(JsonSerializer::Encode(state_));
}

RememberedAssetBundles::RememberedAssetBundles(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage)
    : storage_(std::move(storage)) {
    LoadInto(*storage_, state_, "cached bundle versions");
}

void RememberedAssetBundles::Save() {
    storage_->Save(JsonSerializer::Encode(state_));
}

std::optional<AssetBundleInfo> RememberedAssetBundles::GetAssetBundleInfo(const std::string& bundleId) {
    if (const AssetBundleInfo* info = state_.RememberedAssetBundles.TryGetValue(bundleId)) return *info;
    return std::nullopt;
}

void RememberedAssetBundles::StoreAssetBundleInfo(const std::string& bundleId, const AssetBundleInfo& info) {
    state_.RememberedAssetBundles[bundleId] = info;
    Save();
}

void RememberedAssetBundles::ClearAssetBundleInfo(const std::string& bundleId) {
    state_.RememberedAssetBundles.erase(bundleId);
    Save();
}

std::vector<std::string> RememberedAssetBundles::GetRememberedAssetBundleIds() {
    std::vector<std::string> ids;
    for (const auto& [id, info] : state_.RememberedAssetBundles)
        ids.push_back(id);
    return ids;
}

void RememberedAssetBundles::ClearAll() {
    state_.RememberedAssetBundles.clear();
    Save();
}

// ---- the list -----------------------------------------------------------------------------------

AvailableAssetBundleHandler::AvailableAssetBundleHandler(
    std::shared_ptr<IPersistableStateHandler> state,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting,
    std::string appVersionCode)
    : state_(std::move(state)), requestFactory_(std::move(requestFactory)), targeting_(std::move(targeting)) {
    PersistableState& record = state_->Get();
    const std::int32_t version = VersionNumber(appVersionCode);
    // A list belongs to the app version it was fetched by.
    if (record.LastSeenBundleVersion != version) {
        record.AvailableAssetBundlesVersion = 0;
        record.AvailableAssetBundles.clear();
    }
    record.LastSeenBundleVersion = version;
    state_->Save();
}

Fibers::Routine AvailableAssetBundleHandler::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<KorvaneCloud::Api::AssetBundlesGetResult>>>
        result) {
    KorvaneCloud::Api::AssetBundlesGetParameters body;
    body.Version = state_->Get().AvailableAssetBundlesVersion;
    if (targeting_) {
        auto targeting = KorvaneCloud::RequestManagement::TryGetTargetingParameters(*targeting_);
        if (!targeting) co_return;
        body.TargetingParameters = std::move(*targeting);
    }
    auto request =
        requestFactory_->CreateAssetBundlesGetRequest(body, KorvaneRequest::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    auto answer = response->GetResult();
    if (response->GetReturnCode() ==
        KorvaneCloud::RequestManagement::ReturnCode::NoErrorAlreadyLatestVersion) {
        const std::int32_t version = answer ? answer->Version : 0;
        Log::Info(ManualAssetBundlesLogCategory::Instance(), [version] {
            return "Available asset bundle list already up to date. Version: " + std::to_string(version);
        });
        co_return;
    }
    result->value = answer;
}

void AvailableAssetBundleHandler::OnNewData(std::shared_ptr<KorvaneCloud::Api::AssetBundlesGetResult> data) {
    if (!data) return;
    PersistableState& record = state_->Get();
    const std::int32_t stored = record.AvailableAssetBundlesVersion, latest = data->Version;
    const std::size_t count = data->AssetBundles ? data->AssetBundles->size() : 0;
    Log::Info(ManualAssetBundlesLogCategory::Instance(), [stored, latest, count] {
        return "[AvailableAssetBundleHandler.OnNewData] PersistedAvailableAssetBundlesVersion=" +
               std::to_string(stored) + ", latestVersion=" + std::to_string(latest) +
               ", latestAvailableAssetBundles.count=" + std::to_string(count);
    });
    if (!data->AssetBundles) return;
    AssetBundleInfoMap list;
    for (const auto& [id, entry] : *data->AssetBundles)
        list[id] = AssetBundleInfo{entry.URL.value_or(""), entry.Filename.value_or(""),
                                   entry.UpdatedAt.value_or(""), entry.ExternalId.value_or("")};
    record.AvailableAssetBundles = std::move(list);
    record.AvailableAssetBundlesVersion = latest;
    state_->Save();
    updated_.Raise(record.AvailableAssetBundles);
}

void FiberCtrlWrapper::Run(Fibers::Routine routine, bool stepOneTime) {
    Fibers::FiberCtrl::Pool().Run(std::move(routine), stepOneTime);
}

// ---- downloads ----------------------------------------------------------------------------------

std::optional<std::string> AssetBundleDownloaderDecorator::IdFor(const std::string& url,
                                                                 const std::optional<std::string>& id) {
    if (id && !id->empty()) return id;
    for (const auto& [bundleId, info] : state_->Get().AvailableAssetBundles)
        if (info.Url == url)
            return info.ExternalId.empty() ? id : std::optional<std::string>(info.ExternalId);
    return id;
}

Fibers::Routine AssetBundleDownloaderDecorator::DownloadAssetBundle(
    std::string url, std::optional<std::string> id,
    std::shared_ptr<Fibers::EnumeratorResult<AssetBundleDownloadResult>> result,
    std::function<void(float)> onProgress, AssetBundleLoadStrategy loadStrategy,
    AssetBundleDownloadPriority priority) {
    return downloader_->DownloadAssetBundle(url, IdFor(url, id), std::move(result), std::move(onProgress),
                                            loadStrategy, priority);
}

std::shared_ptr<IAssetBundle>
AssetBundleDownloaderDecorator::LoadAssetBundle(const std::string& url,
                                                const std::optional<std::string>& id) {
    return downloader_->LoadAssetBundle(url, IdFor(url, id));
}

std::shared_ptr<IAssetBundle>
AssetBundleDownloaderDecorator::LoadAssetBundleFromCache(const std::string& url,
                                                         const std::optional<std::string>& id) {
    return downloader_->LoadAssetBundleFromCache(url, IdFor(url, id));
}

Fibers::Routine AssetBundleDownloaderDecorator::DownloadAssetBundleIntoCache(
    std::string url, std::optional<std::string> id, std::shared_ptr<Fibers::EnumeratorResult<bool>> success) {
    return downloader_->DownloadAssetBundleIntoCache(url, IdFor(url, id), std::move(success));
}

// ---- handler ------------------------------------------------------------------------------------

ManualAssetBundlesHandler::ManualAssetBundlesHandler(std::shared_ptr<IAvailableAssetBundleHandler> available,
                                                     std::shared_ptr<IAssetBundleDownloader> downloader,
                                                     std::shared_ptr<IRememberedAssetBundles> remembered,
                                                     std::shared_ptr<IFiberPool> fiberPool)
    : available_(std::move(available)), downloader_(std::move(downloader)),
      remembered_(std::move(remembered)), fiberPool_(std::move(fiberPool)) {
    listUpdated_ = available_->AvailableAssetBundlesUpdated().Subscribe(
        [this](const AssetBundleInfoMap& list) { OnAvailableAssetBundlesUpdated(list); });
    if (available_->AvailableAssetBundles().empty()) remembered_->ClearAll();
}

void ManualAssetBundlesHandler::RegisterForAutomaticDownload(
    const std::string& assetBundleId, std::function<void(const std::string&)> onBundleReady) {
    readyCallbacks_[assetBundleId] = std::move(onBundleReady);
}

std::optional<AssetBundleInfo>
ManualAssetBundlesHandler::GetCachedAssetBundleInfo(const std::string& assetBundleId) {
    const AssetBundleInfo* listed = available_->AvailableAssetBundles().TryGetValue(assetBundleId);
    if (listed == nullptr) return std::nullopt;
    if (downloader_->IsAssetBundleCached(listed->Url)) return *listed;
    const auto known = remembered_->GetAssetBundleInfo(assetBundleId);
    if (known && downloader_->IsAssetBundleCached(known->Url)) return known;
    return std::nullopt;
}

std::shared_ptr<IManualAssetBundle>
ManualAssetBundlesHandler::GetAssetBundle(const std::string& assetBundleId) {
    const auto info = GetCachedAssetBundleInfo(assetBundleId);
    if (!info) return nullptr;
    return std::make_shared<ManualAssetBundle>(
        downloader_->LoadAssetBundleFromCache(info->Url, assetBundleId), *info);
}

void ManualAssetBundlesHandler::OnAvailableAssetBundlesUpdated(const AssetBundleInfoMap& list) {
    std::vector<std::string> forgotten = remembered_->GetRememberedAssetBundleIds();
    std::vector<std::pair<std::string, AssetBundleInfo>> toDownload;
    for (const auto& [id, info] : list) {
        std::erase(forgotten, id);
        if (readyCallbacks_.count(id) != 0) toDownload.emplace_back(id, info);
    }
    for (const std::string& id : forgotten) {
        remembered_->ClearAssetBundleInfo(id);
        if (auto callback = readyCallbacks_.find(id); callback != readyCallbacks_.end() && callback->second)
            callback->second(id);
    }
    for (auto& [id, info] : toDownload)
        fiberPool_->Run(DownloadIntoCache(weak_from_this(), info, id, readyCallbacks_[id]), false);
}

void ManualAssetBundlesHandler::CheckForDownloads() {
    OnAvailableAssetBundlesUpdated(available_->AvailableAssetBundles());
}

Fibers::Routine
ManualAssetBundlesHandler::DownloadIntoCache(std::weak_ptr<ManualAssetBundlesHandler> weak,
                                             AssetBundleInfo info, std::string bundleId,
                                             std::function<void(const std::string&)> onBundleReady) {
    auto self = weak.lock();
    if (!self) co_return;
    const std::string url = info.Url;
    if (self->downloader_->IsAssetBundleCached(url)) {
        const auto known = self->remembered_->GetAssetBundleInfo(bundleId);
        if (!known || known->Url != url) {
            self->remembered_->StoreAssetBundleInfo(bundleId, info);
            if (onBundleReady) onBundleReady(bundleId);
        }
        co_return;
    }
    if (self->downloadingUrls_.count(url) != 0) co_return;
    self->downloadingUrls_.insert(url);
    auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Routine download = self->downloader_->DownloadAssetBundleIntoCache(url, bundleId, success);
    // The handler may go while the download runs.
    self.reset();
    co_yield std::move(download);
    self = weak.lock();
    if (!self) co_return;
    if (success->value) {
        self->remembered_->StoreAssetBundleInfo(bundleId, info);
        if (onBundleReady) onBundleReady(bundleId);
    }
    self->downloadingUrls_.erase(url);
}

Fibers::Routine ManualAssetBundlesHandler::GetAssetBundleAsync(
    std::string assetBundleId, std::shared_ptr<Fibers::EnumeratorResult<ManualAssetBundleResult>> result) {
    const auto info = GetCachedAssetBundleInfo(assetBundleId);
    if (!info) {
        result->value = ManualAssetBundleResult{};
        co_return;
    }
    auto downloaded = std::make_shared<Fibers::EnumeratorResult<AssetBundleDownloadResult>>();
    co_yield downloader_->DownloadAssetBundle(info->Url, assetBundleId, downloaded, nullptr,
                                              AssetBundleLoadStrategy::Synchronous,
                                              AssetBundleDownloadPriority::Default);
    std::shared_ptr<IManualAssetBundle> bundle;
    if (downloaded->value.Success)
        bundle = std::make_shared<ManualAssetBundle>(downloaded->value.assetBundle, *info);
    result->value = ManualAssetBundleResult{bundle != nullptr, bundle};
}

// ---- system -------------------------------------------------------------------------------------

std::shared_ptr<ManualAssetBundlesSystem> ManualAssetBundlesSystemBuilder::Build(
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting,
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> signedState,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> rememberedState, std::string appVersionCode,
    std::shared_ptr<IFiberPool> fiberPool) {
    auto state = std::make_shared<PersistableStateCache>(std::move(signedState));
    auto available = std::make_shared<AvailableAssetBundleHandler>(
        state, std::move(requestFactory), std::move(targeting), std::move(appVersionCode));
    if (cloudSynchronizer) cloudSynchronizer->RegisterCloudSynchronizable(available, SynchronizablePriority);
    auto decorator =
        std::make_shared<AssetBundleDownloaderDecorator>(std::move(assetBundleDownloader), state);
    auto remembered = std::make_shared<RememberedAssetBundles>(std::move(rememberedState));
    auto handler =
        std::make_shared<ManualAssetBundlesHandler>(available, decorator, remembered, std::move(fiberPool));
    auto system = std::make_shared<ManualAssetBundlesSystem>();
    system->manualAssetBundlesHandler = handler;
    system->manualAssetBundleDownloads = handler;
    system->availableAssetBundleHandler = available;
    system->rememberedAssetBundles = remembered;
    return system;
}

std::shared_ptr<Foundation::ISystem> ManualAssetBundlesSystemBuilder::Build() {
    return Build(
        cloudSynchronizer_, requestFactory_, targeting_, assetBundleDownloader_,
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("AssetBundleManager", "PersistedState"),
        std::make_shared<KorvanePrefs::PlayerPrefsUnsignedString>("ManagedAssetBundles",
                                                                  "CachedAssetBundlesState"),
        SystemInfoHelperModule::SystemInfoHelper::BundleVersion(), std::make_shared<FiberCtrlWrapper>());
}

void RegisterManualAssetBundlesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.manualassetbundles");
    assembly.Interface<IAssetBundleDownloader>("KorvaneModules.AssetDelivery.IAssetBundleDownloader");
    assembly.Interface<IAvailableAssetBundleHandler>(
        "KorvaneModules.AssetDelivery.IAvailableAssetBundleHandler");
    assembly.Interface<IRememberedAssetBundles>("KorvaneModules.AssetDelivery.IRememberedAssetBundles");
    RegisterAssetBundleDownloaderTypes(registry);
    assembly.Class<ManualAssetBundlesSystem>("KorvaneModules.AssetDelivery.ManualAssetBundlesSystem")
        .Implements<Foundation::ISystem>()
        .Field("manualAssetBundlesHandler", &ManualAssetBundlesSystem::manualAssetBundlesHandler)
        .Field("manualAssetBundleDownloads", &ManualAssetBundlesSystem::manualAssetBundleDownloads)
        .Field("availableAssetBundleHandler", &ManualAssetBundlesSystem::availableAssetBundleHandler)
        .Field("rememberedAssetBundles", &ManualAssetBundlesSystem::rememberedAssetBundles);
    assembly
        .Class<ManualAssetBundlesSystemBuilder>(
            "KorvaneModules.AssetDelivery.ManualAssetBundlesSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<KorvaneCloud::Api::IRequestFactory>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>,
                     std::shared_ptr<IAssetBundleDownloader>>(
            {.Parameters = {"cloudSynchronizer", "requestFactory", "targetingParametersHandler",
                            "assetBundleDownloader"}});
}

} // namespace KorvaneModules::AssetDelivery
