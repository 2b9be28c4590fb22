#include "services/analytics/LoggingAnalytics.h"

#include "core/json/JsonText.h"
#include "foundation/logging/Log.h"
#include "services/analytics/LogCategory.h"

namespace KorvaneModules::Analytics {

using KorvaneLogging::Log;

void LoggingAnalytics::LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> eventObject) {
    if (!eventObject) {
        Log::Error(Logging::LogCategory::Instance(),
                   [] { return std::string("LogEvent called without an event"); });
        return;
    }
    Log::Info(Logging::LogCategory::Instance(), [&] { return Describe(*eventObject); });
}

std::string LoggingAnalytics::Describe(const KorvaneAnalytics::AnalyticsEvent& eventObject) {
    std::string line = "Event " + eventObject.EventName();
    for (const KorvaneAnalytics::EventParameter& parameter : eventObject.Parameters()) {
        if (!parameter.required && parameter.value.IsNull()) continue;
        line += ' ';
        line += parameter.name;
        line += '=';
        line += JSON::JsonText::Write(parameter.value);
    }
    return line;
}

} // namespace KorvaneModules::Analytics
