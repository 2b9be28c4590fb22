#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace Engine::ConfinedOpen {

// An owned file descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    void Reset();
    int fd_ = -1;
};

enum class Outcome { Opened, Missing, Refused, Failed };

struct Opening {
    Outcome outcome = Outcome::Failed;
    Fd fd;
    std::string why; // for Refused and Failed
    int error = 0;   // the errno behind Refused and Failed
};

// Opens `relative` beneath the folder handle `root`, refusing any step that leaves it: a ".."
// above it, an absolute link, a link whose target lies outside. Links that stay inside are
// followed. The kernel resolves the path (openat2) where it can; otherwise a walk opens one
// component at a time and resolves links itself, with the same refusals. Never blocks on a FIFO.
Opening OpenBeneath(int root, const std::string& relative, int flags);
// The same beneath a folder named by its path (the folder's own path is resolved as usual).
Opening OpenBeneath(const std::filesystem::path& folder, const std::string& relative, int flags);

// Forces the walk even where the kernel could resolve (tests cover the fallback with this).
void SetAlwaysWalk(bool walk);

} // namespace Engine::ConfinedOpen
