/*
 * Describes the module to the reflection registry: first the configuration schema, then the
 * interfaces that systems exchange, then five composers with their constructor parameters and
 * published fields. The composers form a chain, since fields of one reappear as constructor
 * parameters of another under the same name and type. The main composer supplies rules, state and
 * logging, two composers cover the feature manager and the configuration, and the last one brings
 * these products together. The strings here are therefore part of the wiring and have to change
 * along with the members they describe.
 */
#include "liveops/reward_injection/RewardInjectionTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/reward_injection/RewardInjectionConfig.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"

namespace KorvaneModules::RewardInjection {

// Only describes types; no composer is constructed here. The interface names are written out as
// literals, so renaming a C++ type or moving it to another namespace leaves its registered name
// unchanged until the string is edited too.
void RegisterRewardInjectionTypes(ReflectionUtilities::TypeRegistry& registry) {
    using namespace Features;
    // The schema, the interfaces and the composers all go through this one handle, so they are
    // registered under the same assembly name.
    auto assembly = registry.Assembly(RewardInjectionAssemblyName);
    Configs::RegisterRewardInjectionConfigSchema(assembly);

    // This and the next ten interfaces, down to the initializer registerer, are the declared types
    // of RewardInjectionSystemComposer's eleven public fields. A new field of another interface
    // type needs its own entry here.
    assembly.Interface<Rules::IRewardInjectionRuleCheckerRegisterer>(
        "KorvaneModules.RewardInjection.Rules.IRewardInjectionRuleCheckerRegisterer");
    assembly.Interface<Rules::IRewardInjectionRuleCheckerRegistryCacheResetter>(
        "KorvaneModules.RewardInjection.Rules.IRewardInjectionRuleCheckerRegistryCacheResetter");
    assembly.Interface<Rules::IRewardInjectionEligibleRulesGetter>(
        "KorvaneModules.RewardInjection.Rules.IRewardInjectionEligibleRulesGetter");
    assembly.Interface<IRewardInjectionState>("KorvaneModules.RewardInjection.IRewardInjectionState");
    assembly.Interface<Logs::IRewardInjectionLogger>(
        "KorvaneModules.RewardInjection.Logs.IRewardInjectionLogger");
    assembly.Interface<IRewardInjectableItemChecker>(
        "KorvaneModules.RewardInjection.IRewardInjectableItemChecker");
    assembly.Interface<RuleBasedItems::IRewardInjectionInjectableItemResolver>(
        "KorvaneModules.RewardInjection.RuleBasedItems.IRewardInjectionInjectableItemResolver");
    // The composite is registered but IResetTrigger is not: single triggers are handed over
    // through AddTrigger and are not published as fields.
    assembly.Interface<ResetTriggers::IRewardInjectionResetTriggerComposite>(
        "KorvaneModules.RewardInjection.ResetTriggers.IRewardInjectionResetTriggerComposite");
    // The registry and the getter are registered apart although one object implements both, so a
    // system can ask for just the side it uses.
    assembly.Interface<Multipliers::IRewardInjectionItemMultiplierProviderRegistry>(
        "KorvaneModules.RewardInjection.Multipliers.IRewardInjectionItemMultiplierProviderRegistry");
    assembly.Interface<Multipliers::IRewardInjectionItemMultiplierProviderGetter>(
        "KorvaneModules.RewardInjection.Multipliers.IRewardInjectionItemMultiplierProviderGetter");
    // Gives other systems access to the list of start-up steps. ISystemReadyEvent has no entry,
    // because readiness is published through IRewardInjectionState instead.
    assembly.Interface<Systems::IRewardInjectionSystemInitializerRegisterer>(
        "KorvaneModules.RewardInjection.Systems.IRewardInjectionSystemInitializerRegisterer");
    // From here on come interfaces that the main composer doesn't provide. They belong to the
    // feature manager, configuration and supported-feature composers below, or are implemented by
    // the game.
    assembly.Interface<Model::IRewardInjectionFeatureManagerAddendum>(
        "KorvaneModules.RewardInjection.Model.IRewardInjectionFeatureManagerAddendum");
    assembly.Interface<Controllers::IRewardInjectionFeatureControllerRegistererForFeatureManager>(
        "KorvaneModules.RewardInjection.Controllers."
        "IRewardInjectionFeatureControllerRegistererForFeatureManager");
    assembly.Interface<Controllers::IRewardInjectionFeatureControllerRegistererForConfiguration>(
        "KorvaneModules.RewardInjection.Controllers."
        "IRewardInjectionFeatureControllerRegistererForConfiguration");
    assembly.Interface<IRewardInjectionSupportedFeatures>(
        "KorvaneModules.RewardInjection.Features.IRewardInjectionSupportedFeatures");
    assembly.Interface<IRewardInjectionSupportedFeatureGetter>(
        "KorvaneModules.RewardInjection.Features.IRewardInjectionSupportedFeatureGetter");
    // Implemented outside this module: the game's composer publishes an aggregator in its
    // "itemsAggregator" field, the name under which the last composer below takes it.
    assembly.Interface<IRewardInjectionItemsAggregator>(
        "KorvaneModules.RewardInjection.Features.IRewardInjectionItemsAggregator");
    // The game implements this with a class that is registered directly and not as a composer's
    // field.
    assembly.Interface<ISupportedConfigsRegistrar>(
        "KorvaneModules.RewardInjection.Features.ISupportedConfigsRegistrar");

    using Systems::RewardInjectionSystemComposer;
    // The parameter names follow the order of the constructor's type list, which in turn follows
    // the C++ constructor. The names are matched to types by position, so reordering one list
    // means reordering all three. The eleven fields are the complete public set; the events object
    // is private and stays out.
    assembly
        .Class<RewardInjectionSystemComposer>(
            "KorvaneModules.RewardInjection.Systems.RewardInjectionSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"configurationGetterFactory", "configurationRepository",
                            "applicationLifeCycleEvents", "analytics"}})
        .Field("ruleCheckerRegisterer", &RewardInjectionSystemComposer::ruleCheckerRegisterer)
        .Field("ruleCheckerRegistryCacheResetter",
               &RewardInjectionSystemComposer::ruleCheckerRegistryCacheResetter)
        .Field("eligibleRulesGetter", &RewardInjectionSystemComposer::eligibleRulesGetter)
        .Field("injectionState", &RewardInjectionSystemComposer::injectionState)
        .Field("logger", &RewardInjectionSystemComposer::logger)
        .Field("itemChecker", &RewardInjectionSystemComposer::itemChecker)
        .Field("injectableItemResolver", &RewardInjectionSystemComposer::injectableItemResolver)
        .Field("resetTriggerComposite", &RewardInjectionSystemComposer::resetTriggerComposite)
        .Field("itemMultiplierProviderRegistry",
               &RewardInjectionSystemComposer::itemMultiplierProviderRegistry)
        .Field("itemMultiplierProviderGetter", &RewardInjectionSystemComposer::itemMultiplierProviderGetter)
        .Field("systemInitializerRegisterer", &RewardInjectionSystemComposer::systemInitializerRegisterer);

    // Takes "injectionState" and "resetTriggerComposite" from the main composer and
    // "supportedFeatureGetter" from the supported-feature composer. The decorator is published as
    // "featureManagerDecorator", a name different from the "featureManager" it takes in, so input
    // and output stay distinct.
    assembly
        .Class<RewardInjectionForFeatureManagerSystemComposer>(
            "KorvaneModules.RewardInjection.RewardInjectionForFeatureManagerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<IRewardInjectionSupportedFeatureGetter>,
                     std::shared_ptr<IRewardInjectionState>,
                     std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite>>(
            {.Parameters = {"featureManager", "supportedFeatureGetter", "injectionState",
                            "resetTriggerComposite"}})
        .Field("featureManagerDecorator",
               &RewardInjectionForFeatureManagerSystemComposer::featureManagerDecorator)
        .Field("featureManagerAddendum",
               &RewardInjectionForFeatureManagerSystemComposer::featureManagerAddendum)
        .Field("featureControllerRegistererForFeatureManager",
               &RewardInjectionForFeatureManagerSystemComposer::featureControllerRegistererForFeatureManager);

    // The configuration counterpart of the composer above, with the same three reward-injection
    // inputs. It takes the getter factory together with the repository and publishes its factory
    // as "configurationGetterFactoryDecorator", again distinct from the name of its input.
    assembly
        .Class<RewardInjectionForConfigurationSystemComposer>(
            "KorvaneModules.RewardInjection.RewardInjectionForConfigurationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<IRewardInjectionSupportedFeatureGetter>,
                     std::shared_ptr<IRewardInjectionState>,
                     std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite>>(
            {.Parameters = {"configurationGetterFactory", "configurationRepository", "supportedFeatureGetter",
                            "injectionState", "resetTriggerComposite"}})
        .Field("configurationGetterFactoryDecorator",
               &RewardInjectionForConfigurationSystemComposer::configurationGetterFactoryDecorator)
        .Field("featureControllerRegistererForConfiguration",
               &RewardInjectionForConfigurationSystemComposer::featureControllerRegistererForConfiguration);

    // Has no constructor parameters and so depends on no other composer. Its two fields split
    // writing from reading: "supportedFeatures" goes to the reflection composer below, while
    // "supportedFeatureGetter" goes to the feature manager and configuration composers above.
    assembly
        .Class<RewardInjectionReflectionSupportedFeatureSystemComposer>(
            "KorvaneModules.RewardInjection.Features.RewardInjectionReflectionSupportedFeatureSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("supportedFeatures",
               &RewardInjectionReflectionSupportedFeatureSystemComposer::supportedFeatures)
        .Field("supportedFeatureGetter",
               &RewardInjectionReflectionSupportedFeatureSystemComposer::supportedFeatureGetter);

    // The end of the chain, with thirteen parameters and no fields. Seven of them are fields of
    // the main composer, such as "eligibleRulesGetter" and "logger"; one is "supportedFeatures";
    // two are the feature controller registerers of the feature manager and configuration
    // composers; one is the game's "itemsAggregator". The other two, "configurationGetterFactory"
    // and "featureManager", are not fields of a composer registered here. Names and types have to
    // stay in step, position by position.
    assembly
        .Class<RewardInjectionReflectionSystemComposer>(
            "KorvaneModules.RewardInjection.Features.RewardInjectionReflectionSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<Configuration::IConfigurationGetterFactory>,
            std::shared_ptr<FeatureManager::IFeatureManager>,
            std::shared_ptr<IRewardInjectionSupportedFeatures>,
            std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderGetter>,
            std::shared_ptr<IRewardInjectionItemsAggregator>,
            std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForFeatureManager>,
            std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForConfiguration>,
            std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter>,
            std::shared_ptr<IRewardInjectableItemChecker>,
            std::shared_ptr<RuleBasedItems::IRewardInjectionInjectableItemResolver>,
            std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite>,
            std::shared_ptr<Systems::IRewardInjectionSystemInitializerRegisterer>,
            std::shared_ptr<Logs::IRewardInjectionLogger>>(
            {.Parameters = {"configurationGetterFactory", "featureManager", "supportedFeatures",
                            "itemMultiplierProviderGetter", "itemsAggregator",
                            "featureControllerRegistererForFeatureManager",
                            "featureControllerRegistererForConfiguration", "eligibleRulesGetter",
                            "itemChecker", "injectableItemResolver", "resetTriggerComposite",
                            "systemInitializerRegisterer", "logger"}});
}

} // namespace KorvaneModules::RewardInjection
