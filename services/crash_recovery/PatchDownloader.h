#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "services/crash_recovery/Patch.h"
#include "services/crash_recovery/PatchSignature.h"

#include <memory>
#include <string>

namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace Engine {
class WebRequest;
}

namespace KorvaneModules::CrashRecovery {

// The game's path segment on the patch host: the project name, lower-cased.
struct ProjectData {
    std::string ProjectName;
    static ProjectData Create(const std::string& projectName);
};

// Where the patch host is and how long its answers may take. The blocking download before
// start-up holds up the boot, so it has one budget for all of its requests; the background download
// runs while the game plays.
struct PatchHostSettings {
    // The patch host's base address, ending in "/"; empty: there is no patch host, and every
    // request fails at once.
    std::string URL_BASE;
    // Base64 of the Ed25519 public key that patch bundles are signed with.
    std::optional<std::string> PublicKey;
    // TIMEOUT_BLOCKING and TIMEOUT_NON_BLOCKING, in seconds; every request also ends after the
    // HTTP client's own limit.
    double BlockingBudgetSeconds = 5000;
    double BackgroundBudgetSeconds = 30000;
    double HeadTimeoutSeconds = 30;
    double RequestTimeoutSeconds = 100;
};

// The fixed request data of one run.
class DownloaderData {
public:
    DownloaderData(SystemInfoHelperModule::ISystemInfo& systemInfo, const ProjectData& projectData,
                   const std::string& urlBase);
    DownloaderData(std::string versionName, std::int32_t revision, const ProjectData& projectData,
                   const std::string& urlBase);

    const std::string& VersionName() const { return versionName_; }
    std::int32_t Revision() const { return revision_; }
    std::string Platform() const { return "android"; }
    std::string Environment() const { return "production"; }
    const std::string& AssetBundleName() const { return assetBundleName_; }
    // Empty when there is no patch host.
    const std::string& PatchUri() const { return patchUri_; }

private:
    std::string versionName_;
    std::int32_t revision_ = 0;
    std::string assetBundleName_;
    std::string patchUri_;
};

class IPatchDownloader {
public:
    virtual ~IPatchDownloader() = default;
    virtual Engine::Signal<const DownloadStarted&>& AssetBundleDownloadStarted() = 0;
    virtual Engine::Signal<const DownloadCompleted&>& AssetBundleDownloadCompleted() = 0;
    virtual Engine::Signal<const DownloadFailed&>& AssetBundleDownloadFailed() = 0;
    virtual Engine::Signal<const DownloadCompleted&>& AssetBundleDownloadCompletedNoPatchAvailable() = 0;
    virtual Engine::Signal<const DownloadStarted&>& HashDownloadStarted() = 0;
    virtual Engine::Signal<const DownloadCompleted&>& HashDownloadCompleted() = 0;
    virtual Engine::Signal<const DownloadCompleted&>& HashDownloadCompletedNoPatchAvailable() = 0;
    virtual Engine::Signal<const DownloadFailed&>& HashDownloadFailed() = 0;
    // A routine (stepped on the main thread) that fills `result`.
    virtual Fibers::Routine
    DownloadHash(std::shared_ptr<Fibers::EnumeratorResult<DownloadHashResult>> result) = 0;
    // Blocks the caller while a worker thread downloads; that thread raises the bundle events.
    virtual DownloadPatchResult DownloadPatchSynchronous() = 0;
    virtual Fibers::Routine
    DownloadPatchBackground(std::shared_ptr<Fibers::EnumeratorResult<DownloadPatchResult>> result) = 0;
};

// Asks the patch host with HEAD for the current patch id (the bundle's entity tag) and fetches the
// bundle with GET, then its detached signature "<bundle>.sig" (Base64 text), which must verify
// before the patch is handed on. Every failure is a result, never an error.
class GoogleCloudStoragePatchDownloader final : public IPatchDownloader {
public:
    static constexpr const char* HASH_HEADER_NAME = "ETag";
    static constexpr const char* SignatureSuffix = ".sig";
    // A signature is 88 Base64 characters; anything much longer is not one.
    static constexpr std::size_t MaxSignatureBytes = 1024;

    GoogleCloudStoragePatchDownloader(PatchHostSettings settings, DownloaderData data);

    Engine::Signal<const DownloadStarted&>& AssetBundleDownloadStarted() override { return bundleStarted_; }
    Engine::Signal<const DownloadCompleted&>& AssetBundleDownloadCompleted() override {
        return bundleCompleted_;
    }
    Engine::Signal<const DownloadFailed&>& AssetBundleDownloadFailed() override { return bundleFailed_; }
    Engine::Signal<const DownloadCompleted&>& AssetBundleDownloadCompletedNoPatchAvailable() override {
        return bundleNoPatch_;
    }
    Engine::Signal<const DownloadStarted&>& HashDownloadStarted() override { return hashStarted_; }
    Engine::Signal<const DownloadCompleted&>& HashDownloadCompleted() override { return hashCompleted_; }
    Engine::Signal<const DownloadCompleted&>& HashDownloadCompletedNoPatchAvailable() override {
        return hashNoPatch_;
    }
    Engine::Signal<const DownloadFailed&>& HashDownloadFailed() override { return hashFailed_; }

    Fibers::Routine
    DownloadHash(std::shared_ptr<Fibers::EnumeratorResult<DownloadHashResult>> result) override;
    DownloadPatchResult DownloadPatchSynchronous() override;
    Fibers::Routine
    DownloadPatchBackground(std::shared_ptr<Fibers::EnumeratorResult<DownloadPatchResult>> result) override;

    const DownloaderData& Data() const { return data_; }

    // The reason phrase of a status line ("HTTP/1.1 503 Service Unavailable" gives
    // "Service Unavailable").
    static std::string ReasonPhrase(const std::string& statusLine);

private:
    struct BundleDownload;
    std::shared_ptr<Engine::WebRequest> NewRequest(const std::string& method, const std::string& url,
                                                   double timeoutSeconds) const;
    DownloadHashResult OnHashAnswer(const Engine::WebRequest& request);
    // The bundle's answer: a final result, or none when its signature is to be fetched next.
    std::optional<DownloadPatchResult> OnBundleAnswer(const Engine::WebRequest& request, Patch& patch);
    DownloadPatchResult OnSignatureAnswer(const Engine::WebRequest& request, Patch patch);
    DownloadPatchResult BundleFailed(std::int32_t status, std::string reason);
    static DownloadPatchResult NoPatchHost();
    DownloadStarted Started() const { return {data_.Platform(), data_.Revision()}; }
    DownloadCompleted Completed() const { return {data_.Platform(), data_.Revision()}; }

    PatchHostSettings settings_;
    DownloaderData data_;
    PatchSignature signature_;
    Engine::Signal<const DownloadStarted&> bundleStarted_;
    Engine::Signal<const DownloadCompleted&> bundleCompleted_;
    Engine::Signal<const DownloadFailed&> bundleFailed_;
    Engine::Signal<const DownloadCompleted&> bundleNoPatch_;
    Engine::Signal<const DownloadStarted&> hashStarted_;
    Engine::Signal<const DownloadCompleted&> hashCompleted_;
    Engine::Signal<const DownloadCompleted&> hashNoPatch_;
    Engine::Signal<const DownloadFailed&> hashFailed_;
};

} // namespace KorvaneModules::CrashRecovery
