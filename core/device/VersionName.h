#pragma once

#include <cstdint>
#include <string>

namespace KorvaneModules::DeviceUtils {

// A dotted version text ("1.2.3") read as major, minor and patch. Unreadable parts count as 0;
// comparisons use the numbers only, never the text.
class VersionName {
public:
    explicit VersionName(std::string version);

    const std::string version;

    std::int32_t MajorVersion() const { return major_; }
    std::int32_t MinorVersion() const { return minor_; }
    std::int32_t PatchVersion() const { return patch_; }

    bool Equals(const VersionName& other) const;
    bool IsGreaterThan(const VersionName& other) const;
    bool IsGreaterThanOrEquals(const VersionName& other) const;
    const std::string& GetRaw() const { return version; }
    std::string ToString() const;

private:
    std::int32_t major_ = 0;
    std::int32_t minor_ = 0;
    std::int32_t patch_ = 0;
};

} // namespace KorvaneModules::DeviceUtils
