/*
 * Routes each message by its level: the public methods in the header all funnel into the virtual
 * LogImpl, so one override decides where messages go. The base version drops everything except
 * client errors, while the cheats version also writes the other three levels to the log under one
 * category. Both report client errors through SendClientError.
 */
#include "liveops/reward_injection/RewardInjectionLogger.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "liveops/reward_injection/LogCategory.h"

namespace KorvaneModules::RewardInjection::Logs {

void Logger::LogImpl(LogType logType, const std::string& message) {
    if (logType == LogType::ClientErrorEvent) SendClientError(message);
}

void Logger::SendClientError(const std::string& message) {
    // Without an analytics object the client error is dropped silently.
    if (!analytics_) return;
    const std::string stackTrace = ::Fibers::StackTrace::Capture(std::source_location::current()).ToString();
    analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(InvalidConfigDataErrorName,
                                                                              stackTrace, nullptr, message));
}

void LoggerForBuildWithCheats::LogImpl(LogType logType, const std::string& message) {
    const auto& category = LogCategory::Instance();
    switch (logType) {
    case LogType::Debug:
        // The lambda holds its own copy of the text, so it does not depend on the caller's string.
        KorvaneLogging::Log::Debug(category, [message] { return message; });
        break;
    case LogType::Warning:
        KorvaneLogging::Log::Warning(category, [message] { return message; });
        break;
    case LogType::Error:
        KorvaneLogging::Log::Error(category, [message] { return message; });
        break;
    case LogType::ClientErrorEvent:
        SendClientError(message);
        break;
    }
}

} // namespace KorvaneModules::RewardInjection::Logs
