/*
 * Turns a feature's asset identifier into a typed asset model over an opened bundle, and declares
 * the facade and the downloader around that path. CreateFeatureAssets erases the model type, has a
 * factory build an erased set, and wraps that set in TypedFeatureAssets, which casts the model
 * back on the way out. The erased set combines an identifier provider, a bundle provider, a model
 * cache and a linker. ClearAssetModelCaches reaches the registered caches through
 * AssetModelCacheClearing, which is both registry and trigger, so both roles must be given the
 * same object.
 */
#pragma once

#include "core/assets/AssetSyncEventListener.h"
#include "core/assets/InstantiatorTags.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "services/assets/AssetDownloads.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/ViewAssetLinker.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace KorvaneModules::ViewAssetBundles {

// Has no template parameter, so code that just asks whether assets are there can hold sets of
// different model types through this one base.
class IFeatureAssetsAvailability {
public:
    virtual ~IFeatureAssetsAvailability() = default;
    virtual bool AreAssetsAvailable() = 0;
};

// A feature's asset model over the bundle its identifier provider names.
template <class T> class IFeatureAssets : public IFeatureAssetsAvailability {
public:
    // With T = void this returns std::shared_ptr<void>, which is how erased sets fit the same
    // interface as typed ones.
    virtual std::shared_ptr<T> GetAssetModel() = 0;
};

// Opened bundles by identifier.
class IAssetBundleProvider {
public:
    virtual ~IAssetBundleProvider() = default;
    // Ask this before Get: ShippedViewAssetBundles, for one, throws from Get when the bundle is
    // not there instead of returning null.
    virtual bool CanGetBundle(const AssetIdentifier& assetIdentifier) = 0;
    virtual std::shared_ptr<AssetModels::IViewAssetBundle> Get(const AssetIdentifier& assetIdentifier) = 0;
};

// The provider over the automatic asset bundles.
class IAutomaticAssetBundleProvider : public IAssetBundleProvider {};

// Identifier ids to treat as absent whatever was downloaded.
class IViewAssetBundlesUnavailableBundlesProvider {
public:
    virtual ~IViewAssetBundlesUnavailableBundlesProvider() = default;
    virtual std::vector<std::string> UnavailableBundles() = 0;
};

// Holds nothing back: the list is empty, so no identifier id can match it.
class DefaultViewAssetBundlesUnavailableBundlesProvider final
    : public IViewAssetBundlesUnavailableBundlesProvider {
public:
    std::vector<std::string> UnavailableBundles() override { return {}; }
};

// Kept apart from IAssetModelCache<T> because it needs no T: caches of different model types can
// sit in one list and be cleared together.
class IAssetModelCacheClearer {
public:
    virtual ~IAssetModelCacheClearer() = default;
    virtual void Clear() = 0;
};

// The adding half of cache clearing. Code that holds this cannot clear anything, and code that
// holds IAssetModelCacheClearingTrigger cannot add a cache.
class IAssetModelCacheClearerRegistry {
public:
    virtual ~IAssetModelCacheClearerRegistry() = default;
    virtual void Register(std::shared_ptr<IAssetModelCacheClearer> clearer) = 0;
};

class IAssetModelCacheClearingTrigger {
public:
    virtual ~IAssetModelCacheClearingTrigger() = default;
    virtual void ClearCaches() = 0;
};

// HasCachedAssetModel lets a caller tell a miss from a stored null, since AssetModelCache returns
// null from GetAssetModel for both.
template <class T> class IAssetModelCache {
public:
    virtual ~IAssetModelCache() = default;
    virtual bool HasCachedAssetModel(const AssetIdentifier& assetIdentifier) const = 0;
    virtual std::shared_ptr<T> GetAssetModel(const AssetIdentifier& assetIdentifier) const = 0;
    virtual void CacheAssetModel(const AssetIdentifier& assetIdentifier, std::shared_ptr<T> assetModel) = 0;
};

