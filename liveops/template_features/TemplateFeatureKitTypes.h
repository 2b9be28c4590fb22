/*
 * Registers the composers of self-shown templates with the reflection assembly, under the full
 * name each caller passes in. One function covers the composer that builds the feature's model,
 * the other the composer that supplies its view assets. Both bind the class to ISystemComposer,
 * give its constructor's dependencies and list its public members as named fields.
 */
#pragma once

#include "base/reflection/TypeRegistry.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "services/view_assets/FeatureAssets.h"

#include <memory>
#include <string>

// The container's view of the kit's composers, which the two templates that show themselves
// register alike under their own names.
namespace Client::TemplateFeatures {

// TComposer needs a constructor taking these three pointers in this order, and accessible members
// with the four names below, or the instantiation does not compile. SelfShownFeatureSystemComposer
// has that shape.
template <class TComposer>
void RegisterSelfShownFeatureSystemComposer(KorvaneModules::ReflectionUtilities::AssemblyBuilder& assembly,
                                            const std::string& fullName) {
    namespace FM = KorvaneModules::FeatureManager;
    // The parameter names are listed in the order of the constructor types, so a change to one
    // list needs the same change in the other.
    assembly.Class<TComposer>(fullName)
        .template Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .template Constructor<std::shared_ptr<FM::IFeatureManager>,
                              std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics>,
                              std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry>>(
            {.Parameters = {"featureManager", "featureInteractionAnalytics", "featureTimerRegistry"}})
        .Field("featureHandler", &TComposer::featureHandler)
        .Field("activation", &TComposer::activation)
        .Field("featurePersistence", &TComposer::featurePersistence)
        .Field("rewardsProvider", &TComposer::rewardsProvider);
}

template <class TComposer>
void RegisterSelfShownAssetsSystemComposer(KorvaneModules::ReflectionUtilities::AssemblyBuilder& assembly,
                                           const std::string& fullName) {
    // The facade comes before the prerequisites in both the types and the names.
    assembly.Class<TComposer>(fullName)
        .template Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .template Constructor<std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade>,
                              std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites>>(
            {.Parameters = {"viewAssetBundlesFacade", "prerequisites"}})
        .Field("assets", &TComposer::assets);
}

} // namespace Client::TemplateFeatures
