/*
 * Splits a version text at its dots, keeps the first three parts as numbers and compares versions
 * by them.
 */
#include "core/device/VersionName.h"

#include "platform/system/NumberText.h"

#include <vector>

namespace KorvaneModules::DeviceUtils {

namespace {
std::int32_t PartValue(std::string_view part) {
    return System::NumberText::ParseInt32(part).value_or(0);
}
} // namespace

VersionName::VersionName(std::string text) : version(std::move(text)) {
    std::vector<std::string_view> parts;
    // Views the member, not the parameter, whose text has been moved away.
    std::string_view rest = version;
    for (;;) {
        auto dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    // There is always at least one part, even for an empty text. "1.2" leaves patch at 0, and a
    // fourth part is ignored.
    major_ = PartValue(parts[0]);
    if (parts.size() >= 2) minor_ = PartValue(parts[1]);
    if (parts.size() >= 3) patch_ = PartValue(parts[2]);
}

bool VersionName::Equals(const VersionName& other) const {
    return major_ == other.major_ && minor_ == other.minor_ && patch_ == other.patch_;
}

bool VersionName::IsGreaterThan(const VersionName& other) const {
    if (major_ != other.major_) return major_ > other.major_;
    // Parts compare as numbers: 1.10.0 is greater than 1.9.5, because 10 > 9.
    if (minor_ != other.minor_) return minor_ > other.minor_;
    return patch_ > other.patch_;
}

bool VersionName::IsGreaterThanOrEquals(const VersionName& other) const {
    return IsGreaterThan(other) || Equals(other);
}

std::string VersionName::ToString() const {
    // Rebuilt from the numbers, so "1.2" comes back as "1.2.0".
    return std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(patch_);
}

} // namespace KorvaneModules::DeviceUtils