// Models by identifier id.
template <class T> class AssetModelCache final : public IAssetModelCache<T>, public IAssetModelCacheClearer {
public:
    bool HasCachedAssetModel(const AssetIdentifier& assetIdentifier) const override {
        return cachedAssetModels_.contains(assetIdentifier.Id());
    }
    std::shared_ptr<T> GetAssetModel(const AssetIdentifier& assetIdentifier) const override {
        // Uses find because operator[] is not available on a const map, and because inserting an
        // empty entry on a miss would make HasCachedAssetModel report it as cached.
        const auto it = cachedAssetModels_.find(assetIdentifier.Id());
        return it == cachedAssetModels_.end() ? nullptr : it->second;
    }
    void CacheAssetModel(const AssetIdentifier& assetIdentifier, std::shared_ptr<T> assetModel) override {
        // Assignment replaces: caching two models under the id "a" leaves the second, and the
        // first lives on only while someone else holds it.
        cachedAssetModels_[assetIdentifier.Id()] = std::move(assetModel);
    }
    // Drops the cache's own references. A model that a feature still holds stays alive, so a newly
    // built one can exist beside it.
    void Clear() override { cachedAssetModels_.clear(); }

private:
    // Keyed by Id() alone, so identifiers that share an id share one entry, whatever else differs
    // between them.
    std::map<std::string, std::shared_ptr<T>> cachedAssetModels_;
};

// Owns the registered caches jointly with their sets. There is no call to take one out, so a cache
// stays alive at least as long as this object.
class AssetModelCacheClearing final : public IAssetModelCacheClearerRegistry,
                                      public IAssetModelCacheClearingTrigger {
public:
    void Register(std::shared_ptr<IAssetModelCacheClearer> clearer) override {
        // The clearer must not be null, as ClearCaches calls through it unchecked. A cache
        // registered twice is cleared twice, the second time with nothing left to drop.
        registeredCaches_.push_back(std::move(clearer));
    }
    void ClearCaches() override {
        // Clear must not call Register on this object: growing the vector here would invalidate
        // the loop's iterators.
        for (const auto& cache : registeredCaches_)
            cache->Clear();
    }

private:
    std::vector<std::shared_ptr<IAssetModelCacheClearer>> registeredCaches_;
};

// A model of any feature, and how to construct one over an opened bundle.
using ErasedAssetModel = std::shared_ptr<void>;
using AssetModelConstructor = std::function<ErasedAssetModel(std::shared_ptr<AssetModels::IViewAssetBundle>,
                                                             AssetModels::PrefabModifierCallback)>;

// The concrete model class of a feature asset set, as its sets need it.
struct AssetModelType {
    // The pointer it returns must have been a TInterface pointer before it became void, since that
    // is the type TypedFeatureAssets casts it back to.
    AssetModelConstructor construct;
    // The class's full name with '.' between namespaces ("Season.SeasonModel").
    std::string implementationName;
};

// The full name of a type with '.' between its namespaces.
std::string DottedTypeName(const std::type_info& type);

// A feature asset set whose model type is known to its caller only.
class IErasedFeatureAssets : public IFeatureAssets<void> {};

// The feature asset set over a bundle provider; models are cached by identifier id and every
// template they load passes through the set's linker.
class BundledFeatureAssets final : public IErasedFeatureAssets {
public:
    BundledFeatureAssets(
        std::shared_ptr<IAssetIdentifierProvider> provider,
        std::shared_ptr<IAssetBundleProvider> bundleProvider, std::shared_ptr<IAssetModelCache<void>> cache,
        std::shared_ptr<IViewAssetLinker> linker,
        std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider,
        AssetModelConstructor constructModel)
        : provider_(std::move(provider)), bundleProvider_(std::move(bundleProvider)),
          cache_(std::move(cache)), linker_(std::move(linker)),
          unavailableBundlesProvider_(std::move(unavailableBundlesProvider)),
          constructModel_(std::move(constructModel)) {}

    bool AreAssetsAvailable() override;
    std::shared_ptr<void> GetAssetModel() override;

private:
    std::shared_ptr<IAssetIdentifierProvider> provider_;
    std::shared_ptr<IAssetBundleProvider> bundleProvider_;
    // The stored pointers carry no type. If two sets with different interfaces but the same
    // identifier id shared a cache, one could receive the other's model and cast it to the wrong
    // type, so a cache belongs to one set.
    std::shared_ptr<IAssetModelCache<void>> cache_;
    std::shared_ptr<IViewAssetLinker> linker_;
    std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider_;
    AssetModelConstructor constructModel_;
};

