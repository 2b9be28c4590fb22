/*
 * Builds the configuration system and exposes one shared service through several small interfaces.
 * The builder's constructor creates the service, wraps it in a repository, a getter factory, an
 * events source and an update controller, and publishes these as fields. It then lets the detector
 * drop a stored configuration left by an unfinished boot, and only after that loads the records,
 * so the two calls must keep their order. The wrappers hold no configuration of their own and pass
 * each request on to the service.
 */
#include "boot/configuration/ConfigurationSystemBuilder.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/configuration/LogCategory.h"

namespace KorvaneModules::Configuration {

// Reads 0 until a configuration has been set, and also when the one in force carries no version,
// so 0 does not prove that records are missing.
std::int32_t ConfigurationRepository::GetVersion() {
    return korvaneConfigurationService_->TypesRepository().GetVersion();
}

// Hands out the types repository's own signal by reference. Listeners attached through a finished
// builder connect after the first load, so they should read the current records rather than wait
// for a signal.
Engine::Signal<>& ConfigurationRepository::ConfigurationUpdated() {
    return korvaneConfigurationService_->TypesRepository().ConfigurationUpdated();
}

// The result is type-erased: the caller has to cast it back to the very type whose index it
// passed, since nothing can check a cast from void.
std::shared_ptr<void> ConfigurationRepository::GetConfigOfType(std::type_index type) {
    return korvaneConfigurationService_->GetConfigurationOfType(type);
}

// Records reach the types repository through the service's Initialize and Update instead, which
// keep the stored copy in step with them.
void ConfigurationRepository::Set(std::int32_t, std::shared_ptr<IConfigurationTypeMap>) {
    throw System::InvalidOperationException(
        "This method is obsolete and should not be used from client side.");
}

ConfigurationSystemBuilder::ConfigurationSystemBuilder(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    Core::KorvaneConfigurationService::Sources sources) {
    auto service = std::make_shared<Core::KorvaneConfigurationService>(std::move(sources));
    // The Configuration:: qualifier is required here and below: inside this class the bare names
    // find the data members of the same name, not the classes.
    auto repository = std::make_shared<Configuration::ConfigurationRepository>(service);
    auto getterFactory = std::make_shared<Configuration::ConfigurationGetterFactory>(repository);
    auto events = std::make_shared<Configuration::ConfigurationEvents>(service);
    auto updateController = std::make_shared<Configuration::ConfigurationUpdateController>(service);
    ConfigurationGetterFactory = getterFactory;
    // The manager and the repository fields are one object seen through two interfaces.
    ConfigurationManager = repository;
    ConfigurationRepository = repository;
    ConfigurationUpdateController = updateController;
    ConfigurationEvents = events;
    KorvaneConfigurationsService = service;
    // Has to run before Initialize, which would otherwise read and apply the very copy that the
    // detector is about to drop.
    Recovery::ProblematicConfigurationDetector(updateController, std::move(applicationLifeCycleEvents))
        .Execute();
    updateController->Initialize();
}

// Describes the builder by name for the type registry. The registered constructor is the one that
// takes only the life cycle events, so a builder composed this way runs on default sources. The
// field strings repeat the member names and have to be changed together with them.
void RegisterConfigurationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.configuration");
    package.AttributeType<Korvane::ConfigProviderAttribute>("Korvane.ConfigProviderAttribute");
    package.Interface<IConfigurationGetterFactory>(
        "KorvaneModules.Configuration.IConfigurationGetterFactory");
    package.Interface<IConfigurationRepository>("KorvaneModules.Configuration.IConfigurationRepository");
    package.Interface<IConfigurationRepositoryGetter>(
        "KorvaneModules.Configuration.IConfigurationRepositoryGetter");
    package.Interface<IConfigurationRepositorySetter>(
        "KorvaneModules.Configuration.IConfigurationRepositorySetter");
    package.Interface<IConfigurationManager>("KorvaneModules.PuzzleGames.Configuration.IConfigurationManager")
        .Implements<IConfigurationRepository, IConfigurationRepositoryGetter,
                    IConfigurationRepositorySetter>();
    package.Interface<IConfigurationUpdateController>(
        "KorvaneModules.Configuration.IConfigurationUpdateController");
    package.Interface<IConfigurationEvents>("KorvaneModules.Configuration.IConfigurationEvents");
    package.Class<Core::KorvaneConfigurationService>(
        "KorvaneModules.Configuration.Core.KorvaneConfigurationService");
    package.Class<ConfigurationSystemBuilder>("KorvaneModules.Configuration.ConfigurationSystemBuilder")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Foundation::IApplicationLifeCycleEvents>>(
            {.Parameters = {"applicationLifeCycleEvents"}})
        .Field("ConfigurationGetterFactory", &ConfigurationSystemBuilder::ConfigurationGetterFactory)
        .Field("ConfigurationManager", &ConfigurationSystemBuilder::ConfigurationManager)
        .Field("ConfigurationRepository", &ConfigurationSystemBuilder::ConfigurationRepository)
        .Field("ConfigurationUpdateController", &ConfigurationSystemBuilder::ConfigurationUpdateController)
        .Field("ConfigurationEvents", &ConfigurationSystemBuilder::ConfigurationEvents)
        .Field("KorvaneConfigurationsService", &ConfigurationSystemBuilder::KorvaneConfigurationsService);
}

} // namespace KorvaneModules::Configuration

namespace KorvaneModules::Configuration::Recovery {

void ProblematicConfigurationDetector::Execute() {
    // A configuration that stopped the last boot would probably stop this one too, so an
    // incomplete boot costs the stored copy even if its cause lay elsewhere.
    if (applicationLifeCycleEvents_->DidCompleteBootstrappingPreviousSession()) return;
    KorvaneLogging::Log::Info(Logging::LogCategory::Instance(),
                              [] { return std::string("Deleting problematic configuration..."); });
    // Despite its name, this clears the persisted copy and not the records in the types
    // repository; during construction none have been loaded yet.
    configurationUpdateController_->ResetRepository();
}

} // namespace KorvaneModules::Configuration::Recovery
