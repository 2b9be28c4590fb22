/*
 * Declares thin wrappers that give clients separate views of one configuration service: reading
 * records, listening for conflicts, and updating or resetting. Each wrapper shares ownership of
 * the service directly or through the repository, while the service holds no pointer back, so
 * there is no ownership cycle. The builder ties them together and does all its work during
 * construction, including the recovery check and the first load. Its public fields are therefore
 * ready to use as soon as the constructor returns.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/configuration/KorvaneConfigurationService.h"
#include "core/di/SystemComposition.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"

#include <memory>

namespace KorvaneModules::Configuration {

// Read side of the service. Version, signal and records are fetched from it on each call and not
// cached here, so callers see an update as soon as it is applied.
class ConfigurationRepository : public IConfigurationManager {
public:
    explicit ConfigurationRepository(std::shared_ptr<Core::KorvaneConfigurationService> service)
        : korvaneConfigurationService_(std::move(service)) {}
    std::int32_t GetVersion() override;
    Engine::Signal<>& ConfigurationUpdated() override;
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override;
    // Always "This method is obsolete and should not be used from client side.".
    void Set(std::int32_t configurationVersion, std::shared_ptr<IConfigurationTypeMap> typeMap) override;

private:
    std::shared_ptr<Core::KorvaneConfigurationService> korvaneConfigurationService_;
};

class ConfigurationGetterFactory : public IConfigurationGetterFactory {
public:
    explicit ConfigurationGetterFactory(std::shared_ptr<IConfigurationManager> configurationManager)
        : configurationManager_(std::move(configurationManager)) {}
    // Returns the same manager object on each call, narrowed to the reading interface.
    std::shared_ptr<IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return configurationManager_;
    }

private:
    std::shared_ptr<IConfigurationManager> configurationManager_;
};

class ConfigurationEvents : public IConfigurationEvents {
public:
    explicit ConfigurationEvents(std::shared_ptr<Core::KorvaneConfigurationService> service)
        : configurationService_(std::move(service)) {}
    // This is the service's own signal, so conflicts found by any later update reach listeners
    // connected here.
    Engine::Signal<const ConfigurationConflicts&>& ConfigurationConflict() override {
        return configurationService_->Events().ConfigurationConflict();
    }

private:
    std::shared_ptr<Core::KorvaneConfigurationService> configurationService_;
};

class ConfigurationUpdateController : public IConfigurationUpdateController {
public:
    explicit ConfigurationUpdateController(std::shared_ptr<Core::KorvaneConfigurationService> service)
        : configurationService_(std::move(service)) {}
    // Not part of the interface: the builder calls it through the concrete type, and clients
    // holding IConfigurationUpdateController cannot start a second load.
    void Initialize() { configurationService_->Initialize(); }
    // Nothing is returned, so a caller is not told of a rejected update; the service writes the
    // reason to the log and keeps the earlier records.
    void Update(const JSON::Hashtable& rawConfiguration) override {
        configurationService_->Update(rawConfiguration);
    }
    // Clears the stored copy only. Records already in force stay in use for the rest of the
    // session.
    void ResetRepository() override { configurationService_->Reset(); }

private:
    std::shared_ptr<Core::KorvaneConfigurationService> configurationService_;
};

} // namespace KorvaneModules::Configuration

namespace KorvaneModules::Configuration::Recovery {

// Drops the stored configuration when the previous run did not finish its boot.
class ProblematicConfigurationDetector {
public:
    ProblematicConfigurationDetector(
        std::shared_ptr<IConfigurationUpdateController> configurationUpdateController,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : configurationUpdateController_(std::move(configurationUpdateController)),
          applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {}
    // Call once, before the update controller's Initialize; a later call would no longer affect
    // what this session has loaded.
    void Execute();

private:
    std::shared_ptr<IConfigurationUpdateController> configurationUpdateController_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
};

} // namespace KorvaneModules::Configuration::Recovery

namespace KorvaneModules::Configuration {

class ConfigurationSystemBuilder : public SystemComposition::ISystemComposer {
public:
    // Empty sources select the real implementations: the platform version code, the engine
    // resources and the configuration built into the executable.
    explicit ConfigurationSystemBuilder(
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : ConfigurationSystemBuilder(std::move(applicationLifeCycleEvents),
                                     Core::KorvaneConfigurationService::Sources{}) {}
    // Lets the caller replace single sources; those left unset still get their defaults.
    ConfigurationSystemBuilder(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        Core::KorvaneConfigurationService::Sources sources);

    // These fields are filled by the constructor and exposed to the type registry by name, so
    // renaming one also means changing RegisterConfigurationTypes.
    std::shared_ptr<IConfigurationGetterFactory> ConfigurationGetterFactory;
    std::shared_ptr<IConfigurationManager> ConfigurationManager;
    std::shared_ptr<IConfigurationRepository> ConfigurationRepository;
    std::shared_ptr<IConfigurationUpdateController> ConfigurationUpdateController;
    std::shared_ptr<IConfigurationEvents> ConfigurationEvents;
    // The concrete service, for callers that need more than the interfaces above offer.
    std::shared_ptr<Core::KorvaneConfigurationService> KorvaneConfigurationsService;
};

void RegisterConfigurationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Configuration
