/*
 * Decides from the configuration and the main progression whether the player should go straight to
 * a level. The composer wraps the factory's configuration in a getter that replaces a missing
 * record by defaults, then hands it with the progression to the decision object. Nothing is cached
 * here, so a new configuration record takes effect at the next question.
 */
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace Client::StraightToMultipleLevels {

using namespace KorvaneModules;

std::shared_ptr<StraightToMultipleLevelsConfig> StraightToMultipleLevelsConfigGetter::Get() {
    std::shared_ptr<StraightToMultipleLevelsConfig> config = configGetter_->Get();
    // A null record becomes a fresh default one, so ShouldGoStraightToLevel can read the fields
    // without a null check. The defaults are Enabled true and a threshold of 1.
    return config != nullptr ? config : std::make_shared<StraightToMultipleLevelsConfig>();
}

bool StraightToMultipleLevels::ShouldGoStraightToLevel() {
    // With no available level left there is none to go to, so this answer comes before the
    // configuration is read.
    if (mainLevelsProgression_->CompletedAllAvailableLevels()) return false;
    const std::shared_ptr<StraightToMultipleLevelsConfig> config = configGetter_->Get();
    if (!config->Enabled) return false;
    // The comparison is strict: with the default threshold of 1, index 0 gives true and index 1
    // gives false.
    return mainLevelsProgression_->CurrentLevelIndex() < config->ProgressionNeededToEndLevelsSequence;
}

StraightToMultipleLevelsSystemComposer::StraightToMultipleLevelsSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression) {
    auto getter = std::make_shared<StraightToMultipleLevelsConfigGetter>(
        configurationGetterFactory->GetConfiguration<StraightToMultipleLevelsConfig>());
    straightToMultipleLevels =
        std::make_shared<StraightToMultipleLevels>(std::move(getter), std::move(mainLevelsProgression));
}

void RegisterStraightToMultipleLevelsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.straighttomultiplelevels");
    Configuration::RegisterConfigurationModule<StraightToMultipleLevelsConfig>(
        package, "Client.StraightToMultipleLevels.StraightToMultipleLevelsConfig",
        "StraightToMultipleLevelsConfig");
    package.Interface<IStraightToMultipleLevels>("Client.StraightToMultipleLevels.IStraightToMultipleLevels");
    package
        .Class<StraightToMultipleLevelsSystemComposer>(
            "Client.StraightToMultipleLevels.StraightToMultipleLevelsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"configurationGetterFactory", "mainLevelsProgression"}})
        .Field("straightToMultipleLevels", &StraightToMultipleLevelsSystemComposer::straightToMultipleLevels);
}

} // namespace Client::StraightToMultipleLevels
