#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace Engine {

// Opens web addresses in the desktop's browser through xdg-open, the address passed as the
// program's one argument (never through a shell).
class DesktopUrlOpener {
public:
    // An absolute http or https address with a host and no blanks or control characters.
    static bool IsOpenable(const std::string& url);
    // Starts `program` with the address as its only argument; the caller reaps the child. No
    // process for an address that is not openable or a program that cannot start (logged).
    static std::optional<pid_t> Spawn(const std::string& url, const std::string& program = "xdg-open");
    // Spawn, with the child reaped in the background.
    static void Open(const std::string& url);
};

} // namespace Engine
