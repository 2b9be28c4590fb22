#include "platform/engine/storage/DataFile.h"

#include "platform/engine/storage/ConfinedOpen.h"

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
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    return ReadBeneath(folder, path.filename().string(), maxBytes);
}

Result ReadBeneath(const std::filesystem::path& folder, const std::string& relative, std::uint64_t maxBytes) {
    // The confined open never blocks: opening a FIFO for reading would wait for a writer forever.
    ConfinedOpen::Opening opened = ConfinedOpen::OpenBeneath(folder, relative, O_RDONLY | O_NOCTTY);
    switch (opened.outcome) {
    case ConfinedOpen::Outcome::Opened:
        break;
    // A file standing where a folder of the path should be has nothing inside it either.
    case ConfinedOpen::Outcome::Missing:
        return Fail(Status::Missing, "it does not exist");
    case ConfinedOpen::Outcome::Refused:
        return Fail(Status::Refused, "a link out of " + folder.string() + " (" + opened.why + ")");
    case ConfinedOpen::Outcome::Failed:
        // A socket refuses to be opened at all.
        if (opened.error == ENXIO) return Fail(Status::NotAFile, "it is not a regular file");
        return Fail(Status::Unreadable, "cannot open it: " + opened.why);
    }
    const int fd = opened.fd.get();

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
