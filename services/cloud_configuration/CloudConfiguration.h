/*
 * Hooks the configuration download into the cloud synchronizer. ConfigurationSynchronizer is the
 * part the synchronizer drives, and it holds both the download service and the controller through
 * which a new configuration goes into force. The service combines a request factory, the version
 * of the configuration in force and the targeting parameters. CloudConfigurationSystemBuilder
 * takes the collaborators as constructor arguments and exposes the finished service as a public
 * member.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <memory>

namespace KorvaneModules::CloudConfiguration {

// Lets the download service ask for a version number without depending on the whole configuration
// repository.
class IConfigurationMetadataVersion {
public:
    virtual ~IConfigurationMetadataVersion() = default;
    virtual std::int32_t Get() = 0;
};

// The "Version" of the configuration in force.
class ConfigurationMetadataVersionGetter final : public IConfigurationMetadataVersion {
public:
    explicit ConfigurationMetadataVersionGetter(
        std::shared_ptr<Configuration::IConfigurationRepository> repository)
        : configurationRepository_(std::move(repository)) {}
    // Asks the repository on each call and keeps no copy, so the answer follows the repository's
    // current version. The repository pointer is not checked and must not be null.
    std::int32_t Get() override { return configurationRepository_->GetVersion(); }

private:
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository_;
};

class KorvaneCloudConfigurationService {
public:
    // Only stores the three shared collaborators; no request is made until Download is run.
    KorvaneCloudConfigurationService(
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<IConfigurationMetadataVersion> configurationMetadataVersion,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler)
        : requestFactory_(std::move(requestFactory)),
          configurationMetadataVersion_(std::move(configurationMetadataVersion)),
          targetingParametersHandler_(std::move(targetingParametersHandler)) {}
    // Leaves the box empty after a failure, and for an answer that should have held a configuration
    // and did not.
    Fibers::Routine
    Download(std::shared_ptr<
             Fibers::EnumeratorResult<std::shared_ptr<KorvaneCloud::Api::ConfigurationGetModifiedResult>>>
                 enumeratorResult);

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<IConfigurationMetadataVersion> configurationMetadataVersion_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler_;
};

// Runs in every pass once the device is registered; the table it gets is applied at delivery.
class ConfigurationSynchronizer final : public KorvaneCloud::Synchronization::ICloudSynchronizable {
public:
    ConfigurationSynchronizer(
        std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController,
        std::shared_ptr<KorvaneCloudConfigurationService> service)
        : configurationUpdateController_(std::move(configurationUpdateController)),
          service_(std::move(service)) {}
    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    KorvaneCloud::Synchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }
    // The box holds a shared_ptr<void>, which erases the type of the data. Whatever type
    // Synchronize stores is the type OnNewData has to cast back to, and the compiler cannot check
    // that the two agree, so change them together.
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override;
    void OnNewData(std::shared_ptr<void> data) override;

private:
    std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController_;
    std::shared_ptr<KorvaneCloudConfigurationService> service_;
};

class CloudConfigurationSystemBuilder final : public SystemComposition::ISystemComposer {
public:
    static constexpr std::int32_t Priority = 10;
    CloudConfigurationSystemBuilder(
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler,
        std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController);
    // The member has the same name as its class, so the type is written with its namespace;
    // unqualified, the name would change meaning inside this class.
    std::shared_ptr<CloudConfiguration::KorvaneCloudConfigurationService> KorvaneCloudConfigurationService;
};

void RegisterCloudConfigurationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::CloudConfiguration
