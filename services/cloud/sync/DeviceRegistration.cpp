#include "services/cloud/sync/DeviceRegistration.h"

#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/LanguageCodeParser.h"
#include "core/localization/LanguageDetection.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/system/Digest.h"
#include "services/analytics/InstallId.h"
#include "services/cloud/request/HoldWhileRunning.h"
#include "services/cloud/request/KorvaneQumoCoreSystem.h"

namespace KorvaneModules::DeviceSynchronization {

namespace {

using KorvaneCloud::Api::CreateOrUpdateDeviceParameters;
using KorvaneCloud::Api::LocalDeviceInfoDTO;

} // namespace

std::shared_ptr<CloudDevice> CloudDevice::From(const KorvaneCloud::Api::CloudDeviceDTO& dto) {
    auto device = std::make_shared<CloudDevice>();
    device->CloudId = dto.Id;
    device->PlayerId = dto.PlayerId;
    device->PushEnabled = dto.PushEnabled;
    device->CountryCode = dto.CountryCode;
    return device;
}

void DescribeJson(JSON::RecordBuilder<CloudDevice>& r) {
    r.Name("KorvaneModules.DeviceSynchronization.CloudDevice")
        .Field("_id", &CloudDevice::CloudId)
        .Field("playerId", &CloudDevice::PlayerId)
        .Field("pushEnabled", &CloudDevice::PushEnabled)
        .Field("countryCode", &CloudDevice::CountryCode);
}

void Persistance::DescribeJson(JSON::RecordBuilder<PersistedState>& r) {
    r.Name("KorvaneModules.DeviceSynchronization.Persistance.PersistedState")
        .Field("cloudDevice", &PersistedState::CloudDevice)
        .Field("deviceHash", &PersistedState::DeviceHash)
        .Field("refreshedAt", &PersistedState::RefreshedAt);
}

// ---- stored record ------------------------------------------------------------------------------

PersistedStateHandler::PersistedStateHandler(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistance::PersistedState>> storage)
    : storage_(std::move(storage)), state_(storage_->Load()) {}

void PersistedStateHandler::SetCachedDevice(std::shared_ptr<CloudDevice> cloudDevice) {
    state_.CloudDevice = std::move(cloudDevice);
    storage_->Save(state_);
}

void PersistedStateHandler::SetDeviceHash(std::optional<std::string> hash) {
    state_.DeviceHash = std::move(hash);
    storage_->Save(state_);
}

void PersistedStateHandler::SetRefreshedAt(System::DateTime dateTime) {
    state_.RefreshedAt = dateTime;
    storage_->Save(state_);
}

void PersistedStateHandler::ResetDevice() {
    SetCachedDevice(nullptr);
    SetDeviceHash(std::nullopt);
}

// ---- the device record --------------------------------------------------------------------------

DeviceInfoBuilder::DeviceInfoBuilder(std::shared_ptr<IDeviceCache> deviceCache,
                                     std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
                                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                     std::shared_ptr<Localization::IApplicationQuery> application)
    : deviceCache_(std::move(deviceCache)), pushNotification_(std::move(pushNotification)),
      systemInfo_(std::move(systemInfo)), application_(std::move(application)) {}

LocalDeviceInfoDTO DeviceInfoBuilder::BuildDeviceInfo() {
    LocalDeviceInfoDTO info;
    info.Uid = systemInfo_->GetDeviceId();
    info.Type = systemInfo_->GetDeviceType();
    info.Store = systemInfo_->GetStore();
    info.SystemLanguage = Localization::ToString(application_->systemLanguage());
    info.SystemTimezone = systemInfo_->GetTimeZoneId();
    auto device = deviceCache_->GetDevice();
    info.PushEnabled = device == nullptr || device->PushEnabled;
    info.GameThriveId = pushNotification_->GetPlayerId();
    info.PushNotificationToken = pushNotification_->GetToken();
    return info;
}

std::string DeviceInfoBuilder::GetDeviceUid() {
    return systemInfo_->GetDeviceId();
}

DeviceInfoHashBuilder::DeviceInfoHashBuilder(
    std::shared_ptr<RuntimeTools::IKorvaneEncoding> encoding,
    std::shared_ptr<RuntimeTools::IKorvaneSha1CryptoServiceProvider> sha1)
    : encoding_(std::move(encoding)), sha1_(std::move(sha1)) {}

std::string DeviceInfoHashBuilder::BuildHash(const LocalDeviceInfoDTO& deviceInfo) {
    std::string text;
    for (const auto* part : {&deviceInfo.Uid, &deviceInfo.Type, &deviceInfo.Store, &deviceInfo.SystemLanguage,
                             &deviceInfo.SystemTimezone})
        text += part->value_or("");
    text += deviceInfo.PushEnabled ? "True" : "False";
    text += deviceInfo.GameThriveId.value_or("");
    text += deviceInfo.PushNotificationToken.value_or("");
    text += std::to_string(VERSION);
    return System::Digest::ToHex(sha1_->ComputeHash(encoding_->Utf8GetBytes(text)));
}

// ---- the registrator ----------------------------------------------------------------------------

DeviceRegistrator::DeviceRegistrator(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                                     std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
                                     std::shared_ptr<IDeviceInfoHashBuilder> deviceInfoHashBuilder,
                                     std::shared_ptr<IDeviceInfoBuilder> deviceInfoBuilder,
                                     std::shared_ptr<IDeviceRefreshTimer> deviceRefreshTimer,
                                     std::shared_ptr<Analytics::IInstallId> installId)
    : requestFactory_(std::move(requestFactory)), persistedStateHandler_(std::move(persistedStateHandler)),
      deviceInfoHashBuilder_(std::move(deviceInfoHashBuilder)),
      deviceInfoBuilder_(std::move(deviceInfoBuilder)), deviceRefreshTimer_(std::move(deviceRefreshTimer)),
      installId_(std::move(installId)) {}

void DeviceRegistrator::Register(KorvaneCloud::Synchronization::ICloudSynchronizer& cloudSynchronizer) {
    cloudSynchronizer.RegisterCloudSynchronizable(shared_from_this(), 0);
}

bool DeviceRegistrator::ShouldRunCreateOrUpdateDeviceRequest() {
    if (!installId_->IsSet()) return true;
    if (deviceRefreshTimer_->ShouldRefresh()) return true;
    auto device = persistedStateHandler_->GetCachedDevice();
    if (device == nullptr || device->PlayerId.value_or("").empty()) return true;
    auto stored = persistedStateHandler_->GetDeviceHash();
    return !stored || *stored != deviceInfoHashBuilder_->BuildHash(deviceInfoBuilder_->BuildDeviceInfo());
}

Fibers::Routine DeviceRegistrator::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>>> result) {
    if (!ShouldRunCreateOrUpdateDeviceRequest()) co_return;
    auto device = std::make_shared<LocalDeviceInfoDTO>(deviceInfoBuilder_->BuildDeviceInfo());
    CreateOrUpdateDeviceParameters parameters;
    parameters.Device = device;
    auto request = requestFactory_->CreateCreateOrUpdateDeviceRequest(
        std::move(parameters), KorvaneCloud::Api::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    auto synchronization = std::make_shared<SynchronizationResult>();
    synchronization->DeviceData = response->GetResult();
    synchronization->DeviceHash = deviceInfoHashBuilder_->BuildHash(*device);
    result->value = std::move(synchronization);
}

void DeviceRegistrator::OnNewData(std::shared_ptr<SynchronizationResult> data) {
    if (!data || !data->DeviceData || !data->DeviceData->Device) return;
    persistedStateHandler_->SetCachedDevice(CloudDevice::From(*data->DeviceData->Device));
    persistedStateHandler_->SetDeviceHash(data->DeviceHash);
    deviceRefreshTimer_->UpdateRefreshTime();
}

Fibers::Routine DeviceRegistrator::CreateOrUpdateDevice() {
    // Held from now, not from the first step: the start-up runs this on the shared pool, and the
    // system that owns the registrator may go before the pool's next frame.
    return KorvaneCloud::HoldWhileRunning(shared_from_this(), RegisterDevice());
}

Fibers::Routine DeviceRegistrator::RegisterDevice() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>>>();
    co_yield Synchronize(result);
    if (result->value) OnNewData(result->value);
}