// The typed face of an erased set.
template <class TInterface> class TypedFeatureAssets final : public IFeatureAssets<TInterface> {
public:
    explicit TypedFeatureAssets(std::shared_ptr<IFeatureAssets<void>> erased) : erased_(std::move(erased)) {}
    bool AreAssetsAvailable() override { return erased_->AreAssetsAvailable(); }
    std::shared_ptr<TInterface> GetAssetModel() override {
        // The cast is unchecked and relies on the erased set having been created for this same
        // TInterface. A null model stays null, and the result shares ownership with the erased
        // pointer.
        return std::static_pointer_cast<TInterface>(erased_->GetAssetModel());
    }

private:
    std::shared_ptr<IFeatureAssets<void>> erased_;
};

class IFeatureAssetsFactory {
public:
    virtual ~IFeatureAssetsFactory() = default;

    // TImplementation implements TInterface and is built from (bundle, template-modifier callback).
    template <class TInterface, class TImplementation>
        requires std::is_base_of_v<TInterface, TImplementation>
    std::shared_ptr<IFeatureAssets<TInterface>> Create(std::shared_ptr<IAssetIdentifierProvider> provider) {
        // A virtual function cannot be a template, so the typed part ends here: the lambda
        // remembers TImplementation, and CreateErased receives just a callable and a name. No
        // model is built at this point; that happens when the callable is invoked.
        return std::make_shared<TypedFeatureAssets<TInterface>>(CreateErased(
            std::move(provider), {[](std::shared_ptr<AssetModels::IViewAssetBundle> bundle,
                                     AssetModels::PrefabModifierCallback callback) -> ErasedAssetModel {
                                      // The conversion to TInterface has to come before the one to
                                      // void. If TInterface lies 8 bytes into a TImplementation at
                                      // 0x1000, the void pointer must hold 0x1008, because the
                                      // later static cast to TInterface adjusts nothing. Returning
                                      // the TImplementation pointer directly would store 0x1000
                                      // and break models with several bases. Destruction is still
                                      // right, as the shared pointer remembers how it was made.
                                      std::shared_ptr<TInterface> model = std::make_shared<TImplementation>(
                                          std::move(bundle), std::move(callback));
                                      return model;
                                  },
                                  DottedTypeName(typeid(TImplementation))}));
    }

    // The part a concrete factory overrides. The returned set must not be null, since
    // TypedFeatureAssets calls through it unchecked, and its models must come from
    // modelType.construct for the cast back to hold.
    virtual std::shared_ptr<IFeatureAssets<void>>
    CreateErased(std::shared_ptr<IAssetIdentifierProvider> provider, AssetModelType modelType) = 0;
};

// The running game's sets: over the automatic bundles, one new cache and linker per set.
class AutomaticAssetBundlesFeatureAssetsFactory final : public IFeatureAssetsFactory {
public:
    AutomaticAssetBundlesFeatureAssetsFactory(
        std::shared_ptr<IAssetModelCacheClearerRegistry> clearerRegistry,
        std::shared_ptr<IAutomaticAssetBundleProvider> bundleProvider,
        std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider)
        : clearerRegistry_(std::move(clearerRegistry)), bundleProvider_(std::move(bundleProvider)),
          unavailableBundlesProvider_(std::move(unavailableBundlesProvider)) {}

    std::shared_ptr<IFeatureAssets<void>> CreateErased(std::shared_ptr<IAssetIdentifierProvider> provider,
                                                       AssetModelType modelType) override;

private:
    std::shared_ptr<IAssetModelCacheClearerRegistry> clearerRegistry_;
    // Typed as the automatic provider and not as the plain base, so the compiler rejects a
    // provider over other bundles.
    std::shared_ptr<IAutomaticAssetBundleProvider> bundleProvider_;
    std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider_;
};

