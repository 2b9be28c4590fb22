/*
 * Takes one finished fetch through a fixed sequence: sort the four lists, hand them to the
 * provider, trim the deactivated entries, then look for activated instances that the answer no
 * longer names. The requester's Done signal starts it, through a subscription made in the
 * constructor. The removal check compares the answer's ids and types, the instance ids sent with
 * the request, and what the manager holds as activated at that moment.
 */
#include "liveops/feature_manager/cloud/CloudFeaturesObserver.h"

#include <algorithm>
#include <set>

namespace KorvaneModules::FeatureManager {

namespace {

// Takes the list by value, so the fetched data keeps its own order. Features with equal start
// times stay in the order of the answer. Entries must not be null.
SynchronizationData::Features SortedByStart(SynchronizationData::Features features) {
    std::stable_sort(features.begin(), features.end(),
                     [](const Feature& a, const Feature& b) { return a->StartUnixTime < b->StartUnixTime; });
    return features;
}

// True just for a boolean "isLocal" that is true; absent meta-data, an absent key or a value of
// another type all read as false.
bool IsLocal(const FeatureData& data) {
    if (!data.MetaData) return false;
    const auto* flag = data.MetaData->Find("isLocal");
    return flag && flag->As<bool>() && *flag->As<bool>();
}

} // namespace

CloudFeaturesObserver::CloudFeaturesObserver(std::shared_ptr<IFeatureManager> featureManager,
                                             LogFeatureRemovedFromDashboard logRemovedFromDashboard,
                                             std::shared_ptr<CloudFeatureProvider> cloudFeatureProvider,
                                             std::shared_ptr<ICloudFeaturesRequester> requester,
                                             TrimDeactivatedEntries trimDeactivatedEntries)
    : featureManager_(std::move(featureManager)),
      logRemovedFromDashboard_(std::move(logRemovedFromDashboard)),
      cloudFeatureProvider_(std::move(cloudFeatureProvider)), requester_(std::move(requester)),
      trimDeactivatedEntries_(std::move(trimDeactivatedEntries)) {
    done_ = requester_->Done().Subscribe([this](const SynchronizationData& data) { OnDone(data); });
}

void CloudFeaturesObserver::OnDone(const SynchronizationData& data) {
    // Updating the provider raises its signal at once, so its listeners run before the trimming
    // and the removal reports below.
    cloudFeatureProvider_->UpdateFeatures(
        SortedByStart(data.cloudAvailableFeatures), SortedByStart(data.cloudUpcomingFeatures),
        SortedByStart(data.cloudUnavailableFeatures), SortedByStart(data.cloudUnsupportedFeatures));
    if (trimDeactivatedEntries_) trimDeactivatedEntries_(data.cloudEnded);
    ReportRemovedFromDashboard(data);
}

void CloudFeaturesObserver::ReportRemovedFromDashboard(const SynchronizationData& data) {
    std::set<std::pair<std::string, std::string>> listed; // (id, type)
    // The type is part of the key: a listed feature with the same id but another type does not
    // keep an instance from being reported.
    for (const auto* list : {&data.cloudUnavailableFeatures, &data.cloudUnsupportedFeatures,
                             &data.cloudUpcomingFeatures, &data.cloudAvailableFeatures})
        for (const Feature& feature : *list)
            listed.emplace(feature->Id.value_or(""), feature->Type.value_or(""));
    const std::set<std::string> sent(data.reportedRunningFeatureInstances.begin(),
                                     data.reportedRunningFeatureInstances.end());
    for (const FeatureHandler& handler : featureManager_->GetAllFeatureHandlers()) {
        // This is a copy of the list, so a handler may deactivate the instance it is told about
        // without upsetting the loop.
        const auto instances = featureManager_->GetActivatedFeatures(handler);
        for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
            const ActivatedFeature& instance = *it;
            const auto& feature = instance ? instance->GetFeatureData() : nullptr;
            if (!feature || !CloudFeatureProvider::IsCloudFeature(*feature)) continue;
            if (listed.contains({feature->Id.value_or(""), feature->Type.value_or("")})) continue;
            // Activated after the request went out: the answer could not know it.
            if (!sent.contains(instance->Id())) continue;
            if (IsLocal(*feature)) continue;
            // The handler hears of the removal before it is logged.
            handler->FeatureRemovedFromDashboard(*instance);
            if (logRemovedFromDashboard_) logRemovedFromDashboard_(*feature);
        }
    }
}

} // namespace KorvaneModules::FeatureManager
