#pragma once

#include "foundation/logging/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace TestLogs {

// Installs a fresh process-wide logger for its lifetime and records every line written; the
// previous logger comes back when it goes out of scope.
class LogCapture {
public:
    struct Line {
        KorvaneModules::KorvaneLogging::Level level;
        std::string category;
        std::string message;
    };
    LogCapture() {
        previous_ = KorvaneModules::KorvaneLogging::Log::SetLogger(
            std::make_shared<KorvaneModules::KorvaneLogging::Logger>());
        KorvaneModules::KorvaneLogging::Log::AddTransport(transport_);
    }
    ~LogCapture() { KorvaneModules::KorvaneLogging::Log::SetLogger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<Line>& Lines() const { return transport_->lines; }
    std::vector<std::string> Messages(KorvaneModules::KorvaneLogging::Level level) const {
        std::vector<std::string> out;
        for (const auto& line : transport_->lines)
            if (line.level == level) out.push_back(line.message);
        return out;
    }

private:
    struct Transport : KorvaneModules::KorvaneLogging::ITransport {
        void Log(KorvaneModules::KorvaneLogging::Level level, std::string_view category, const std::string& message,
                 KorvaneModules::KorvaneLogging::LogContext) override {
            lines.push_back({level, std::string(category), message});
        }
        std::vector<Line> lines;
    };
    std::shared_ptr<Transport> transport_ = std::make_shared<Transport>();
    std::shared_ptr<KorvaneModules::KorvaneLogging::Logger> previous_;
};

} // namespace TestLogs
