#include "platform/engine/storage/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::DataFile {
namespace {

Result Fail(Status status, std::string error) {
    Result result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

std::string Cap(std::uint64_t maxBytes) {
    return std::to_string(maxBytes) + " bytes";
}

} // namespace

Result Read(const std::filesystem::path& path, std::uint64_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int failure = errno;
        // ENOTDIR: a file stands where a folder of the path should be, so nothing can be inside.
        if (failure == ENOENT || failure == ENOTDIR) return Fail(Status::Missing, "it does not exist");
        // A socket refuses to be opened at all.
        if (failure == ENXIO) return Fail(Status::NotAFile, "it is not a regular file");
        return Fail(Status::Unreadable, std::string("cannot open it: ") + std::strerror(failure));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Fail(Status::Unreadable, std::string("cannot stat it: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(Status::NotAFile, "it is not a regular file");
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return Fail(Status::TooLarge, "it holds " + std::to_string(info.st_size) + " bytes, more than the " +
                                          Cap(maxBytes) + " allowed");
    }

    Result result;
    result.status = Status::Read;
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(Status::Unreadable, std::string("cannot read it: ") + std::strerror(errno));
        }
        if (n == 0) break;
        // Files that report a small size but keep yielding data (growing files, kernel files)
        // stop at the cap like any other.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return Fail(Status::TooLarge, "it grew past the " + Cap(maxBytes) + " allowed while it was read");
        }
        result.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return result;
}

} // namespace Engine::DataFile
