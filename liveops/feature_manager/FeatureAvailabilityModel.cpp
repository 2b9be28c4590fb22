/*
 * Compares each reported availability with the last one recorded for that instance id, and logs
 * and saves only on a difference. The state is loaded once at construction and then kept in
 * memory, with the whole record saved after each change.
 */
#include "liveops/feature_manager/FeatureAvailabilityModel.h"

namespace KorvaneModules::FeatureManager {

void DescribeJson(JSON::RecordBuilder<FeatureAvailabilityPersistableState>& r) {
    r.Name("KorvaneModules.FeatureManager.FeatureAvailabilityPersistableState")
        .Field("FeatureAvailability", &FeatureAvailabilityPersistableState::Availability);
}

FeatureAvailabilityModel::FeatureAvailabilityModel(
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics, std::shared_ptr<Storage> storage)
    : analytics_(std::move(analytics)), storage_(std::move(storage)), state_(storage_->Load()) {}

void FeatureAvailabilityModel::UpdateFeatureAvailabilityAndLogAnalyticsEvent(
    const FeatureData& featureData, bool isAvailable, bool isMetaDataVersionCompatible) {
    const std::string id = featureData.Id.value_or("");
    auto it = state_.Availability.find(id);
    // An id not yet recorded passes this test whatever its value, so a first report of unavailable
    // is logged too.
    if (it != state_.Availability.end() && it->second == isAvailable) return;
    if (isAvailable)
        analytics_->LogFeatureAvailableEvent(featureData);
    else
        analytics_->LogFeatureUnAvailableEvent(
            featureData, isMetaDataVersionCompatible ? "other" : "metaDataVersionIncompatible");
    state_.Availability.insert_or_assign(id, isAvailable);
    storage_->Save(state_);
}

void FeatureAvailabilityModel::EnsureFeatureIsRemoved(const std::string& featureId) {
    // Saving is skipped when nothing was erased. Once an id is forgotten, its next report counts
    // as a first one and is logged again.
    if (state_.Availability.erase(featureId) == 0) return;
    storage_->Save(state_);
}

} // namespace KorvaneModules::FeatureManager
