#pragma once

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

// The server's own log: one line per event, "<UTC time> <Level> <message>", to one stream. Lines
// of several threads never interleave. Callers never hand it secrets, signatures or bodies.
class BackendLog {
public:
    enum class Level { Error = 0, Warning = 1, Info = 2, Debug = 3 };

    explicit BackendLog(std::FILE* stream = stderr, Level level = Level::Info)
        : stream_(stream), level_(level) {}

    static std::optional<Level> ParseLevel(std::string_view name);

    bool Enabled(Level level) const { return level <= level_; }
    void Write(Level level, const std::string& message);
    void Error(const std::string& message) { Write(Level::Error, message); }
    void Warning(const std::string& message) { Write(Level::Warning, message); }
    void Info(const std::string& message) { Write(Level::Info, message); }

private:
    std::FILE* stream_;
    Level level_;
    std::mutex mutex_;
};

} // namespace Backend
