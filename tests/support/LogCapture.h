#pragma once

#include "base/logging/Level.h"
#include "platform/engine/core/Debug.h"

#include <memory>
#include <string>
#include <string_view>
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
    // The console's lines, each ended by a line break.
    std::string Text() const;

    // The game's logger.
    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(Level level) const;
    int Count(Level level) const;
    // Each line as "category: message", of every category or of one.
    std::vector<std::string> LinesWithCategory() const;
    std::vector<std::string> LinesOf(std::string_view category) const;
    // Whether a line, as "category: message", holds the text.
    bool Logged(const std::string& text) const;

    // Both, in the order written: the console's warnings and errors, and the logger's (fatal
    // lines count as errors), each line's text alone.
    std::vector<std::string> Warnings() const { return Problems(false); }
    std::vector<std::string> Errors() const { return Problems(true); }
    std::vector<std::string> WarningsAndErrors() const;
    // Whether a warning or an error holds the text.
    bool Contains(const std::string& text) const;

    bool Empty() const { return console_.empty() && lines_.empty(); }
    void Clear();

private:
    struct Transport;
    struct Problem {
        bool error;
        std::string message;
    };
    std::vector<std::string> Problems(bool errors) const;

    std::vector<ConsoleLine> console_;
    std::vector<Line> lines_;
    std::vector<Problem> problems_;
    Engine::Debug::Sink previousSink_;
    std::shared_ptr<KorvaneModules::KorvaneLogging::Logger> previousLogger_;
};

} // namespace TestSupport
