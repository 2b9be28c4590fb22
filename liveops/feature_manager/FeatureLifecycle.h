/*
 * Declares the rules for starting and ending feature instances, along with the queries and the
 * store of deactivated ids they rest on. FeatureLifecycleService asks IFeatureQueries what exists,
 * changes the saved state through the state provider and announces each change through its two
 * signals. Ended ids go to the repository, and activation looks there before it accepts a feature.
 * DeactivatedFeaturesService maintains the same list from outside: it folds in the legacy entries
 * and drops ids that the server reports as ended.
 */
#pragma once

#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "liveops/feature_manager/FeatureMetaDataPersistence.h"
#include "liveops/feature_manager/FeatureTime.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

// The manager's queries the lifecycle works with.
class IFeatureQueries {
public:
    virtual ~IFeatureQueries() = default;
    // Null means the handler has no feature to offer; ActivateFeature logs that and gives up.
    virtual Feature GetFeature(const FeatureHandler& handler) = 0;
    virtual Feature GetAvailableFeature(const FeatureHandler& handler) = 0;
    // Part of the check before activation; ActivateFeature itself does not call it.
    virtual bool IsFeatureAvailable(const FeatureData& featureData) = 0;
    // The stored list itself: changing it changes the saved state.
    virtual std::vector<ActivatedFeature> GetActivatedFeaturesUnfiltered(const FeatureHandler& handler) = 0;
    // The single-instance form of the unfiltered query; null means nothing is stored and a local
    // feature may start.
    virtual ActivatedFeature GetActivatedFeatureUnfiltered(const FeatureHandler& handler) = 0;
    virtual std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& handler) = 0;
    // May be null, which the callers take as "nothing to end".
    virtual ActivatedFeature GetActivatedFeature(const FeatureHandler& handler) = 0;
    // Activation appends to the list in this object and deactivation erases from it, so it has to
    // be the saved object and not a copy. Null makes activation throw, while deactivation just
    // skips the removal.
    virtual std::shared_ptr<DataClasses::FeatureTypeData>
    GetFeatureTypeData(const FeatureHandler& handler) = 0;
    virtual std::vector<FeatureHandler> GetAllFeatureHandlers() = 0;
    // Throws InvalidOperationException for a multi-instance handler or two stored instances.
    virtual void VerifySingleInstanceFeature(const FeatureHandler& handler) = 0;
};

class IDeactivatedFeaturesRepository {
public:
    virtual ~IDeactivatedFeaturesRepository() = default;
    // Not saved: the callers save.
    virtual void MarkAsDeactivated(const FeatureData& featureData) = 0;
    // Compares whole ids exactly; without a state or a list the answer is false.
    virtual bool Contains(const std::string& id) = 0;
};

// The "df" list of the saved state, each id once.
class UserSettingsDeactivatedFeaturesRepository final : public IDeactivatedFeaturesRepository {
public:
    explicit UserSettingsDeactivatedFeaturesRepository(
        std::shared_ptr<IFeatureManagerStateProvider> stateProvider)
        : stateProvider_(std::move(stateProvider)) {}
    void MarkAsDeactivated(const FeatureData& featureData) override;
    bool Contains(const std::string& id) override;

private:
    // Fetched anew on each call, so no pointer to the state is kept between calls.
    std::shared_ptr<IFeatureManagerStateProvider> stateProvider_;
};

// The counterpart to MarkAsDeactivated: removing an id here lifts the block that stops
// ActivateFeature from accepting it.
class IDeactivatedEntriesTrimmer {
public:
    virtual ~IDeactivatedEntriesTrimmer() = default;
    // Ids the back end reports as ended may run again if it ever lists them again.
    virtual void TrimDeactivatedEntries(const std::vector<std::string>& serverEndedEntries) = 0;
};

class DeactivatedFeaturesService final : public IDeactivatedEntriesTrimmer {
public:
    explicit DeactivatedFeaturesService(std::shared_ptr<IFeatureManagerStateProvider> stateProvider)
        : stateProvider_(std::move(stateProvider)) {}
    // Folds the legacy "dfp" list into "df" (distinct, "df" first) and empties it; not saved.
    void Initialize();
    // Ids that are not in the list are ignored, and an empty argument returns before the state is
    // read. The change stays unsaved until someone calls Save on the provider.
    void TrimDeactivatedEntries(const std::vector<std::string>& serverEndedEntries) override;

private:
    std::shared_ptr<IFeatureManagerStateProvider> stateProvider_;
};

// Overloads with only a handler are for single-instance types and throw for others, except for
// local features and HasActiveFeature. Multi-instance types have to name the feature or the
// instance.
class IFeatureLifecycleService {
public:
    using Event = Engine::Signal<const FeatureHandler&, const ActivatedFeatureInstanceData&>;

