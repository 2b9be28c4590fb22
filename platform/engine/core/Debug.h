#pragma once

#include <functional>
#include <string>

namespace Engine {

// The engine's console: where the platform layer reports what it recovered from. The game's own
// logger sits above this and may install itself as the sink; tests install a capturing sink.
enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(const std::string& message) { Write(LogType::Log, message); }
    static void LogWarning(const std::string& message) { Write(LogType::Warning, message); }
    static void LogError(const std::string& message) { Write(LogType::Error, message); }

    // Replaces the sink (the default writes to stderr); returns the previous one so a scope can
    // restore it. An empty sink restores the default.
    static Sink SetSink(Sink sink);
    static void Write(LogType type, const std::string& message);
};

} // namespace Engine
