/*
 * Downloads, opens and unloads automatic asset bundles, with one shared state object per bundle.
 * The repository hands out the same access for the same bundle file name, so its downloading and
 * unloading flags are seen by every request for that bundle. A request waits for those flags,
 * takes a slot from the limiter if a download is needed, lets the access fill the cache, and then
 * opens the bundle from there. Routines report failure through logs and through the state they
 * leave behind, so callers check that state after waiting.
 */
#include "services/assets/AutomaticAssetBundlesAccess.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/assets/DownloadLimiter.h"
#include "core/assets/EngineAssetBundle.h"
#include "services/assets/AutomaticAssetBundleHandler.h"
#include "services/assets/LogCategory.h"

namespace KorvaneModules::AssetDelivery {

namespace {

const Logging::LogCategory& Category() {
    return Logging::LogCategory::Instance();
}

// Sets a flag for as long as the routine that made it lives, however it ends.
class FlagHeld {
public:
    // The flag is a reference into the owner, so the owner has to be the object that contains it.
    // The destructor body runs before the members are destroyed, which means the flag is cleared
    // while its object still exists.
    FlagHeld(std::shared_ptr<void> owner, bool& flag) : owner_(std::move(owner)), flag_(flag) {
        flag_ = true;
    }
    // A copy would clear the flag when the first of the two died, while the other still relied on
    // it.
    FlagHeld(const FlagHeld&) = delete;
    FlagHeld& operator=(const FlagHeld&) = delete;
    ~FlagHeld() { flag_ = false; }

private:
    std::shared_ptr<void> owner_; // keeps the flag's object alive
    bool& flag_;
};

// One running download counted by the limiter until the routine that holds it ends.
class DownloadSlot {
public:
    // The limiter must not be null here; the caller leaves the slot unmade when there is no
    // limiter.
    explicit DownloadSlot(std::shared_ptr<DownloadLimiter> limiter) : limiter_(std::move(limiter)) {
        limiter_->StartDownload();
    }
    // Each start is matched by exactly one finish; a copied slot would finish the same download
    // twice.
    DownloadSlot(const DownloadSlot&) = delete;
    DownloadSlot& operator=(const DownloadSlot&) = delete;
    ~DownloadSlot() { limiter_->FinishDownload(); }

private:
    std::shared_ptr<DownloadLimiter> limiter_;
};

class AutomaticAssetBundleDownloadRequest final : public IDownloadRequest {
public:
    AutomaticAssetBundleDownloadRequest(std::shared_ptr<IAutomaticAssetBundleAccess> access, std::string name,
                                        std::shared_ptr<DownloadLimiter> limiter, DownloadPriority priority)
        : access_(std::move(access)), name_(std::move(name)), limiter_(std::move(limiter)),
          priority_(priority) {}

