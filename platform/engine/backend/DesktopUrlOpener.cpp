/*
 * Screens an address, then hands it to a separate program as a single argument. Open goes through
 * Spawn, which refuses whatever IsOpenable rejects before a process is created. Only refusals and
 * failed starts are logged; the child's exit status is read and dropped.
 */
#include "platform/engine/backend/DesktopUrlOpener.h"

#include "platform/engine/core/Debug.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Engine {

namespace {

// The length of the first of `schemes` that `url` starts with (case-insensitive), or 0.
std::size_t SchemeLength(const std::string& url, std::initializer_list<const char*> schemes) {
    for (const char* scheme : schemes) {
        const std::size_t length = std::strlen(scheme);
        // Only the address's letters are lowered, so the schemes must be given in lower case. The
        // size test keeps the comparison inside the address.
        if (url.size() >= length && std::equal(scheme, scheme + length, url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return length;
    }
    return 0;
}

std::size_t SchemeLength(const std::string& url) {
    return SchemeLength(url, {"https://", "http://"});
}

bool IsStorePage(const std::string& url) {
    return SchemeLength(url, {"market://", "itms-apps://", "amzn://"}) > 0;
}

} // namespace

bool DesktopUrlOpener::IsOpenable(const std::string& url) {
    const std::size_t scheme = SchemeLength(url);
    if (scheme == 0 || url.size() == scheme || url[scheme] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // As a signed char, a UTF-8 byte above 0x7f would be negative and count as a blank.
        return byte <= 0x20 || byte == 0x7f;
    });
}

std::optional<pid_t> DesktopUrlOpener::Spawn(const std::string& url, const std::string& program) {
    if (!IsOpenable(url)) {
        // A store page has no place to go on the desktop: the game working as set up, not a fault.
        if (IsStorePage(url))
            Debug::Log("Not opening \"" + url + "\": the desktop has no app store");
        else
            Debug::LogError("Not opening \"" + url + "\": only http and https addresses are opened");
        return std::nullopt;
    }
    // argv wants writable characters, hence the copies.
    std::string programArgument = program;
    std::string urlArgument = url;
    char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogError("Cannot start " + program + " to open an address: " + std::strerror(error));
        return std::nullopt;
    }
    return pid;
}

void DesktopUrlOpener::Open(const std::string& url) {
    // An unreaped child would stay a zombie; waiting on a detached thread spares the caller the
    // block.
    if (const std::optional<pid_t> pid = Spawn(url))
        std::thread([child = *pid] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
}

} // namespace Engine
