#pragma once

#include "base/logging/ConsoleTransport.h"
#include "base/logging/Level.h"
#include "base/logging/RotatingFileTransport.h"
#include "platform/engine/core/Debug.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace KorvaneModules::KorvaneLogging {

class Logger;

// The game's log outputs, registered by the executable before the game starts: warnings and
// errors on the terminal, and every line at the file level or above in a rotating file in the
// data folder. The engine console (what the platform layer reports) keeps writing to the terminal
// as it does without outputs, and its lines go to the file too, so the file tells the whole run.
// While alive it owns the engine console's sink; the previous sink comes back when it dies.
class LogOutputs {
public:
    static constexpr const char* FileName = "brisevale.log";
    static constexpr Level DefaultFileLevel = Level::Info;

    struct Settings {
        Level fileLevel = DefaultFileLevel;
        std::uint64_t maxFileBytes = 1024 * 1024;
        int keptFiles = 3;
        std::FILE* console = stderr;
    };

    LogOutputs(Logger& logger, const std::filesystem::path& dataFolder, Settings settings);
    ~LogOutputs();
    LogOutputs(const LogOutputs&) = delete;
    LogOutputs& operator=(const LogOutputs&) = delete;

    const std::shared_ptr<ConsoleTransport>& Console() const { return console_; }
    const std::shared_ptr<RotatingFileTransport>& File() const { return file_; }

private:
    std::shared_ptr<ConsoleTransport> console_;
    std::shared_ptr<RotatingFileTransport> file_;
    Engine::Debug::Sink previousEngineSink_;
};

} // namespace KorvaneModules::KorvaneLogging
