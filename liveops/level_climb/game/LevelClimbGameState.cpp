/*
 * Connects the level climb to the game's feature manager, local settings, main levels and
 * activator registry. The composer creates one feature handler and passes it to the objects that
 * need to find the running climb; the saved record and the feature data are looked up through the
 * manager again on each call, so nothing here caches an instance. Activation and deactivation
 * notices are filtered by feature type before being raised again, while the activator decides on
 * each run whether to start or end a climb. The last function describes the types to the
 * reflection registry.
 */
#include "liveops/level_climb/game/LevelClimbGameState.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/progressor/CompositeProgressorFactory.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/level_climb/LevelClimbModel.h"
#include "liveops/level_climb/LevelClimbServices.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "services/user_settings/IUserSettings.h"

namespace FM = KorvaneModules::FeatureManager;

namespace KorvaneModules::LevelClimb {

// Finds the record anew on each call, so a climb that starts or ends between two calls is noticed.
// A missing dependency, no active climb or a record of another type all give null, which the
// callers treat as having no climb.
std::shared_ptr<LevelClimbFeatureInstanceData> LevelClimbPersistedState::GetData() {
    if (!featureManager || !featureHandler) return nullptr;
    FM::FeatureHandler handler = featureHandler;
    if (!featureManager->HasActiveFeature(handler)) return nullptr;
    FM::ActivatedFeature active = featureManager->GetActivatedFeature(handler);
    if (!active) return nullptr;
    // The cast shares ownership instead of copying, so writes through the result land in the
    // object the instance handed out. A record of a different type turns into null here.
    return std::dynamic_pointer_cast<LevelClimbFeatureInstanceData>(active->GetCustomInstanceData());
}

// Without user settings the changed value stays in memory and nothing is written out.
void LevelClimbPersistedState::Save() {
    if (userSettings) userSettings->SaveLocalSettings();
}

// Goes back to the record's own default, not to zero: with a default of 3 and a progression of 17,
// the result is 3. It assigns the field directly and saves once; without a record neither happens.
void LevelClimbPersistedState::ResetProgression() {
    if (auto data = GetData()) {
        data->Progression = data->DefaultProgression;
        Save();
    }
}

// Does not return null: any failed step falls through to the object built at the end. Callers rely
// on this and dereference the result unchecked.
std::shared_ptr<LevelClimbMetaData> LevelClimbFeatureDataRetriever::GetMetaData() {
    FM::FeatureHandler handler = featureHandler;
    if (featureManager && handler && featureManager->HasActiveFeature(handler)) {
        FM::ActivatedFeature active = featureManager->GetActivatedFeature(handler);
        if (active && active->GetFeatureData())
            if (auto metaData =
                    featureManager->GetFeatureInstanceMetaData<LevelClimbMetaData>(*active->GetFeatureData()))
                return metaData;
    }
    // A fresh object for this call, so changing it affects no later caller.
    return std::make_shared<LevelClimbMetaData>();
}

// Returns a copy, because the local pointer may be the last owner of the meta data. Unset tiers
// become an empty list.
std::vector<LevelClimbTierData> LevelClimbFeatureDataRetriever::Tiers() {
    auto metaData = GetMetaData();
    return metaData->Tiers ? *metaData->Tiers : std::vector<LevelClimbTierData>();
}

// Needs a non-null progression, which the composer ensures by creating the adapter only when it
// has one.
std::int32_t LevelClimbMainLevelsProgressionAdapter::GetCurrentLevelIndex() {
    return mainLevels->CurrentLevelIndex();
}

std::int32_t LevelClimbMainLevelsProgressionAdapter::GetTotalLevelCount() {
    return mainLevels->NumAvailableLevels();
}

// The parameter hides the member of the same name and has been moved from by the time the body
// runs. The callbacks therefore go through IsLevelClimb, which reads the member. Without a manager
// the object still works as a source of signals, but nothing raises them.
LevelClimbFeatureEvents::LevelClimbFeatureEvents(const std::shared_ptr<FM::IFeatureManager>& featureManager,
                                                 std::shared_ptr<ILevelClimbFeatureHandler> featureHandler)
    : featureHandler(std::move(featureHandler)) {
    if (!featureManager) return;
    // The callback captures a plain this, so it must not run once this object is gone. The
    // subscription is kept in a member for as long as the object lives.
    onActivated_ =
        featureManager->OnFeatureActivated().Subscribe([this](const FM::ActivatedFeatureInstanceData& i) {
            if (IsLevelClimb(i)) activated_.Raise();
        });
    onDeactivated_ =
        featureManager->OnFeatureDeactivated().Subscribe([this](const FM::ActivatedFeatureInstanceData& i) {
            if (IsLevelClimb(i)) deactivated_.Raise();
        });
}

// The manager reports every feature through the same signals, so the type text picks out this one.
// Missing feature data or a missing handler counts as no match, and an unset type is compared as
// an empty string.
bool LevelClimbFeatureEvents::IsLevelClimb(const FM::ActivatedFeatureInstanceData& instance) const {
    const auto& data = instance.GetFeatureData();
    return data && featureHandler && data->Type.value_or(std::string()) == featureHandler->FeatureType();
}

// Tests the cheap exits first, then rank and claim. With 20 levels in the tier and rewards down to
// rank 3, a score of 19 gives false; a score of 20 gives true at rank 3 if unclaimed, and false at
// rank 4.
bool LevelClimbUnclaimedRewards::HasUnclaimed() {
    std::shared_ptr<ITournamentLeaderboard> leaderboard = tournament->Leaderboard()->Leaderboard();
    if (!leaderboard) return false;
    if (leaderboard->GetUserScore() < tournament->Tier()->GetLevelsInCurrentTier()) return false;
    const std::int32_t rank = leaderboard->GetUserRank();
    // The lower bound rejects zero and negative ranks, which would otherwise pass the upper limit.
    return rank >= 1 && rank <= rewards->GetMaximumRankToGetReward() &&
           !rewards->HasClaimedTournamentReward();
}

std::vector<GameItems::GameItemAmount> LevelClimbUnclaimedRewards::GetRankRewards(std::int32_t rank) {
    return ToGameItems(rewards->GetRankRewards(rank));
}

// Looks only at the current rank. Score, rank limit and claim state are tested in HasUnclaimed, so
// a caller that cares about them asks there first.
std::vector<GameItems::GameItemAmount> LevelClimbUnclaimedRewards::GetUnclaimedRewards() {
    std::shared_ptr<ITournamentLeaderboard> leaderboard = tournament->Leaderboard()->Leaderboard();
    return leaderboard ? GetRankRewards(leaderboard->GetUserRank())
                       : std::vector<GameItems::GameItemAmount>();
}

// Takes at most one step per call: end the running climb, or start a new one.
void LevelClimbFeatureActivator::Run() {
    if (activation->HasActiveFeature()) {
        // A climb still open waits for its end to be settled by the player.
        if (activation->ShouldDeactivateFeature() && state->CurrentTournamentId().empty())
            activation->DeactivateFeature();
        // Also reached right after a deactivation, so the next climb starts on a later run at the
        // earliest.
        return;
    }
    if (activation->ShouldActivateFeature()) activation->ActivateFeature();
}

// The order matters: the handler needs the logger, the later objects need the handler, and the
// activator needs both activation and state. Arguments used again further down are copied, and
// moved only at their last use.
LevelClimbFeatureSystemComposer::LevelClimbFeatureSystemComposer(
    std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<ILevelClimbMetaDataUpgrader> metaDataUpgrader,
    std::shared_ptr<ILevelClimbConfigProvider> configProvider,
    std::shared_ptr<ILevelClimbClientConfigProvider> clientConfigProvider,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> featureInteractionAnalytics,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevels,
    const std::shared_ptr<FeatureActivation::IFeatureActivatorRegistry>& activatorRegistry)
    : logger(std::make_shared<EmptyLogger>()) {
    auto handler = std::make_shared<LevelClimbFeatureHandler>(
        std::move(metaDataUpgrader), logger, configProvider, std::move(featureInteractionAnalytics));
    featureHandler = handler;
    if (featureManager) featureManager->RegisterFeatureHandler(handler);
    activation = std::make_shared<LevelClimbActivation>(featureManager, handler, configProvider,
                                                        std::move(clientConfigProvider), mainLevels);
    // Both fields point to the same object under different interfaces, so they share its state.
    activeFeatureQuerier = activation;
    levelClimbActivation = activation;
    featureEvents = std::make_shared<LevelClimbFeatureEvents>(featureManager, handler);
    dataRetriever = std::make_shared<LevelClimbFeatureDataRetriever>(featureManager, handler);
    persistedState =
        std::make_shared<LevelClimbPersistedState>(std::move(userSettings), featureManager, handler);
    // Without main levels this field stays null instead of holding an adapter that cannot answer.
    if (mainLevels)
        mainLevelsProgression = std::make_shared<LevelClimbMainLevelsProgressionAdapter>(mainLevels);
    activator = std::make_shared<LevelClimbFeatureActivator>(activation, persistedState);
    // Without a registry the activator still exists, but nothing in this constructor arranges for
    // it to run.
    if (activatorRegistry) activatorRegistry->Register(activator);
}

void RegisterLevelClimbGameTypes(ReflectionUtilities::TypeRegistry& registry) {
    RegisterLevelClimbTypes(registry);
    auto assembly = registry.Assembly("com.zarozudidado.levelclimb");
    // Builds the full registered name, so "ILevelClimbActivation" becomes
    // "KorvaneModules.LevelClimb.ILevelClimbActivation".
    const auto named = [](const char* name) { return std::string("KorvaneModules.LevelClimb.") + name; };
    Configuration::RegisterConfigurationModule<LevelClimbClientTournamentConfig>(
        assembly, named("LevelClimbClientTournamentConfig"), "LevelClimbTournament");
    assembly.Interface<ILevelClimbFeatureHandler>(named("ILevelClimbFeatureHandler"));
    assembly.Interface<ILevelClimbClientConfigProvider>(named("ILevelClimbClientConfigProvider"));
    assembly.Interface<ILevelClimbActivation>(named("ILevelClimbActivation"));
    assembly.Class<LevelClimbIntegrationSystem>(named("LevelClimbIntegrationSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Progressor::IProgressorFactory>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"progressorFactory", "configGetterFactory"}})
        .Field("skinNameGetter", &LevelClimbIntegrationSystem::skinNameGetter)
        .Field("progressorGetter", &LevelClimbIntegrationSystem::progressorGetter)
        .Field("metaDataUpgrader", &LevelClimbIntegrationSystem::metaDataUpgrader)
        .Field("configProvider", &LevelClimbIntegrationSystem::configProvider)
        .Field("clientConfigProvider", &LevelClimbIntegrationSystem::clientConfigProvider);
    // The eight parameter names stand in the same order as the eight constructor types, so change
    // both lists together. The concrete activation and the activator are not registered as fields;
    // activation is exposed through its two interfaces instead.
    assembly.Class<LevelClimbFeatureSystemComposer>(named("LevelClimbFeatureSystemComposer"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<ILevelClimbMetaDataUpgrader>, std::shared_ptr<ILevelClimbConfigProvider>,
                     std::shared_ptr<ILevelClimbClientConfigProvider>,
                     std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<FeatureActivation::IFeatureActivatorRegistry>>(
            {.Parameters = {"featureManager", "userSettings", "metaDataUpgrader", "configProvider",
                            "clientConfigProvider", "featureInteractionAnalytics", "mainLevels",
                            "activatorRegistry"}})
        .Field("featureHandler", &LevelClimbFeatureSystemComposer::featureHandler)
        .Field("activeFeatureQuerier", &LevelClimbFeatureSystemComposer::activeFeatureQuerier)
        .Field("levelClimbActivation", &LevelClimbFeatureSystemComposer::levelClimbActivation)
        .Field("featureEvents", &LevelClimbFeatureSystemComposer::featureEvents)
        .Field("dataRetriever", &LevelClimbFeatureSystemComposer::dataRetriever)
        .Field("persistedState", &LevelClimbFeatureSystemComposer::persistedState)
        .Field("mainLevelsProgression", &LevelClimbFeatureSystemComposer::mainLevelsProgression)
        .Field("logger", &LevelClimbFeatureSystemComposer::logger);
}

} // namespace KorvaneModules::LevelClimb
