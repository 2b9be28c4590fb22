#include "base/logging/RotatingFileTransport.h"

#include "platform/system/Clock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace KorvaneModules::KorvaneLogging {
namespace {

std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
    return path.string() + "." + std::to_string(n);
}

// A line longer than a whole file is cut to fit one, on a character boundary, saying how long it
// was: no file outgrows the rotation, however long a message is.
void CutToFit(std::string& line, std::uint64_t maxBytes) {
    if (maxBytes == 0 || line.size() <= maxBytes) return;
    const std::string marker = "... (" + std::to_string(line.size() - 1) + " bytes, cut)\n";
    if (marker.size() >= maxBytes) {
        line.resize(static_cast<std::size_t>(maxBytes));
        line.back() = '\n';
        return;
    }
    std::size_t keep = static_cast<std::size_t>(maxBytes) - marker.size();
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80)
        --keep;
    line.resize(keep);
    line += marker;
}

} // namespace

RotatingFileTransport::RotatingFileTransport(std::filesystem::path path, Options options,
                                             std::shared_ptr<const System::IClock> clock)
    : path_(std::move(path)), options_(options), clock_(std::move(clock)) {
    OpenFile();
}

RotatingFileTransport::~RotatingFileTransport() {
    if (fd_ >= 0) ::close(fd_);
}

bool RotatingFileTransport::IsOpen() const {
    const std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

void RotatingFileTransport::OpenFile() {
    // Non-blocking, so that a FIFO in the log's place cannot hold the start until a reader comes;
    // without a reader the open fails with ENXIO, which only a FIFO or socket answers.
    fd_ = ::open(path_.c_str(),
                 O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        const int error = errno;
        openError_ = error == ENXIO ? path_.string() + " is not a regular file"
                                    : "cannot open " + path_.string() + ": " + std::strerror(error);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        openError_ = path_.string() + " is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    openError_.clear();
    size_ = static_cast<std::uint64_t>(info.st_size);
}

void RotatingFileTransport::Rotate() {
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    std::filesystem::remove(Numbered(path_, options_.keptFiles), ec);
    for (int n = options_.keptFiles - 1; n >= 1; --n)
        std::filesystem::rename(Numbered(path_, n), Numbered(path_, n + 1), ec);
    if (options_.keptFiles >= 1)
        std::filesystem::rename(path_, Numbered(path_, 1), ec);
    else
        std::filesystem::remove(path_, ec);
    // Whatever could not be moved away is written over rather than appended to without end.
    if (std::filesystem::exists(path_, ec)) std::filesystem::resize_file(path_, 0, ec);
    OpenFile();
}

void RotatingFileTransport::Log(Level level, std::string_view category, const std::string& message,
                                LogContext) {
    if (level < options_.minimum || level >= Level::Off) return;
    const System::DateTime now = clock_ ? clock_->UtcNow() : System::DateTime::UtcNow();
    std::string line = now.ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
    line += ' ';
    line += LevelName(level);
    line += ' ';
    if (!category.empty()) {
        line += category;
        line += ": ";
    }
    line += message;
    line += '\n';
    CutToFit(line, options_.maxBytes);

    const std::lock_guard lock(mutex_);
    if (fd_ < 0) return;
    if (size_ > 0 && size_ + line.size() > options_.maxBytes) {
        Rotate();
        if (fd_ < 0) return;
    }
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A full disk loses log lines, never the game.
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
        size_ += static_cast<std::uint64_t>(n);
    }
}

} // namespace KorvaneModules::KorvaneLogging
