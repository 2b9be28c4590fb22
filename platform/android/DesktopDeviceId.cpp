#include "platform/android/DesktopDeviceId.h"

#include "platform/engine/core/Debug.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Android {
namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The file's text, or why there is none to use; nothing at all when it does not exist.
struct Stored {
    bool exists = false;
    std::string text;
    std::string problem;
};

Stored ReadStored(const std::filesystem::path& file) {
    // O_NOFOLLOW: a link in the id's place is no id of ours, wherever it leads.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return {};
        return {true, {}, error == ELOOP ? "it is a link" : "cannot open it: " + ErrnoText(error)};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {true, {}, "it is not a regular file"};
    char buffer[DesktopDeviceId::Length + 2];
    std::string text;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {true, {}, "cannot read it: " + ErrnoText(errno)};
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > DesktopDeviceId::Length + 1) return {true, {}, "it is too long"};
    }
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!DesktopDeviceId::IsValid(text)) return {true, {}, "it holds no id"};
    return {true, std::move(text), {}};
}

std::optional<std::string> RandomId() {
    std::uint8_t bits[DesktopDeviceId::Length / 2];
    std::size_t filled = 0;
    while (filled < sizeof bits) {
        const ssize_t n = ::getrandom(bits + filled, sizeof bits - filled, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // No getrandom (an old kernel or a sandbox): the same source through its device.
            std::ifstream urandom("/dev/urandom", std::ios::binary);
            if (!urandom.read(reinterpret_cast<char*>(bits), sizeof bits)) return std::nullopt;
            filled = sizeof bits;
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const std::uint8_t b : bits) {
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 15]);
    }
    return id;
}

// Empty when the id is kept; else why not.
std::string Keep(const std::filesystem::path& folder, const std::string& id) {
    const std::filesystem::path temp = folder / DesktopDeviceId::TempFileName;
    ::unlink(temp.c_str());
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) return "cannot create " + temp.string() + ": " + ErrnoText(errno);
    const std::string line = id + "\n";
    std::string failure;
    if (::write(fd.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        failure = "write failed";
    } else if (::fsync(fd.get()) != 0) {
        failure = "fsync failed: " + ErrnoText(errno);
    }
    if (::close(fd.Release()) != 0 && failure.empty()) failure = "close failed: " + ErrnoText(errno);
    const std::filesystem::path file = folder / DesktopDeviceId::FileName;
    if (failure.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
        failure = "rename failed: " + ErrnoText(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

} // namespace

bool DesktopDeviceId::IsValid(const std::string& text) {
    if (text.size() != Length) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DesktopDeviceId::LoadOrCreate(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / FileName;
    const Stored stored = ReadStored(file);
    if (stored.exists && stored.problem.empty()) return stored.text;
    const std::optional<std::string> id = RandomId();
    if (!id) {
        Engine::Debug::LogError("DesktopDeviceId: the system gave no random bits; the device has no id");
        return {};
    }
    if (stored.exists)
        Engine::Debug::LogWarning("DesktopDeviceId: " + file.string() + " is no device id (" +
                                  stored.problem + "); a new id replaces it");
    // A folder in the id's place cannot be renamed over; anything else goes with the rename.
    if (const std::string failure = Keep(dataFolder, *id); !failure.empty())
        Engine::Debug::LogError("DesktopDeviceId: the new device id cannot be kept in " + file.string() +
                                " (" + failure + "); it serves this run only");
    return *id;
}

} // namespace Android
