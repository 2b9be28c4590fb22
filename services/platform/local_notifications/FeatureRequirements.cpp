/*
 * Collects requirements in one flat list and answers for a feature type by asking those registered
 * under it.
 */
#include "services/platform/local_notifications/FeatureRequirements.h"

namespace KorvaneModules::LocalNotifications {

void LocalNotificationsFeatureRequirementRegistry::Register(
    std::shared_ptr<ILocalNotificationsFeatureRequirement> requirement) {
    // A null pointer is dropped here, so AreRequirementsSatisfied can dereference entries without
    // a check.
    if (requirement) requirements_.push_back(std::move(requirement));
}

bool LocalNotificationsFeatureRequirementRegistry::AreRequirementsSatisfied(const std::string& featureType) {
    for (const auto& requirement : requirements_)
        if (requirement->FeatureType() == featureType && !requirement->IsSatisfied()) return false;
    return true;
}

} // namespace KorvaneModules::LocalNotifications
