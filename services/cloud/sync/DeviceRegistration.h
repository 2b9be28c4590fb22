#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/runtime_tools/FileSystem.h"
#include "platform/system/DateTime.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/CloudRequestRunner.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Analytics {
class IInstallId;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace KorvaneModules::Localization {
class IApplicationQuery;
}
namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest {
class IDeviceRegistratorPropertyInjector;
}

namespace KorvaneModules::DeviceSynchronization {

// The back end's view of this device, as stored.
struct CloudDevice {
    std::optional<std::string> CloudId;
    std::optional<std::string> PlayerId;
    bool PushEnabled = false;
    std::optional<std::string> CountryCode;

    static std::shared_ptr<CloudDevice> From(const KorvaneCloud::Api::CloudDeviceDTO& dto);
};
void DescribeJson(JSON::RecordBuilder<CloudDevice>& r);

namespace Persistance {

// Nothing stored reads with the smallest date, so the refresh period counts as expired.
struct PersistedState {
    std::shared_ptr<DeviceSynchronization::CloudDevice> CloudDevice;
    std::optional<std::string> DeviceHash;
    System::DateTime RefreshedAt = System::DateTime::MinValue;
};
void DescribeJson(JSON::RecordBuilder<PersistedState>& r);

} // namespace Persistance

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    virtual void SetCachedDevice(std::shared_ptr<CloudDevice> cloudDevice) = 0;
    virtual std::shared_ptr<CloudDevice> GetCachedDevice() = 0;
    virtual void SetDeviceHash(std::optional<std::string> hash) = 0;
    virtual std::optional<std::string> GetDeviceHash() = 0;
    virtual void SetRefreshedAt(System::DateTime dateTime) = 0;
    virtual System::DateTime GetRefreshedAt() = 0;
};

class IDeviceState {
public:
    virtual ~IDeviceState() = default;
    // Forgets the device and its hash; the refresh time stays.
    virtual void ResetDevice() = 0;
};

class IDeviceCache {
public:
    virtual ~IDeviceCache() = default;
    virtual bool HasValidDevice() = 0;
    virtual std::shared_ptr<CloudDevice> GetDevice() = 0;
};

// Loaded once; every change saves the whole record.
class PersistedStateHandler final : public IPersistedStateHandler, public IDeviceState, public IDeviceCache {
public:
    explicit PersistedStateHandler(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistance::PersistedState>> storage);
    void SetCachedDevice(std::shared_ptr<CloudDevice> cloudDevice) override;
    std::shared_ptr<CloudDevice> GetCachedDevice() override { return state_.CloudDevice; }
    void SetDeviceHash(std::optional<std::string> hash) override;
    std::optional<std::string> GetDeviceHash() override { return state_.DeviceHash; }
    void SetRefreshedAt(System::DateTime dateTime) override;
    System::DateTime GetRefreshedAt() override { return state_.RefreshedAt; }
    void ResetDevice() override;
    bool HasValidDevice() override { return state_.CloudDevice != nullptr; }
    std::shared_ptr<CloudDevice> GetDevice() override { return state_.CloudDevice; }

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistance::PersistedState>> storage_;
    Persistance::PersistedState state_;
};

class IDeviceRefreshTimer {
public:
    virtual ~IDeviceRefreshTimer() = default;
    virtual bool ShouldRefresh() = 0;
    virtual void UpdateRefreshTime() = 0;
};

class DeviceRefreshTimer final : public IDeviceRefreshTimer {
public:
    static System::TimeSpan ExpirationPeriod() { return System::TimeSpan::FromDays(30); }
    DeviceRefreshTimer(std::shared_ptr<IPersistedStateHandler> handler,
                       std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime)
        : handler_(std::move(handler)), dateTime_(std::move(dateTime)) {}
    bool ShouldRefresh() override {
        return dateTime_->UtcNow() - handler_->GetRefreshedAt() >= ExpirationPeriod();
    }
    void UpdateRefreshTime() override { handler_->SetRefreshedAt(dateTime_->UtcNow()); }

private:
    std::shared_ptr<IPersistedStateHandler> handler_;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime_;
};

