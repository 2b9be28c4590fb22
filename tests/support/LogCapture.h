#pragma once

#include "foundation/logging/Level.h"
#include "platform/engine/core/Debug.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneLogging {
class Logger;
}

namespace TestSupport {

// Records, while alive, every line written to the engine console and to the game's logger (a
// fresh process-wide logger for its lifetime); the previous console sink and logger come back
// when it goes.
class LogCapture {
public:
    using Level = KorvaneModules::KorvaneLogging::Level;
    struct ConsoleLine {
        Engine::LogType type;
        std::string message;
    };
    struct Line {
        Level level;
        std::string category;
        std::string message;
    };

    // The logger writes lines of `lowest` level and above.
    explicit LogCapture(Level lowest = Level::Trace);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The engine console.
    const std::vector<ConsoleLine>& Console() const { return console_; }
    std::vector<std::string> ConsoleMessages() const;
    std::vector<std::string> Console(Engine::LogType type) const;
    int Count(Engine::LogType type) const;
    std::vector<std::string> Warnings() const { return Console(Engine::LogType::Warning); }
    std::vector<std::string> Errors() const { return Console(Engine::LogType::Error); }
    std::vector<std::string> WarningsAndErrors() const;
    // The console's lines, each ended by a line break.
    std::string Text() const;

    // The game's logger.
    const std::vector<Line>& Lines() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(Level level) const;
    // Each line as "category: message".
    std::vector<std::string> LinesWithCategory() const;
    // Whether a line of the game's logger, as "category: message", holds the text.
    bool Logged(const std::string& text) const;
    int Count(Level level) const;

    // Whether a warning or an error of either holds the text.
    bool Contains(const std::string& text) const;
    bool Empty() const;
    void Clear();

private:
    struct Transport;
    std::vector<ConsoleLine> console_;
    std::shared_ptr<Transport> transport_;
    Engine::Debug::Sink previousSink_;
    std::shared_ptr<KorvaneModules::KorvaneLogging::Logger> previousLogger_;
};

} // namespace TestSupport
