/*
 * Declares the classes that start a tournament instance, end it and report on it.
 * EocTournamentActivation holds the rules, while the activator, the deactivator and the analytics
 * reach it through the framework's plain activation interface. Control comes from two sides: the
 * activator's Run polls the rules, and the activation's signals push changes out to the
 * deactivator and the analytics. The bots ensurer is handed to the activation after construction.
 * The activator composer needs a reward model and a tournament model, which the feature composer
 * does not make, so those must exist before it is built.
 */
#pragma once

// When an end-of-content tournament starts and ends: the activation rules, the activator the
// feature framework runs, the deactivator with its events, the interaction analytics and the two
// composers that build and register them.

#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/EocTournamentRules.h"
#include "liveops/eoc_tournament/game/EocTournamentFeature.h"
#include "liveops/eoc_tournament/game/EocTournamentFeatureDataProvider.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>

namespace KorvaneModules::MainLevelsProgression {
// A declaration is enough here, because the header only holds shared pointers to it; the source
// file includes the full type.
class IMainLevelsProgression;
}
namespace Client::FeatureTimer {
class IFeatureTimerRegistry;
}

namespace Client::EocTournament {

// Lets the activation ask whether the feature is on without knowing where the switch is kept.
class IEocTournamentFeatureEnabledGetter {
public:
    virtual ~IEocTournamentFeatureEnabledGetter() = default;
    virtual bool Enabled() = 0;
};

// Read at every call, so switching the feature off in configuration ends it at the next run.
class EocTournamentFeatureEnabledGetter final : public IEocTournamentFeatureEnabledGetter {
public:
    explicit EocTournamentFeatureEnabledGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory)
        : configGetterFactory(std::move(configGetterFactory)) {}
    bool Enabled() override;

private:
    // May be null; Enabled then answers false.
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory;
};

// It adds nothing to the framework's activation.
using IEocTournamentActivation = KorvaneModules::FeatureManager::IFeatureActivation;

// The framework's base class drives activation and calls the protected hooks below for this
// tournament's own rules. The other two interfaces let the tournament package ask about the state
// and hand over its bots ensurer without depending on the framework's type.
class EocTournamentActivation final
    : public KorvaneModules::FeatureManager::FeatureActivationBase<EocTournamentMetaData>,
      public KorvaneModules::EocTournament::IEocTournamentActiveQuery,
      public KorvaneModules::EocTournament::IEocTournamentBotsEnsurerConsumer {
public:
    EocTournamentActivation(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureHandler,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<IEocTournamentFeatureEnabledGetter> enabledGetter)
        : FeatureActivationBase(std::move(featureManager), std::move(featureHandler)),
          mainLevelsProgression(std::move(mainLevelsProgression)), enabledGetter(std::move(enabledGetter)) {}

    // A missing getter counts as switched off, so the activator ends an active instance at its
    // next run.
    bool FeatureEnabled() override { return enabledGetter && enabledGetter->Enabled(); }
    // The ensurer works on the data provider, which the feature composer creates after the
    // activation, so it comes in by this setter and not by the constructor. An instance set up
    // before this call does not get its bots checked; a later call replaces the ensurer.
    void SetBotsInitializationEnsurer(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentBotsInitializationEnsurer> ensurer)
        override {
        botsInitializationEnsurer = std::move(ensurer);
    }
    // This and the next two calls forward to the framework's own checks, so callers on either
    // interface get the same answer.
    bool IsActive() override { return HasActiveFeature(); }
    bool CanActivateFeature() override { return ShouldActivateFeature(); }
    bool ShouldDeactivate() override { return ShouldDeactivateFeature(); }

protected:
    // Zero goes with the refusal of local instances below: with none made, no local length is
    // needed.
    std::int32_t LocalFeatureDuration() override { return 0; }
    // Refuses when the meta data or the level progression is missing; otherwise the player must
    // have reached the minimum level and completed all available levels.
    bool ShouldActivateFeatureInternal(const EocTournamentMetaData* metaData) override;
    // Never a locally made instance: the back end schedules every one.
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    // Checks the bots whenever the framework sets up an instance; a null instance is ignored.
    void SetupFeatureInstance(const KorvaneModules::FeatureManager::ActivatedFeature& instance) override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression;
    std::shared_ptr<IEocTournamentFeatureEnabledGetter> enabledGetter;
    // Null until SetBotsInitializationEnsurer is called.
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentBotsInitializationEnsurer>
        botsInitializationEnsurer;
};

// Holds no state of its own, so each Run decides afresh from the activation and the two models.
// For an instance due to end: joined and unclaimed stays, joined and claimed ends, and not joined
// ends whatever the claim flag says.
class EocTournamentActivator final : public KorvaneModules::FeatureActivation::IFeatureActivator {
public:
    EocTournamentActivator(
        std::shared_ptr<IEocTournamentActivation> activation,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel)
        : activation(std::move(activation)), rewardModel(std::move(rewardModel)),
          tournamentModel(std::move(tournamentModel)) {}
    std::string Name() const override { return "EocTournamentActivator"; }
    void Run() override;

private:
    std::shared_ptr<IEocTournamentActivation> activation;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel;
};

