/*
 * Describes the placement config for JSON, builds the placement services and registers their types
 * for reflection. The constructor creates one registry, one logic object, one events object and
 * one runner, and stores the three that others use in fields. RegisterPlacementsTypes lists the
 * constructor's parameters and those fields by name, so a change to either has to be repeated
 * there.
 */
#include "boot/placements/RuvavizedoZuraSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"

namespace KorvaneModules::Placements {

// An entry without an id is written without the "ID" key, not with a null.
void DescribeJson(JSON::RecordBuilder<PlacementRunnableData>& r) {
    r.Name("KorvaneModules.Placements.PlacementRunnableData")
        .Field("ID", &PlacementRunnableData::ID, JSON::NullOmissionOption::AlwaysOmitNull)
        .Field("Enabled", &PlacementRunnableData::Enabled);
}

// The JSON key is "Id", unlike the member's name, so renaming the member does not affect stored
// configs. The two lists are written even when null.
void DescribeJson(JSON::RecordBuilder<PlacementLocationConfig>& r) {
    r.Name("KorvaneModules.Placements.PlacementLocationConfig")
        .Field("Id", &PlacementLocationConfig::PlacementLocationId, JSON::NullOmissionOption::AlwaysOmitNull)
        .Field("ViewLimit", &PlacementLocationConfig::ViewLimit)
        .Field("PriorityRunnables", &PlacementLocationConfig::PriorityRunnables,
               JSON::NullOmissionOption::NeverOmitNull)
        .Field("NormalRunnables", &PlacementLocationConfig::NormalRunnables,
               JSON::NullOmissionOption::NeverOmitNull);
}

void DescribeJson(JSON::RecordBuilder<RuvavizedoZuraConfig>& r) {
    r.Name("KorvaneModules.Placements.RuvavizedoZuraConfig")
        .Field("PlacementLocations", &RuvavizedoZuraConfig::PlacementLocations,
               JSON::NullOmissionOption::NeverOmitNull);
}

RuvavizedoZuraSystem::RuvavizedoZuraSystem(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<IPlacementContextValidator> placementContextValidator,
    std::shared_ptr<IPlacementEvents> placementEvents,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    // Registry and runner share this getter, so the runnable lists and the view limit come from
    // the same configuration source.
    auto configGetter = configurationGetterFactory->GetConfiguration<RuvavizedoZuraConfig>();
    auto registry = std::make_shared<PlacementRunnableRegistry>(configGetter);
    auto logic = std::make_shared<PlacementRunnerLogic>(std::move(placementEvents));
    auto events = std::make_shared<PlacementRunnerEvents>();
    // The runner needs the concrete events type to raise Ended, and the same object goes into the
    // field below, so subscribers there hear this runner.
    placementRunner = std::make_shared<PlacementRunner>(registry, configGetter, std::move(analytics),
                                                        std::move(placementContextValidator), logic, events);
    placementRunnableRegistry = registry;
    placementRunnerEvents = events;
}

// The parameter names follow the order of the constructor's types; keep both lists in step with
// the constructor. The config type is registered under the module name "RuvavizedoZura".
void RegisterPlacementsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.placements");
    Configuration::RegisterConfigurationModule<RuvavizedoZuraConfig>(
        package, "KorvaneModules.Placements.RuvavizedoZuraConfig", "RuvavizedoZura");
    package.Interface<IPlacementRunner>("KorvaneModules.Placements.IPlacementRunner");
    package.Interface<IPlacementRunnableRegistry>("KorvaneModules.Placements.IPlacementRunnableRegistry");
    package.Interface<IPlacementRunnerEvents>("KorvaneModules.Placements.IPlacementRunnerEvents");
    package.Interface<IPlacementContextValidator>("KorvaneModules.Placements.IPlacementContextValidator");
    package.Interface<IPlacementEvents>("KorvaneModules.Placements.IPlacementEvents");
    package.Class<RuvavizedoZuraSystem>("KorvaneModules.Placements.RuvavizedoZuraSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<IPlacementContextValidator>,
                     std::shared_ptr<IPlacementEvents>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"analytics", "placementContextValidator", "placementEvents",
                            "configurationGetterFactory"}})
        .Field("placementRunner", &RuvavizedoZuraSystem::placementRunner)
        .Field("placementRunnableRegistry", &RuvavizedoZuraSystem::placementRunnableRegistry)
        .Field("placementRunnerEvents", &RuvavizedoZuraSystem::placementRunnerEvents);
}

} // namespace KorvaneModules::Placements
