#include "services/crash_recovery/PatchDownloader.h"

#include "base/logging/Log.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/system/Format.h"
#include "services/crash_recovery/LogCategory.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

namespace KorvaneModules::CrashRecovery {

using KorvaneLogging::Log;

namespace {

std::int32_t ParseRevision(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

using SteadyClock = std::chrono::steady_clock;

double SecondsLeft(SteadyClock::time_point deadline) {
    return std::chrono::duration<double>(deadline - SteadyClock::now()).count();
}

// The worker thread's wait: the request ends by its own time-out, so this always returns.
void WaitBlocking(const Engine::WebRequest& request) {
    while (!request.isDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

ProjectData ProjectData::Create(const std::string& projectName) {
    return ProjectData{Lower(projectName)};
}

DownloaderData::DownloaderData(SystemInfoHelperModule::ISystemInfo& systemInfo,
                               const ProjectData& projectData, const std::string& urlBase)
    : DownloaderData(systemInfo.GetVersionName(), ParseRevision(systemInfo.GetVersionCode()), projectData,
                     urlBase) {}

DownloaderData::DownloaderData(std::string versionName, std::int32_t revision, const ProjectData& projectData,
                               const std::string& urlBase)
    : versionName_(std::move(versionName)), revision_(revision) {
    assetBundleName_ =
        System::Format("{0}-{1}-{2}-{3}.assetbundle", versionName_, Platform(), Environment(), revision_);
    if (!urlBase.empty()) patchUri_ = urlBase + projectData.ProjectName + "/" + assetBundleName_;
}

GoogleCloudStoragePatchDownloader::GoogleCloudStoragePatchDownloader(PatchHostSettings settings,
                                                                     DownloaderData data)
    : settings_(std::move(settings)), data_(std::move(data)), signature_(settings_.PublicKey) {
    Log::Info(CrashRecoveryLogCategory::Instance(), [] { return std::string("Downloader constructor"); });
}

std::string GoogleCloudStoragePatchDownloader::ReasonPhrase(const std::string& statusLine) {
    // "HTTP/1.1 503 Service Unavailable": the text after the status code.
    const auto first = statusLine.find(' ');
    if (first == std::string::npos) return statusLine;
    const auto second = statusLine.find(' ', first + 1);
    if (second == std::string::npos) return {};
    std::string reason = statusLine.substr(second + 1);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

std::shared_ptr<Engine::WebRequest>
GoogleCloudStoragePatchDownloader::NewRequest(const std::string& method, const std::string& url,
                                              double timeoutSeconds) const {
    auto request = std::make_shared<Engine::WebRequest>(method, url);
    // A request with no time left still goes through the transfer, which ends it at once.
    request->SetTimeout(std::max(std::min(timeoutSeconds, settings_.RequestTimeoutSeconds), 0.001));
    request->SetMaxResponseBytes(Engine::WebRequest::kDefaultMaxResponseBytes);
    Log::Info(CrashRecoveryLogCategory::Instance(), [&] { return "Patch request: " + method + " " + url; });
    request->Send();
    return request;
}

DownloadHashResult GoogleCloudStoragePatchDownloader::OnHashAnswer(const Engine::WebRequest& request) {
    const long status = request.responseCode();
    if (request.result() == Engine::WebRequest::Result::ConnectionError || status == 0) return {};
    if (status == 200) {
        hashCompleted_.Raise(Completed());
        auto etag = request.GetResponseHeader(HASH_HEADER_NAME);
        // A 200 without an entity tag names no patch: an error after the completed event.
        if (!etag || etag->empty()) return {};
        return {std::move(etag), ResultType::Success};
    }
    if (status == 404) {
        hashNoPatch_.Raise(Completed());
        Log::Info(CrashRecoveryLogCategory::Instance(),
                  [] { return std::string("The patch host has no patch"); });
        return {std::nullopt, ResultType::NotFound};
    }
    hashFailed_.Raise(DownloadFailed{data_.Platform(), data_.Revision(), static_cast<std::int32_t>(status),
                                     ReasonPhrase(request.error())});
    return {};
}

Fibers::Routine GoogleCloudStoragePatchDownloader::DownloadHash(
    std::shared_ptr<Fibers::EnumeratorResult<DownloadHashResult>> result) {
    hashStarted_.Raise(Started());
    if (data_.PatchUri().empty()) {
        result->value = {};
        co_return;
    }
    auto request = NewRequest(Engine::WebRequest::kHead, data_.PatchUri(), settings_.HeadTimeoutSeconds);
    while (!request->isDone())
        co_yield nullptr;
    result->value = OnHashAnswer(*request);
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::NoPatchHost() {
    // A build set up without a patch host looks for none: nothing failed, and a patch kept from
    // before stays as it is.
    Log::Info(CrashRecoveryLogCategory::Instance(),
              [] { return std::string("No patch host is configured: no patch is looked for"); });
    return {};
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::BundleFailed(std::int32_t status, std::string reason) {
    bundleFailed_.Raise(DownloadFailed{data_.Platform(), data_.Revision(), status, std::move(reason)});
    return {};
}

std::optional<DownloadPatchResult>
GoogleCloudStoragePatchDownloader::OnBundleAnswer(const Engine::WebRequest& request, Patch& patch) {
    const long status = request.responseCode();
    if (request.result() == Engine::WebRequest::Result::ConnectionError || status == 0)
        return BundleFailed(-1, request.error().empty() ? "The request failed" : request.error());
    if (status == 200) {
        bundleCompleted_.Raise(Completed());
        auto etag = request.GetResponseHeader(HASH_HEADER_NAME);
        if (!etag || etag->empty()) return BundleFailed(-1, "The patch host's answer has no ETag header");
        patch.hash = std::move(etag);
        patch.assetBundle = request.bytes();
        patch.applicationRevision = data_.Revision();
        patch.assetBundleName = data_.AssetBundleName();
        return std::nullopt;
    }
    if (status == 404) {
        bundleNoPatch_.Raise(Completed());
        return DownloadPatchResult{std::nullopt, ResultType::NotFound};
    }
    return BundleFailed(static_cast<std::int32_t>(status), ReasonPhrase(request.error()));
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::OnSignatureAnswer(const Engine::WebRequest& request,
                                                                         Patch patch) {
    if (request.result() != Engine::WebRequest::Result::Success || request.responseCode() != 200)
        return BundleFailed(-1, "The patch's signature could not be fetched: " +
                                    (request.error().empty() ? std::string("no answer") : request.error()));
    const auto& bytes = request.bytes();
    if (bytes.size() > MaxSignatureBytes) return BundleFailed(-1, "The patch's signature is not a signature");
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    patch.signature = text;
    if (!signature_.Verify(*patch.assetBundle, patch.signature))
        return BundleFailed(-1, "The patch's signature does not verify");
    return DownloadPatchResult{std::move(patch), ResultType::Success};
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::DownloadPatchSynchronous() {
    DownloadPatchResult result;
    // One budget for the bundle and its signature: the boot waits for both.
    std::thread worker([this, &result] {
        const auto deadline =
            SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                     std::chrono::duration<double>(settings_.BlockingBudgetSeconds));
        if (data_.PatchUri().empty()) {
            result = NoPatchHost();
            return;
        }
        bundleStarted_.Raise(Started());
        auto bundle = NewRequest(Engine::WebRequest::kGet, data_.PatchUri(), SecondsLeft(deadline));
        WaitBlocking(*bundle);
        Patch patch;
        if (auto final = OnBundleAnswer(*bundle, patch)) {
            result = std::move(*final);
            return;
        }
        auto signature =
            NewRequest(Engine::WebRequest::kGet, data_.PatchUri() + SignatureSuffix, SecondsLeft(deadline));
        WaitBlocking(*signature);
        result = OnSignatureAnswer(*signature, std::move(patch));
    });
    worker.join();
    return result;
}

Fibers::Routine GoogleCloudStoragePatchDownloader::DownloadPatchBackground(
    std::shared_ptr<Fibers::EnumeratorResult<DownloadPatchResult>> result) {
    const auto deadline =
        SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                 std::chrono::duration<double>(settings_.BackgroundBudgetSeconds));
    if (data_.PatchUri().empty()) {
        result->value = NoPatchHost();
        co_return;
    }
    bundleStarted_.Raise(Started());
    auto bundle = NewRequest(Engine::WebRequest::kGet, data_.PatchUri(), SecondsLeft(deadline));
    while (!bundle->isDone())
        co_yield nullptr;
    Patch patch;
    if (auto final = OnBundleAnswer(*bundle, patch)) {
        result->value = std::move(*final);
        co_return;
    }
    auto signature =
        NewRequest(Engine::WebRequest::kGet, data_.PatchUri() + SignatureSuffix, SecondsLeft(deadline));
    while (!signature->isDone())
        co_yield nullptr;
    result->value = OnSignatureAnswer(*signature, std::move(patch));
}

} // namespace KorvaneModules::CrashRecovery
