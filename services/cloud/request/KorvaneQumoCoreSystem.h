#pragma once

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "services/cloud/request/CloudConfiguration.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::Analytics {
class IInstallId;
class IInstallTime;
} // namespace KorvaneModules::Analytics
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::KorvaneCloud::RequestManagement {
class ICloudRequestRunner;
class IContextDecorator;
class ICloudResponseEvents;
class IRequestMetaDataDecoratorRegistry;
class IServerInformation;
class IClientDeviceRegistrator;
class CloudRequestRunnerInterceptor;
class ICloudRequestProcessor;
namespace RequestWrapper {
class ICloudWebRequestFactory;
}
} // namespace KorvaneModules::KorvaneCloud::RequestManagement

namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest {

class IDeviceRegistratorPropertyInjector {
public:
    virtual ~IDeviceRegistratorPropertyInjector() = default;
    virtual void
    SetDeviceRegistrator(std::shared_ptr<RequestManagement::IClientDeviceRegistrator> registrator) = 0;
};

class DeviceRegistratorPropertyInjector final : public IDeviceRegistratorPropertyInjector {
public:
    explicit DeviceRegistratorPropertyInjector(
        std::shared_ptr<RequestManagement::CloudRequestRunnerInterceptor> interceptor)
        : interceptor_(std::move(interceptor)) {}
    void
    SetDeviceRegistrator(std::shared_ptr<RequestManagement::IClientDeviceRegistrator> registrator) override;

private:
    std::shared_ptr<RequestManagement::CloudRequestRunnerInterceptor> interceptor_;
};

// The request pipeline's products for the other packages.
class KorvaneQumoCoreSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<RequestManagement::IContextDecorator> contextDecorator;
    std::shared_ptr<RequestManagement::ICloudResponseEvents> cloudResponseEvents;
    std::shared_ptr<RequestManagement::IAuthenticationProviderRepository> authenticationProviderRepository;
    std::shared_ptr<RequestManagement::ITargetingParametersHandler> targetingParametersHandler;
    std::shared_ptr<RequestManagement::IServerInformation> serverInformation;
    std::shared_ptr<RequestManagement::IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry;
    // The interceptor around the runner, never the bare runner.
    std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner;
    std::shared_ptr<IDeviceRegistratorPropertyInjector> deviceRegistratorPropertyInjector;
};

// Composes the request pipeline once at start-up, in a fixed order.
class KorvaneQumoCoreSystemBuilder final : public Foundation::ISystemBuilder {
public:
    static constexpr const char* DOMAIN = "KorvaneCloud";
    static constexpr const char* PERSISTED_STATE_KEY = "PersistedStateKey";

    KorvaneQumoCoreSystemBuilder(std::shared_ptr<Analytics::IInstallTime> installTime,
                                 std::shared_ptr<Analytics::IInstallId> installId,
                                 std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                 QumoCoreSetupData setupData);

    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(KorvaneQumoCoreSystem); }

    // The transport and clock the pipeline uses; the engine's web request and the system clock
    // unless a test hands others in before Build.
    std::shared_ptr<RequestManagement::RequestWrapper::ICloudWebRequestFactory> webRequestFactory;
    std::shared_ptr<RequestManagement::IDateTime> dateTime;
    // Whether a stored base-URL override is shown on screen (CloudUrlDrawer): in development
    // builds only, unless a test says otherwise.
    bool showCloudUrlOverride = Brisevale::Build::IsDevelopmentBuild();

private:
    std::shared_ptr<Analytics::IInstallTime> installTime_;
    std::shared_ptr<Analytics::IInstallId> installId_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    QumoCoreSetupData setupData_;
};

// The core's system and builder for the container ("com.zarozudidado.korvanequmocore").
void RegisterKorvaneQumoCoreTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest
