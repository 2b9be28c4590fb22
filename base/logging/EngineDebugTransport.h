#pragma once

#include "base/logging/ITransport.h"
#include "base/logging/LoggingStyle.h"
#include "platform/engine/core/Debug.h"

#include <functional>
#include <optional>

namespace KorvaneModules::KorvaneLogging {

// Writes accepted lines to the engine's console with the category, styled, as the entry's tag.
class EngineDebugTransport : public ITransport {
public:
    // The engine console logger: log type, tag, message, context.
    using EngineLogger =
        std::function<void(Engine::LogType, const std::string&, const std::string&, LogContext)>;

    // Without a logger it writes to the engine's standard console (Engine::Debug).
    explicit EngineDebugTransport(EngineLogger engineLogger = nullptr);

    void SetLoggingStyle(const std::optional<LoggingStyle>& loggingStyle);
    const std::optional<LoggingStyle>& GetLoggingStyle() const { return loggingStyle_; }

    void Log(Level level, std::string_view category, const std::string& message, LogContext context) override;

    static Engine::LogType LogTypeFromLevel(Level level);

private:
    EngineLogger engineLogger_;
    std::optional<LoggingStyle> loggingStyle_;
};

} // namespace KorvaneModules::KorvaneLogging
