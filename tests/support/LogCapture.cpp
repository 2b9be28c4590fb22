/*
 * Puts a recording sink on the engine console and a recording transport on a fresh logger, then
 * answers questions about what arrived. Console lines go to one list and logger lines to another,
 * while warnings and errors from both also go to a third, which keeps their common order. The
 * query methods only read these lists and return copies in the order of arrival. Captures nest
 * like a stack: each one puts back what it found, so the last made must be the first to go.
 */
#include "tests/support/LogCapture.h"

#include "base/logging/ITransport.h"
#include "base/logging/Log.h"

#include <algorithm>

namespace TestSupport {

namespace Logging = KorvaneModules::KorvaneLogging;

// Holds a plain reference to its capture, so the logger that owns it must be out of use before the
// capture's lists are destroyed.
struct LogCapture::Transport final : Logging::ITransport {
    explicit Transport(LogCapture& capture) : capture_(capture) {}
    void Log(Level level, std::string_view category, const std::string& message,
             Logging::LogContext) override {
        capture_.lines_.push_back({level, std::string(category), message});
        // The comparisons rely on Level rising with severity. A Warning is stored with error
        // false; Error and whatever ranks above it are stored with error true.
        if (level >= Level::Warning) capture_.problems_.push_back({level >= Level::Error, message});
    }

private:
    LogCapture& capture_;
};

LogCapture::LogCapture(Level lowest) {
    previousSink_ = Engine::Debug::SetSink([this](Engine::LogType type, const std::string& message) {
        console_.push_back({type, message});
        // A plain Log line stays in console_ alone. Of the other types only Error is marked as an
        // error, and the rest count as warnings.
        if (type != Engine::LogType::Log) problems_.push_back({type == Engine::LogType::Error, message});
    });
    auto logger = std::make_shared<Logging::Logger>();
    // Lines below this level do not reach the transport, so with a lowest of Error the logger's
    // warnings are missing from problems_ too.
    logger->SetLogLevel(lowest);
    logger->AddTransport(std::make_shared<Transport>(*this));
    // The logger is complete with its level and transport before it becomes current, so no line
    // can pass it unrecorded.
    previousLogger_ = Logging::Log::SetLogger(std::move(logger));
}

LogCapture::~LogCapture() {
    // Both are put back in the destructor's body, while the lists that the sink and the transport
    // write to still exist.
    Logging::Log::SetLogger(previousLogger_);
    Engine::Debug::SetSink(std::move(previousSink_));
}

std::vector<std::string> LogCapture::ConsoleMessages() const {
    std::vector<std::string> out;
    for (const auto& line : console_)
        out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::Console(Engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& line : console_)
        if (line.type == type) out.push_back(line.message);
    return out;
}

int LogCapture::Count(Engine::LogType type) const {
    return static_cast<int>(std::count_if(console_.begin(), console_.end(),
                                          [type](const ConsoleLine& line) { return line.type == type; }));
}

std::string LogCapture::Text() const {
    std::string all;
    for (const auto& line : console_)
        all += line.message + "\n";
    return all;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(Level level) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.message);
    return out;
}

int LogCapture::Count(Level level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [level](const Line& line) { return line.level == level; }));
}

std::vector<std::string> LogCapture::LinesWithCategory() const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        out.push_back(line.category + ": " + line.message);
    return out;
}

std::vector<std::string> LogCapture::LinesOf(std::string_view category) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.category == category) out.push_back(line.category + ": " + line.message);
    return out;
}

// Searches the joined text, so a match may span both parts: "Tests: log" is found in category
// "Tests" with message "logger two".
bool LogCapture::Logged(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&text](const Line& line) {
        return (line.category + ": " + line.message).find(text) != std::string::npos;
    });
}

std::vector<std::string> LogCapture::Problems(bool errors) const {
    std::vector<std::string> out;
    for (const auto& problem : problems_)
        if (problem.error == errors) out.push_back(problem.message);
    return out;
}

std::vector<std::string> LogCapture::WarningsAndErrors() const {
    std::vector<std::string> out;
    for (const auto& problem : problems_)
        out.push_back(problem.message);
    return out;
}

bool LogCapture::Contains(const std::string& text) const {
    return std::any_of(problems_.begin(), problems_.end(), [&text](const Problem& problem) {
        return problem.message.find(text) != std::string::npos;
    });
}

// The sink and the logger stay installed, so recording goes on. Empty() does not look at
// problems_, which is why all three lists are emptied together.
void LogCapture::Clear() {
    console_.clear();
    lines_.clear();
    problems_.clear();
}

} // namespace TestSupport
