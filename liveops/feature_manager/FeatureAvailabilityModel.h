/*
 * Declares the record of last reported availability and the model that uses it to keep analytics
 * events from repeating. Callers report through the interface, and the model checks its in-memory
 * state before it logs and saves. Dropping an id with EnsureFeatureIsRemoved makes the next report
 * for it count as new.
 */
#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>

namespace KorvaneModules::FeatureManager {

// The last availability reported per instance id: "FeatureAvailabilityModel"/"PersistedState".
struct FeatureAvailabilityPersistableState {
    // Keyed by instance id; a feature without an id is filed under the empty string. A missing key
    // means nothing was reported yet, which differs from a stored false.
    System::OrderedMap<std::string, bool> Availability;
};
void DescribeJson(JSON::RecordBuilder<FeatureAvailabilityPersistableState>& r);

class IFeatureAvailabilityModel {
public:
    virtual ~IFeatureAvailabilityModel() = default;
    // The compatibility flag only selects the reason sent with an unavailable event. A change of
    // that flag alone logs nothing.
    virtual void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData& featureData,
                                                               bool isAvailable,
                                                               bool isMetaDataVersionCompatible) = 0;
    virtual void EnsureFeatureIsRemoved(const std::string& featureId) = 0;
};

// Logs "featureAvailable" and "featureUnavailable" only when an instance's availability changes,
// across restarts.
class FeatureAvailabilityModel final : public IFeatureAvailabilityModel {
public:
    static constexpr const char* PERSISTABLE_STATE_DOMAIN = "FeatureAvailabilityModel";
    static constexpr const char* PERSISTABLE_STATE_KEY = "PersistedState";
    using Storage = KorvanePrefs::ILocalStorageObject<FeatureAvailabilityPersistableState>;

    // Loads the record at once.
    FeatureAvailabilityModel(std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics,
                             std::shared_ptr<Storage> storage);

    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData& featureData, bool isAvailable,
                                                       bool isMetaDataVersionCompatible) override;
    void EnsureFeatureIsRemoved(const std::string& featureId) override;

private:
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics_;
    // Must stay declared before state_, because members are initialised in declaration order and
    // state_ is loaded through this pointer.
    std::shared_ptr<Storage> storage_;
    FeatureAvailabilityPersistableState state_;
};

} // namespace KorvaneModules::FeatureManager
