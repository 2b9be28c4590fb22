/*
 * Filters messages by level, stamps them with UTC time to the millisecond and writes them to the
 * stream under a lock.
 */
#include "backend/logging/BackendLog.h"

#include <chrono>
#include <ctime>

namespace Backend {

std::optional<BackendLog::Level> BackendLog::ParseLevel(std::string_view name) {
    if (name == "error") return Level::Error;
    if (name == "warning") return Level::Warning;
    if (name == "info") return Level::Info;
    if (name == "debug") return Level::Debug;
    return std::nullopt;
}

void BackendLog::Write(Level level, const std::string& message) {
    // Lower values are graver: at Info (2), Error (0) passes and Debug (3) is dropped.
    if (!Enabled(level) || stream_ == nullptr) return;
    // Indexed by the Level's value, so the order must follow the enum.
    static constexpr const char* kNames[] = {"Error", "Warning", "Info", "Debug"};
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::lock_guard lock(mutex_);
    std::fprintf(stream_, "%s.%03dZ %s %s\n", stamp, static_cast<int>(millis),
                 kNames[static_cast<int>(level)], message.c_str());
    // Flushed per line, so the last lines survive a crash of the process.
    std::fflush(stream_);
}

} // namespace Backend
