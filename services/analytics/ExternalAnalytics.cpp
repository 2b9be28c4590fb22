#include "services/analytics/ExternalAnalytics.h"

#include <algorithm>

namespace KorvaneModules::Analytics {

void ExternalAnalytics::RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(std::move(listener));
}

void ExternalAnalytics::Track(const std::string& eventName, const std::any& value) {
    // A listener may register another while the event is on its way.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener->Track(eventName, value);
}

} // namespace KorvaneModules::Analytics