// A narrow view for code that may end the tournament but needs none of the activation's other
// calls.
class IEocTournamentDeactivator {
public:
    virtual ~IEocTournamentDeactivator() = default;
    virtual void Deactivate() = 0;
};

// The signals carry no argument, so listeners need not know the framework's instance type.
class IEocTournamentActivationEvents {
public:
    virtual ~IEocTournamentActivationEvents() = default;
    virtual Engine::Signal<>& Activated() = 0;
    virtual Engine::Signal<>& Deactivated() = 0;
};

// Raises the framework's signals again as its own. Deactivated therefore also fires when the
// activator ends the instance, not just when Deactivate is called here.
class EocTournamentDeactivator final : public IEocTournamentDeactivator,
                                       public IEocTournamentActivationEvents {
public:
    explicit EocTournamentDeactivator(std::shared_ptr<IEocTournamentActivation> activation);
    // Goes straight to the framework, without the claimed and joined tests that the activator
    // makes first.
    void Deactivate() override { activation->DeactivateFeature(); }
    Engine::Signal<>& Activated() override { return activated; }
    Engine::Signal<>& Deactivated() override { return deactivated; }

private:
    std::shared_ptr<IEocTournamentActivation> activation;
    Engine::Signal<> activated;
    Engine::Signal<> deactivated;
    // Keep the subscriptions below the signals: members are destroyed in reverse order, so these
    // go before the signals their callbacks raise.
    Engine::Subscription activatedSubscription;
    Engine::Subscription deactivatedSubscription;
};

class IEocTournamentInteractionAnalytics {
public:
    virtual ~IEocTournamentInteractionAnalytics() = default;
    virtual void LogInteraction() = 0;
};

// Interactions are logged when a caller asks, but the milestone is sent from the subscription made
// in the constructor, so the object must be kept alive for it to be reported.
class EocTournamentInteractionAnalytics final : public IEocTournamentInteractionAnalytics {
public:
    EocTournamentInteractionAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<IEocTournamentActivation> activation);
    void LogInteraction() override;

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier;
    std::shared_ptr<IEocTournamentActivation> activation;
    // Declared last so that it is destroyed before the notifier its callback uses.
    Engine::Subscription deactivatedSubscription;
};

// The tournament's info-view count, out of the package's configuration.
class EocTournamentCommonConfig final : public KorvaneModules::TournamentCommon::ITournamentCommonConfig {
public:
    explicit EocTournamentCommonConfig(std::int32_t timesToShowInfoView)
        : timesToShowInfoView(timesToShowInfoView) {}
    std::int32_t TimesToShowInfoView() const override { return timesToShowInfoView; }

private:
    // Fixed at construction; a changed configuration shows up in the object that the next Get
    // returns.
    std::int32_t timesToShowInfoView;
};

// Adapts the package's configuration to the interface shared by tournaments, so that the common
// info-view model can read its count without knowing EocTournamentConfig.
class EocTournamentCommonConfigGetter final : public KorvaneModules::Configuration::IConfigGetter<
                                                  KorvaneModules::TournamentCommon::ITournamentCommonConfig> {
public:
    explicit EocTournamentCommonConfigGetter(
        std::shared_ptr<
            KorvaneModules::Configuration::IConfigGetter<KorvaneModules::EocTournament::EocTournamentConfig>>
            configGetter)
        : configGetter(std::move(configGetter)) {}
    std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentCommonConfig> Get() override;

private:
    std::shared_ptr<
        KorvaneModules::Configuration::IConfigGetter<KorvaneModules::EocTournament::EocTournamentConfig>>
        configGetter;
};

// Does all its work in the constructor and leaves the results in public members. Several members
// point to one object under different interfaces, so a change made through one is seen through the
// others.
class EocTournamentFeatureSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    EocTournamentFeatureSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> featureTimerRegistry,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics);

    // The same object as the two members after it.
    std::shared_ptr<IEocTournamentActivation> eocTournamentActivation;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> eocTournamentActiveQuery;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentBotsEnsurerConsumer>
        eocTournamentBotsEnsurerConsumer;
    // The same object as the activation events below.
    std::shared_ptr<IEocTournamentDeactivator> eocTournamentDeactivator;
    std::shared_ptr<IEocTournamentActivationEvents> eocTournamentActivationEvents;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentFeatureDataProvider>
        eocTournamentFeatureDataProvider;
    // Already registered with the feature manager once the constructor returns, and with the timer
    // registry if one was given.
    std::shared_ptr<IEocTournamentFeatureHandler> featureHandler;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentScoreResolver> eocTournamentScoreResolver;
    std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> tournamentInfoViewModel;
};

// Registers the activator; it has no products.
class EocTournamentActivatorSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Pass the activation that the feature composer made: with a different one, the activator
    // would act on an object whose signals that composer's deactivator does not hear.
    EocTournamentActivatorSystemComposer(
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry>
            featureActivatorRegistry,
        std::shared_ptr<IEocTournamentActivation> activation,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel);
};

} // namespace Client::EocTournament
