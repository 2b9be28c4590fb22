/*
 * Runs a prerequisite resolving pass at boot completion, on each return to the foreground and
 * whenever the cloud synchronizer runs its registered entry. The three sources meet in Trigger,
 * which starts Resolve on one shared fiber, so passes don't overlap. A pass announces its start,
 * resolves the providers, then reports assets as synced. The composer builds the resolver and
 * connects it to its sources, and the registration at the end describes the composer to the type
 * registry.
 */
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/assets/AssetSyncEventListener.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/FeaturePrerequisitesEvents.h"

namespace Client::PrerequisiteResolution {

using Fibers::Routine;

void PrerequisiteResolvement::SubscribeTo(
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events) {
    // The callbacks hold a bare this, so the subscriptions are kept in members of the same object.
    bootCompleted_ = events.BootCompleted().Subscribe([this] { Trigger(); });
    willEnterForeground_ = events.ApplicationWillEnterForeground().Subscribe([this] { Trigger(); });
}

void PrerequisiteResolvement::Trigger() {
    // A trigger during a running pass is dropped, not queued: if the app enters the foreground
    // while the boot pass is still resolving, one pass runs, not two.
    if (fiber_.IsTerminated()) fiber_.Start(Resolve());
}

Routine PrerequisiteResolvement::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) {
    // Starts a pass without waiting for it, so this routine can finish while Resolve is still
    // running. The null result means there is no value to hand back.
    Trigger();
    result->value = nullptr;
    co_return;
}

Routine PrerequisiteResolvement::Resolve() {
    // Must come before the providers are resolved, since listeners are told that resolving is
    // about to start.
    featureEvents_->InvokeWillStartPrerequisitesResolving();
    co_yield prerequisites_->ResolveAllProviders();
    assetSyncNotifier_->NotifyAssetsSynced();
}

PrerequisiteClientSystemComposer::PrerequisiteClientSystemComposer(
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents,
    std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<KorvaneModules::FeatureManager::IFeaturePrerequisitesEventsInvoker>
        featurePrerequisitesEventsInvoker,
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventNotifier> viewAssetBundlesFacade)
    : resolvement_(std::make_shared<PrerequisiteResolvement>(std::move(prerequisites),
                                                             std::move(featurePrerequisitesEventsInvoker),
                                                             std::move(viewAssetBundlesFacade))) {
    resolvement_->SubscribeTo(*applicationLifeCycleEvents);
    cloudSynchronizer->RegisterCloudSynchronizable(resolvement_, 0);
}

void RegisterPrerequisiteResolutionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // Constructor types and parameter names pair up by position, so a change to the composer's
    // constructor must be repeated in both lists.
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<FeatureManager::IFeaturePrerequisitesEventsInvoker>(
        "KorvaneModules.FeatureManager.IFeaturePrerequisitesEventsInvoker");
    package.Interface<ViewAssetBundles::IAssetSyncEventNotifier>(
        "KorvaneModules.ViewAssetBundles.IAssetSyncEventNotifier");
    package
        .Class<PrerequisiteClientSystemComposer>(
            "Client.PrerequisiteResolution.PrerequisiteClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<FeatureManager::IFeaturePrerequisitesEventsInvoker>,
                     std::shared_ptr<ViewAssetBundles::IAssetSyncEventNotifier>>(
            {.Parameters = {"prerequisites", "applicationLifeCycleEvents", "cloudSynchronizer",
                            "featurePrerequisitesEventsInvoker", "viewAssetBundlesFacade"}});
}

} // namespace Client::PrerequisiteResolution
