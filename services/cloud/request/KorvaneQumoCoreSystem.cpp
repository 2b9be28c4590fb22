/*
 * Builds the whole cloud request pipeline and describes its products to the type registry. Build
 * settles the base URL first, because the configuration is made from it, then creates the parts
 * from the inside out: state and signing, body building, queue, result handling, transport, runner
 * and the interceptor around it. Several parts share one object, above all the persisted state,
 * the authentication providers and the clock. The finished system holds shared pointers to the
 * parts other packages use, and these keep the pipeline alive after Build returns. The device
 * registrator is not known to Build and is passed in later through the injector.
 */
#include "services/cloud/request/KorvaneQumoCoreSystem.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/ISystemInfo.h"
#include "services/analytics/InstallId.h"
#include "services/analytics/InstallTime.h"
#include "services/cloud/request/CloudRequestRunner.h"
#include "services/cloud/request/CloudUrlDrawer.h"
#include "services/cloud/request/CloudWebRequest.h"
#include "services/cloud/request/LogCategory.h"
#include "services/cloud/request/RequestBuilder.h"
#include "services/cloud/request/ResponseHandling.h"

#include <string>

namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest {

using namespace RequestManagement;
using KorvanePrefs::LocalStorageJSONObject;
using KorvanePrefs::PlayerPrefsSignedString;

void DeviceRegistratorPropertyInjector::SetDeviceRegistrator(
    std::shared_ptr<IClientDeviceRegistrator> registrator) {
    // Goes to the same interceptor that the system publishes as cloudRequestRunner, so the
    // registrator takes effect for callers that already hold the runner.
    interceptor_->SetDeviceRegistrator(std::move(registrator));
}

KorvaneQumoCoreSystemBuilder::KorvaneQumoCoreSystemBuilder(
    std::shared_ptr<Analytics::IInstallTime> installTime, std::shared_ptr<Analytics::IInstallId> installId,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, QumoCoreSetupData setupData)
    : installTime_(std::move(installTime)), installId_(std::move(installId)),
      systemInfo_(std::move(systemInfo)), setupData_(std::move(setupData)) {}

// Nothing is cached: each call makes a new pipeline over the same stored preference keys, and
// another overlay if one is due. The public members webRequestFactory, dateTime and
// showCloudUrlOverride are read here, so a value set after the call has no effect on the system
// already built.
std::shared_ptr<Foundation::ISystem> KorvaneQumoCoreSystemBuilder::Build() {
    // One cache serves both the provider that picks the base URL and the overlay that shows the
    // override.
    auto cloudUrlCache = std::make_shared<PersistableCloudUrlCache>(
        std::make_shared<LocalStorageJSONObject<PersistableCloudUrl>>(
            std::make_shared<PlayerPrefsSignedString>("GameWebService", "ChangedCloudUrl")));
    std::string baseUrl = CloudUrlProvider(setupData_.cloudUrl, cloudUrlCache).GetCloudUrl();
    if (showCloudUrlOverride) {
        // The overlay's object lives on by itself; the drawer's work is done once it is made.
        const CloudUrlDrawer drawer(cloudUrlCache);
    }
    // A URL cut at a NUL would still be used, as a different one: refused whole, and the game
    // runs offline as with no URL.
    if (RequestWrapper::CloudWebRequest::HoldsControlCharacter(baseUrl)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("The cloud URL holds a control character (a NUL, a line break) and is "
                               "refused: the game is offline.");
        });
        // Must come before the configuration is made, which would otherwise get the refused URL.
        // The empty URL also meets the offline check below, so this case logs the error and then
        // the offline message.
        baseUrl.clear();
    }
    // Offline is a way to run the game, not a fault: said once here, each unsent request then
    // only at debug level.
    if (RequestWrapper::CloudWebRequest::RefusalOf(baseUrl) ==
        RequestWrapper::CloudWebRequest::OfflineRefusal)
        KorvaneModules::KorvaneLogging::Log::Info(Logging::LogCategory::Instance(), [] {
            return std::string("The game is offline: no cloud URL is configured, so no cloud request is "
                               "sent and each is answered as unsent at once.");
        });
    auto configuration =
        std::make_shared<CloudRequestConfiguration>(systemInfo_, baseUrl, setupData_.sharedGameSecret);
    // The builder and the system get the same registry, so decorators that other packages add
    // through the system land in the one the builder holds. The context decorator below is shared
    // in the same way.
    auto metaDataRegistry = std::make_shared<RequestMetaDataDecoratorRegistry>();
    // This one handler feeds the secret generator and the body parts, is given to the nonce and
    // server time objects of the result handler, and is published as serverInformation. Giving one
    // of them a handler of its own would split what a response updates from what the next request
    // reads.
    auto state =
        std::make_shared<PersistedStateHandler>(std::make_shared<LocalStorageJSONObject<PersistedState>>(
            std::make_shared<PlayerPrefsSignedString>(DOMAIN, PERSISTED_STATE_KEY)));
    // Shared by the secret generator, the runner and the system, so all three look at the same set
    // of providers.
    auto authenticationProviders = std::make_shared<AuthenticationProviderRepository>();

    auto signature = std::make_shared<RequestSignature>(
        std::make_shared<SharedSecretGenerator>(configuration, state, authenticationProviders),
        std::make_shared<HmacHashGenerator>());
    auto contextDecorator = std::make_shared<ContextDecorator>();
    auto parts = std::make_shared<RequestBodyPartFactory>(
        configuration, state, std::make_shared<Random::EngineRandom>(),
        std::make_shared<SignatureHasher>(systemInfo_), installId_);
    auto builder = std::make_shared<RequestBuilder>(metaDataRegistry, signature, parts, contextDecorator);

    // The same clock goes to the server time and to the processor that applies the timeouts, so a
    // test clock handed in governs both.
    std::shared_ptr<IDateTime> clock = dateTime ? dateTime : std::make_shared<SystemDateTime>();
    auto queue = std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>());

    // Also published as cloudResponseEvents: subscribers listen to the very object that handles
    // the runner's results.
    auto resultHandler = std::make_shared<CloudRequestResultHandler>(
        std::make_shared<ErrorMessages>(), std::make_shared<Nonce>(state),
        std::make_shared<ServerTime>(state, clock));
    auto filler = std::make_shared<ResponseFiller>();

    // With no factory handed in, requests go over the real network through CloudWebRequest.
    std::shared_ptr<RequestWrapper::ICloudWebRequestFactory> factory =
        webRequestFactory ? webRequestFactory : std::make_shared<RequestWrapper::CloudWebRequestFactory>();
    RequestTimeoutSettings timeouts{.Default = setupData_.defaultRequestTimeoutInSeconds,
                                    .Interactive = setupData_.interactiveRequestTimeoutInSeconds};
    auto processor = std::make_shared<CloudRequestProcessor>(timeouts, factory, clock);

    auto runner = std::make_shared<CloudRequestRunner>(configuration, builder, queue, resultHandler, filler,
                                                       authenticationProviders, processor, installId_);
    // The gate is built on the same install id as the body parts and the runner. No registrator is
    // set at this point; it arrives through the DeviceRegistratorPropertyInjector made below.
    auto interceptor = std::make_shared<CloudRequestRunnerInterceptor>(
        runner, std::make_shared<DeviceRegistrationRequestGate>(installId_));

    // Stands apart from the request chain: neither the runner nor the builder receives it, and it
    // is reached only through the system. One provider, based on the install time, is registered
    // from the start.
    auto targeting = std::make_shared<TargetingParametersHandler>();
    targeting->RegisterTargetingParametersProvider(
        std::make_shared<CloudTargetingParametersProvider>(installTime_));

    // Each public member of the system is filled here. One added to the class but not assigned
    // would reach other packages as a null pointer.
    auto system = std::make_shared<KorvaneQumoCoreSystem>();
    system->contextDecorator = contextDecorator;
    system->cloudResponseEvents = resultHandler;
    system->authenticationProviderRepository = authenticationProviders;
    system->targetingParametersHandler = targeting;
    system->serverInformation = state;
    system->requestMetaDataDecoratorRegistry = metaDataRegistry;
    system->cloudRequestRunner = interceptor;
    system->deviceRegistratorPropertyInjector =
        std::make_shared<DeviceRegistratorPropertyInjector>(interceptor);
    return system;
}

