#include "services/cloud_configuration/CloudConfiguration.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "services/cloud/request/ReturnCode.h"

namespace KorvaneModules::CloudConfiguration {

namespace {

namespace Api = KorvaneCloud::Api;

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("CloudConfiguration") {}
};

} // namespace

Fibers::Routine KorvaneCloudConfigurationService::Download(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Api::ConfigurationGetModifiedResult>>>
        enumeratorResult) {
    Api::ConfigurationGetParameters parameters;
    auto targeting = KorvaneCloud::RequestManagement::TryGetTargetingParameters(*targetingParametersHandler_);
    if (!targeting) co_return;
    parameters.TargetingParameters = std::move(*targeting);
    parameters.Version = configurationMetadataVersion_->Get();
    auto request = requestFactory_->CreateConfigurationGetModifiedRequest(std::move(parameters),
                                                                          Api::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    auto result = response->GetResult();
    const bool latest =
        response->GetReturnCode() == KorvaneCloud::RequestManagement::ReturnCode::NoErrorAlreadyLatestVersion;
    if (!latest && (!result || !result->Configuration)) {
        const LogCategory category;
        KorvaneLogging::Log::Error(
            category, [] { return std::string("Was expecting newer configuration but it was null"); });
        co_return;
    }
    enumeratorResult->value = std::move(result);
}

Fibers::Routine ConfigurationSynchronizer::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) {
    auto downloaded =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Api::ConfigurationGetModifiedResult>>>();
    co_yield service_->Download(downloaded);
    if (downloaded->value && downloaded->value->Configuration)
        result->value = std::make_shared<JSON::Hashtable>(*downloaded->value->Configuration);
}

void ConfigurationSynchronizer::OnNewData(std::shared_ptr<void> data) {
    if (data) configurationUpdateController_->Update(*std::static_pointer_cast<JSON::Hashtable>(data));
}

CloudConfigurationSystemBuilder::CloudConfigurationSystemBuilder(
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController)
    : KorvaneCloudConfigurationService(std::make_shared<CloudConfiguration::KorvaneCloudConfigurationService>(
          std::move(requestFactory),
          std::make_shared<ConfigurationMetadataVersionGetter>(std::move(configurationRepository)),
          std::move(targetingParametersHandler))) {
    cloudSynchronizer->RegisterCloudSynchronizable(
        std::make_shared<ConfigurationSynchronizer>(std::move(configurationUpdateController),
                                                    KorvaneCloudConfigurationService),
        Priority);
}

void RegisterCloudConfigurationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.cloudconfiguration");
    assembly.Class<KorvaneCloudConfigurationService>(
        "KorvaneModules.CloudConfiguration.KorvaneCloudConfigurationService");
    assembly
        .Class<CloudConfigurationSystemBuilder>(
            "KorvaneModules.CloudConfiguration.CloudConfigurationSystemBuilder")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<Api::IRequestFactory>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<Configuration::IConfigurationUpdateController>>(
            {.Parameters = {"cloudSynchronizer", "requestFactory", "targetingParametersHandler",
                            "configurationRepository", "configurationUpdateController"}})
        .Field("KorvaneCloudConfigurationService",
               &CloudConfigurationSystemBuilder::KorvaneCloudConfigurationService);
}

} // namespace KorvaneModules::CloudConfiguration
