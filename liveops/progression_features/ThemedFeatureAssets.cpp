/*
 * Turns the active instance's theme into a bundle name and a download prerequisite. The name is
 * read through ActiveInstanceMetaData, kept by the cache and dropped when the feature manager
 * reports a new feature list, while ThemeBundlePrerequisites turns a name into something to fetch.
 * A missing instance or unreadable meta data yields null rather than an error, so callers see a
 * feature without a theme.
 */
#include "liveops/progression_features/ThemedFeatureAssets.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/Debug.h"

#include <exception>

namespace VAB = KorvaneModules::ViewAssetBundles;

namespace FM = KorvaneModules::FeatureManager;

namespace FeaturesCommon::ProgressionFeature {

std::string ThemedFeatureNameCache::GetThemeName() {
    // Empty doubles as "not cached yet". Once a name is held, a change of active instance goes
    // unseen until ClearCache.
    if (cachedName_.empty()) cachedName_ = retriever_->GetThemeName();
    return cachedName_;
}

KorvaneModules::Prerequisites::PrerequisiteList ThemeBundlePrerequisites(const std::string& themeName) {
    if (themeName.empty()) {
        Engine::Debug::LogError(
            "A feature instance uses a theme without a name; its bundle cannot be fetched.");
        // An empty list adds no prerequisite, so the other instances' bundles are still resolved.
        return {};
    }
    return {std::make_shared<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite>(
        KorvaneModules::AssetDelivery::AssetIdentifier(themeName))};
}

void ThemedFeatureAssetsGenerator::ClearOnFeatureListUpdates(std::shared_ptr<ThemedFeatureNameCache> cache) {
    // One subscription is added per call and held in the generator.
    cacheClearing_.push_back(featureManager_->OnFeatureListUpdated().Subscribe(
        [weak = std::weak_ptr<ThemedFeatureNameCache>(cache)] {
            // The weak pointer keeps the subscription from prolonging the cache's life; once the
            // cache is gone the callback does nothing.
            if (auto held = weak.lock()) held->ClearCache();
        }));
}

// The result is untyped, and ActiveMetaData casts it statically to TMetaData, so type must
// describe exactly that type.
std::shared_ptr<void> ActiveInstanceMetaData(FM::IFeatureManager& featureManager,
                                             const FM::FeatureHandler& handler,
                                             const KorvaneModules::JSON::TypeDescriptor& type) {
    const FM::ActivatedFeature active = featureManager.GetActivatedFeature(handler);
    if (active == nullptr || active->GetFeatureData() == nullptr) return nullptr;
    try {
        // Only this read is guarded: an exception from GetActivatedFeature above still reaches the
        // caller.
        return featureManager.GetFeatureInstanceMetaData(*active->GetFeatureData(), type);
    } catch (const std::exception& e) {
        // The manager has logged it; without meta data the feature falls back to its own bundle.
        Engine::Debug::LogWarning("No theme for " + handler->FeatureType() + " : " + active->Id() + " : " +
                                  e.what());
        return nullptr;
    }
}

void RegisterThemedFeatureAssetsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    namespace SC = KorvaneModules::SystemComposition;
    // The module's DIGroups entry for this function uses the same name.
    auto package = registry.Assembly("com.zarozudidado.themedfeatureassets");
    // The parameters' interfaces are their owners' to register, with their bases.
    package.Interface<IThemedFeatureAssetsGenerator>(
        "FeaturesCommon.ProgressionFeature.IThemedFeatureAssetsGenerator");
    package.Interface<IProgressionFeatureAssetsFactory>(
        "FeaturesCommon.ProgressionFeature.IProgressionFeatureAssetsFactory");
    package
        .Class<ThemedFeatureAssetsSystemComposer>(
            "FeaturesCommon.ProgressionFeature.ThemedFeatureAssetsSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites>,
                     std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<VAB::IViewAssetBundlesFacade>,
                     std::shared_ptr<FM::IFeatureMetaDataPrerequisitesProviderFactory>>(
            {.Parameters = {"prerequisites", "featureManager", "viewAssetBundlesFacade",
                            "prerequisitesProviderFactory"}})
        .Field("themedFeatureAssetsGenerator",
               &ThemedFeatureAssetsSystemComposer::themedFeatureAssetsGenerator);
}

} // namespace FeaturesCommon::ProgressionFeature
