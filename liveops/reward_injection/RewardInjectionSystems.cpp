/*
 * Runs the map-building steps in a fiber and wires the module's objects together. The composer
 * hands its mappers to a SystemInitializer, whose steps ApplicationEvents works through after the
 * boot and after configuration updates. A complete run raises the ready signal, which
 * InjectionState needs before it allows injection. Apart from that path, added reset triggers are
 * funnelled into one signal.
 */
#include "liveops/reward_injection/RewardInjectionSystems.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"

#include <exception>

namespace KorvaneModules::RewardInjection {

namespace Systems {

// The mappers take indexes 0 to 2, so steps added through RegisterInitializer run after them. Each
// lambda shares ownership of its mapper and asks it for a new routine per call, which lets one
// list serve repeated rebuilds. The mappers are used unchecked and must not be null.
SystemInitializer::SystemInitializer(
    std::shared_ptr<Rules::IRuleMapper> rules, std::shared_ptr<RuleBasedItems::IRuleBasedItemMapper> items,
    std::shared_ptr<Multipliers::IItemMultiplierExcludedFeaturesMapper> exclusions) {
    initializers_.push_back([rules] { return rules->BuildRuleMap(); });
    initializers_.push_back([items] { return items->BuildRuleBasedItemMap(); });
    initializers_.push_back([exclusions] { return exclusions->BuildExcludedFeaturesMap(); });
}

// A step added during a run still joins it, because BuildMaps reads the list's size again on each
// pass; one added after a finished run waits for the next start.
void SystemInitializer::RegisterInitializer(InitializerFactory initializerFactory) {
    // BuildMaps calls the entries without a check, and calling an empty std::function throws, so
    // empty ones are dropped here.
    if (initializerFactory) initializers_.push_back(std::move(initializerFactory));
}

ApplicationEvents::ApplicationEvents(
    std::shared_ptr<SystemInitializer> initializer,
    std::shared_ptr<Configuration::IConfigurationRepository> repository,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<Logs::IRewardInjectionLogger> logger)
    : initializer_(std::move(initializer)), logger_(std::move(logger)),
      fiber_(std::make_unique<::Fibers::Fiber>(::Fibers::FiberBucket::Update)) {
    // Both event sources are optional. With neither, a run starts only through a direct call of
    // Initialize.
    if (repository)
        configurationUpdated_ = repository->ConfigurationUpdated().Subscribe([this] { Initialize(); });
    if (lifeCycleEvents)
        bootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] { Initialize(); });
}

void ApplicationEvents::Initialize() {
    // An unfinished run is stopped before its fiber is reused, and the new run begins again at
    // step 0.
    if (!fiber_->IsTerminated()) fiber_->Terminate();
    fiber_->Start(BuildMaps());
}

::Fibers::Routine ApplicationEvents::BuildMaps() {
    // Each step runs here rather than nested in the fiber, so a failing step ends this run alone.
    for (std::size_t i = 0; i < initializer_->Initializers().size(); ++i) {
        ::Fibers::Routine step = initializer_->Initializers()[i]();
        // Advances the step once per resume. A step that reports more work twice costs two yields;
        // its third advance ends it, and the next step starts within that same resume.
        for (;;) {
            bool more = false;
            try {
                more = step.Advance();
            } catch (const std::exception& error) {
                if (logger_)
                    logger_->Error(std::string("Reward injection initialization failed: ") + error.what());
                // Skips the remaining steps and the ready signal. Nothing here undoes the steps
                // that had already finished.
                co_return;
            }
            if (!more) break;
            co_yield nullptr;
        }
    }
    // Raised at the end of each complete run, so listeners hear it again after a later rebuild.
    systemReady_.Raise();
}

} // namespace Systems

InjectionState::InjectionState(std::shared_ptr<Systems::ISystemReadyEvent> readyEvent,
                               std::shared_ptr<Rules::RuleCheckerState> ruleCheckerState)
    : ruleCheckerState_(std::move(ruleCheckerState)) {
    // The callback only ever sets the flag, so later rebuilds leave it true. Without an event it
    // stays false and injection is never allowed.
    if (readyEvent) ready_ = readyEvent->SystemReady().Subscribe([this] { isReady_ = true; });
}

namespace ResetTriggers {

void ResetTriggerComposite::AddTrigger(std::shared_ptr<IResetTrigger> trigger) {
    if (!trigger) return;
    // Subscribing has to come before the move below, which leaves the pointer empty. There is no
    // check for duplicates: a trigger added twice gets two subscriptions.
    subscriptions_.push_back(trigger->OnResetTrigger().Subscribe([this] { onResetTrigger_.Raise(); }));
    triggers_.push_back(std::move(trigger));
}

} // namespace ResetTriggers

namespace Systems {

RewardInjectionSystemComposer::RewardInjectionSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<Analytics::IAnalytics> analytics) {
    auto theLogger = std::make_shared<Logs::Logger>(std::move(analytics));
    logger = theLogger;
    resetTriggerComposite = std::make_shared<ResetTriggers::ResetTriggerComposite>();
    itemChecker = std::make_shared<ItemChecker>();
    // One cache object serves both the registry and the published resetter, so clearing it through
    // the resetter reaches the registry's own cache.
    auto cache = std::make_shared<Rules::RuleCheckerRegistryCache>();
    ruleCheckerRegistryCacheResetter = cache;
    // Shared by the registry and InjectionState, which is how the rule-checking flag reaches
    // CanPerformInjection.
    auto state = std::make_shared<Rules::RuleCheckerState>();
    auto registry = std::make_shared<Rules::RuleCheckerRegistry>(cache, state);
    ruleCheckerRegisterer = registry;
    // The three consumers below receive the same configuration source, so it is kept const and
    // passed to each instead of being moved.
    const ConfigSource config = ConfigFrom(std::move(configurationGetterFactory));
    auto ruleMapper = std::make_shared<Rules::RuleMapper>(config, registry, theLogger);
    eligibleRulesGetter = ruleMapper;
    auto itemMapper = std::make_shared<RuleBasedItems::RuleBasedItemMapper>(config, theLogger);
    injectableItemResolver = std::make_shared<RuleBasedItems::InjectableItemResolver>(itemMapper, theLogger);
    auto exclusions = std::make_shared<Multipliers::ItemMultiplierExcludedFeaturesMapper>(config);
    auto multipliers = std::make_shared<Multipliers::ItemMultiplierProviderRegistry>(
        std::make_shared<Multipliers::DefaultMultiplier>(), exclusions);
    itemMultiplierProviderRegistry = multipliers;
    itemMultiplierProviderGetter = multipliers;
    auto initializer = std::make_shared<SystemInitializer>(ruleMapper, itemMapper, exclusions);
    systemInitializerRegisterer = initializer;
    // Has to exist before InjectionState, which subscribes to its ready signal in its constructor.
    events_ = std::make_shared<ApplicationEvents>(initializer, std::move(configurationRepository),
                                                  std::move(applicationLifeCycleEvents), theLogger);
    injectionState = std::make_shared<InjectionState>(events_, state);
}

} // namespace Systems

} // namespace KorvaneModules::RewardInjection
