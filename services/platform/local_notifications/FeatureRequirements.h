#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LocalNotifications {

// What must hold before the notifications of one feature type may be scheduled (for example the
// player being near the level that unlocks it).
class ILocalNotificationsFeatureRequirement {
public:
    virtual ~ILocalNotificationsFeatureRequirement() = default;
    virtual std::string FeatureType() const = 0;
    virtual bool IsSatisfied() = 0;
};

class ILocalNotificationsFeatureRequirementRegisterer {
public:
    virtual ~ILocalNotificationsFeatureRequirementRegisterer() = default;
    virtual void Register(std::shared_ptr<ILocalNotificationsFeatureRequirement> requirement) = 0;
};

class ILocalNotificationsFeatureRequirementRegistry {
public:
    virtual ~ILocalNotificationsFeatureRequirementRegistry() = default;
    // False when a requirement registered for the type is not satisfied; true otherwise, also when
    // the type has none.
    virtual bool AreRequirementsSatisfied(const std::string& featureType) = 0;
};

class LocalNotificationsFeatureRequirementRegistry final
    : public ILocalNotificationsFeatureRequirementRegisterer,
      public ILocalNotificationsFeatureRequirementRegistry {
public:
    void Register(std::shared_ptr<ILocalNotificationsFeatureRequirement> requirement) override;
    bool AreRequirementsSatisfied(const std::string& featureType) override;

private:
    std::vector<std::shared_ptr<ILocalNotificationsFeatureRequirement>> requirements_;
};

} // namespace KorvaneModules::LocalNotifications
