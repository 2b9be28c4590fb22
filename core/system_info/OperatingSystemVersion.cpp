/*
 * Turns the engine's free-text system description into a three-number Version. Get picks the
 * pattern for the platform, captures the digits and dots, cuts them up with Split, evens them out
 * to three pieces and hands them to Version::Parse. A parsed result is cached per object, and a
 * description without a match is cached as the default version too.
 */
#include "core/system_info/OperatingSystemVersion.h"

#include "platform/android/DesktopDevice.h"
#include "platform/system/NumberText.h"

#include <exception>
#include <regex>
#include <vector>

namespace KorvaneModules::SystemInfoHelperModule {

std::string EngineSystemInfo::OperatingSystem() {
    return Android::DesktopDevice::Current().engineOperatingSystem;
}

const Version OperatingSystemVersion::defaultVersion{0, 0, 1};

namespace {
// Keeps empty pieces: "10." gives "10" and "", and an empty text gives one empty piece. Parse
// relies on this to refuse stray dots.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        pieces.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return pieces;
        start = dot + 1;
    }
}
} // namespace

std::optional<Version> Version::Parse(const std::string& text) {
    const std::vector<std::string> pieces = Split(text);
    if (pieces.size() != 3) return std::nullopt;
    std::int32_t parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // Checked before ParseInt32, so a sign or a space ends the parse whatever ParseInt32
        // itself accepts.
        if (pieces[i].empty() || pieces[i].find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        auto value = System::NumberText::ParseInt32(pieces[i]);
        if (!value) return std::nullopt;
        parts[i] = *value;
    }
    return Version{parts[0], parts[1], parts[2]};
}

std::string Version::ToString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

OperatingSystemVersion::OperatingSystemVersion(std::shared_ptr<IPlatform> platform,
                                               std::shared_ptr<IEngineSystemInfo> engineSystemInfo)
    : platform_(std::move(platform)), engineSystemInfo_(std::move(engineSystemInfo)),
      platformRegex_{{PlatformType::IOS, R"(.*OS ([0-9\.]+))"},
                     {PlatformType::Android, R"(.*OS ([0-9\.]+).* \/.*)"},
                     {PlatformType::OSX, R"(.*OS X ([0-9\.]+))"},
                     {PlatformType::Windows, R"(^Windows ([0-9\.]+))"}} {}

Version OperatingSystemVersion::Get() {
    if (cachedVersion_) return *cachedVersion_;
    try {
        // The map's at throws for a platform without an entry, such as Editor, and the catch below
        // turns that into the default version.
        const std::regex pattern(platformRegex_.at(platform_->GetPlatform()));
        const std::string description = engineSystemInfo_->OperatingSystem();
        std::smatch match;
        if (!std::regex_search(description, match, pattern)) {
            cachedVersion_ = defaultVersion;
            return *cachedVersion_;
        }
        std::vector<std::string> pieces = Split(match[1].str());
        // Pads or cuts to three pieces: "13" becomes 13.0.0, and "10.0.19045.1" becomes
        // 10.0.19045.
        pieces.resize(3, "0");
        auto version = Version::Parse(pieces[0] + "." + pieces[1] + "." + pieces[2]);
        // Not cached, unlike the missing match above, so the next Get reads the description again.
        // A capture such as "10." lands here, since its empty second piece fails Parse.
        if (!version) return defaultVersion;
        cachedVersion_ = *version;
        return *cachedVersion_;
    } catch (const std::exception&) {
        // No pattern for the platform, or the description could not be read: try again next time.
        return defaultVersion;
    }
}

} // namespace KorvaneModules::SystemInfoHelperModule