// The interfaces listed first are the types of the system's fields. A new product therefore needs
// a member in the class, an assignment in Build, and both an interface and a field entry here.
void RegisterKorvaneQumoCoreTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto types = registry.Assembly("com.zarozudidado.korvanequmocore");
    types.Interface<IContextDecorator>("KorvaneModules.KorvaneCloud.RequestManagement.IContextDecorator");
    types.Interface<ICloudResponseEvents>(
        "KorvaneModules.KorvaneCloud.RequestManagement.ICloudResponseEvents");
    types.Interface<IAuthenticationProviderRepository>(
        "KorvaneModules.KorvaneCloud.RequestManagement.IAuthenticationProviderRepository");
    types.Interface<ITargetingParametersHandler>(
        "KorvaneModules.KorvaneCloud.RequestManagement.ITargetingParametersHandler");
    types.Interface<IServerInformation>("KorvaneModules.KorvaneCloud.RequestManagement.IServerInformation");
    types.Interface<IRequestMetaDataDecoratorRegistry>(
        "KorvaneModules.KorvaneCloud.RequestManagement.IRequestMetaDataDecoratorRegistry");
    types.Interface<ICloudRequestRunner>("KorvaneModules.KorvaneCloud.RequestManagement.ICloudRequestRunner");
    types.Interface<IDeviceRegistratorPropertyInjector>(
        "KorvaneModules.KorvaneCloud.GameWebServiceRequest.IDeviceRegistratorPropertyInjector");
    types
        .Class<KorvaneQumoCoreSystem>(
            "KorvaneModules.KorvaneCloud.GameWebServiceRequest.KorvaneQumoCoreSystem")
        .Implements<Foundation::ISystem>()
        .Field("contextDecorator", &KorvaneQumoCoreSystem::contextDecorator)
        .Field("cloudResponseEvents", &KorvaneQumoCoreSystem::cloudResponseEvents)
        .Field("authenticationProviderRepository", &KorvaneQumoCoreSystem::authenticationProviderRepository)
        .Field("targetingParametersHandler", &KorvaneQumoCoreSystem::targetingParametersHandler)
        .Field("serverInformation", &KorvaneQumoCoreSystem::serverInformation)
        .Field("requestMetaDataDecoratorRegistry", &KorvaneQumoCoreSystem::requestMetaDataDecoratorRegistry)
        .Field("cloudRequestRunner", &KorvaneQumoCoreSystem::cloudRequestRunner)
        .Field("deviceRegistratorPropertyInjector",
               &KorvaneQumoCoreSystem::deviceRegistratorPropertyInjector);
    // The parameter names stand in the order of the constructor's arguments and must be changed
    // together with them. The builder's public members are not registered here, so they keep their
    // defaults unless code sets them directly.
    types
        .Class<KorvaneQumoCoreSystemBuilder>(
            "KorvaneModules.KorvaneCloud.GameWebServiceRequest.KorvaneQumoCoreSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Analytics::IInstallTime>, std::shared_ptr<Analytics::IInstallId>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>, QumoCoreSetupData>(
            {.Parameters = {"installTime", "installId", "systemInfo", "setupData"}});
}

} // namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest
