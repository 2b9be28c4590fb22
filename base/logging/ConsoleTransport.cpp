#include "base/logging/ConsoleTransport.h"

#include <string>

namespace KorvaneModules::KorvaneLogging {

void ConsoleTransport::Log(Level level, std::string_view category, const std::string& message, LogContext) {
    if (level < minimum_ || level >= Level::Off || stream_ == nullptr) return;
    const char* prefix = level >= Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::string line = prefix;
    if (!category.empty()) {
        line += category;
        line += ": ";
    }
    line += message;
    line += '\n';
    // One write per line, flushed at once, so lines of a crashing run are not left in a buffer.
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
}

} // namespace KorvaneModules::KorvaneLogging
