#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/web_requests/IWebRequestFactory.h"
#include "services/assets/ManualAssetBundlesHandler.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class AssetBundle;
class WebRequest;
} // namespace Engine
namespace KorvaneModules::KorvaneRequest {
class IKorvaneRequest;
}

namespace KorvaneModules::AssetDelivery {

// Downloaded bundle files by URL, in one folder of the data folder. A file is named after a hash
// of its URL, never after anything the server says; it is written whole or not at all (a temporary
// file, synced, then renamed over the old one), and no symbolic link is followed in or out.
class AssetBundleCacheFolder {
public:
    static constexpr const char* FolderName = "AssetBundles";

    explicit AssetBundleCacheFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    bool Has(const std::string& url) const;
    // The bundle's validator as the server sent it with the cached file.
    std::optional<std::string> ETag(const std::string& url) const;
    // Null when there is no file, or it is a link, too large or not a valid bundle.
    std::shared_ptr<Engine::AssetBundle> Load(const std::string& url) const;
    // False (logged) when the file could not be written; the old file stays then.
    bool Store(const std::string& url, std::span<const std::uint8_t> bytes, const std::string& etag);

    static std::string FileStem(const std::string& url);

private:
    std::filesystem::path folder_;
};

struct AssetBundleDownloaderSettings {
    // A download growing past this is cut off and refused.
    std::size_t MaxBundleBytes = std::size_t{64} << 20;
    // A whole transfer, however fast data keeps coming.
    float TimeoutSeconds = 120;
};

// GET requests for bundle files: bounded in size and time, and asking with the cached file's
// validator, so that an unchanged bundle comes back as a bodiless 304.
class AssetBundleWebRequestFactory final : public KorvaneRequest::IWebRequestFactory {
public:
    AssetBundleWebRequestFactory(std::shared_ptr<const AssetBundleCacheFolder> cache,
                                 AssetBundleDownloaderSettings settings)
        : cache_(std::move(cache)), settings_(settings) {}
    std::shared_ptr<KorvaneRequest::IWebRequest> CreateRequest(const std::string& url) override;
    // Bundles are only fetched: these raise a not-supported error.
    std::shared_ptr<KorvaneRequest::IWebRequest> CreateRequest(const std::string& url,
                                                               const Engine::WebForm& form) override;
    std::shared_ptr<KorvaneRequest::IWebRequest> CreateRequest(const std::string& url,
                                                               const std::string& postData) override;
    std::shared_ptr<KorvaneRequest::IWebRequest>
    CreateRequest(const std::string& url, const std::string& postData,
                  const std::map<std::string, std::string>& headers) override;

private:
    std::shared_ptr<const AssetBundleCacheFolder> cache_;
    AssetBundleDownloaderSettings settings_;
};

// The bundle downloader over the web-request runner and the cache folder. A download is taken
// only when it is whole: a transfer error, a status other than 200, a body over the bound, a body
// that does not hash to its digest ETag or that is no valid bundle is refused (logged) and the
// cached file, if any, stays as it was. A 304 to the cached file's validator, or a 200 carrying
// that same validator, means the cached file is already the latest.
class AssetBundleDownloader final : public IAssetBundleDownloader {
public:
    AssetBundleDownloader(std::shared_ptr<AssetBundleCacheFolder> cache,
                          std::shared_ptr<KorvaneRequest::IKorvaneRequest> runner)
        : cache_(std::move(cache)), runner_(std::move(runner)) {}

    // Over its own runner (one download at a time) in `folder`.
    static std::shared_ptr<AssetBundleDownloader> Create(std::filesystem::path folder,
                                                         AssetBundleDownloaderSettings settings = {});

    bool IsAssetBundleCached(const std::string& url) override { return cache_->Has(url); }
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

    const std::shared_ptr<AssetBundleCacheFolder>& Cache() const { return cache_; }

private:
    struct Outcome {
        bool success = false;
        std::string error;
    };
    static Fibers::Routine Fetch(std::shared_ptr<AssetBundleCacheFolder> cache,
                                 std::shared_ptr<KorvaneRequest::IKorvaneRequest> runner, std::string url,
                                 AssetBundleDownloadPriority priority,
                                 std::shared_ptr<Fibers::EnumeratorResult<Outcome>> outcome);
    static Outcome Take(AssetBundleCacheFolder& cache, const std::string& url,
                        const std::shared_ptr<KorvaneRequest::IWebRequest>& request);

    std::shared_ptr<AssetBundleCacheFolder> cache_;
    std::shared_ptr<KorvaneRequest::IKorvaneRequest> runner_;
};

// Offers the downloader over the cache folder in the player's data folder.
class AssetBundleDownloaderSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AssetBundleDownloaderSystemComposer();
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader;
};

void RegisterAssetBundleDownloaderTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AssetDelivery