    virtual ~IFeatureLifecycleService() = default;
    // Raised after the state was saved.
    virtual Event& FeatureActivated() = 0;
    // The instance has already left the stored list when this is raised, and it is passed by
    // reference, so a subscriber must not keep the reference after it returns.
    virtual Event& FeatureDeactivated() = 0;
    virtual bool CanActivateFeature(const FeatureHandler& handler) = 0;
    virtual bool CanActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) = 0;
    // Ask this before ActivateLocalFeature, which reads the server time without checking that
    // there is one.
    virtual bool CanActivateLocalFeature(const FeatureHandler& handler) = 0;
    // Counts every stored instance, including ones the filtered queries leave out;
    // HasActiveFeature counts only the filtered ones.
    virtual bool IsFeatureActivated(const FeatureHandler& handler) = 0;
    virtual ActivatedFeature ActivateFeature(const FeatureHandler& handler) = 0;
    // Checks neither time nor availability: callers ask CanActivateFeature first.
    virtual ActivatedFeature ActivateFeature(const FeatureHandler& handler,
                                             const FeatureData& featureData) = 0;
    // Same as the overload below with default meta data. Null means that an instance was already
    // stored or that activation was refused.
    virtual ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler,
                                                  std::int32_t durationSeconds) = 0;
    virtual ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler, std::int32_t durationSeconds,
                                                  const FeatureMetaData& metaData) = 0;
    virtual bool ShouldDeactivateFeature(const FeatureHandler& handler) = 0;
    // True once less than 1 is left of the duration and the instance is still stored; it only
    // answers and changes nothing.
    virtual bool ShouldDeactivateFeature(const FeatureHandler& handler,
                                         const ActivatedFeatureInstanceData& instance) = 0;
    // With no active instance it reports to analytics and returns, so an extra call changes no
    // state.
    virtual void DeactivateFeature(const FeatureHandler& handler) = 0;
    virtual void DeactivateFeature(const FeatureHandler& handler,
                                   const ActivatedFeatureInstanceData& instance) = 0;
    // Without the "featureEnded" event.
    virtual Feature DeactivateFeatureInstance(const FeatureHandler& handler,
                                              const ActivatedFeatureInstanceData& instance) = 0;
    virtual bool IsFeatureDeactivated(const FeatureData& featureData) = 0;
    virtual bool IsFeatureDeactivated(const std::string& id) = 0;
    virtual std::vector<std::string> GetDeactivatedFeatureIds() = 0;
    // Ends instances that have run out and have no cached meta data. Subscribers are told as
    // usual, but analytics receives a separate event for this case.
    virtual void DeactivateExpiredFeaturesWithMissingMetaData() = 0;
    virtual bool HasActiveFeature(const FeatureHandler& handler) = 0;
};

// Activates, times out and deactivates feature instances; a deactivated id never runs again.
class FeatureLifecycleService final : public IFeatureLifecycleService {
public:
    // Deactivated takes precedence over Activated, and only None lets ActivateFeature go on.
    enum class ActivationState { None = 0, Activated = 1, Deactivated = 2 };

    // The pointers are dereferenced without a check throughout the service, so none of them may be
    // null.
    FeatureLifecycleService(IFeatureQueries& queries,
                            std::shared_ptr<IFeatureManagerStateProvider> stateProvider,
                            std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics,
                            std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository,
                            std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache,
                            std::shared_ptr<FeatureTimeService> featureTimeService);

    Event& FeatureActivated() override { return featureActivated_; }
    Event& FeatureDeactivated() override { return featureDeactivated_; }
    bool CanActivateFeature(const FeatureHandler& handler) override;
    bool CanActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) override;
    bool CanActivateLocalFeature(const FeatureHandler& handler) override;
    bool IsFeatureActivated(const FeatureHandler& handler) override;
    ActivatedFeature ActivateFeature(const FeatureHandler& handler) override;
    ActivatedFeature ActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) override;
    ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler,
                                          std::int32_t durationSeconds) override;
    ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler, std::int32_t durationSeconds,
                                          const FeatureMetaData& metaData) override;
    bool ShouldDeactivateFeature(const FeatureHandler& handler) override;
    bool ShouldDeactivateFeature(const FeatureHandler& handler,
                                 const ActivatedFeatureInstanceData& instance) override;
    void DeactivateFeature(const FeatureHandler& handler) override;
    void DeactivateFeature(const FeatureHandler& handler,
                           const ActivatedFeatureInstanceData& instance) override;
    Feature DeactivateFeatureInstance(const FeatureHandler& handler,
                                      const ActivatedFeatureInstanceData& instance) override;
    bool IsFeatureDeactivated(const FeatureData& featureData) override;
    bool IsFeatureDeactivated(const std::string& id) override;
    std::vector<std::string> GetDeactivatedFeatureIds() override;
    void DeactivateExpiredFeaturesWithMissingMetaData() override;
    bool HasActiveFeature(const FeatureHandler& handler) override;

    // Looks at the recorded ids and the stored instances, not at time or availability, so None
    // does not yet mean that the feature may start.
    ActivationState GetActivationStateForFeature(const FeatureHandler& handler,
                                                 const FeatureData& featureData);

private:
    bool HasUnfilteredInstance(const FeatureHandler& handler, const std::string& id);

    // Not owned: the object behind it must outlive this service.
    IFeatureQueries& queries_;
    // Must lead to the same state as the repository's provider. DeactivateFeatureInstance relies
    // on this one Save to write the id the repository added, and GetDeactivatedFeatureIds reads
    // the list here while IsFeatureDeactivated asks the repository.
    std::shared_ptr<IFeatureManagerStateProvider> stateProvider_;
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics_;
    std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository_;
    // Written when a local feature starts, and read to decide whether an expired instance has lost
    // its meta data.
    std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache_;
    std::shared_ptr<FeatureTimeService> featureTimeService_;
    // Raised from inside the activating call, so subscribers run before the caller gets the
    // instance back.
    Event featureActivated_;
    Event featureDeactivated_;
};

} // namespace KorvaneModules::FeatureManager