class IViewAssetBundlesFacade : public IAssetSyncEventListener,
                                public IAssetSyncEventNotifier,
                                public IFeatureAssetIdentifiersRepository {
public:
    virtual std::shared_ptr<IAssetIdentifierProvider>
    CreateSingleAssetIdentifierProvider(std::shared_ptr<IFeatureIdentification> featureIdentification) = 0;
    virtual std::shared_ptr<IAssetIdentifierProvider> CreateCompositeAssetIdentifierProvider(
        std::shared_ptr<IFeatureIdentification> featureIdentification,
        std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) = 0;
    // Being a template, this cannot be overridden; an implementation steers it through
    // FeatureAssetsFactory() instead. The requirement that TImplementation derives from TInterface
    // is enforced by Create.
    template <class TInterface, class TImplementation>
    std::shared_ptr<IFeatureAssets<TInterface>>
    CreateFeatureAssets(std::shared_ptr<IAssetIdentifierProvider> provider) {
        return FeatureAssetsFactory().template Create<TInterface, TImplementation>(std::move(provider));
    }
    virtual void ClearAssetModelCaches() = 0;

protected:
    // Returns a reference, so an implementation must have a factory at hand whenever
    // CreateFeatureAssets is called.
    virtual IFeatureAssetsFactory& FeatureAssetsFactory() = 0;
};

// Passes calls on to the objects it is given; its own state is the sync signal and a subscription.
// The inline methods call through the clearing trigger, notifier, identifiers repository and set
// factory unchecked, so none of these may be null.
class ViewAssetBundlesFacade final : public IViewAssetBundlesFacade {
public:
    ViewAssetBundlesFacade(
        std::shared_ptr<IAssetIdentifierProviderFactory> assetIdentifierProviderFactory,
        std::shared_ptr<IFeatureAssetsFactory> featureAssetsFactory,
        std::shared_ptr<IAssetModelCacheClearingTrigger> assetModelCacheClearingTrigger,
        std::shared_ptr<IAssetSyncEventNotifier> assetSyncEventNotifier,
        std::shared_ptr<IAssetSyncEventListener> assetSyncEventListener,
        std::shared_ptr<IFeatureAssetIdentifiersRepository> featureAssetIdentifiersRepository);

    std::shared_ptr<IAssetIdentifierProvider> CreateSingleAssetIdentifierProvider(
        std::shared_ptr<IFeatureIdentification> featureIdentification) override;
    std::shared_ptr<IAssetIdentifierProvider> CreateCompositeAssetIdentifierProvider(
        std::shared_ptr<IFeatureIdentification> featureIdentification,
        std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) override;
    void ClearAssetModelCaches() override { assetModelCacheClearingTrigger_->ClearCaches(); }

    // Subscribers attach to the facade's own signal, not to the one of the listener passed to the
    // constructor.
    Engine::Signal<>& AssetsSynced() override { return assetsSynced_; }
    // Goes to the injected notifier and does not itself raise assetsSynced_.
    void NotifyAssetsSynced() override { assetSyncEventNotifier_->NotifyAssetsSynced(); }
    std::vector<AssetIdentifier> GetAssetIdentifiersForFeature(const std::string& featureName) override {
        return featureAssetIdentifiersRepository_->GetAssetIdentifiersForFeature(featureName);
    }
    std::vector<AssetIdentifier> GetAllAssetIdentifiers() override {
        return featureAssetIdentifiersRepository_->GetAllAssetIdentifiers();
    }

protected:
    IFeatureAssetsFactory& FeatureAssetsFactory() override { return *featureAssetsFactory_; }

private:
    std::shared_ptr<IAssetIdentifierProviderFactory> assetIdentifierProviderFactory_;
    std::shared_ptr<IFeatureAssetsFactory> featureAssetsFactory_;
    std::shared_ptr<IAssetModelCacheClearingTrigger> assetModelCacheClearingTrigger_;
    std::shared_ptr<IAssetSyncEventNotifier> assetSyncEventNotifier_;
    std::shared_ptr<IAssetSyncEventListener> assetSyncEventListener_;
    std::shared_ptr<IFeatureAssetIdentifiersRepository> featureAssetIdentifiersRepository_;
    Engine::Signal<> assetsSynced_;
    // Members are destroyed in reverse order, so this goes before assetsSynced_. Keep it declared
    // after the signal.
    Engine::Subscription forwarding_;
};

