/*
 * Declares the merge of activated feature instances and the adapter through which the saved
 * state's merge reaches it. FeatureMergeUtil does the merging with three shared collaborators and
 * keeps no state of its own between calls. FeatureStateMergeServices holds an IFeatureMergeUtil
 * and forwards instance merges to it, while questions about a type go to the handler and reports
 * go to the analytics. Handlers are passed into each call and are dereferenced without a check, so
 * they must not be null.
 */
#pragma once

#include "liveops/feature_manager/FeatureLifecycle.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "liveops/feature_manager/IFeatureManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::FeatureManager {

// Merges the activated instances of one feature type from this device ("current") and another
// ("cloud"). Failures are logged with both sides and passed on.
class IFeatureMergeUtil {
public:
    virtual ~IFeatureMergeUtil() = default;
    // May change both sides' instance lists.
    virtual std::vector<ActivatedFeature> MergeMultiple(const FeatureHandler& handler,
                                                        DataClasses::FeatureTypeData& current,
                                                        DataClasses::FeatureTypeData& cloud) = 0;
    // Either side may be null. A null result means that no instance is to be kept.
    virtual ActivatedFeature MergeSingle(const FeatureHandler& handler, const ActivatedFeature& current,
                                         const ActivatedFeature& cloud) = 0;
};

// Each public method wraps its work in a catch that logs both inputs and rethrows, so callers must
// still expect exceptions.
class FeatureMergeUtil final : public IFeatureMergeUtil {
public:
    // All three collaborators are used without null checks and must be set.
    FeatureMergeUtil(std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics,
                     std::shared_ptr<IFeatureMergeUtilService> service,
                     std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository)
        : analytics_(std::move(analytics)), service_(std::move(service)),
          deactivatedFeaturesRepository_(std::move(deactivatedFeaturesRepository)) {}

    std::vector<ActivatedFeature> MergeMultiple(const FeatureHandler& handler,
                                                DataClasses::FeatureTypeData& current,
                                                DataClasses::FeatureTypeData& cloud) override;
    ActivatedFeature MergeSingle(const FeatureHandler& handler, const ActivatedFeature& current,
                                 const ActivatedFeature& cloud) override;

private:
    // Holds the merge rules with several return paths, kept apart so that one catch in MergeSingle
    // covers them all.
    ActivatedFeature MergeSingleUnlogged(const FeatureHandler& handler, const ActivatedFeature& current,
                                         const ActivatedFeature& cloud);
    bool IsDeactivated(const ActivatedFeatureInstanceData& instance);
    // Edits the list in place, removing what CleanFeature rejects and keeping the order of the
    // rest.
    void CleanFeatureList(const FeatureHandler& handler, std::vector<ActivatedFeature>& list);
    // The result is either null or the same instance, refreshed; it is not a copy.
    ActivatedFeature CleanFeature(const FeatureHandler& handler, const ActivatedFeature& instance);
    void Refresh(const FeatureHandler& handler, ActivatedFeatureInstanceData& instance);
    void LogStartedFromMerge(const ActivatedFeature& instance);

    std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics_;
    // Answers three things: whether a feature is deactivated, how much time an instance has left,
    // and which features the cloud lists hold.
    std::shared_ptr<IFeatureMergeUtilService> service_;
    // Written only when two instances with different ids compete, to record the one not chosen.
    std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository_;
};

// What the saved state's merge and repair use: the registered handlers, their hooks, the merger
// and the analytics. Installed once with FeatureManagerStateMerging::Initialize.
class FeatureStateMergeServices final : public IFeatureStateMergeServices {
public:
    using Handlers = std::function<std::vector<FeatureHandler>()>;

    // An empty `handlers` function is accepted, but `mergeUtil` and `analytics` are dereferenced
    // without a check.
    FeatureStateMergeServices(Handlers handlers, std::shared_ptr<IFeatureMergeUtil> mergeUtil,
                              std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics)
        : handlers_(std::move(handlers)), mergeUtil_(std::move(mergeUtil)), analytics_(std::move(analytics)) {
    }

    // Asks the function on every call, so the answer follows its current result rather than a list
    // taken at construction. An empty function gives an empty list, where calling it would throw
    // std::bad_function_call.
    std::vector<FeatureHandler> GetAllFeatureHandlers() override {
        return handlers_ ? handlers_() : std::vector<FeatureHandler>();
    }
    bool AllowsMultipleInstances(const FeatureHandler& handler) override {
        return handler->AllowMultipleFeatureInstances();
    }
    const JSON::TypeDescriptor* InstanceStateType(const FeatureHandler& handler) override {
        return handler->InstanceDataType();
    }
    const JSON::TypeDescriptor* TypeStateType(const FeatureHandler& handler) override {
        return handler->TypeDataType();
    }
    // Carries over the merger's contract: both sides' lists may be changed, and exceptions pass
    // through after the merger has logged them.
    std::vector<ActivatedFeature> MergeMultiple(const FeatureHandler& handler,
                                                DataClasses::FeatureTypeData& current,
                                                DataClasses::FeatureTypeData& cloud) override {
        return mergeUtil_->MergeMultiple(handler, current, cloud);
    }
    ActivatedFeature MergeSingle(const FeatureHandler& handler, const ActivatedFeature& current,
                                 const ActivatedFeature& cloud) override {
        return mergeUtil_->MergeSingle(handler, current, cloud);
    }
    // This and MergeFeatureTypeState are defined in the .cpp, so the header does not need to
    // include the handler invokers.
    std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomData(const FeatureHandler& handler) override;
    void MergeFeatureTypeState(const FeatureHandler& handler, std::shared_ptr<FeatureTypeCustomData>& toMerge,
                               const std::shared_ptr<FeatureTypeCustomData>& current,
                               const std::shared_ptr<FeatureTypeCustomData>& cloud) override;
    void LogFixedIncompatibleFeatureDataTypes(const DataClasses::FeatureTypeData& typeData,
                                              const std::string& reason,
                                              const std::string& expectedTypeName) override {
        analytics_->LogFixedIncompatibleFeatureDataTypes(typeData, reason, expectedTypeName);
    }
    // The two inputs are required, hence references; `merged` may be null and is passed on as it
    // is.
    void LogCleanedInvalidFeatureState(const std::string& stackTrace, const FeatureHandler& handler,
                                       const ActivatedFeatureInstanceData& first,
                                       const ActivatedFeatureInstanceData& second,
                                       const ActivatedFeatureInstanceData* merged) override {
        analytics_->LogCleanedInvalidFeatureState(stackTrace, handler, &first, &second, merged);
    }

private:
    // Kept as a function rather than a list, so handlers are looked up when they are needed.
    Handlers handlers_;
    std::shared_ptr<IFeatureMergeUtil> mergeUtil_;
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics_;
};

} // namespace KorvaneModules::FeatureManager