class IDeviceInfoBuilder {
public:
    virtual ~IDeviceInfoBuilder() = default;
    virtual KorvaneCloud::Api::LocalDeviceInfoDTO BuildDeviceInfo() = 0;
    virtual std::string GetDeviceUid() = 0;
};

class DeviceInfoBuilder final : public IDeviceInfoBuilder {
public:
    DeviceInfoBuilder(std::shared_ptr<IDeviceCache> deviceCache,
                      std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
                      std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                      std::shared_ptr<Localization::IApplicationQuery> application);
    KorvaneCloud::Api::LocalDeviceInfoDTO BuildDeviceInfo() override;
    std::string GetDeviceUid() override;

private:
    std::shared_ptr<IDeviceCache> deviceCache_;
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<Localization::IApplicationQuery> application_;
};

class IDeviceInfoHashBuilder {
public:
    virtual ~IDeviceInfoHashBuilder() = default;
    virtual std::string BuildHash(const KorvaneCloud::Api::LocalDeviceInfoDTO& deviceInfo) = 0;
};

// SHA-1 of the record's fields in a fixed order and the version, as 40 lower-case hex digits;
// raising the version makes every installation register once more.
class DeviceInfoHashBuilder final : public IDeviceInfoHashBuilder {
public:
    static constexpr int VERSION = 2;
    // The hasher is this builder's alone: it is not shared between threads.
    DeviceInfoHashBuilder(std::shared_ptr<RuntimeTools::IKorvaneEncoding> encoding,
                          std::shared_ptr<RuntimeTools::IKorvaneSha1CryptoServiceProvider> sha1);
    std::string BuildHash(const KorvaneCloud::Api::LocalDeviceInfoDTO& deviceInfo) override;

private:
    std::shared_ptr<RuntimeTools::IKorvaneEncoding> encoding_;
    std::shared_ptr<RuntimeTools::IKorvaneSha1CryptoServiceProvider> sha1_;
};

class IDeviceRegistrator {
public:
    virtual ~IDeviceRegistrator() = default;
    // Registers when needed and stores the answer at once.
    virtual Fibers::Routine CreateOrUpdateDevice() = 0;
};

struct DeviceSynchronizationResult {
    std::shared_ptr<KorvaneCloud::Api::CreateOrUpdateDeviceResult> DeviceData;
    std::string DeviceHash;
};

class DeviceRegistrator final
    : public KorvaneCloud::Synchronization::CloudSynchronizable<DeviceSynchronizationResult>,
      public IDeviceRegistrator,
      public std::enable_shared_from_this<DeviceRegistrator> {
public:
    using SynchronizationResult = DeviceSynchronizationResult;

    DeviceRegistrator(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                      std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
                      std::shared_ptr<IDeviceInfoHashBuilder> deviceInfoHashBuilder,
                      std::shared_ptr<IDeviceInfoBuilder> deviceInfoBuilder,
                      std::shared_ptr<IDeviceRefreshTimer> deviceRefreshTimer,
                      std::shared_ptr<Analytics::IInstallId> installId);
    // With priority 0.
    void Register(KorvaneCloud::Synchronization::ICloudSynchronizer& cloudSynchronizer);

    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::None;
    }
    Fibers::Routine CreateOrUpdateDevice() override;
    bool ShouldRunCreateOrUpdateDeviceRequest();

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

protected:
    Fibers::Routine Synchronize(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>>> result) override;
    void OnNewData(std::shared_ptr<SynchronizationResult> data) override;

private:
    Fibers::Routine RegisterDevice();

    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler_;
    std::shared_ptr<IDeviceInfoHashBuilder> deviceInfoHashBuilder_;
    std::shared_ptr<IDeviceInfoBuilder> deviceInfoBuilder_;
    std::shared_ptr<IDeviceRefreshTimer> deviceRefreshTimer_;
    std::shared_ptr<Analytics::IInstallId> installId_;
};

