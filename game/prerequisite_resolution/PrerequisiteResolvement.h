/*
 * Runs prerequisite resolution on a fiber and exposes the object that owns it through a system
 * composer. Constructing the resolvement only stores its three services; work begins through
 * Trigger, through the life-cycle events handed to SubscribeTo, or through the cloud synchronizer
 * calling the overrides. The single fiber_ member is the shared state that tells whether a run is
 * under way.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <memory>

namespace KorvaneModules::Prerequisites {
class IPrerequisites;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::FeatureManager {
class IFeaturePrerequisitesEventsInvoker;
}
namespace KorvaneModules::ViewAssetBundles {
class IAssetSyncEventNotifier;
}

namespace Client::PrerequisiteResolution {

// Resolves every registered prerequisite after boot, on each return to the foreground and on each
// cloud synchronization; one resolution at a time, and a trigger during one is dropped.
class PrerequisiteResolvement final
    : public KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizable {
public:
    PrerequisiteResolvement(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeaturePrerequisitesEventsInvoker> featureEvents,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventNotifier> assetSyncNotifier)
        : prerequisites_(std::move(prerequisites)), featureEvents_(std::move(featureEvents)),
          assetSyncNotifier_(std::move(assetSyncNotifier)) {}

    void SubscribeTo(KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events);
    // Starts a resolution unless one is running.
    void Trigger();
    // There is no separate busy flag to reset: the answer comes from fiber_ alone, so a run counts
    // as over as soon as its fiber has terminated, however it ended.
    bool IsResolving() const { return !fiber_.IsTerminated(); }

    // This mode and the frequency below are constants, so the synchronizer gets the same answers
    // whether or not a resolution is running.
    KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::None;
    }
    KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency
    GetSynchronizationFrequency() override {
        return KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }
    // Does not wait: the resolution runs beside the synchronization.
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override;
    // Synchronization serves here as a trigger and not as a source of data, so whatever it
    // delivers is dropped.
    void OnNewData(std::shared_ptr<void> /*data*/) override {}

private:
    Fibers::Routine Resolve();

    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeaturePrerequisitesEventsInvoker> featureEvents_;
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventNotifier> assetSyncNotifier_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Members are destroyed in reverse order, so the subscriptions go first, then fiber_, then the
    // services. Keep them declared last, so that they are released while the fiber and services
    // still exist.
    Engine::Subscription bootCompleted_, willEnterForeground_;
};

class PrerequisiteClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    PrerequisiteClientSystemComposer(
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeaturePrerequisitesEventsInvoker>
            featurePrerequisitesEventsInvoker,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventNotifier> viewAssetBundlesFacade);

    // Returns a reference to the composer's own pointer; copy it to keep the resolvement beyond
    // the composer's lifetime.
    const std::shared_ptr<PrerequisiteResolvement>& Resolvement() const { return resolvement_; }

private:
    std::shared_ptr<PrerequisiteResolvement> resolvement_;
};

void RegisterPrerequisiteResolutionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::PrerequisiteResolution
