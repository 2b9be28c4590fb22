/*
 * Turns the outcomes of login and synchronization into analytics events. Each public reporter
 * method builds one event and hands it to Log, the single place that checks whether analytics is
 * present. The events here carry one value each, which Parameters pairs with its name when asked.
 */
#include "services/user_settings/UserSettingsAnalytics.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/StackTrace.h"

#include <source_location>

namespace KorvaneModules::UserSettings {

std::vector<KorvaneAnalytics::EventParameter> LoginSwitchUserEvent::Parameters() const {
    return {{"NewUserId", JSON::Value(NewUserId.paramValue), true}};
}

std::vector<KorvaneAnalytics::EventParameter> LoginCancelSwitchUserEvent::Parameters() const {
    return {{"NewUserId", JSON::Value(NewUserId.paramValue), true}};
}

std::vector<KorvaneAnalytics::EventParameter> SelectLocalOrCloudUserSettingsEvent::Parameters() const {
    return {{"LocalOrCloud", JSON::Value(LocalOrCloud.paramValue), true}};
}

namespace Analytics {

// With no analytics the event, already built by the caller, is simply dropped.
void AnalyticsReporter::Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) {
    if (analytics_) analytics_->LogEvent(std::move(event));
}

void AnalyticsReporter::LogRestartGameAfterUserSwitchEvent(const std::string& newUserId) {
    Log(std::make_shared<LoginSwitchUserEvent>(newUserId));
}

void AnalyticsReporter::LogLoginCancelledEvent(const std::string& newUserId) {
    Log(std::make_shared<LoginCancelSwitchUserEvent>(newUserId));
}

// "cloud" here and "local" below are the only values this reporter sends for the choice, so both
// must stay distinct.
void AnalyticsReporter::LogUserPickedCloudUserSettingsEvent() {
    Log(std::make_shared<SelectLocalOrCloudUserSettingsEvent>("cloud"));
}

void AnalyticsReporter::LogUserPickedLocalUserSettingsEvent() {
    Log(std::make_shared<SelectLocalOrCloudUserSettingsEvent>("local"));
}

// The source location is taken inside this method, so it is the same for every caller; the source
// argument is what tells them apart.
void AnalyticsReporter::LogUserSettingsVersionMismatch(const std::string& source) {
    Log(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        VersionMismatchErrorName, Fibers::StackTrace::Capture(std::source_location::current()).ToString(),
        nullptr, VersionMismatchMessage, source));
}

} // namespace Analytics

} // namespace KorvaneModules::UserSettings
