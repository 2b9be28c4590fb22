#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace Client::StoryPrerequisites {
class IInternetRequiredViewControllerFactory;
}

namespace Client::Story {

using BundleIds = std::vector<std::string>;
using KorvaneModules::Prerequisites::DownloadPriority;

// Which story bundles are on the device, fetching the missing ones, and the story's count of
// active downloads.
class IStoryPrerequisitesFacade {
public:
    virtual ~IStoryPrerequisitesFacade() = default;
    virtual Engine::Signal<>& DownloadsStarted() = 0;
    virtual Engine::Signal<>& DownloadsCompleted() = 0;
    virtual void RegisterAssetBundlesForPrerequisites(const BundleIds& /*bundleIds*/) {}
    virtual Fibers::Routine DownloadBundles(BundleIds bundleIds, DownloadPriority downloadPriority);
    // Retries, waiting for the internet, until every bundle is present or the attempts run out.
    virtual Fibers::Routine DownloadBundlesAndRequireSuccess(BundleIds bundleIds);
    virtual bool AreBundlesDownloaded(const BundleIds& bundleIds) = 0;
    virtual bool IsThereActiveDownloads() const = 0;
    // Raises DownloadsStarted when the count leaves 0.
    virtual void IncreaseDownloadCount() = 0;
    // Raises DownloadsCompleted when the count falls to 0 or below.
    virtual void DecreaseDownloadCount() = 0;
};

// Bundles the game carries among its resources: present from the first start, never fetched.
class ShippedStoryBundles {
public:
    // The story's own bundles are the files "<id>.assetbundle" of this resources folder.
    static constexpr const char* ResourcesFolder = "Story";
    void Add(const std::string& bundleId) { ids_.insert(bundleId); }
    bool Contains(const std::string& bundleId) const;
    // The bundle's file under the resources; empty when the game does not ship it as a file.
    static std::string FilePath(const std::string& bundleId);

private:
    std::set<std::string> ids_;
};

class DownloadsTracker {
public:
    void IncreaseDownloadCount() {
        if (activeDownloadsAmount++ == 0) DownloadsStarted.Raise();
    }
    void DecreaseDownloadCount() {
        if (--activeDownloadsAmount <= 0) DownloadsCompleted.Raise();
    }
    bool IsThereActiveDownloads() const { return activeDownloadsAmount > 0; }

    int activeDownloadsAmount = 0;
    Engine::Signal<> DownloadsStarted, DownloadsCompleted;
};

class PrerequisitesProvider final : public KorvaneModules::Prerequisites::IPrerequisitesProvider {
public:
    explicit PrerequisitesProvider(KorvaneModules::Prerequisites::PrerequisiteList prerequisites)
        : prerequisites_(std::move(prerequisites)) {}
    KorvaneModules::Prerequisites::PrerequisiteList GetAllPrerequisites() override { return prerequisites_; }

private:
    KorvaneModules::Prerequisites::PrerequisiteList prerequisites_;
};

// One automatic-bundle prerequisite per id, in order.
KorvaneModules::Prerequisites::PrerequisiteList ToPrerequisites(const BundleIds& ids);

class AssetBundleDownloadedChecker {
public:
    AssetBundleDownloadedChecker(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
                                 std::shared_ptr<const ShippedStoryBundles> shipped)
        : prerequisites_(std::move(prerequisites)), shipped_(std::move(shipped)) {}
    bool AreDownloaded(const BundleIds& ids);
    BundleIds GetBundlesRequiringDownload(const BundleIds& ids);

private:
    BundleIds NotShipped(const BundleIds& ids) const;
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites_;
    std::shared_ptr<const ShippedStoryBundles> shipped_;
};

class PrerequisitesRegisterer {
public:
    PrerequisitesRegisterer(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
                            std::shared_ptr<const ShippedStoryBundles> shipped)
        : prerequisites_(std::move(prerequisites)), shipped_(std::move(shipped)) {}
    // Shipped bundles are present already and are not registered.
    void Register(const BundleIds& ids);

private:
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites_;
    std::shared_ptr<const ShippedStoryBundles> shipped_;
};

class AssetBundleDownloader {
public:
    // A required download gives up after this many attempts, waiting 1, 2, 4... seconds between
    // attempts that left bundles missing while online.
    static constexpr int MaxRequiredAttempts = 5;
    static constexpr float InternetPollSeconds = 1.0f;

