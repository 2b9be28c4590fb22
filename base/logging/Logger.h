#pragma once

#include "base/logging/ILogger.h"
#include "base/logging/LoggingStyle.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneLogging {

class Logger : public ILogger {
public:
    void Trace(std::string_view category, MessageFunc message, LogContext context = nullptr) override;
    void Debug(std::string_view category, MessageFunc message, LogContext context = nullptr) override;
    void Info(std::string_view category, MessageFunc message, LogContext context = nullptr) override;
    void Warning(std::string_view category, MessageFunc message, LogContext context = nullptr) override;
    void Error(std::string_view category, MessageFunc message, LogContext context = nullptr) override;

    // Adding the same transport again changes nothing; order of adding is the order of writing.
    void AddTransport(std::shared_ptr<ITransport> transport) override;

    Level LogLevel() const { return logLevel_; }
    void SetLogLevel(Level level) { logLevel_ = level; }

    // Muted categories are written at no level.
    void DisableCategory(std::string_view category) { disabledCategories_.emplace(category); }
    void EnableCategory(std::string_view category);

    bool ShouldLog(Level level, std::string_view category) const;

    // The style given to every engine-console transport added from now on.
    void SetEngineDebugTransportLoggingStyle(const LoggingStyle& style) {
        engineDebugTransportLoggingStyle_ = style;
    }

protected:
    bool AnyTransport(const std::function<bool(const ITransport&)>& predicate) const override;

private:
    void Write(Level level, std::string_view category, MessageFunc message, LogContext context);

    std::vector<std::shared_ptr<ITransport>> transports_;
    std::set<std::string, std::less<>> disabledCategories_;
    Level logLevel_ = Level::Trace;
    LoggingStyle engineDebugTransportLoggingStyle_;
};

} // namespace KorvaneModules::KorvaneLogging