    Fibers::Routine Download(std::shared_ptr<Fibers::EnumeratorResult<DownloadResult>> result,
                             std::function<void(float)> onProgress) override {
        // These copies live in the routine's frame, so the steps after a yield do not depend on
        // the request object still existing.
        auto access = access_;
        auto limiter = limiter_;
        const std::string name = name_;
        const DownloadPriority priority = priority_;
        if (onProgress) onProgress(0);
        // The wait comes before the state checks because an unload in progress still counts as
        // loaded until its last step.
        while (access->IsUnloading())
            co_yield nullptr;
        // Somebody else is already fetching this bundle, so the request waits for that download
        // and takes no slot of its own.
        if (access->IsDownloading()) {
            while (access->IsDownloading())
                co_yield nullptr;
        } else if (!access->IsAssetBundleLoadedIntoMemory() && !access->IsAssetBundleDownloaded()) {
            // There is no yield between the passing check and the slot being taken, so no other
            // routine of the same scheduler can claim the room in between. Without a limiter the
            // download starts at once.
            while (limiter && !limiter->CanStartNewDownload())
                co_yield nullptr;
            // The slot is scoped to this block: it is given back as soon as the download ends,
            // before the bundle is opened, and also if the routine is destroyed while still
            // waiting.
            std::optional<DownloadSlot> slot;
            if (limiter) slot.emplace(limiter);
            co_yield access->Download(priority);
        }
        // The access's Download returns no outcome, so the state is read again. This one check
        // covers a failed download of our own as well as a failed one that was waited for.
        if (!access->IsAssetBundleLoadedIntoMemory() && !access->IsAssetBundleDownloaded()) {
            result->value = {false, nullptr, "the bundle " + name + " is not downloaded"};
            co_return;
        }
        auto bundle = access->LoadFromCache();
        // A null bundle also lands in the branch below, since dynamic_cast of a null pointer
        // yields null.
        auto* engineBundle = dynamic_cast<EngineAssetBundle*>(bundle.get());
        if (engineBundle == nullptr || !engineBundle->Bundle()) {
            result->value = {false, nullptr, "the bundle " + name + " could not be opened"};
            co_return;
        }
        // Progress goes from 0 straight to 1, and 1 is reported only once the bundle is open.
        if (onProgress) onProgress(1);
        result->value = {true, AssetModels::ViewAssetBundle::FromEngineBundle(*engineBundle->Bundle()), ""};
    }

private:
    std::shared_ptr<IAutomaticAssetBundleAccess> access_;
    std::string name_;
    std::shared_ptr<DownloadLimiter> limiter_;
    DownloadPriority priority_;
};

} // namespace

// ---- URLs ---------------------------------------------------------------------------------------

void AutomaticAssetBundleUrls::Add(const AssetIdentifier& identifier, std::string url) {
    // Adding the same bundle again replaces its earlier URL.
    urls_[BundleFileName(identifier)] = std::move(url);
}

std::optional<std::string> AutomaticAssetBundleUrls::UrlOf(const AssetIdentifier& identifier) const {
    const auto found = urls_.find(BundleFileName(identifier));
    if (found == urls_.end()) return std::nullopt;
    return found->second;
}

// ---- one bundle ---------------------------------------------------------------------------------

bool AutomaticAssetBundleAccess::IsAssetBundleDownloaded() const {
    // Without a URL the downloader is not asked at all, and the answer is false.
    return url_ && downloader_->IsAssetBundleCached(*url_);
}

std::shared_ptr<IAssetBundle> AutomaticAssetBundleAccess::Get() const {
    // A bundle that was closed elsewhere is treated as absent, which lets LoadFromCache open it
    // afresh.
    return loaded_ && loaded_->IsLoaded() ? loaded_ : nullptr;
}

Fibers::Routine AutomaticAssetBundleAccess::Download(DownloadPriority) {
    // The cache download has one priority; the queue's is not carried past the downloader.
    return DownloadRoutine(shared_from_this());
}

Fibers::Routine
AutomaticAssetBundleAccess::DownloadRoutine(std::shared_ptr<AutomaticAssetBundleAccess> self) {
    while (self->unloading_)
        co_yield nullptr;
    // A second caller joins the running download and returns when it ends, without trying again if
    // it failed.
    if (self->downloading_) {
        while (self->downloading_)
            co_yield nullptr;
        co_return;
    }
    if (!self->url_) {
        KorvaneLogging::Log::Error(Category(), [&] {
            return "Automatic asset bundle " + self->name_ +
                   " cannot be located: no URL is known for it, so it is not downloaded";
        });
        co_return;
    }
    const std::string url = *self->url_;
    // Set after the URL check, so a bundle that cannot be located does not appear to be
    // downloading. From here each exit clears the flag, which releases the callers waiting on it.
    const FlagHeld downloading(self, self->downloading_);
    auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield self->downloader_->DownloadAssetBundleIntoCache(url, self->name_, success);
    if (success->value) co_return;
    // A failed download may still leave an earlier file in the cache. That bundle stays usable,
    // hence a warning instead of an error.
    if (self->downloader_->IsAssetBundleCached(url))
        KorvaneLogging::Log::Warning(Category(), [&] {
            return "Automatic asset bundle " + self->name_ + " could not be refreshed from " + url +
                   "; the cached copy stays";
        });
    else
        KorvaneLogging::Log::Error(Category(), [&] {
            return "Automatic asset bundle " + self->name_ + " could not be downloaded from " + url;
        });
}

std::shared_ptr<IAssetBundle> AutomaticAssetBundleAccess::LoadFromCache() {
    if (auto open = Get()) return open;
    if (downloading_ || unloading_) {
        KorvaneLogging::Log::Error(Category(), [&] {
            return "Automatic asset bundle " + name_ + " cannot be opened while it is " +
                   (downloading_ ? "downloading" : "unloading");
        });
        return nullptr;
    }
    if (!IsAssetBundleDownloaded()) {
        KorvaneLogging::Log::Error(Category(), [&] {
            return "Automatic asset bundle " + name_ + " cannot be opened: it is not downloaded";
        });
        return nullptr;
    }
    // The URL can be dereferenced here because IsAssetBundleDownloaded is false without one.
    loaded_ = downloader_->LoadAssetBundleFromCache(*url_, name_);
    if (!loaded_)
        KorvaneLogging::Log::Error(Category(),
                                   [&] { return "Automatic asset bundle " + name_ + " could not be read"; });
    return loaded_;
}

Fibers::Routine AutomaticAssetBundleAccess::Unload(bool unloadAllLoadedObjects) {
    return UnloadRoutine(shared_from_this(), unloadAllLoadedObjects);
}

Fibers::Routine AutomaticAssetBundleAccess::UnloadRoutine(std::shared_ptr<AutomaticAssetBundleAccess> self,
                                                          bool unloadAllLoadedObjects) {
    // A second unload only waits for the first; its own unloadAllLoadedObjects has no effect.
    if (self->unloading_) {
        while (self->unloading_)
            co_yield nullptr;
        co_return;
    }
    if (!self->loaded_) co_return;
    const FlagHeld unloading(self, self->unloading_);
    co_yield nullptr; // an unload takes a frame, during which the bundle cannot be opened
    // The member is emptied before the bundle is unloaded, so Get no longer offers it. Locals are
    // destroyed in reverse order, so this reference is dropped before the unloading flag clears.
    auto bundle = std::move(self->loaded_);
    self->loaded_ = nullptr;
    bundle->Unload(unloadAllLoadedObjects);
}

// ---- the repository -----------------------------------------------------------------------------

std::shared_ptr<IAutomaticAssetBundleAccess>
AutomaticAssetBundlesAccessRepository::Get(const IAssetIdentifier& identifier) {
    const AssetIdentifier bundle(identifier.Id(), identifier.Tags());
    const std::string name = BundleFileName(bundle);
    // operator[] inserts a null entry for a new name, which is filled in just below. Entries are
    // not removed here, so an access lasts at least as long as the repository.
    auto& access = accesses_[name];
    if (!access) {
        // An invalid identifier names no bundle a URL could be known for; its access says so when
        // it is downloaded.
        auto url = bundle.IsValid() ? urls_.UrlOf(bundle) : std::nullopt;
        access = std::make_shared<AutomaticAssetBundleAccess>(name, std::move(url), downloader_);
    }
    return access;
}

// ---- the handler's download requests ------------------------------------------------------------

std::shared_ptr<IDownloadRequest>
AutomaticAssetBundleDownloadRequests::CreateRequest(const AssetIdentifier& assetId, BundleLoadStrategy,
                                                    DownloadPriority downloadPriority) {
    // The load strategy is ignored. Requests for one bundle share its access but carry their own
    // priority.
    return std::make_shared<AutomaticAssetBundleDownloadRequest>(
        repository_->Get(assetId), BundleFileName(assetId), limiter_, downloadPriority);
}

std::shared_ptr<IAssetLocationHandler> AutomaticAssetBundleHandlerFactory::Create() {
    // Each handler gets its own request factory over the same repository and limiter, so the
    // download limit counts across all handlers of this factory.
    return std::make_shared<AutomaticAssetBundleHandler>(
        std::make_shared<AutomaticAssetBundleDownloadRequests>(repository_, downloadLimiter_));
}

// ---- composition --------------------------------------------------------------------------------

AutomaticAssetBundlesAccessSystemComposer::AutomaticAssetBundlesAccessSystemComposer(
    std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader)
    : automaticAssetBundlesAccessRepository(std::make_shared<AutomaticAssetBundlesAccessRepository>(
          std::move(assetBundleDownloader), AutomaticAssetBundleUrls())) {}

void RegisterAutomaticAssetBundlesAccessTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.automaticassetbundles");
    assembly.Interface<IAutomaticAssetBundlesAccessRepository>(
        "KorvaneModules.AssetDelivery.IAutomaticAssetBundlesAccessRepository");
    assembly.Interface<IAssetBundleDownloader>("KorvaneModules.AssetDelivery.IAssetBundleDownloader");
    assembly
        .Class<AutomaticAssetBundlesAccessSystemComposer>(
            "KorvaneModules.AssetDelivery.AutomaticAssetBundlesAccessSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAssetBundleDownloader>>({.Parameters = {"assetBundleDownloader"}})
        .Field("automaticAssetBundlesAccessRepository",
               &AutomaticAssetBundlesAccessSystemComposer::automaticAssetBundlesAccessRepository);
}

} // namespace KorvaneModules::AssetDelivery
