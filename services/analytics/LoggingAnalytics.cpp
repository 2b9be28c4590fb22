/*
 * Turns an analytics event into one Info log line. LogEvent drops a null event, warns about
 * required parameters without a value, has Describe write the event part and then appends the
 * stateful parameters after a bar. The registry is reached through a weak pointer, so once it is
 * gone the line carries the event alone.
 */
#include "services/analytics/LoggingAnalytics.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "services/analytics/LogCategory.h"
#include "services/analytics/StatefulParameters.h"

#include <exception>

namespace KorvaneModules::Analytics {

using KorvaneLogging::Log;

void LoggingAnalytics::LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> eventObject) {
    if (!eventObject) {
        Log::Error(Logging::LogCategory::Instance(),
                   [] { return std::string("LogEvent called without an event"); });
        return;
    }
    for (const KorvaneAnalytics::EventParameter& parameter : eventObject->Parameters()) {
        if (parameter.required && parameter.value.IsNull())
            Log::Warning(Logging::LogCategory::Instance(), [&] {
                return "Event " + eventObject->EventName() + " is missing the required parameter " +
                       parameter.name;
            });
    }
    std::string line = Describe(*eventObject);
    // The locked pointer keeps the registry alive until the values are collected.
    const auto statefulParameters = statefulParameters_.lock();
    if (statefulParameters != nullptr && !statefulParameters->Empty()) {
        try {
            // Built apart from the line and joined only when complete, so a throw while collecting
            // or writing a value never leaves half of the stateful part in the log.
            std::string stateful = " |";
            for (const StatefulParameterValue& parameter : statefulParameters->CollectValues()) {
                stateful += ' ';
                stateful += parameter.name;
                stateful += '=';
                stateful += JSON::JsonText::Write(parameter.value);
            }
            line += stateful;
        } catch (const std::exception& failure) {
            // A parameter of the wrong type is the game's fault; the event itself still counts.
            Log::Error(Logging::LogCategory::Instance(), [&] { return std::string(failure.what()); });
        }
    }
    Log::Info(Logging::LogCategory::Instance(), [&] { return line; });
}

// An event Start in category Game with a parameter level of 3 reads "Event Start (Game) level=3";
// with an empty category the brackets are left out.
std::string LoggingAnalytics::Describe(const KorvaneAnalytics::AnalyticsEvent& eventObject) {
    std::string line = "Event " + eventObject.EventName();
    if (const std::string category = eventObject.EventCategory(); !category.empty())
        line += " (" + category + ")";
    for (const KorvaneAnalytics::EventParameter& parameter : eventObject.Parameters()) {
        // A required parameter without a value is still written, so the line shows the gap
        // LogEvent warned about.
        if (!parameter.required && parameter.value.IsNull()) continue;
        line += ' ';
        line += parameter.name;
        line += '=';
        line += JSON::JsonText::Write(parameter.value);
    }
    return line;
}

} // namespace KorvaneModules::Analytics