    AssetBundleDownloader(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet,
        std::shared_ptr<AssetBundleDownloadedChecker> checker,
        std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
            internetRequiredViews)
        : prerequisites_(std::move(prerequisites)), internet_(std::move(internet)),
          checker_(std::move(checker)), internetRequiredViews_(std::move(internetRequiredViews)) {}

    Fibers::Routine Download(BundleIds ids, DownloadPriority downloadPriority);
    Fibers::Routine DownloadAndRequireSuccess(BundleIds ids);
    Fibers::Routine ResolvePrerequisites(BundleIds bundlesToDownload, DownloadPriority downloadPriority);
    // Behind the internet-required view, polling once a second; ends when connected or after
    // `maxPolls` polls (none for no bound).
    Fibers::Routine WaitForInternet(int maxPolls = 0);
    bool IsConnected() const;

private:
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet_;
    std::shared_ptr<AssetBundleDownloadedChecker> checker_;
    std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
        internetRequiredViews_;
};

class StoryPrerequisitesFacade final : public IStoryPrerequisitesFacade {
public:
    StoryPrerequisitesFacade(std::shared_ptr<DownloadsTracker> tracker,
                             std::shared_ptr<PrerequisitesRegisterer> registerer,
                             std::shared_ptr<AssetBundleDownloader> downloader,
                             std::shared_ptr<AssetBundleDownloadedChecker> checker)
        : tracker_(std::move(tracker)), registerer_(std::move(registerer)),
          downloader_(std::move(downloader)), checker_(std::move(checker)) {}

    Engine::Signal<>& DownloadsStarted() override { return tracker_->DownloadsStarted; }
    Engine::Signal<>& DownloadsCompleted() override { return tracker_->DownloadsCompleted; }
    void RegisterAssetBundlesForPrerequisites(const BundleIds& bundleIds) override {
        registerer_->Register(bundleIds);
    }
    Fibers::Routine DownloadBundles(BundleIds bundleIds, DownloadPriority downloadPriority) override {
        return downloader_->Download(std::move(bundleIds), downloadPriority);
    }
    Fibers::Routine DownloadBundlesAndRequireSuccess(BundleIds bundleIds) override {
        return downloader_->DownloadAndRequireSuccess(std::move(bundleIds));
    }
    bool AreBundlesDownloaded(const BundleIds& bundleIds) override {
        return checker_->AreDownloaded(bundleIds);
    }
    bool IsThereActiveDownloads() const override { return tracker_->IsThereActiveDownloads(); }
    void IncreaseDownloadCount() override { tracker_->IncreaseDownloadCount(); }
    void DecreaseDownloadCount() override { tracker_->DecreaseDownloadCount(); }

private:
    std::shared_ptr<DownloadsTracker> tracker_;
    std::shared_ptr<PrerequisitesRegisterer> registerer_;
    std::shared_ptr<AssetBundleDownloader> downloader_;
    std::shared_ptr<AssetBundleDownloadedChecker> checker_;
};

// A stand-in over a fixed answer, for tests and tools: nothing downloads.
class StoryPrerequisites final : public IStoryPrerequisitesFacade {
public:
    explicit StoryPrerequisites(std::function<bool(const std::string&)> isBundleDownloaded)
        : isBundleDownloaded_(std::move(isBundleDownloaded)) {}

    bool AreBundlesDownloaded(const BundleIds& bundleIds) override {
        for (const auto& id : bundleIds)
            if (!isBundleDownloaded_ || !isBundleDownloaded_(id)) return false;
        return true;
    }
    void IncreaseDownloadCount() override { tracker_.IncreaseDownloadCount(); }
    void DecreaseDownloadCount() override { tracker_.DecreaseDownloadCount(); }
    bool IsThereActiveDownloads() const override { return tracker_.IsThereActiveDownloads(); }
    Engine::Signal<>& DownloadsStarted() override { return tracker_.DownloadsStarted; }
    Engine::Signal<>& DownloadsCompleted() override { return tracker_.DownloadsCompleted; }

private:
    std::function<bool(const std::string&)> isBundleDownloaded_;
    DownloadsTracker tracker_;
};

class StoryPrerequisitesSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Other packages add the bundles they ship (the map's regions, the backgrounds) to the one
    // shipped-bundles object of the game.
    StoryPrerequisitesSystemComposer(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
            internetRequiredViewControllerFactory,
        std::shared_ptr<ShippedStoryBundles> shippedStoryBundles);

    std::shared_ptr<IStoryPrerequisitesFacade> facade;
};

void RegisterStoryPrerequisitesTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
