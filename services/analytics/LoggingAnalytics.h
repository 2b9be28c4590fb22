#pragma once

#include "core/analytics/IAnalytics.h"

#include <memory>
#include <string>

namespace KorvaneModules::Analytics {

class StatefulParameterRegistry;

// The game's analytics until the analytics back end is part of it: every event goes to the log
// with its parameters and the stateful parameters in force, so the events a run would send stay
// visible.
class LoggingAnalytics final : public IAnalytics {
public:
    LoggingAnalytics() = default;
    explicit LoggingAnalytics(const std::shared_ptr<const StatefulParameterRegistry>& statefulParameters)
        : statefulParameters_(statefulParameters) {}

    // A null event is a caller's mistake; it is logged as an error and dropped. A required
    // parameter without a value is reported as missing, and the event is still logged.
    void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> eventObject) override;

    // The logged line: the event name, then each parameter as name=JSON value in order; an
    // optional parameter without a value is left out.
    static std::string Describe(const KorvaneAnalytics::AnalyticsEvent& eventObject);

private:
    // Held weakly: the parameters read services that log events through this one, and the
    // analytics composer owns the registry.
    std::weak_ptr<const StatefulParameterRegistry> statefulParameters_;
};

} // namespace KorvaneModules::Analytics