// The pipeline's way to register when it needs an install id. Held weakly: the registrator sends
// through the pipeline that holds this.
class ClientDeviceRegistrator final : public KorvaneCloud::RequestManagement::IClientDeviceRegistrator {
public:
    explicit ClientDeviceRegistrator(std::weak_ptr<IDeviceRegistrator> registrator)
        : registrator_(std::move(registrator)) {}
    Fibers::Routine Register() override;

private:
    std::weak_ptr<IDeviceRegistrator> registrator_;
};

namespace Authorization {

class DeviceRegistrationAuthenticationProvider final
    : public KorvaneCloud::RequestManagement::IAuthenticationProvider {
public:
    explicit DeviceRegistrationAuthenticationProvider(std::shared_ptr<IDeviceInfoBuilder> infoBuilder)
        : infoBuilder_(std::move(infoBuilder)) {}
    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthorizationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::DeviceRegistration;
    }
    bool IsAvailable() override { return true; }
    std::string GetSecretPart() override { return infoBuilder_->BuildDeviceInfo().Uid.value_or(""); }

private:
    std::shared_ptr<IDeviceInfoBuilder> infoBuilder_;
};

// Available once a device is stored.
class DeviceAuthenticationProvider final : public KorvaneCloud::RequestManagement::IAuthenticationProvider {
public:
    DeviceAuthenticationProvider(std::shared_ptr<IDeviceCache> deviceCache,
                                 std::shared_ptr<IDeviceInfoBuilder> infoBuilder)
        : deviceCache_(std::move(deviceCache)), infoBuilder_(std::move(infoBuilder)) {}
    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthorizationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    bool IsAvailable() override { return deviceCache_->HasValidDevice(); }
    std::string GetSecretPart() override { return infoBuilder_->BuildDeviceInfo().Uid.value_or(""); }

private:
    std::shared_ptr<IDeviceCache> deviceCache_;
    std::shared_ptr<IDeviceInfoBuilder> infoBuilder_;
};

} // namespace Authorization

namespace Targeting {

// "countryCode" of the stored device (also when empty); nothing without one.
class DeviceTargetingParametersProvider final
    : public KorvaneCloud::RequestManagement::ITargetingParametersProvider {
public:
    explicit DeviceTargetingParametersProvider(std::shared_ptr<IDeviceCache> deviceCache)
        : deviceCache_(std::move(deviceCache)) {}
    JSON::Hashtable GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<IDeviceCache> deviceCache_;
};

} // namespace Targeting

class DeviceSynchronizationSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IDeviceCache> deviceCache;
    std::shared_ptr<IDeviceRegistrator> deviceRegistrator;
    std::shared_ptr<IDeviceState> deviceState;
};

class DeviceSynchronizationSystemBuilder final : public Foundation::ISystemBuilder {
public:
    static constexpr const char* STORAGE_DOMAIN = "DeviceSynchronization";
    static constexpr const char* STORAGE_KEY = "CloudDeviceStorage";

    DeviceSynchronizationSystemBuilder(
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
        std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>
            authenticationProviders,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler,
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
        std::shared_ptr<KorvaneCloud::GameWebServiceRequest::IDeviceRegistratorPropertyInjector>
            propertyInjector,
        std::shared_ptr<Analytics::IInstallId> installId);
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(DeviceSynchronizationSystem); }

    // Test seams, used when set before Build: the record's storage, the clock and the language.
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> dateTime;
    std::shared_ptr<Localization::IApplicationQuery> application;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification_;
    std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>
        authenticationProviders_;
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<KorvaneCloud::GameWebServiceRequest::IDeviceRegistratorPropertyInjector>
        propertyInjector_;
    std::shared_ptr<Analytics::IInstallId> installId_;
};

void RegisterDeviceSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DeviceSynchronization
