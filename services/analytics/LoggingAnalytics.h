#pragma once

#include "core/analytics/IAnalytics.h"

#include <string>

namespace KorvaneModules::Analytics {

// The game's analytics until the analytics back end is part of it: every event goes to the log
// with its parameters, so the events a run would send stay visible.
class LoggingAnalytics final : public IAnalytics {
public:
    // A null event is a caller's mistake; it is logged as an error and dropped.
    void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> eventObject) override;

    // The logged line: the event name, then each parameter as name=JSON value in order; an
    // optional parameter without a value is left out.
    static std::string Describe(const KorvaneAnalytics::AnalyticsEvent& eventObject);
};

} // namespace KorvaneModules::Analytics
