#include "platform/engine/storage/ConfinedOpen.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <linux/openat2.h>
#include <optional>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine::ConfinedOpen {

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        Reset();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void Fd::Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {

// Set once openat2 turns out to be missing (an old kernel, or a sandbox that filters it).
std::atomic<bool> kernelLacksOpenat2{false};
std::atomic<bool> alwaysWalk{false};

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

Opening Fail(Outcome outcome, int error) {
    if (error == ENOENT || error == ENOTDIR) return {Outcome::Missing, {}, {}, error};
    if (error == EXDEV) return {Outcome::Refused, {}, "it leads outside its folder", error};
    if (error == ELOOP) return {Outcome::Refused, {}, "it goes through too many or forbidden links", error};
    return {outcome, {}, ErrnoText(error), error};
}

constexpr int kLinkLimit = 40; // as the kernel's own

// The kernel resolves the whole path and refuses any step that leaves `root`: a ".." above it,
// an absolute link, a link whose target lies outside. Nothing when the kernel lacks openat2.
std::optional<Opening> OpenWithKernel(int root, const std::string& relative, int flags) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC | O_NONBLOCK);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
        if (fd >= 0) return Opening{Outcome::Opened, Fd(static_cast<int>(fd)), {}};
        const int error = errno;
        // A rename elsewhere in the tree during the lookup; the kernel asks for another try.
        if (error == EAGAIN || error == EINTR) continue;
        if (error == ENOSYS || error == EPERM || error == E2BIG || error == EINVAL) return std::nullopt;
        return Fail(Outcome::Failed, error);
    }
    return Fail(Outcome::Failed, EAGAIN);
}

std::deque<std::string> Split(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The same refusals without openat2: one component at a time from the root's handle, never
// letting the kernel follow a link or go up, so ".." (from link targets) is resolved against the
// folders this walk itself opened and cannot climb above the root.
Opening OpenByWalk(int root, const std::string& relative, int flags) {
    std::deque<std::string> parts = Split(relative);
    if (parts.empty()) parts.push_back(".");
    std::vector<Fd> folders; // below the root, innermost last
    int links = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        if (part == "." && !parts.empty()) continue;
        if (part == "..") {
            if (folders.empty()) return Fail(Outcome::Refused, EXDEV);
            folders.pop_back();
            if (parts.empty()) parts.push_back(".");
            continue;
        }
        const int at = folders.empty() ? root : folders.back().get();
        const bool last = parts.empty();
        const int how = last ? flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK
                             : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        Fd fd(::openat(at, part.c_str(), how));
        if (fd) {
            if (last) return {Outcome::Opened, std::move(fd), {}};
            folders.push_back(std::move(fd));
            continue;
        }
        const int error = errno;
        if (error != ELOOP && error != ENOTDIR) return Fail(Outcome::Failed, error);
        // Refused because it is a link? Then its target takes its place in the path.
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(at, part.c_str(), target, sizeof target);
        if (length < 0) return Fail(Outcome::Failed, error);
        if (static_cast<std::size_t>(length) >= sizeof target) return Fail(Outcome::Failed, ENAMETOOLONG);
        if (++links > kLinkLimit) return Fail(Outcome::Refused, ELOOP);
        const std::string link(target, static_cast<std::size_t>(length));
        if (link.empty()) return Fail(Outcome::Failed, ENOENT);
        if (link.front() == '/') return Fail(Outcome::Refused, EXDEV);
        std::deque<std::string> spliced = Split(link);
        if (spliced.empty()) spliced.push_back(".");
        parts.insert(parts.begin(), spliced.begin(), spliced.end());
    }
    return Fail(Outcome::Failed, ENOENT); // not reached: the last part returns
}

} // namespace

Opening OpenBeneath(int root, const std::string& relative, int flags) {
    if (!alwaysWalk.load() && !kernelLacksOpenat2.load()) {
        if (auto opened = OpenWithKernel(root, relative.empty() ? "." : relative, flags))
            return std::move(*opened);
        kernelLacksOpenat2.store(true);
    }
    return OpenByWalk(root, relative, flags);
}

Opening OpenBeneath(const std::filesystem::path& folder, const std::string& relative, int flags) {
    Fd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return {Outcome::Missing, {}, {}, error};
        return {Outcome::Failed, {}, "its folder cannot be opened: " + ErrnoText(error), error};
    }
    return OpenBeneath(root.get(), relative, flags);
}

void SetAlwaysWalk(bool walk) {
    alwaysWalk.store(walk);
}

} // namespace Engine::ConfinedOpen
