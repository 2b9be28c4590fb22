#include "story/story_content/StoryPrerequisites.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/storage/Resources.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "story/story_content/LogCategory.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"

#include <algorithm>
#include <filesystem>

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;
namespace Prerequisites = KorvaneModules::Prerequisites;

Fibers::Routine IStoryPrerequisitesFacade::DownloadBundles(BundleIds, DownloadPriority) {
    co_return;
}

Fibers::Routine IStoryPrerequisitesFacade::DownloadBundlesAndRequireSuccess(BundleIds) {
    co_return;
}

bool ShippedStoryBundles::Contains(const std::string& bundleId) const {
    return ids_.contains(bundleId) || !FilePath(bundleId).empty();
}

std::string ShippedStoryBundles::FilePath(const std::string& bundleId) {
    // Ids come from downloaded content: only plain names may name a file.
    if (bundleId.empty() || bundleId.find_first_of("/\\:") != std::string::npos || bundleId[0] == '.')
        return {};
    const auto path = Engine::Resources::Root() / ResourcesFolder / (bundleId + ".assetbundle");
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

Prerequisites::PrerequisiteList ToPrerequisites(const BundleIds& ids) {
    Prerequisites::PrerequisiteList list;
    list.reserve(ids.size());
    for (const auto& id : ids)
        list.push_back(std::make_shared<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite>(
            KorvaneModules::AssetDelivery::AssetIdentifier(id)));
    return list;
}

BundleIds AssetBundleDownloadedChecker::NotShipped(const BundleIds& ids) const {
    BundleIds left;
    for (const auto& id : ids)
        if (!shipped_ || !shipped_->Contains(id)) left.push_back(id);
    return left;
}

bool AssetBundleDownloadedChecker::AreDownloaded(const BundleIds& ids) {
    const auto left = NotShipped(ids);
    if (left.empty()) return true;
    return prerequisites_ && prerequisites_->ArePrerequisitesResolved(ToPrerequisites(left));
}

BundleIds AssetBundleDownloadedChecker::GetBundlesRequiringDownload(const BundleIds& ids) {
    const auto left = NotShipped(ids);
    if (left.empty()) return {};
    if (!prerequisites_) return left;
    BundleIds missing;
    for (const auto& prerequisite : prerequisites_->GetUnresolvedPrerequisites(ToPrerequisites(left)))
        missing.push_back(prerequisite->GetIdentifier());
    return missing;
}

void PrerequisitesRegisterer::Register(const BundleIds& ids) {
    BundleIds left;
    for (const auto& id : ids)
        if (!shipped_ || !shipped_->Contains(id)) left.push_back(id);
    auto list = ToPrerequisites(left);
    if (prerequisites_) prerequisites_->RegisterProvider(std::make_shared<PrerequisitesProvider>(list));
    for (const auto& prerequisite : list)
        Log::Info(PrerequisitesLogging::LogCategory::Instance(), [&] {
            return "Registered bundle " + prerequisite->GetIdentifier() + " for prerequisites";
        });
}

bool AssetBundleDownloader::IsConnected() const {
    return internet_ && internet_->IsConnected();
}

Fibers::Routine AssetBundleDownloader::Download(BundleIds ids, DownloadPriority downloadPriority) {
    auto bundles = checker_->GetBundlesRequiringDownload(ids);
    if (bundles.empty()) co_return;
    co_yield ResolvePrerequisites(std::move(bundles), downloadPriority);
}

Fibers::Routine AssetBundleDownloader::ResolvePrerequisites(BundleIds bundlesToDownload,
                                                            DownloadPriority downloadPriority) {
    auto list = ToPrerequisites(bundlesToDownload);
    for (const auto& id : bundlesToDownload)
        Log::Info(PrerequisitesLogging::LogCategory::Instance(), [&] { return "Downloading " + id + "..."; });
    if (prerequisites_) co_yield prerequisites_->ResolvePrerequisites(list, downloadPriority);
    for (const auto& id : bundlesToDownload)
        Log::Info(PrerequisitesLogging::LogCategory::Instance(), [&] { return id + " downloaded"; });
}

Fibers::Routine AssetBundleDownloader::DownloadAndRequireSuccess(BundleIds ids) {
    float backOff = 1.0f;
    for (int attempt = 0;; ++attempt) {
        auto bundles = checker_->GetBundlesRequiringDownload(ids);
        if (bundles.empty()) co_return;
        if (attempt == MaxRequiredAttempts) {
            Log::Error(PrerequisitesLogging::LogCategory::Instance(), [&] {
                std::string text = "Gave up downloading required bundles after " +
                                   std::to_string(MaxRequiredAttempts) + " attempts:";
                for (const auto& id : bundles)
                    text += " " + id;
                return text;
            });
            co_return;
        }
        if (attempt > 0 && IsConnected()) {
            co_yield Fibers::FiberHelper::Wait(backOff);
            backOff *= 2.0f;
        }
        co_yield WaitForInternet();
        co_yield ResolvePrerequisites(std::move(bundles), DownloadPriority::Interactive);
    }
}

Fibers::Routine AssetBundleDownloader::WaitForInternet(int maxPolls) {
    if (IsConnected() || !internetRequiredViews_) co_return;
    auto controller = internetRequiredViews_->Create();
    co_yield controller->ShowView();
    for (int polls = 0; !IsConnected(); ++polls) {
        if (maxPolls > 0 && polls >= maxPolls) break;
        co_yield Fibers::FiberHelper::Wait(InternetPollSeconds);
    }
    co_yield controller->Close();
}

StoryPrerequisitesSystemComposer::StoryPrerequisitesSystemComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
        internetRequiredViewControllerFactory,
    std::shared_ptr<ShippedStoryBundles> shippedStoryBundles) {
    if (!shippedStoryBundles) shippedStoryBundles = std::make_shared<ShippedStoryBundles>();
    auto internet = std::make_shared<KorvaneModules::RuntimeTools::InternetConnectionStatus>();
    auto tracker = std::make_shared<DownloadsTracker>();
    auto registerer = std::make_shared<PrerequisitesRegisterer>(prerequisites, shippedStoryBundles);
    auto checker = std::make_shared<AssetBundleDownloadedChecker>(prerequisites, shippedStoryBundles);
    auto downloader = std::make_shared<AssetBundleDownloader>(
        prerequisites, std::move(internet), checker, std::move(internetRequiredViewControllerFactory));
    facade = std::make_shared<StoryPrerequisitesFacade>(std::move(tracker), std::move(registerer),
                                                        std::move(downloader), std::move(checker));
}

void RegisterStoryPrerequisitesTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Class<ShippedStoryBundles>("KorvaneModules.StoryPrerequisites.ShippedStoryBundles")
        .Constructor<>();
    package
        .Class<StoryPrerequisitesSystemComposer>(
            "KorvaneModules.StoryPrerequisites.StoryPrerequisitesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>,
                     std::shared_ptr<ShippedStoryBundles>>(
            {.Parameters = {"prerequisites", "internetRequiredViewControllerFactory", "shippedStoryBundles"}})
        .Field("facade", &StoryPrerequisitesSystemComposer::facade);
}

} // namespace Client::Story
