#pragma once

#include "base/logging/ITransport.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

namespace System {
class IClock;
}

namespace KorvaneModules::KorvaneLogging {

// Appends lines at or above a level to a file, one line each:
// "2024-01-01T12:00:00.000Z Warning Category: message" (UTC). Before a line would take the file
// past `maxBytes` the file is rotated: "name.1" becomes "name.2" and so on, the oldest beyond
// `keptFiles` is removed, the file becomes "name.1" and a new one is started. An existing file is
// continued, so the log of several runs reads in order. A file that cannot be opened leaves the
// transport inert (IsOpen false); the game runs on without it.
class RotatingFileTransport : public ITransport {
public:
    struct Options {
        Level minimum = Level::Info;
        std::uint64_t maxBytes = 1024 * 1024;
        int keptFiles = 3;
    };

    // `clock` null: the process clock (DateTime::UtcNow).
    RotatingFileTransport(std::filesystem::path path, Options options,
                          std::shared_ptr<const System::IClock> clock = nullptr);
    ~RotatingFileTransport() override;
    RotatingFileTransport(const RotatingFileTransport&) = delete;
    RotatingFileTransport& operator=(const RotatingFileTransport&) = delete;

    void Log(Level level, std::string_view category, const std::string& message, LogContext context) override;

    bool IsOpen() const;
    // Why the file is not open, for the log of whoever registered it.
    const std::string& OpenError() const { return openError_; }
    const std::filesystem::path& Path() const { return path_; }
    Level Minimum() const { return options_.minimum; }

private:
    void OpenFile();
    void Rotate();

    const std::filesystem::path path_;
    const Options options_;
    const std::shared_ptr<const System::IClock> clock_;
    mutable std::mutex mutex_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string openError_;
};

} // namespace KorvaneModules::KorvaneLogging
