/*
 * Decides when a tournament instance starts and ends, and wires the objects involved. Each
 * activator run first ends a disabled feature, then one that is due to end unless its reward is
 * still pending, and last tries to start one. The deactivator and the analytics subscribe to the
 * activation's signals when constructed, so they also react to changes made by others. The feature
 * composer builds the activation, handler and data provider, and the activator composer registers
 * the activator that drives them.
 */
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"

#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_timers/FeatureTimers.h"

namespace Eoc = KorvaneModules::EocTournament;
namespace FM = KorvaneModules::FeatureManager;

namespace Client::EocTournament {

bool EocTournamentFeatureEnabledGetter::Enabled() {
    if (!configGetterFactory) return false;
    auto config = configGetterFactory->GetConfiguration<Eoc::EocTournamentConfig>()->Get();
    // No factory and no config both count as switched off.
    return config && config->Enabled;
}

bool EocTournamentActivation::ShouldActivateFeatureInternal(const EocTournamentMetaData* metaData) {
    if (!metaData || !mainLevelsProgression) return false;
    // Both conditions must hold: with a MinLevelProgress of 200, a player on level 199 is refused,
    // and one on level 200 gets in only with no available level left to complete.
    return mainLevelsProgression->CurrentLevelNumber() >= metaData->MinLevelProgress &&
           mainLevelsProgression->CompletedAllAvailableLevels();
}

void EocTournamentActivation::SetupFeatureInstance(const FM::ActivatedFeature& instance) {
    // The ensurer arrives through a setter after construction, so it may still be null here; the
    // instance is then set up without the bot check.
    if (instance && botsInitializationEnsurer) botsInitializationEnsurer->EnsureProperBotsInitialization();
}

void EocTournamentActivator::Run() {
    // Switching the feature off ends the instance whatever the state of its reward; the claim test
    // applies only to the case below.
    if (!activation->FeatureEnabled() && activation->HasActiveFeature()) activation->DeactivateFeature();
    // A joined instance whose reward is unclaimed outlives its end, so the end and reward flows can run.
    if (activation->ShouldDeactivateFeature() &&
        (rewardModel->RankRewardClaimed() || !tournamentModel->JoinedTournament()))
        activation->DeactivateFeature();
    // Asked last, so the check sees the state that the two endings above leave behind.
    if (activation->ShouldActivateFeature()) activation->ActivateFeature();
}

EocTournamentDeactivator::EocTournamentDeactivator(std::shared_ptr<IEocTournamentActivation> activation_)
    : activation(std::move(activation_)) {
    // The instance argument is dropped: listeners learn only that an activation happened. The
    // callback captures this, so the subscription is held in a member of the same object.
    activatedSubscription = activation->FeatureActivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData*) { activated.Raise(); });
    deactivatedSubscription = activation->FeatureDeactivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData*) { deactivated.Raise(); });
}

EocTournamentInteractionAnalytics::EocTournamentInteractionAnalytics(
    std::shared_ptr<FM::Analytics::IFeatureInteractionNotifier> notifier_,
    std::shared_ptr<IEocTournamentActivation> activation_)
    : notifier(std::move(notifier_)), activation(std::move(activation_)) {
    // Every deactivation signal is reported as milestone 1 completed in iteration 0, whatever
    // ended the instance.
    deactivatedSubscription =
        activation->FeatureDeactivated().Subscribe([this](const FM::ActivatedFeatureInstanceData* instance) {
            FM::Analytics::FeatureMilestoneReachedData data;
            // The id comes from the instance passed with the signal, not from the activation; a
            // signal without an instance is still reported, with an empty id.
            data.FeatureInstanceId = instance ? instance->Id() : std::string();
            data.MilestoneType = std::string();
            data.Iteration = 0;
            data.Milestone = 1;
            data.Completed = true;
            notifier->NotifyFeatureMilestoneReached(data);
        });
}

void EocTournamentInteractionAnalytics::LogInteraction() {
    FM::Analytics::FeatureInteractedData data;
    data.FeatureInstanceId = activation->FeatureID();
    notifier->NotifyFeatureInteracted(data);
}

std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentCommonConfig>
EocTournamentCommonConfigGetter::Get() {
    auto config = configGetter ? configGetter->Get() : nullptr;
    // A missing config is passed on as null, not as a count of 0.
    if (!config) return nullptr;
    // A new object for each call, holding the count as it is now.
    return std::make_shared<EocTournamentCommonConfig>(config->TimesToShowInfoView);
}

EocTournamentFeatureSystemComposer::EocTournamentFeatureSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
    std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> featureTimerRegistry,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> featureInteractionAnalytics) {
    // The factory is copied, not moved, because the info-view config below needs it again.
    auto enabledGetter = std::make_shared<EocTournamentFeatureEnabledGetter>(configGetterFactory);
    auto upgrader = std::make_shared<EocTournamentMetaDataUpgrader>();
    auto handler =
        std::make_shared<EocTournamentFeatureHandler>(upgrader, std::move(featureInteractionAnalytics));
    featureHandler = handler;
    auto activation = std::make_shared<EocTournamentActivation>(
        featureManager, handler, std::move(mainLevelsProgression), enabledGetter);
    eocTournamentActivation = activation;
    // The next two products are the same object as the activation, so an ensurer set through the
    // consumer is the one SetupFeatureInstance uses.
    eocTournamentActiveQuery = activation;
    eocTournamentBotsEnsurerConsumer = activation;
    auto deactivator = std::make_shared<EocTournamentDeactivator>(activation);
    eocTournamentDeactivator = deactivator;
    // Also one object behind two products: whoever ends the tournament and whoever listens for the
    // end share it.
    eocTournamentActivationEvents = deactivator;
    eocTournamentFeatureDataProvider =
        std::make_shared<EocTournamentFeatureDataProvider>(featureManager, handler, userSettings);
    eocTournamentScoreResolver = std::make_shared<EocTournamentScoreResolver>();

    // This is the handler that the activation, the data provider and the info-view model hold as
    // well; a second one would split them.
    featureManager->RegisterFeatureHandler(handler);
    // The timer registry is optional; the rest of the setup does not depend on it.
    if (featureTimerRegistry) featureTimerRegistry->Register(FM::FeatureHandler(handler));

    auto commonConfig = std::make_shared<EocTournamentCommonConfigGetter>(
        configGetterFactory->GetConfiguration<Eoc::EocTournamentConfig>());
    tournamentInfoViewModel = std::make_shared<KorvaneModules::TournamentCommon::TournamentInfoViewModel<
        EocTournamentTypeCustomData, EocTournamentInstanceCustomData>>(commonConfig, featureManager, handler,
                                                                       userSettings);
}

EocTournamentActivatorSystemComposer::EocTournamentActivatorSystemComposer(
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> featureActivatorRegistry,
    std::shared_ptr<IEocTournamentActivation> activation,
    std::shared_ptr<Eoc::IEocTournamentRewardModel> rewardModel,
    std::shared_ptr<Eoc::IEocTournamentModel> tournamentModel) {
    // The composer keeps no reference, so the activator lives on through the registry.
    featureActivatorRegistry->Register(std::make_shared<EocTournamentActivator>(
        std::move(activation), std::move(rewardModel), std::move(tournamentModel)));
}

} // namespace Client::EocTournament
