#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "platform/system/DateTime.h"
#include "services/cloud/request/AuthenticationMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace KorvaneModules::Analytics {
class IInstallTime;
}

namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest {

// What the game's start-up gives the web-service core.
struct QumoCoreSetupData {
    // Scheme and host without a trailing "/"; empty runs the game offline.
    std::string cloudUrl;
    std::string sharedGameSecret;
    std::int32_t defaultRequestTimeoutInSeconds = 30;
    std::int32_t interactiveRequestTimeoutInSeconds = 10;
};

} // namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// The base URL chosen at start-up, the shared secret and the app's identity, read from the system
// information at every access.
class CloudRequestConfiguration {
public:
    CloudRequestConfiguration(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                              std::string host, std::string sharedGameSecret);
    const std::string& Host() const { return host_; }
    const std::string& SharedGameSecret() const { return sharedGameSecret_; }
    std::string PackageName() const;
    // The version code text as a decimal integer; 0 when it does not read as one.
    std::int32_t VersionCode() const;
    std::string VersionName() const;
    std::string DeviceUid() const;

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::string host_;
    std::string sharedGameSecret_;
};

struct PersistableCloudUrl {
    std::string cloudUrl;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableCloudUrl>& r);

class IPersistableCloudUrlCache {
public:
    virtual ~IPersistableCloudUrlCache() = default;
    virtual std::string GetCloudUrl() = 0;
    virtual void SetCloudUrl(const std::string& url) = 0;
};

// A developer override of the base URL, loaded once; a new URL takes effect at the next start.
class PersistableCloudUrlCache final : public IPersistableCloudUrlCache {
public:
    explicit PersistableCloudUrlCache(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableCloudUrl>> storage);
    std::string GetCloudUrl() override { return record_.cloudUrl; }
    void SetCloudUrl(const std::string& url) override;

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableCloudUrl>> storage_;
    PersistableCloudUrl record_;
};

class ICloudUrlProvider {
public:
    virtual ~ICloudUrlProvider() = default;
    virtual std::string GetCloudUrl() = 0;
};

class CloudUrlProvider final : public ICloudUrlProvider {
public:
    CloudUrlProvider(std::string setupUrl, std::shared_ptr<IPersistableCloudUrlCache> cache)
        : setupUrl_(std::move(setupUrl)), cache_(std::move(cache)) {}
    // The stored override when there is one, else the set-up URL.
    std::string GetCloudUrl() override;

private:
    std::string setupUrl_;
    std::shared_ptr<IPersistableCloudUrlCache> cache_;
};

class IAuthenticationProvider {
public:
    virtual ~IAuthenticationProvider() = default;
    virtual AuthenticationMode GetAuthorizationMode() = 0;
    virtual bool IsAvailable() = 0;
    // The provider's part of the signing key; never logged.
    virtual std::string GetSecretPart() = 0;
};

class IAuthenticationProviderRepository {
public:
    virtual ~IAuthenticationProviderRepository() = default;
    virtual std::shared_ptr<IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) = 0;
    virtual void Register(std::shared_ptr<IAuthenticationProvider> provider) = 0;
};

// At most one provider per mode.
class AuthenticationProviderRepository final : public IAuthenticationProviderRepository {
public:
    std::shared_ptr<IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) override;
    void Register(std::shared_ptr<IAuthenticationProvider> provider) override;

private:
    std::vector<std::shared_ptr<IAuthenticationProvider>> providers_;
};

class ITargetingParametersProvider {
public:
    virtual ~ITargetingParametersProvider() = default;
    virtual KorvaneModules::JSON::Hashtable GetAdditionalTargetingParameters() = 0;
};

class ITargetingParametersHandler {
public:
    virtual ~ITargetingParametersHandler() = default;
    virtual void
    RegisterTargetingParametersProvider(std::shared_ptr<ITargetingParametersProvider> provider) = 0;
    // A new table of every provider's entries; two providers naming one key is an argument error.
    virtual KorvaneModules::JSON::Hashtable GetTargetingParameters() = 0;
};

// The handler's table, or none when two providers name one key: the error is logged and the asking
// request gives up, while the requests queued after it still run.
std::optional<KorvaneModules::JSON::Hashtable>
TryGetTargetingParameters(ITargetingParametersHandler& handler);

class TargetingParametersHandler final : public ITargetingParametersHandler {
public:
    void RegisterTargetingParametersProvider(std::shared_ptr<ITargetingParametersProvider> provider) override;
    KorvaneModules::JSON::Hashtable GetTargetingParameters() override;

private:
    std::vector<std::shared_ptr<ITargetingParametersProvider>> providers_;
};

// The device's language, age of the install, locale, device id and store.
class CloudTargetingParametersProvider final : public ITargetingParametersProvider {
public:
    explicit CloudTargetingParametersProvider(std::shared_ptr<Analytics::IInstallTime> installTime)
        : installTime_(std::move(installTime)) {}
    KorvaneModules::JSON::Hashtable GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<Analytics::IInstallTime> installTime_;
};

class IDateTime {
public:
    virtual ~IDateTime() = default;
    virtual System::DateTime UtcNow() = 0;
};

// The process clock in UTC.
class SystemDateTime final : public IDateTime {
public:
    System::DateTime UtcNow() override { return System::DateTime::UtcNow(); }
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
