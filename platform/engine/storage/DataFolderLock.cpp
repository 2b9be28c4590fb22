#include "platform/engine/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {
namespace {

// The owner's pid as written in the lock file, or "" when it cannot be told.
std::string Owner(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return "";
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

bool TakesNoWrites(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / LockFileName;
    // O_CLOEXEC: a child the game starts must not keep the folder locked after the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    bool writable = fd >= 0;
    if (fd < 0 && TakesNoWrites(errno)) {
        // A folder that takes no writes can still be claimed, so that the game plays on and says
        // nothing will be kept: through the lock file an earlier run left, else the folder itself.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) return {Status::Failed, -1, "cannot open " + path.string() + ": " + std::strerror(errno)};

    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        if (failure == EINTR) continue;
        std::string message;
        if (failure == EWOULDBLOCK) {
            const std::string pid = Owner(fd);
            message = "another instance" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                      " is using the data folder " + folder.string();
        } else {
            message = "cannot lock " + path.string() + ": " + std::strerror(failure);
        }
        ::close(fd);
        return {failure == EWOULDBLOCK ? Status::HeldElsewhere : Status::Failed, -1, std::move(message)};
    }
    if (!writable) return {Status::Held, fd, ""};
    // Only for the message of a refused instance: failing to write it changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return {Status::Held, fd, ""};
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : status_(other.status_), fd_(other.fd_), error_(std::move(other.error_)) {
    other.fd_ = -1;
    other.status_ = Status::Failed;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        status_ = other.status_;
        fd_ = other.fd_;
        error_ = std::move(other.error_);
        other.fd_ = -1;
        other.status_ = Status::Failed;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    // Closing the only descriptor of the open file releases the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace Engine
