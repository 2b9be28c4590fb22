#include "services/cloud/request/CloudConfiguration.h"

#include "base/logging/Log.h"
#include "core/system_info/ISystemInfo.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/android/DesktopDevice.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "services/analytics/InstallTime.h"
#include "services/cloud/request/LogCategory.h"

namespace KorvaneModules::KorvaneCloud::RequestManagement {

CloudRequestConfiguration::CloudRequestConfiguration(
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::string host,
    std::string sharedGameSecret)
    : systemInfo_(std::move(systemInfo)), host_(std::move(host)),
      sharedGameSecret_(std::move(sharedGameSecret)) {}

std::string CloudRequestConfiguration::PackageName() const {
    return systemInfo_->GetPackageName();
}

std::int32_t CloudRequestConfiguration::VersionCode() const {
    return System::NumberText::ParseInt32(systemInfo_->GetVersionCode()).value_or(0);
}

std::string CloudRequestConfiguration::VersionName() const {
    return systemInfo_->GetVersionName();
}

std::string CloudRequestConfiguration::DeviceUid() const {
    return systemInfo_->GetDeviceId();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableCloudUrl>& r) {
    r.Name("KorvaneModules.KorvaneCloud.GameWebServiceRequest.PersistableCloudUrl")
        .Field("cloudUrl", &PersistableCloudUrl::cloudUrl);
}

PersistableCloudUrlCache::PersistableCloudUrlCache(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableCloudUrl>> storage)
    : storage_(std::move(storage)), record_(storage_->Load()) {}

void PersistableCloudUrlCache::SetCloudUrl(const std::string& url) {
    if (url == record_.cloudUrl) return;
    record_.cloudUrl = url;
    storage_->Save(record_);
}

std::string CloudUrlProvider::GetCloudUrl() {
    std::string persisted = cache_->GetCloudUrl();
    return persisted.empty() ? setupUrl_ : persisted;
}

std::shared_ptr<IAuthenticationProvider>
AuthenticationProviderRepository::GetAuthenticationProvider(AuthenticationMode mode) {
    for (const auto& provider : providers_)
        if (provider->GetAuthorizationMode() == mode) return provider;
    throw System::InvalidOperationException(
        System::Format("No authentication provider for {0} is registered!", ToString(mode)));
}

void AuthenticationProviderRepository::Register(std::shared_ptr<IAuthenticationProvider> provider) {
    for (const auto& registered : providers_)
        if (registered->GetAuthorizationMode() == provider->GetAuthorizationMode())
            throw System::InvalidOperationException(
                System::Format("Authentication provider for {0} is already registered!",
                               ToString(provider->GetAuthorizationMode())));
    providers_.push_back(std::move(provider));
}

void TargetingParametersHandler::RegisterTargetingParametersProvider(
    std::shared_ptr<ITargetingParametersProvider> provider) {
    providers_.push_back(std::move(provider));
}

KorvaneModules::JSON::Hashtable TargetingParametersHandler::GetTargetingParameters() {
    KorvaneModules::JSON::Hashtable parameters;
    for (const auto& provider : providers_) {
        for (auto& [key, value] : provider->GetAdditionalTargetingParameters()) {
            if (parameters.ContainsKey(key))
                throw System::ArgumentException("Key duplication when adding: " + key);
            parameters.Append(key, value);
        }
    }
    return parameters;
}

std::optional<KorvaneModules::JSON::Hashtable>
TryGetTargetingParameters(ITargetingParametersHandler& handler) {
    try {
        return handler.GetTargetingParameters();
    } catch (const System::ArgumentException& error) {
        KorvaneLogging::Log::Error(GameWebServiceRequest::Logging::LogCategory::Instance(),
                                   [message = std::string(error.what())] { return message; });
        return std::nullopt;
    }
}

KorvaneModules::JSON::Hashtable CloudTargetingParametersProvider::GetAdditionalTargetingParameters() {
    using SystemInfoHelperModule::SystemInfoHelper;
    return KorvaneModules::JSON::Hashtable{
        {"deviceLanguage", Android::DesktopDevice::Current().systemLanguage},
        {"secondsSinceInstall", installTime_->GetSecondsSinceFirstInstall()},
        {"localeCountryCode", SystemInfoHelper::GetLocaleCountryCode()},
        {"currentLocale", SystemInfoHelper::GetCurrentLocale()},
        {"deviceId", SystemInfoHelper::DeviceID()},
        {"store", SystemInfoHelper::GetStore()},
    };
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
