#pragma once

#include "base/reflection/Forward.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTrackingSystem.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::TimeTracking {

// The package entry: the timers over the signed prefs ("Timing", "Timers"), the old document
// "PersistedTimeStampManager" and the process clock, bound to the life-cycle events.
class TimeTrackingSystemBuilder final : public Foundation::ISystemBuilder {
public:
    explicit TimeTrackingSystemBuilder(
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(TimeTrackingSystem); }

private:
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
};

} // namespace KorvaneModules::TimeTracking

namespace KorvaneModules::TimeTracking {
void RegisterTimeTrackingTypes(ReflectionUtilities::TypeRegistry& registry);
}
