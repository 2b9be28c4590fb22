#pragma once

#include "core/system_info/EngineSystemInfo.h"
#include "core/system_info/Platform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::SystemInfoHelperModule {

// A three-part version, major.minor.build.
struct Version {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = 0;

    // "1.2.3"; none unless the text is exactly three non-negative decimal numbers.
    static std::optional<Version> Parse(const std::string& text);
    std::string ToString() const;
    bool operator==(const Version&) const = default;
};

class IOperatingSystemVersion {
public:
    virtual ~IOperatingSystemVersion() = default;
    virtual Version Get() = 0;
};

// The operating system's version read from the engine's description with the platform's pattern.
// Never fails: anything unreadable is 0.0.1.
class OperatingSystemVersion final : public IOperatingSystemVersion {
public:
    OperatingSystemVersion(std::shared_ptr<IPlatform> platform,
                           std::shared_ptr<IEngineSystemInfo> engineSystemInfo);
    Version Get() override;

    static const Version defaultVersion;

private:
    std::shared_ptr<IPlatform> platform_;
    std::shared_ptr<IEngineSystemInfo> engineSystemInfo_;
    std::optional<Version> cachedVersion_;
    std::map<PlatformType, std::string> platformRegex_;
};

} // namespace KorvaneModules::SystemInfoHelperModule
