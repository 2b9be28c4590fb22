#pragma once

#include <string>
#include <vector>

// The maker's Android share bridge: opens the share sheet with a text. The desktop has no share
// sheet; each share is kept, and written to the console, for a developer or a test to read.
namespace Android {

struct Share {
    std::string text;
    std::string subject;
    std::vector<std::string> allowedPackages;
    bool debug = false;
};

class ShareBridge {
public:
    static void ShareTextFiltered(const Share& share);
    static const std::vector<Share>& Shares();
    static void Reset();
};

} // namespace Android
