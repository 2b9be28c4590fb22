/*
 * Collects the device and install facts into one table, and merges the tables of several providers
 * into the one that is sent. Each source is optional: one that is null leaves out its own keys and
 * the rest still go.
 */
#include "social/user_support/metadata/MessageMetaData.h"

#include "core/localization/LanguageCodeParser.h"
#include "core/localization/LanguageDetection.h"
#include "core/system_info/ISystemInfo.h"
#include "services/analytics/InstallId.h"

namespace KorvaneModules::UserSupport::DataProviders {

JSON::Hashtable MessageMetaDataRegistry::CreateMetaData() {
    JSON::Hashtable merged;
    for (const auto& provider : providers_) {
        // Register takes null pointers as they come, so they are passed over here.
        if (provider == nullptr) continue;
        for (const auto& [key, value] : provider->CreateMetaData())
            merged.Set(key, value);
    }
    return merged;
}

InstallIdMessageMetaData::InstallIdMessageMetaData(
    std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<Localization::IApplicationQuery> application)
    : installId_(std::move(installId)), systemInfo_(std::move(systemInfo)),
      application_(std::move(application)) {}

JSON::Hashtable InstallIdMessageMetaData::CreateMetaData() {
    JSON::Hashtable meta;
    auto text = [&meta](const char* key, std::string value) { meta.Set(key, JSON::Value(std::move(value))); };
    if (systemInfo_ != nullptr) {
        // Name and code are joined by a dash: "1.4.2" and "310" give "1.4.2-310".
        text("Version", systemInfo_->GetVersionName() + "-" + systemInfo_->GetVersionCode());
        text("DeviceType", systemInfo_->IsKindleFire() ? "FireOS" : "Android");
        text("DeviceModel", systemInfo_->GetModel());
        text("DeviceManufacturer", systemInfo_->GetManufacturer());
        text("DeviceOperatingSystem", systemInfo_->GetDeviceOperatingSystemVersion());
    }
    // Language and country come from different sources, so one can be present without the other.
    if (application_ != nullptr)
        text("DeviceLanguage", Localization::ToString(application_->systemLanguage()));
    if (systemInfo_ != nullptr) text("DeviceCountry", systemInfo_->GetLocaleCountryCode());
    if (installId_ != nullptr) {
        // Without an id the key is left out, not set to an empty text.
        if (std::optional<std::string> id = installId_->Get()) text("InstallID", *id);
    }
    return meta;
}

} // namespace KorvaneModules::UserSupport::DataProviders
