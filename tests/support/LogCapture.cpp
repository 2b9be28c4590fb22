#include "tests/support/LogCapture.h"

#include "foundation/logging/ITransport.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace TestSupport {

namespace Logging = KorvaneModules::KorvaneLogging;

struct LogCapture::Transport final : Logging::ITransport {
    void Log(Level level, std::string_view category, const std::string& message, Logging::LogContext) override {
        lines.push_back({level, std::string(category), message});
    }
    std::vector<Line> lines;
};

LogCapture::LogCapture(Level lowest) : transport_(std::make_shared<Transport>()) {
    previousSink_ = Engine::Debug::SetSink([this](Engine::LogType type, const std::string& message) { console_.push_back({type, message}); });
    auto logger = std::make_shared<Logging::Logger>();
    logger->SetLogLevel(lowest);
    previousLogger_ = Logging::Log::SetLogger(std::move(logger));
    Logging::Log::AddTransport(transport_);
}

LogCapture::~LogCapture() {
    Logging::Log::SetLogger(previousLogger_);
    Engine::Debug::SetSink(std::move(previousSink_));
}

std::vector<std::string> LogCapture::ConsoleMessages() const {
    std::vector<std::string> out;
    for (const auto& line : console_) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::Console(Engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& line : console_)
        if (line.type == type) out.push_back(line.message);
    return out;
}

int LogCapture::Count(Engine::LogType type) const {
    return static_cast<int>(std::count_if(console_.begin(), console_.end(), [type](const ConsoleLine& line) { return line.type == type; }));
}

std::vector<std::string> LogCapture::WarningsAndErrors() const {
    std::vector<std::string> out;
    for (const auto& line : console_)
        if (line.type != Engine::LogType::Log) out.push_back(line.message);
    return out;
}

std::string LogCapture::Text() const {
    std::string all;
    for (const auto& line : console_) all += line.message + "\n";
    return all;
}

const std::vector<LogCapture::Line>& LogCapture::Lines() const { return transport_->lines; }

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& line : transport_->lines) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(Level level) const {
    std::vector<std::string> out;
    for (const auto& line : transport_->lines)
        if (line.level == level) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::LinesWithCategory() const {
    std::vector<std::string> out;
    for (const auto& line : transport_->lines) out.push_back(line.category + ": " + line.message);
    return out;
}

bool LogCapture::Logged(const std::string& text) const {
    return std::any_of(transport_->lines.begin(), transport_->lines.end(),
                       [&text](const Line& line) { return (line.category + ": " + line.message).find(text) != std::string::npos; });
}

int LogCapture::Count(Level level) const {
    return static_cast<int>(std::count_if(transport_->lines.begin(), transport_->lines.end(), [level](const Line& line) { return line.level == level; }));
}

bool LogCapture::Contains(const std::string& text) const {
    auto has = [&text](const std::string& message) { return message.find(text) != std::string::npos; };
    return std::any_of(console_.begin(), console_.end(),
                       [&](const ConsoleLine& line) { return line.type != Engine::LogType::Log && has(line.message); }) ||
           std::any_of(transport_->lines.begin(), transport_->lines.end(),
                       [&](const Line& line) { return line.level >= Level::Warning && has(line.message); });
}

bool LogCapture::Empty() const { return console_.empty() && transport_->lines.empty(); }

void LogCapture::Clear() {
    console_.clear();
    transport_->lines.clear();
}

} // namespace TestSupport
