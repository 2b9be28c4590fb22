/*
 * Connects a logger and the engine console to a terminal stream and a rotating file. The
 * constructor registers both transports, sets the logger's level and then installs the engine
 * sink; the destructor puts the earlier sink back.
 */
#include "base/logging/LogOutputs.h"

#include "base/logging/Logger.h"

#include <algorithm>
#include <string>

namespace KorvaneModules::KorvaneLogging {
namespace {

Level LevelOf(Engine::LogType type) {
    switch (type) {
    case Engine::LogType::Warning:
        return Level::Warning;
    case Engine::LogType::Error:
        return Level::Error;
    default:
        return Level::Info;
    }
}

} // namespace

// The logger's threshold is the lower of the two minimums: Warning for the terminal and Info for
// the file give Info.
LogOutputs::LogOutputs(Logger& logger, const std::filesystem::path& dataFolder, Settings settings)
    : console_(std::make_shared<ConsoleTransport>(Level::Warning, settings.console)),
      file_(std::make_shared<RotatingFileTransport>(
          dataFolder / FileName, RotatingFileTransport::Options{.minimum = settings.fileLevel,
                                                                .maxBytes = settings.maxFileBytes,
                                                                .keptFiles = settings.keptFiles})) {
    logger.AddTransport(console_);
    logger.AddTransport(file_);
    // Lines below every output's level are not even formatted.
    logger.SetLogLevel(std::min(console_->Minimum(), file_->Minimum()));

    std::FILE* stream = settings.console;
    // A weak pointer, so the installed sink does not keep the file transport alive by itself.
    std::weak_ptr<RotatingFileTransport> file = file_;
    previousEngineSink_ =
        Engine::Debug::SetSink([stream, file](Engine::LogType type, const std::string& message) {
            // The terminal gets what the game's own lines get there: warnings and errors only.
            const bool toTerminal = type == Engine::LogType::Error || type == Engine::LogType::Warning;
            if (stream != nullptr && toTerminal) {
                std::fprintf(stream, "%s%s\n",
                             type == Engine::LogType::Error ? "error: " : "warning: ", message.c_str());
                std::fflush(stream);
            }
            // Goes straight to the file transport, so the logger's threshold and muted categories
            // do not apply to engine lines.
            if (const auto transport = file.lock()) transport->Log(LevelOf(type), "Engine", message, nullptr);
        });

    // Checked last, when the console transport is already registered and can show the warning.
    if (!file_->IsOpen()) {
        const std::string why = file_->OpenError();
        logger.Warning("Logging", [&] { return "no log file this run: " + why; });
    }
}

LogOutputs::~LogOutputs() {
    // Only the sink is undone; the logger keeps its shared pointers to both transports.
    Engine::Debug::SetSink(std::move(previousEngineSink_));
}

} // namespace KorvaneModules::KorvaneLogging