class IAssetsDownloader {
public:
    virtual ~IAssetsDownloader() = default;
    virtual Engine::Signal<>& AssetsDownloaded() = 0;
    virtual float DownloadProgress() const = 0;
    virtual bool AreAllAssetsDownloaded() const = 0;
    virtual std::shared_ptr<AssetModels::IViewAssetBundle> AssetBundle() const = 0;
    virtual void StartDownload() = 0;
};

// Downloads one identifier's bundle on a fiber of its own; a success is final, a failure goes
// back to idle for a later start.
class AssetsDownloader final : public IAssetsDownloader {
public:
    AssetsDownloader(AssetIdentifier assetIdentifier,
                     std::shared_ptr<AssetDelivery::IDownloadRequestFactory> factory)
        : assetIdentifier_(std::move(assetIdentifier)), downloadRequestFactory_(std::move(factory)) {}

    Engine::Signal<>& AssetsDownloaded() override { return assetsDownloaded_; }
    float DownloadProgress() const override { return downloadProgress_; }
    bool AreAllAssetsDownloaded() const override { return areAllAssetsDownloaded_; }
    // Null in a new downloader, where progress is 0 and the done flag is false, so callers must
    // expect null before the download has succeeded.
    std::shared_ptr<AssetModels::IViewAssetBundle> AssetBundle() const override { return assetBundle_; }
    void StartDownload() override;
    std::string ToString() const { return "Assets Downloader for '" + assetIdentifier_.Id() + "'"; }

private:
    // A member coroutine keeps a plain pointer to its object, so the downloader must stay alive
    // for as long as this routine can still be resumed.
    Fibers::Routine Download();

    AssetIdentifier assetIdentifier_;
    std::shared_ptr<AssetDelivery::IDownloadRequestFactory> downloadRequestFactory_;
    Fibers::Fiber downloadFiber_{Fibers::FiberBucket::Update};
    float downloadProgress_ = 0.0f;
    bool areAllAssetsDownloaded_ = false;
    std::shared_ptr<AssetModels::IViewAssetBundle> assetBundle_;
    Engine::Signal<> assetsDownloaded_;
};

class IAssetsDownloaderFactory {
public:
    virtual ~IAssetsDownloaderFactory() = default;
    virtual std::shared_ptr<IAssetsDownloader>
    CreateAssetsDownloader(const AssetIdentifier& assetIdentifier) = 0;
};

class AssetsDownloaderFactory final : public IAssetsDownloaderFactory {
public:
    explicit AssetsDownloaderFactory(
        std::shared_ptr<AssetDelivery::IDownloadRequestFactory> downloadRequestFactory)
        : downloadRequestFactory_(std::move(downloadRequestFactory)) {}
    std::shared_ptr<IAssetsDownloader>
    CreateAssetsDownloader(const AssetIdentifier& assetIdentifier) override {
        // Each call makes a new downloader. Two calls for one identifier give two with separate
        // fibers, progress and signals, sharing just the request factory.
        return std::make_shared<AssetsDownloader>(assetIdentifier, downloadRequestFactory_);
    }

private:
    std::shared_ptr<AssetDelivery::IDownloadRequestFactory> downloadRequestFactory_;
};

// Takes the module's outside dependencies in its constructor and exposes the results as public
// members, to be read once it is constructed.
class ViewAssetBundlesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The last two may be null: the resources repository and no unavailable bundles stand in.
    ViewAssetBundlesSystemComposer(
        std::shared_ptr<AssetDelivery::IDownloadRequestFactory> downloadRequestFactory,
        std::shared_ptr<IAutomaticAssetBundleProvider> automaticAssetBundleProvider,
        std::shared_ptr<IViewAssetLinkerFactoryRepository> linkerFactoryRepository,
        std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever,
        std::shared_ptr<IFeatureAssetIdentifiersRepository> featureAssetIdentifiersRepository,
        std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider);

    std::shared_ptr<IAssetsDownloaderFactory> assetsDownloaderFactory;
    std::shared_ptr<IViewAssetBundlesFacade> viewAssetBundlesFacade;
};

} // namespace KorvaneModules::ViewAssetBundles
