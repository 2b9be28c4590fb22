/*
 * Turns tier decisions and score table failures into analytics events and logs each one at once
 * through the shared analytics service.
 */
#include "foundation/device_tier/AnalyticsReporter.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/StackTrace.h"

#include <source_location>

namespace KorvaneModules::TieredPerformance {

std::vector<KorvaneAnalytics::EventParameter> DeviceTierSelectedAnalyticsEvent::Parameters() const {
    using JSON::Value;
    // The order here is the order in which the parameters are listed; the final true marks each as
    // required.
    return {{"Tier", Value(values.Tier), true},
            {"RawModel", Value(values.RawModel), true},
            {"Passmark", Value(values.Passmark), true},
            {"MappingInfo", Value(values.MappingInfo), true},
            {"DatabaseName", Value(values.DatabaseName), true},
            {"Threshold", Value(values.Threshold), true}};
}

void AnalyticsReporter::ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) {
    analytics_->LogEvent(
        std::make_shared<DeviceTierSelectedAnalyticsEvent>(DeviceTierSelectedEvent::From(tier, rawModel)));
}

void AnalyticsReporter::ReportDatabaseError(const std::string& fileName, const std::exception& failure) {
    // The captured location is this function, not the place where the failure arose; that detail
    // has to come from the exception and the file name.
    analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "passmarkDatabaseError", Fibers::StackTrace::Capture(std::source_location::current()).ToString(),
        &failure, fileName));
}

} // namespace KorvaneModules::TieredPerformance
