#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace KorvaneModules::RewardInjection::Logs {

enum class LogType : std::int32_t { Debug = 0, Warning = 1, Error = 2, ClientErrorEvent = 3 };

// The name of every client error the package reports.
inline constexpr const char* InvalidConfigDataErrorName = "RewardInjectionInvalidConfigDataError";

class IRewardInjectionLogger {
public:
    virtual ~IRewardInjectionLogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
    virtual void ClientErrorEvent(const std::string& message) = 0;
};

// The shipped logger: only client errors leave the package, as analytics events.
class Logger : public IRewardInjectionLogger {
public:
    explicit Logger(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    void Log(const std::string& message) override { LogImpl(LogType::Debug, message); }
    void Error(const std::string& message) override { LogImpl(LogType::Error, message); }
    void Warning(const std::string& message) override { LogImpl(LogType::Warning, message); }
    void ClientErrorEvent(const std::string& message) override {
        LogImpl(LogType::ClientErrorEvent, message);
    }

protected:
    virtual void LogImpl(LogType logType, const std::string& message);
    void SendClientError(const std::string& message);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// For builds with cheats: the other levels are written to the log too.
class LoggerForBuildWithCheats final : public Logger {
public:
    using Logger::Logger;

protected:
    void LogImpl(LogType logType, const std::string& message) override;
};

} // namespace KorvaneModules::RewardInjection::Logs
