/*
 * Hands each log line to a replaceable engine logger function, after styling the category into a
 * tag and mapping the level to an engine log type.
 */
#include "base/logging/EngineDebugTransport.h"

#include "base/logging/CategoryStyle.h"

namespace KorvaneModules::KorvaneLogging {

EngineDebugTransport::EngineDebugTransport(EngineLogger engineLogger)
    : engineLogger_(std::move(engineLogger)) {
    // An empty std::function would throw when called, so the default is put in place here and Log
    // needs no check.
    if (!engineLogger_) {
        engineLogger_ = [](Engine::LogType type, const std::string& tag, const std::string& message,
                           LogContext) {
            Engine::Debug::Write(type, tag.empty() ? message : tag + ": " + message);
        };
    }
}

void EngineDebugTransport::SetLoggingStyle(const std::optional<LoggingStyle>& loggingStyle) {
    // No style given means a default-constructed one; only before the first call is the category
    // passed on unstyled.
    loggingStyle_ = loggingStyle.value_or(LoggingStyle());
}

void EngineDebugTransport::Log(Level level, std::string_view category, const std::string& message,
                               LogContext context) {
    const std::string tag =
        CategoryStyleApplier::Apply(std::string(category), loggingStyle_ ? &*loggingStyle_ : nullptr);
    engineLogger_(LogTypeFromLevel(level), tag, message, context);
}

Engine::LogType EngineDebugTransport::LogTypeFromLevel(Level level) {
    switch (level) {
    case Level::Warning:
        return Engine::LogType::Warning;
    case Level::Error:
    case Level::Fatal:
        return Engine::LogType::Error;
    // Trace, Debug and Info all land here.
    default:
        return Engine::LogType::Log;
    }
}

} // namespace KorvaneModules::KorvaneLogging
