/*
 * Declares the start-up chain of reward injection, the gate that says whether injection may
 * happen, the fan-in of reset triggers and the composer that owns them. Control runs from an
 * application event to Initialize, through the registered steps, to the ready signal and on to the
 * gate. The gate also reads a flag shared with the rule checker registry. Other code sees mostly
 * interfaces, which the composer publishes as public fields.
 */
#pragma once

// Start-up of reward injection: the maps are rebuilt after the boot and after each configuration
// update, readiness follows the first complete run, and reset triggers make served data stale.

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "liveops/reward_injection/RewardInjectionLogger.h"
#include "liveops/reward_injection/RewardInjectionRules.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
class IConfigurationRepository;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::RewardInjection {

namespace Systems {

using InitializerFactory = std::function<::Fibers::Routine()>;

// The narrow view of SystemInitializer given to other systems: they can add a step but can't read
// or run the list.
class IRewardInjectionSystemInitializerRegisterer {
public:
    virtual ~IRewardInjectionSystemInitializerRegisterer() = default;
    // Takes a factory instead of a routine because a coroutine can be run through only once, while
    // the steps are repeated on each rebuild.
    virtual void RegisterInitializer(InitializerFactory initializerFactory) = 0;
};

class SystemInitializer final : public IRewardInjectionSystemInitializerRegisterer {
public:
    SystemInitializer(std::shared_ptr<Rules::IRuleMapper> rules,
                      std::shared_ptr<RuleBasedItems::IRuleBasedItemMapper> items,
                      std::shared_ptr<Multipliers::IItemMultiplierExcludedFeaturesMapper> exclusions);
    void RegisterInitializer(InitializerFactory initializerFactory) override;
    // Returns the live list, not a copy, so a registration made while a caller iterates can
    // reallocate it; iterate by index, as BuildMaps does.
    const std::vector<InitializerFactory>& Initializers() const { return initializers_; }

private:
    std::vector<InitializerFactory> initializers_;
};

// Lets InjectionState wait for readiness without knowing how the run is started or carried out.
class ISystemReadyEvent {
public:
    virtual ~ISystemReadyEvent() = default;
    virtual Engine::Signal<>& SystemReady() = 0;
};

// Runs the initializers one after another in its own fiber; a new start abandons a run in
// progress, and a run whose step fails stops there without announcing readiness.
class ApplicationEvents final : public ISystemReadyEvent {
public:
    ApplicationEvents(std::shared_ptr<SystemInitializer> initializer,
                      std::shared_ptr<Configuration::IConfigurationRepository> repository,
                      std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                      std::shared_ptr<Logs::IRewardInjectionLogger> logger);
    Engine::Signal<>& SystemReady() override { return systemReady_; }
    // Safe to call repeatedly only in the sense that each call restarts the work from the first
    // step; it doesn't resume or queue behind a run in progress.
    void Initialize();
    // For tests and tools: whether a run is in progress.
    bool IsRunning() const { return !fiber_->IsTerminated(); }
    ::Fibers::Fiber& RunFiber() { return *fiber_; }

private:
    ::Fibers::Routine BuildMaps();

    std::shared_ptr<SystemInitializer> initializer_;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger_;
    // One fiber is reused for successive runs, so at most one BuildMaps is held at a time. The
    // routine uses this object's members and must not outlive it.
    std::unique_ptr<::Fibers::Fiber> fiber_;
    Engine::Signal<> systemReady_;
    // The subscriptions are declared last and so destroyed first, before the fiber and the signal
    // that their callbacks work with.
    Engine::Subscription configurationUpdated_;
    Engine::Subscription bootCompleted_;
};

} // namespace Systems

class IRewardInjectionState {
public:
    virtual ~IRewardInjectionState() = default;
    virtual bool CanPerformInjection() const = 0;
};

class InjectionState final : public IRewardInjectionState {
public:
    InjectionState(std::shared_ptr<Systems::ISystemReadyEvent> readyEvent,
                   std::shared_ptr<Rules::RuleCheckerState> ruleCheckerState);
    // Needs one complete run and no rule check in progress. The flag is read on each call, so the
    // answer can switch back and forth after start-up; the state must not be null once the ready
    // signal has been raised.
    bool CanPerformInjection() const override { return isReady_ && !ruleCheckerState_->isRuleCheckingActive; }

private:
    std::shared_ptr<Rules::RuleCheckerState> ruleCheckerState_;
    // Starts false, which keeps injection closed until the first complete run, and is never set
    // back.
    bool isReady_ = false;
    Engine::Subscription ready_;
};

namespace ResetTriggers {

// Implemented by anything whose change should invalidate injected data; the signal has to stay
// usable for as long as the composite holds the trigger.
class IResetTrigger {
public:
    virtual ~IResetTrigger() = default;
    virtual Engine::Signal<>& OnResetTrigger() = 0;
};

// Has a signal of the same form as a single trigger, so a listener subscribes once and still hears
// triggers that are added later.
class IRewardInjectionResetTriggerComposite {
public:
    virtual ~IRewardInjectionResetTriggerComposite() = default;
    virtual void AddTrigger(std::shared_ptr<IResetTrigger> trigger) = 0;
    virtual Engine::Signal<>& OnResetTrigger() = 0;
};

// Forwards each raise of an added trigger directly, without merging: two triggers firing in a row
// raise the common signal twice.
class ResetTriggerComposite final : public IRewardInjectionResetTriggerComposite {
public:
    void AddTrigger(std::shared_ptr<IResetTrigger> trigger) override;
    Engine::Signal<>& OnResetTrigger() override { return onResetTrigger_; }

private:
    // Keeps the triggers alive, since a subscription alone need not. Declared before the
    // subscriptions, so these are destroyed before the triggers they listen to.
    std::vector<std::shared_ptr<IResetTrigger>> triggers_;
    std::vector<Engine::Subscription> subscriptions_;
    Engine::Signal<> onResetTrigger_;
};

} // namespace ResetTriggers

namespace Systems {

// The constructor does all the work and fills the public fields. Their names and types are
// repeated in RegisterRewardInjectionTypes, so a field added, renamed or removed here needs the
// same change there.
class RewardInjectionSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardInjectionSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<Analytics::IAnalytics> analytics);

    std::shared_ptr<Rules::IRewardInjectionRuleCheckerRegisterer> ruleCheckerRegisterer;
    std::shared_ptr<Rules::IRewardInjectionRuleCheckerRegistryCacheResetter> ruleCheckerRegistryCacheResetter;
    std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter;
    std::shared_ptr<IRewardInjectionState> injectionState;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger;
    std::shared_ptr<IRewardInjectableItemChecker> itemChecker;
    std::shared_ptr<RuleBasedItems::IRewardInjectionInjectableItemResolver> injectableItemResolver;
    std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggerComposite;
    // This field and the getter below point to one object: providers registered through the first
    // are in the registry that the second reads.
    std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderRegistry>
        itemMultiplierProviderRegistry;
    std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderGetter> itemMultiplierProviderGetter;
    // Points to the same SystemInitializer that the events object runs, so steps added from
    // outside take part in its runs.
    std::shared_ptr<IRewardInjectionSystemInitializerRegisterer> systemInitializerRegisterer;

    std::shared_ptr<ApplicationEvents> Events() const { return events_; }

private:
    // Held as the concrete type and left out of the registered fields; code with the composer in
    // hand reaches it through Events().
    std::shared_ptr<ApplicationEvents> events_;
};

} // namespace Systems

} // namespace KorvaneModules::RewardInjection
