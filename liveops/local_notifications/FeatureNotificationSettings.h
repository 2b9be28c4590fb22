#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::LocalNotifications {

// The kind of feature event a notification is for.
enum class FeatureEvent {
    AboutToStart = 0,
    Started = 1,
    AboutToEnd = 2,
    Ended = 3,
};

// When to notify about one feature type and one event. In the module's list, earlier entries win.
struct LocalNotificationsForFeaturesSpecificFeatureSettings {
    std::optional<std::string> FeatureType;
    FeatureEvent Event = FeatureEvent::AboutToStart;
    // Before the event for AboutToStart and AboutToEnd (0: the general default), after it otherwise.
    std::int32_t Minutes = 0;
};

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<FeatureEvent>& e);
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesSpecificFeatureSettings>& r);

} // namespace KorvaneModules::LocalNotifications