Fibers::Routine ClientDeviceRegistrator::Register() {
    if (auto registrator = registrator_.lock()) co_yield registrator->CreateOrUpdateDevice();
}

JSON::Hashtable Targeting::DeviceTargetingParametersProvider::GetAdditionalTargetingParameters() {
    JSON::Hashtable parameters;
    if (auto device = deviceCache_->GetDevice())
        parameters.Set("countryCode", JSON::Value(device->CountryCode.value_or("")));
    return parameters;
}

// ---- composition --------------------------------------------------------------------------------

DeviceSynchronizationSystemBuilder::DeviceSynchronizationSystemBuilder(
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<PushNotifications::IPushNotification> pushNotification,
    std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>
        authenticationProviders,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<KorvaneCloud::GameWebServiceRequest::IDeviceRegistratorPropertyInjector> propertyInjector,
    std::shared_ptr<Analytics::IInstallId> installId)
    : requestFactory_(std::move(requestFactory)), pushNotification_(std::move(pushNotification)),
      authenticationProviders_(std::move(authenticationProviders)),
      cloudSynchronizer_(std::move(cloudSynchronizer)),
      targetingParametersHandler_(std::move(targetingParametersHandler)), systemInfo_(std::move(systemInfo)),
      propertyInjector_(std::move(propertyInjector)), installId_(std::move(installId)) {}

