/*
 * Answers questions about the device and the installed app by asking AndroidSystemInfo, and adds
 * the rules built on its answers: fallbacks, device checks and version parsing. Six texts go
 * through Fill, which keeps them in a Cache shared by all callers in the same engine context until
 * ClearCache. The installed version's numbers are parsed from the cached version name on each
 * call, so they follow that cache.
 */
#include "core/system_info/SystemInfoHelper.h"

#include "core/device/DeviceUtilsAndroid.h"
#include "core/system_info/AndroidSystemInfo.h"
#include "platform/system/Context.h"
#include "platform/system/NumberText.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::SystemInfoHelperModule {

namespace {

// An empty string means not fetched yet, so the slots need no separate flags.
struct Cache {
    std::string store;
    std::string deviceId;
    std::string manufacturer;
    std::string bundleIdentifier;
    std::string bundleVersion;
    std::string bundleShortVersion;
};

// Per engine context: a test's answers go with it.
Cache& Cached() {
    return System::Context::Get<Cache>();
}

// Runs fetch only while the slot is empty. An empty answer is therefore asked for again next time,
// and an exception in fetch leaves the slot as it was. The returned reference points into the
// cache and changes with ClearCache, so the methods built on this return copies.
template <class Fetch> const std::string& Fill(std::string& slot, Fetch fetch) {
    if (slot.empty()) slot = fetch();
    return slot;
}

// Text that ParseInt32 refuses counts as 0, so a caller cannot tell it from a real 0.
std::int32_t ParseOrZero(std::string_view text) {
    return System::NumberText::ParseInt32(text).value_or(0);
}

// A dot at position 0 counts as no dot.
bool HasDot(std::size_t position) {
    return position != std::string_view::npos && position > 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads b for the whole length of a. The casts are
    // needed since std::tolower is undefined for negative char values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Only the plugin is told to update; texts already cached here stay until ClearCache.
void SystemInfoHelper::Update() {
    AndroidSystemInfo::update();
}
std::string SystemInfoHelper::Model() {
    return AndroidSystemInfo::getModel();
}
std::string SystemInfoHelper::Device() {
    return AndroidSystemInfo::getDevice();
}

std::string SystemInfoHelper::DeviceID() {
    return Fill(Cached().deviceId, [] { return AndroidSystemInfo::uniqueGlobalDeviceIdentifier(); });
}

// Without advertising info the answer is true and the tracking setting is not read.
bool SystemInfoHelper::AdTrackingEnabled() {
    if (AndroidSystemInfo::getIsAdvertisingInfoAvailable())
        return AndroidSystemInfo::getIsAdTrackingEnabled();
    return true;
}

std::string SystemInfoHelper::IFA() {
    return "";
}

// Checks availability first, so the id is not requested when the plugin reports no advertising
// info. A null id is replaced here, so callers get a string and not an optional.
std::string SystemInfoHelper::AID() {
    if (!AndroidSystemInfo::getIsAdvertisingInfoAvailable()) return "";
    return AndroidSystemInfo::getAdvertisingId().value_or("");
}

std::string SystemInfoHelper::AdvertisingId() {
    return AID();
}
std::optional<std::string> SystemInfoHelper::IFV() {
    return std::nullopt;
}
std::string SystemInfoHelper::TypeAllocationCode() {
    return AndroidSystemInfo::getTypeAllocationCode();
}

std::string SystemInfoHelper::Manufacturer() {
    return Fill(Cached().manufacturer, [] { return AndroidSystemInfo::getManufacturer(); });
}

std::string SystemInfoHelper::BundleIdentifier() {
    return Fill(Cached().bundleIdentifier, [] { return AndroidSystemInfo::getPackageName(); });
}

// The text of a number is never empty, so one successful fetch fills the slot, even for code 0.
std::string SystemInfoHelper::BundleVersion() {
    return Fill(Cached().bundleVersion,
                [] { return std::to_string(AndroidSystemInfo::getPackageVersionCode()); });
}

std::string SystemInfoHelper::BundleShortVersion() {
    return Fill(Cached().bundleShortVersion, [] { return AndroidSystemInfo::getPackageVersionName(); });
}

std::int32_t SystemInfoHelper::MajorVersion() {
    return ParseMajorVersion(BundleShortVersion());
}
std::int32_t SystemInfoHelper::MinorVersion() {
    return ParseMinorVersion(BundleShortVersion());
}
std::int32_t SystemInfoHelper::PatchVersion() {
    return ParsePatchVersion(BundleShortVersion());
}

std::string SystemInfoHelper::MajorAndMinorVersion() {
    return std::to_string(MajorVersion()) + "." + std::to_string(MinorVersion());
}

// Ignores case, so "HUAWEI" matches too; IsKindleFire compares exactly.
bool SystemInfoHelper::IsHuawei() {
    return EqualsIgnoreCase(Manufacturer(), "huawei");
}

// The manufacturer is tested first because it can come from the cache, and a mismatch spares the
// plugin call for the model.
bool SystemInfoHelper::IsKindleFire() {
    if (Manufacturer() != "Amazon") return false;
    std::string model = Model();
    return model == "Amazon Kindle Fire" || model.starts_with("Amazon KF");
}

std::string SystemInfoHelper::DeviceType() {
    return IsKindleFire() ? "FireOS" : "Android";
}
std::string SystemInfoHelper::Signature() {
    return AndroidSystemInfo::getSignature();
}
std::string SystemInfoHelper::AdvertisingIdType() {
    return AndroidSystemInfo::getAdvertisingIdType();
}

// Takes the text before the first dot: "4.12.3" gives 4, and "7" has no dot and gives 7.
std::int32_t SystemInfoHelper::ParseMajorVersion(const std::string& version) {
    std::string_view text = version;
    auto dot = text.find('.');
    if (HasDot(dot)) text = text.substr(0, dot);
    return ParseOrZero(text);
}

// Cuts the last piece off, then takes what follows the last remaining dot: "4.12.3" becomes
// "4.12", then "12", and gives 12.
std::int32_t SystemInfoHelper::ParseMinorVersion(const std::string& version) {
    std::string_view text = version;
    auto dot = text.rfind('.');
    if (HasDot(dot)) text = text.substr(0, dot);
    dot = text.rfind('.');
    if (HasDot(dot)) text = text.substr(dot + 1);
    return ParseOrZero(text);
}

// Takes the text after the last dot, so "4.12.3" gives 3.
std::int32_t SystemInfoHelper::ParsePatchVersion(const std::string& version) {
    std::string_view text = version;
    auto dot = text.rfind('.');
    if (HasDot(dot)) text = text.substr(dot + 1);
    return ParseOrZero(text);
}

std::string SystemInfoHelper::ParseMajorAndMinorVersion(const std::string& version) {
    return std::to_string(ParseMajorVersion(version)) + "." + std::to_string(ParseMinorVersion(version));
}

bool SystemInfoHelper::IsMajorVersionMatch(const std::string& version) {
    return ParseMajorVersion(version) == MajorVersion();
}
bool SystemInfoHelper::IsMinorVersionMatch(const std::string& version) {
    return ParseMinorVersion(version) == MinorVersion();
}
// Compares rebuilt texts, so the patch is ignored: with "4.12.3" installed, "4.12.9" matches
// because both become "4.12".
bool SystemInfoHelper::IsMajorAndMinorVersionMatch(const std::string& version) {
    return ParseMajorAndMinorVersion(version) == MajorAndMinorVersion();
}
bool SystemInfoHelper::IsPatchVersionMatch(const std::string& version) {
    return ParsePatchVersion(version) == PatchVersion();
}

// Strictly greater, so a screen of exactly 6.5 inches does not count as a tablet.
bool SystemInfoHelper::IsTablet() {
    return DeviceUtilsAndroid::getScreenInches() > 6.5f;
}

std::string SystemInfoHelper::GetLocaleCountryCode() {
    return AndroidSystemInfo::getLocaleCountryCode();
}
std::string SystemInfoHelper::GetCurrentLocale() {
    return AndroidSystemInfo::getCurrentLocale();
}
std::string SystemInfoHelper::GetPreferredLocaleCountryCode() {
    return AndroidSystemInfo::getCurrentLocale();
}
std::string SystemInfoHelper::GetDeviceOperatingSystemVersion() {
    return AndroidSystemInfo::getOperatingSystemVersion();
}
std::string SystemInfoHelper::GetStore() {
    return Fill(Cached().store, [] { return GetStoreName(); });
}
std::string SystemInfoHelper::GetAppSetId() {
    return AndroidSystemInfo::getAppSetId();
}
std::string SystemInfoHelper::GetAndroidId() {
    return AndroidSystemInfo::getAndroidId();
}
std::int64_t SystemInfoHelper::GetAvailableStorage() {
    return AndroidSystemInfo::getAvailableStorage();
}
std::string SystemInfoHelper::GetTimeZoneId() {
    return AndroidSystemInfo::getStandardizedTimeZoneId();
}
std::int64_t SystemInfoHelper::GetAvailableInternalStorage() {
    return AndroidSystemInfo::getAvailableInternalStorageSize();
}
std::int64_t SystemInfoHelper::GetTotalInternalStorage() {
    return AndroidSystemInfo::getTotalInternalStorageSize();
}
std::int64_t SystemInfoHelper::GetAvailableExternalStorage() {
    return AndroidSystemInfo::getAvailableExternalStorageSize();
}
std::int64_t SystemInfoHelper::GetTotalExternalStorage() {
    return AndroidSystemInfo::getTotalExternalStorageSize();
}

// Empties all six slots at once, so each is fetched again on its next use. The plugin object held
// by AndroidSystemInfo stays, and so does a version cached in an OperatingSystemVersion.
void SystemInfoHelper::ClearCache() {
    Cached() = Cache{};
}

} // namespace KorvaneModules::SystemInfoHelperModule