std::shared_ptr<Foundation::ISystem> DeviceSynchronizationSystemBuilder::Build() {
    auto text = storage
                    ? storage
                    : std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(STORAGE_DOMAIN, STORAGE_KEY);
    auto handler = std::make_shared<PersistedStateHandler>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<Persistance::PersistedState>>(std::move(text)));
    auto hashBuilder = std::make_shared<DeviceInfoHashBuilder>(
        std::make_shared<RuntimeTools::KorvaneEncoding>(),
        std::make_shared<RuntimeTools::KorvaneSha1CryptoServiceProvider>());
    auto infoBuilder = std::make_shared<DeviceInfoBuilder>(
        handler,
        pushNotification_ ? pushNotification_
                          : std::make_shared<PushNotifications::FakeLegacyPushNotificationsService>(),
        systemInfo_, application ? application : std::make_shared<Localization::ApplicationQuery>());
    auto timer = std::make_shared<DeviceRefreshTimer>(
        handler, dateTime ? dateTime : std::make_shared<RuntimeTools::KorvaneDateTime>());
    auto registrator = std::make_shared<DeviceRegistrator>(requestFactory_, handler, hashBuilder, infoBuilder,
                                                           timer, installId_);
    registrator->Register(*cloudSynchronizer_);
    authenticationProviders_->Register(
        std::make_shared<Authorization::DeviceAuthenticationProvider>(handler, infoBuilder));
    authenticationProviders_->Register(
        std::make_shared<Authorization::DeviceRegistrationAuthenticationProvider>(infoBuilder));
    targetingParametersHandler_->RegisterTargetingParametersProvider(
        std::make_shared<Targeting::DeviceTargetingParametersProvider>(handler));
    if (propertyInjector_)
        propertyInjector_->SetDeviceRegistrator(
            std::make_shared<ClientDeviceRegistrator>(std::weak_ptr<IDeviceRegistrator>(registrator)));
    Fibers::FiberCtrl::Pool().Run(registrator->CreateOrUpdateDevice(), false);
    auto system = std::make_shared<DeviceSynchronizationSystem>();
    system->deviceCache = handler;
    system->deviceRegistrator = registrator;
    system->deviceState = handler;
    return system;
}

void RegisterDeviceSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.devicesynchronization");
    assembly.Interface<IDeviceCache>("KorvaneModules.DeviceSynchronization.IDeviceCache");
    assembly.Interface<IDeviceRegistrator>("KorvaneModules.DeviceSynchronization.IDeviceRegistrator");
    assembly.Interface<IDeviceState>("KorvaneModules.DeviceSynchronization.IDeviceState");
    assembly
        .Class<DeviceSynchronizationSystem>(
            "KorvaneModules.DeviceSynchronization.DeviceSynchronizationSystem")
        .Implements<Foundation::ISystem>()
        .Field("deviceCache", &DeviceSynchronizationSystem::deviceCache)
        .Field("deviceRegistrator", &DeviceSynchronizationSystem::deviceRegistrator)
        .Field("deviceState", &DeviceSynchronizationSystem::deviceState);
    assembly
        .Class<DeviceSynchronizationSystemBuilder>(
            "KorvaneModules.DeviceSynchronization.DeviceSynchronizationSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<KorvaneCloud::Api::IRequestFactory>,
                     std::shared_ptr<PushNotifications::IPushNotification>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>,
                     std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<KorvaneCloud::GameWebServiceRequest::IDeviceRegistratorPropertyInjector>,
                     std::shared_ptr<Analytics::IInstallId>>(
            {.Parameters = {"requestFactory", "pushNotification", "authenticationProviderRepository",
                            "cloudSynchronizer", "targetingParametersHandler", "systemInfo",
                            "deviceRegistratorPropertyInjector", "installId"}});
}

} // namespace KorvaneModules::DeviceSynchronization
